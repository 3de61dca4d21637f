// The window's shared scenarios for the page in a browser: the table and its
// player, compiled to WebAssembly and run under Node, drive the page through
// a script that holds the browser (scenario_test.js). Each thing the player
// asks of its driver is one line on standard output; the script answers each
// question with one line on standard input.
//
//   scenario_pipe          plays every scenario, "result" lines tell of each
//   scenario_pipe --table  writes the control table as JSON and ends, for
//                          the page's layout and accessibility checks

#include <cstddef>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/window/scenarios/scenario.h"
#include "window/control_table.h"
#include "window/twips.h"

namespace tremvik::test {

namespace {

using scenario::Key;

// Texts cross the pipe on one line: a backslash and a line feed are escaped.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string unescaped(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\\' && at + 1 < text.size()) {
      out += text[++at] == 'n' ? '\n' : text[at];
    } else {
      out += text[at];
    }
  }
  return out;
}

class PipeDriver final : public scenario::Driver {
public:
  void focus(std::size_t row) override { ask("focus " + std::to_string(row)); }
  void press(Key key) override { ask("press " + std::string(scenario::key_word(key))); }
  void type(std::string_view utf8_character) override { ask("type " + escaped(utf8_character)); }
  std::string text(std::size_t row) override { return ask("text " + std::to_string(row)); }
  std::size_t caret(std::size_t row) override {
    return std::stoul(ask("caret " + std::to_string(row)));
  }
  std::optional<std::size_t> focused() override {
    const std::string answer = ask("focused");
    if (answer.empty()) {
      return std::nullopt;
    }
    return std::stoul(answer);
  }
  std::optional<std::string> description(std::size_t row) override {
    return ask("description " + std::to_string(row));
  }
  int messages() override { return std::stoi(ask("messages")); }
  bool closed() override { return ask("closed") == "yes"; }

  // One question, one answer; the script holds the browser meanwhile.
  std::string ask(const std::string &question) {
    std::cout << question << std::endl;
    std::string answer;
    if (!std::getline(std::cin, answer)) {
      throw std::runtime_error("the driving script went away after: " + question);
    }
    return unescaped(answer);
  }
};

std::string json_text(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// What the page's checks compare it with: each control's kind, its place in
// CSS pixels at 96 dpi, its accessible name, description and unit, and the
// Tab order.
void write_table() {
  constexpr std::string_view kinds[] = {"label", "box", "button"};
  std::cout << "{\"controls\":[";
  for (std::size_t row = 0; row < control_table.size(); ++row) {
    const Control &c = control_table[row];
    std::cout << (row ? "," : "") << "\n{\"name\":" << json_text(c.name)
              << ",\"kind\":" << json_text(kinds[static_cast<int>(c.kind)])
              << ",\"left\":" << twips_to_pixels(c.left) << ",\"top\":" << twips_to_pixels(c.top)
              << ",\"width\":" << twips_to_pixels(c.width)
              << ",\"height\":" << twips_to_pixels(c.height) << ",\"font\":" << c.font_pixels
              << ",\"text\":" << json_text(c.text)
              << ",\"accessibleName\":" << json_text(c.accessible_name)
              << ",\"description\":" << json_text(c.accessible_description)
              << ",\"unit\":" << json_text(c.unit) << "}";
  }
  std::cout << "],\n\"tabOrder\":[";
  for (std::size_t i = 0; i < tab_order.size(); ++i) {
    std::cout << (i ? "," : "") << json_text(control_table[tab_order[i]].name);
  }
  std::cout << "],\n\"window\":{\"width\":" << twips_to_pixels(window_width_twips)
            << ",\"height\":" << twips_to_pixels(window_height_twips) << "}}\n";
}

int play_all() {
  PipeDriver driver;
  const std::vector<scenario::Scenario> &table = scenario::scenarios();
  int failed = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    driver.ask("begin " + escaped(table[i].title));
    const std::vector<std::string> differences = scenario::play(table[i], driver);
    failed += differences.empty() ? 0 : 1;
    std::cout << "result " << (differences.empty() ? "ok " : "failed ") << escaped(table[i].title)
              << std::endl;
    for (const std::string &difference : differences) {
      std::cout << "difference " << escaped(difference) << std::endl;
    }
  }
  std::cout << "done" << std::endl;
  return failed == 0 ? 0 : 1;
}

} // namespace

} // namespace tremvik::test

int main(int argc, char *argv[]) {
  if (argc == 2 && std::string_view(argv[1]) == "--table") {
    tremvik::test::write_table();
    return 0;
  }
  return tremvik::test::play_all();
}
