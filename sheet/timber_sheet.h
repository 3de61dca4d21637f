#pragma once

// The timber sheet: the thirteen texts of the calculator and the operations on
// them. It knows nothing of any window; a view subscribes to its changes.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "sheet/overflow_error.h"

namespace tremvik {

// Named after the boxes that show them. Line 1's factors are Text1, Text2,
// Text3, Text5; line 2's are Text4, Text7, Text8, Text9.
enum class Field {
  Text1,
  Text2,
  Text3,
  Text4,
  Text5,
  Text6, // volume of line 1, m³, four decimals
  Text7,
  Text8,
  Text9,
  Text10, // volume of line 2, m³, four decimals
  Text11, // total volume, m³, four decimals
  Text12, // unit price per m³
  Text13, // amount, two decimals
};

inline constexpr std::size_t field_count = 13;

// Every field in name order, Text1 to Text13.
inline constexpr std::array<Field, field_count> all_fields{
    Field::Text1,  Field::Text2,  Field::Text3, Field::Text4, Field::Text5,
    Field::Text6,  Field::Text7,  Field::Text8, Field::Text9, Field::Text10,
    Field::Text11, Field::Text12, Field::Text13};

// The number of decimals a result field keeps, or nothing for an input field.
std::optional<int> result_decimals(Field field);

// "Text1" … "Text13".
const char *field_name(Field field);

class TimberSheet final {
public:
  // Told of every actual change of a field's text, in the order the changes
  // happen, the nested rewrites of a result field's reaction included.
  using ChangeListener = std::function<void(Field, const std::string &)>;

  // Text6 and Text10 start with the placeholder "材积"; the rest are empty.
  TimberSheet();

  const std::string &text(Field field) const;

  // Takes a new text for a field. An identical text does nothing at all;
  // otherwise the listener hears of it and, for a result field, the text is
  // at once rewritten with its fixed number of decimals.
  void replace(Field field, std::string text);

  // Computes both line volumes, the total from the displayed volumes, and the
  // amount from the displayed total times the price.
  // On an OverflowError the failing step and every later one leave their
  // result field empty, earlier steps keep their new results, factors and
  // price are untouched, and the error is rethrown to the caller.
  void calculate();

  // Empties all thirteen fields, Text1 to Text13.
  void clear();

  void set_change_listener(ChangeListener listener);

private:
  std::array<std::string, field_count> texts_;
  ChangeListener listener_;
};

} // namespace tremvik
