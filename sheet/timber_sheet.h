#pragma once

// The timber sheet: the thirteen texts of the calculator and the operations on
// them. It knows nothing of any window; a view subscribes to its changes.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace tremvik {

// The four factors of each line (length in metres, width and thickness in
// centimetres and the number of pieces, in any order), each line's volume,
// the total volume, the unit price and the amount. They stand in the order
// in which Clear empties them.
enum class Field {
  Line1Factor1,
  Line1Factor2,
  Line1Factor3,
  Line2Factor1,
  Line1Factor4,
  Line1Volume,
  Line2Factor2,
  Line2Factor3,
  Line2Factor4,
  Line2Volume,
  TotalVolume,
  UnitPrice,
  Amount,
};

inline constexpr std::size_t field_count = 13;

struct FieldRow {
  Field field;
  // For messages about a field, such as a test's.
  const char *name;
  // The number of decimals a result field keeps; nothing for an input field.
  std::optional<int> decimals;
};

// Every field in the order of Field, with its name and, for a result, its
// decimals: the one place these are written.
inline constexpr std::array<FieldRow, field_count> field_table{{
    {Field::Line1Factor1, "line1_factor1", std::nullopt},
    {Field::Line1Factor2, "line1_factor2", std::nullopt},
    {Field::Line1Factor3, "line1_factor3", std::nullopt},
    {Field::Line2Factor1, "line2_factor1", std::nullopt},
    {Field::Line1Factor4, "line1_factor4", std::nullopt},
    {Field::Line1Volume, "line1_volume", 4}, // m³
    {Field::Line2Factor2, "line2_factor2", std::nullopt},
    {Field::Line2Factor3, "line2_factor3", std::nullopt},
    {Field::Line2Factor4, "line2_factor4", std::nullopt},
    {Field::Line2Volume, "line2_volume", 4},        // m³
    {Field::TotalVolume, "total_volume", 4},        // m³
    {Field::UnitPrice, "unit_price", std::nullopt}, // per m³
    {Field::Amount, "amount", 2},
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

// Every field in the order of Field.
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

// "line1_factor1" … "amount".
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

  // The two line volumes start with the placeholder "材积"; the rest are empty.
  TimberSheet();

  const std::string &text(Field field) const;

  // Takes a new text for a field. An identical text does nothing at all;
  // otherwise the listener hears of it and, for a result field, the text is
  // at once rewritten with its fixed number of decimals.
  void replace(Field field, std::string text);

  // Computes both line volumes, the total from the displayed volumes, and the
  // amount from the displayed total times the price, step by step. Each
  // result field takes its final text at once: the fixed-point reformat of
  // the number's 15-digit written text, exactly what the reaction makes of
  // that text, so the listener hears one change for a field whose figure
  // changed and none for one whose figure is the same ("0.4000", not "0.4"
  // first). A step whose factor or result does not fit a double overflows: it and every
  // later step leave their result field empty, earlier steps keep their new
  // results, factors and price are untouched, and the outcome names the
  // field of the step that overflowed.
  [[nodiscard]] CalculationOutcome calculate();

  // Empties all thirteen fields, in the order of Field.
  void clear();

  void set_change_listener(ChangeListener listener);

private:
  std::array<std::string, field_count> texts_;
  ChangeListener listener_;
};

} // namespace tremvik
