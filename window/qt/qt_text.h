#pragma once

// The table's and the sheet's UTF-8 texts as Qt's strings.

#include <QString>

#include <string_view>

namespace tremvik {

inline QString qt_text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace tremvik
