#pragma once

// The timber sheet: the thirteen texts of the calculator and the operations on
// them. It knows nothing of any window; a view subscribes to its changes.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace tremvik {

// Named after the boxes that show them. Line 1's factors are Text1, Text2,
// Text3, Text5; line 2's are Text4, Text7, Text8, Text9.
enum class Field {
  Text1,
  Text2,
  Text3,
  Text4,
  Text5,
  Text6,
  Text7,
  Text8,
  Text9,
  Text10,
  Text11,
  Text12,
  Text13,
};

inline constexpr std::size_t field_count = 13;

struct FieldRow {
  Field field;
  const char *name;
  // The number of decimals a result field keeps; nothing for an input field.
  std::optional<int> decimals;
};

// Every field in name order, Text1 to Text13, with its name and, for a
// result, its decimals: the one place these are written.
inline constexpr std::array<FieldRow, field_count> field_table{{
    {Field::Text1, "Text1", std::nullopt},
    {Field::Text2, "Text2", std::nullopt},
    {Field::Text3, "Text3", std::nullopt},
    {Field::Text4, "Text4", std::nullopt},
    {Field::Text5, "Text5", std::nullopt},
    {Field::Text6, "Text6", 4}, // volume of line 1, m³
    {Field::Text7, "Text7", std::nullopt},
    {Field::Text8, "Text8", std::nullopt},
    {Field::Text9, "Text9", std::nullopt},
    {Field::Text10, "Text10", 4},            // volume of line 2, m³
    {Field::Text11, "Text11", 4},            // total volume, m³
    {Field::Text12, "Text12", std::nullopt}, // unit price per m³
    {Field::Text13, "Text13", 2},            // amount
}};

// A field's row is found by its value, so the rows must stand in the order
// of the enumeration, one for each field.
static_assert(
    [] {
      for (std::size_t row = 0; row < field_table.size(); ++row) {
        if (static_cast<std::size_t>(field_table[row].field) != row ||
            field_table[row].name == nullptr) {
          return false;
        }
      }
      return true;
    }(),
    "field_table lists every field once, in the order of Field");

// Every field in name order, Text1 to Text13.
inline constexpr std::array<Field, field_count> all_fields = [] {
  std::array<Field, field_count> fields{};
  for (std::size_t row = 0; row < field_table.size(); ++row) {
    fields[row] = field_table[row].field;
  }
  return fields;
}();

// The number of decimals a result field keeps, or nothing for an input field.
constexpr std::optional<int> result_decimals(Field field) {
  return field_table[static_cast<std::size_t>(field)].decimals;
}

// "Text1" … "Text13".
constexpr const char *field_name(Field field) {
  return field_table[static_cast<std::size_t>(field)].name;
}

// What a Calculate came to: every step done, or the one that overflowed.
struct CalculationOutcome {
  // The result field the overflowing step was to write; nothing when every
  // step was done.
  std::optional<Field> overflowed;

  bool done() const { return !overflowed; }
};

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
  // amount from the displayed total times the price, step by step. A step
  // whose factor or result does not fit a double overflows: it and every
  // later step leave their result field empty, earlier steps keep their new
  // results, factors and price are untouched, and the outcome names the
  // field of the step that overflowed.
  [[nodiscard]] CalculationOutcome calculate();

  // Empties all thirteen fields, Text1 to Text13.
  void clear();

  void set_change_listener(ChangeListener listener);

private:
  std::array<std::string, field_count> texts_;
  ChangeListener listener_;
};

} // namespace tremvik
