/*
 * Turns a scenario's key string into calls on a driver, then reads the driver back and lists each
 * mismatch as a line of text. The keys are split at spaces, and each word is a focus jump, a named
 * key or plain characters. Change counts are sampled just before the last word, so they have to be
 * read in that order. A name that no control or key has throws, because the mistake is then in the
 * scenario and not in the face.
 */
#include "tests/window/scenarios/scenario.h"

#include <charconv>
#include <stdexcept>

#include "window/control_table.h"

namespace tremvik::scenario {

namespace {

std::size_t row_named(std::string_view name) {
  for (std::size_t row = 0; row < control_table.size(); ++row) {
    if (control_table[row].name == name) {
      return row;
    }
  }
  throw std::invalid_argument("no control named " + std::string(name));
}

std::optional<Key> key_named(std::string_view name) {
  for (const auto &[key, word] : key_words) {
    if (word == name) {
      return key;
    }
  }
  return std::nullopt;
}

// Takes the first byte of a well-formed character: «材» starts with 0xE6 and so is three bytes
// long. A continuation byte would be misread, so the caller has to step by whole characters.
std::size_t utf8_length(unsigned char lead) {
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

void play_word(std::string_view word, Driver &driver) {
  if (word.starts_with('@')) {
    driver.focus(row_named(word.substr(1)));
    return;
  }
  if (word.starts_with('<')) {
    const std::size_t close = word.find('>');
    int times = 1;
    // In «<tab>*16» the bracket closes at 4, the star is at 5 and the count starts at 6. Without a
    // star, or without digits after it, the key is pressed once.
    if (close != word.npos && close + 1 < word.size() && word[close + 1] == '*') {
      const std::string_view count = word.substr(close + 2);
      std::from_chars(count.data(), count.data() + count.size(), times);
    }
    // If there is no closing bracket, npos + 1 wraps to 0, the name is empty and no key matches,
    // so the word is refused below.
    const std::optional<Key> key = key_named(word.substr(0, close + 1));
    if (!key) {
      throw std::invalid_argument("no key " + std::string(word));
    }
    for (int i = 0; i < times; ++i) {
      driver.press(*key);
    }
    return;
  }
  for (std::size_t at = 0; at < word.size();) {
    const std::size_t length = utf8_length(static_cast<unsigned char>(word[at]));
    driver.type(word.substr(at, length));
    at += length;
  }
}

std::string quoted(std::string_view text) {
  return "«" + std::string(text) + "»";
}

std::string listed(const std::vector<std::string> &texts) {
  std::string list = "[";
  for (const std::string &text : texts) {
    // The list starts as the bracket alone, so a size above 1 means that an entry precedes this
    // one and needs the comma.
    list += (list.size() > 1 ? ", " : "") + quoted(text);
  }
  return list + "]";
}

} // namespace

std::vector<std::string> play(const Scenario &scenario, Driver &driver) {
  std::vector<std::string_view> words;
  for (std::string_view keys = scenario.keys; !keys.empty();) {
    const std::size_t space = keys.find(' ');
    // Two spaces in a row give an empty word, which is skipped. The words are views into the
    // scenario's keys.
    if (const std::string_view word = keys.substr(0, space); !word.empty()) {
      words.push_back(word);
    }
    keys.remove_prefix(space == keys.npos ? keys.size() : space + 1);
  }
  // Each counted box's changes before the last key, where the face counts.
  std::vector<std::optional<int>> changes_before;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The last word may type several characters, and the count then covers them all. With no keys
    // nothing is sampled, and no change count is checked.
    if (i + 1 == words.size()) {
      for (const auto &[name, changes] : scenario.changes_on_last_key) {
        changes_before.push_back(driver.text_changes(row_named(name)));
      }
    }
    play_word(words[i], driver);
  }

  std::vector<std::string> differences;
  const auto differ = [&differences](std::string what) { differences.push_back(std::move(what)); };
  for (std::size_t i = 0; i < changes_before.size(); ++i) {
    const auto &[name, expected] = scenario.changes_on_last_key[i];
    const std::optional<int> after = driver.text_changes(row_named(name));
    if (changes_before[i] && after && *after - *changes_before[i] != expected) {
      differ(std::string(name) + " changed " + std::to_string(*after - *changes_before[i]) +
             " times on the last key, not " + std::to_string(expected));
    }
  }
  if (driver.closed() != scenario.closed) {
    differ(scenario.closed ? "the window is still open" : "the window has closed");
  }
  if (driver.messages() != scenario.messages) {
    differ(std::to_string(driver.messages()) + " overflow messages, not " +
           std::to_string(scenario.messages));
  }
  // A closed window has no boxes left to read, so texts, focus, caret and descriptions that a
  // closing scenario lists are not compared.
  if (driver.closed()) {
    return differences;
  }
  for (const auto &[name, expected] : scenario.texts) {
    const std::string shown = driver.text(row_named(name));
    if (shown != expected) {
      differ(std::string(name) + " shows " + quoted(shown) + ", not " + quoted(expected));
    }
  }
  const std::optional<std::size_t> focused = driver.focused();
  const std::string focused_name =
      focused ? std::string(control_table[*focused].name) : std::string("nothing");
  if (!scenario.focus.empty() && focused_name != scenario.focus) {
    differ("the focus is in " + focused_name + ", not " + std::string(scenario.focus));
  }
  if (scenario.caret) {
    const std::size_t caret = focused ? driver.caret(*focused) : 0;
    // A caret with no focused control is a difference even where 0 is expected, since 0 is then
    // only a filler for the message.
    if (!focused || caret != *scenario.caret) {
      differ("the caret of " + focused_name + " is at " + std::to_string(caret) + ", not " +
             std::to_string(*scenario.caret));
    }
  }
  if (const std::optional<std::vector<std::string>> heard = driver.heard();
      heard && scenario.heard) {
    // An empty expected list is still compared and means that nothing may be heard. Only a list
    // left out skips the check.
    const std::vector<std::string> expected(scenario.heard->begin(), scenario.heard->end());
    if (*heard != expected) {
      differ("a reader heard " + listed(*heard) + ", not " + listed(expected));
    }
  }
  for (const auto &[name, expected] : scenario.descriptions) {
    const std::optional<std::string> read = driver.description(row_named(name));
    if (read && *read != expected) {
      differ(std::string(name) + " is described as " + quoted(*read) + ", not " + quoted(expected));
    }
  }
  return differences;
}

std::string report(const std::vector<std::string> &differences) {
  std::string text;
  for (const std::string &line : differences) {
    text += line + '\n';
  }
  return text;
}

// The index keeps names apart when titles become equal: 7 and «Shift+Tab» give 7_Shift_Tab. A
// character outside ASCII leaves one underscore for each of its bytes.
std::string test_name(const Scenario &scenario, std::size_t index) {
  std::string name = std::to_string(index) + "_";
  for (const char c : scenario.title) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    name += plain ? c : '_';
  }
  return name;
}

} // namespace tremvik::scenario
