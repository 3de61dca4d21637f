#pragma once

// A failed property aborts, so libFuzzer keeps the input as a crash and the
// message says which property broke and on what text.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tremvik::fuzz {

inline void print_escaped(std::string_view text) {
  std::fputc('"', stderr);
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\')
      std::fputc(c, stderr);
    else
      std::fprintf(stderr, "\\x%02X", c);
  }
  std::fputc('"', stderr);
}

inline void require(bool holds, const char *property, std::string_view input,
                    std::string_view got = {}) {
  if (holds)
    return;
  std::fprintf(stderr, "property broken: %s\n  input: ", property);
  print_escaped(input);
  std::fprintf(stderr, "\n  got:   ");
  print_escaped(got);
  std::fputc('\n', stderr);
  std::abort();
}

} // namespace tremvik::fuzz
