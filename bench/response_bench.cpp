// How long the calculator takes to answer: a Calculate with all the change
// reactions it sets off, each of the three conversions on the texts a user
// types, and the longest text a box takes (32,767 characters) going through
// the conversions and a result box's reaction.

#include <cstdio>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "sheet/number_text.h"
#include "sheet/timber_sheet.h"

namespace {

using tremvik::Field;

// Qt's default maximum length of a line edit.
constexpr std::size_t longest_box_text = 32767;

tremvik::TimberSheet typed_sheet() {
  tremvik::TimberSheet sheet;
  const std::pair<Field, const char *> typed[] = {
      {Field::Line1Factor1, "4"},  {Field::Line1Factor2, "20"}, {Field::Line1Factor3, "5"},
      {Field::Line1Factor4, "10"}, {Field::Line2Factor1, "3"},  {Field::Line2Factor2, "15"},
      {Field::Line2Factor3, "3"},  {Field::Line2Factor4, "7"},  {Field::UnitPrice, "1200"}};
  for (const auto &[field, text] : typed)
    sheet.replace(field, text);
  return sheet;
}

// After the first run every figure is the same, so no result changes: this
// is what an unchanged Enter costs the core (every step read, computed and
// written, then found equal).
void calculate(benchmark::State &state) {
  tremvik::TimberSheet sheet = typed_sheet();
  std::size_t changes = 0;
  sheet.set_change_listener([&changes](Field, const std::string &) { ++changes; });
  for (auto _ : state)
    benchmark::DoNotOptimize(sheet.calculate());
  state.counters["changes/calculate"] =
      benchmark::Counter(static_cast<double>(changes) / static_cast<double>(state.iterations()));
}
BENCHMARK(calculate);

const char *const typed_texts[] = {"1200", "0.4945", " 1 200元", "１２．５", "-2.5e1", "材积"};

void read_number(benchmark::State &state) {
  const std::string text = typed_texts[state.range(0)];
  state.SetLabel(text);
  for (auto _ : state)
    benchmark::DoNotOptimize(tremvik::read_number(text));
}
BENCHMARK(read_number)->DenseRange(0, std::size(typed_texts) - 1);

void write_number(benchmark::State &state) {
  const double values[] = {0.4945, 593.4, 1.0 / 30, 123456789012345678.0};
  const double value = values[state.range(0)];
  char label[32];
  std::snprintf(label, sizeof label, "%.17g", value);
  state.SetLabel(label);
  for (auto _ : state)
    benchmark::DoNotOptimize(tremvik::write_number(value));
}
BENCHMARK(write_number)->DenseRange(0, 3);

void reformat_fixed(benchmark::State &state) {
  const std::string text = typed_texts[state.range(0)];
  state.SetLabel(text);
  for (auto _ : state)
    benchmark::DoNotOptimize(tremvik::reformat_fixed(text, 4));
}
BENCHMARK(reformat_fixed)->DenseRange(0, std::size(typed_texts) - 1);

// Long texts a paste can bring: digits only (a number beyond the double
// range), digits with a point early on (a number that fits, with a very long
// fraction), and Chinese characters (no number at all).
std::string long_text(int kind) {
  switch (kind) {
  case 0:
    return std::string(longest_box_text, '9');
  case 1:
    return "12." + std::string(longest_box_text - 3, '5');
  default: {
    std::string text;
    for (std::size_t i = 0; i < longest_box_text; ++i)
      text += "材";
    return text;
  }
  }
}

const char *long_text_label(int kind) {
  return kind == 0 ? "32767 digits" : kind == 1 ? "12.555…" : "32767 Chinese characters";
}

void reformat_longest_text(benchmark::State &state) {
  const std::string text = long_text(static_cast<int>(state.range(0)));
  state.SetLabel(long_text_label(static_cast<int>(state.range(0))));
  for (auto _ : state)
    benchmark::DoNotOptimize(tremvik::reformat_fixed(text, 4));
}
BENCHMARK(reformat_longest_text)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void read_longest_text(benchmark::State &state) {
  const std::string text = long_text(static_cast<int>(state.range(0)));
  state.SetLabel(long_text_label(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    benchmark::DoNotOptimize(tremvik::read_number(text));
  }
}
BENCHMARK(read_longest_text)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// A paste into a result box: the replacement and the reaction it runs. Two
// long texts that differ in their last character alternate, so that each run
// is a real change.
void paste_into_result_box(benchmark::State &state) {
  const std::string text = long_text(static_cast<int>(state.range(0)));
  std::string other = text;
  other.back() = '0';
  const std::string texts[] = {text, other};
  state.SetLabel(long_text_label(static_cast<int>(state.range(0))));
  tremvik::TimberSheet sheet;
  std::size_t turn = 0;
  for (auto _ : state)
    sheet.replace(Field::TotalVolume, texts[turn++ % 2]);
}
BENCHMARK(paste_into_result_box)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace
