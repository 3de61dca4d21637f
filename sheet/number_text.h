#pragma once

// The three conversions between the text of a box and a number. Texts are
// UTF-8; a byte sequence that is not valid UTF-8 is simply not a digit.
//
// Full-width forms that Chinese input methods produce count as their ASCII
// counterparts: the digits U+FF10..U+FF19, the full stop U+FF0E as the point,
// U+FF0B and U+FF0D as the signs, and the ideographic space U+3000 as a blank.
//
// Each conversion computes in the default floating-point environment (to
// nearest, subnormals kept), whatever rounding or flush-to-zero the process
// has set, and leaves the caller's environment as it found it.

#include <optional>
#include <string>
#include <string_view>

namespace tremvik {

// Reads the number at the start of `text`; whatever follows it is ignored.
// Spaces, tabs, line feeds and ideographic spaces are removed first, wherever
// they stand. "&H"/"&O" introduce an unsigned hexadecimal/octal integer of any
// length. Otherwise the longest leading [+-]digits[.digits][(E|e)[+-]digits] is
// read as the double nearest to it; no leading number reads as 0.
//   read_number("1 200") -> 1200     read_number("12abc") -> 12
//   read_number("3.5.2") -> 3.5      read_number("2E")    -> 2
//   read_number("&H1F")  -> 31       read_number("材积")  -> 0
// A magnitude beyond the largest finite double is no number a calculation can
// take, and gives nothing; one below the smallest subnormal reads as zero of
// its sign. Every reading is correctly rounded (ties to even), the same on
// every platform.
//   read_number("1e400") -> nothing  read_number("-9e999") -> nothing
std::optional<double> read_number(std::string_view text);

// Whether `text` holds a comma, ASCII or full-width (U+FF0C, as a Chinese
// input method or a decimal keyboard of a comma region types it). Reading
// takes a comma for neither a decimal point nor a thousands mark: the number
// ends at it, so a text holding one counts for less than it seems to say.
//   holds_comma("1,5") -> true (reads as 1)   holds_comma("1，200") -> true (reads as 1)
//   holds_comma("1.5") -> false               holds_comma("材积")   -> false
bool holds_comma(std::string_view text);

// Writes a finite double with at most 15 significant digits, rounded to
// nearest, trailing fraction zeros dropped.
//   write_number(0.4) -> "0.4"       write_number(1200) -> "1200"
//   write_number(1.5e20) -> "1.5E+20"   write_number(0.00001) -> "1E-05"
// Magnitudes from 1e-4 up to below 1e15 are positional; smaller and larger
// ones take the exponent form, with at least two exponent digits. The 1e-4
// switch keeps every short price or volume positional while no positional text
// needs more than four leading zeros.
std::string write_number(double value);

// The most decimals the fixed-point reformat writes (the sheet asks for 2
// and 4). Up to this many, every figure in fixed form (below) that is not
// zero is at least 1E-307, a normal double, so it reads back with all of its
// digits and the reformat gives it back unchanged; with more, the smallest
// figures would be subnormals, which hold fewer than 15 digits.
inline constexpr int max_fixed_decimals = 307;

// Rewrites a numeric text with exactly `decimals` digits after the point.
// The number is taken at 15 significant digits, then rounded half away from
// zero on those decimal digits, so texts that look like halves round up:
//   reformat_fixed("0.00015", 4) -> "0.0002"   reformat_fixed("2.675", 2) -> "2.68"
//   reformat_fixed(" 3 ", 4)     -> "3.0000"   reformat_fixed("-0.00001", 4) -> "0.0000"
// A text that is not a plain decimal number (spaces at its ends aside), and a
// number beyond the double range, are returned unchanged:
//   reformat_fixed("12abc", 4) -> "12abc"      reformat_fixed("1e400", 4) -> "1e400"
// The output is ASCII and a fixed point: reformatting it again changes nothing.
// `decimals` counts as 0 below 0 and as max_fixed_decimals above it:
//   reformat_fixed("2.5", -1) -> "3."          reformat_fixed("1", 1000) -> "1." + 307 zeros
std::string reformat_fixed(std::string_view text, int decimals);

// Whether `text` is a figure as reformat_fixed writes it with `decimals`
// decimals (counted as there): an optional "-", the integer digits without a
// leading zero ("0" below 1), ".", exactly that many decimals, at most 15
// significant digits, and no "-" before a figure that is zero; ASCII only,
// with no blank. Every text that reformat_fixed rewrites comes out in fixed
// form, and a text in fixed form comes back from it unchanged.
//   in_fixed_form("593.40", 2) -> true    in_fixed_form("-0.5000", 4) -> true
//   in_fixed_form("593.4", 2)  -> false   in_fixed_form("材积", 4)    -> false
//   in_fixed_form("007.50", 2) -> false   in_fixed_form("-0.00", 2)   -> false
//   in_fixed_form("1234567890123456.00", 2) -> false (reformatted: "1234567890123460.00")
bool in_fixed_form(std::string_view text, int decimals);

} // namespace tremvik
