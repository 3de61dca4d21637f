// The window's shared scenarios for the page in a browser: the table and its
// player, compiled to WebAssembly and run under Node, drive the page through
// a script that holds the browser (scenario_test.js). Each thing the player
// asks of its driver is one line on standard output; the script answers each
// question with one line on standard input.
//
// Every scenario is played; "result" lines tell of each.

#include <cstddef>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/window/scenarios/scenario.h"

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
  // As the page's script counts them: the user's edits and the texts a
  // script gives the box.
  std::optional<int> text_changes(std::size_t row) override {
    return std::stoi(ask("changes " + std::to_string(row)));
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

int main() {
  return tremvik::test::play_all();
}
