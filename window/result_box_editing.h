#pragma once

// How a result box (the two volumes, the total and the amount) takes the
// keys that could break its fixed decimal form. Every face of the window asks
// these rules before letting a key edit a box, so the figures behave alike on
// every platform.
//
// Positions count characters from the start of the text. The rules act only
// on a text in fixed form, which is ASCII, so there a position is the same in
// bytes, in UTF-16 units and in characters.

#include <cstddef>
#include <optional>
#include <string_view>

namespace tremvik {

enum class EditKey { Backspace, Delete, Point };

// In a text in fixed form the point is a fixed mark: deleting it would glue
// the decimals onto the integer part (Backspace after «593.|40» would give
// 59340.00), and a second point would make the text no number at all. So a
// key that would delete or duplicate the point steps the caret over it
// instead, and the text stays as it is:
//   Backspace, «593.|40» -> caret 3      Delete, «593|.40» -> caret 4
//   Point,     «12|.00»  -> caret 3
// Returns the caret's new place when the key only moves it, or nothing when
// the key edits the text as usual: any other key or place, a selection
// (`selection_length` > 0), a box that is not a result box (`decimals` empty)
// and a text not in fixed form (in_fixed_form, sheet/number_text.h).
std::optional<std::size_t> step_over_point(std::string_view text, std::optional<int> decimals,
                                           std::size_t caret, std::size_t selection_length,
                                           EditKey key);

// Where the caret stands after a result box's reaction has rewritten the text
// the user is typing in: at the same place from the start, so a reformat does
// not push the next digit behind the decimals, within the new text.
//   «5|» -> «5|.00»     «12.000|» -> «12.00|»
std::size_t caret_after_rewrite(std::size_t caret, std::size_t new_length);

} // namespace tremvik
