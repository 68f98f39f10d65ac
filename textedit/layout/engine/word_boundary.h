#pragma once

// The word boundary search with a word segmenter: the characters around a
// caret are gathered into a window of whole items (at most five non-blank
// runs on each side), sent to the segmenter as UTF-8, and the segmenter's
// byte spans are mapped back to characters. The caret is a text cursor;
// its character index c follows the caret convention (-1 before an item's
// first character, k after character k).

#include <cstdint>
#include <deque>
#include <string>

#include "textedit/layout/engine/text_cursor.h"

namespace textedit {

class CWordSegmenter;

// One character of the window: the caret moved to it, its UTF-8 text and
// its byte offset in the window text.
struct CWordWindowEntry {
  CTextCursor cursor;
  std::string text;
  int32_t offset = 0;
};

using CWordWindow = std::deque<CWordWindowEntry>;

// Adds whole items to the window, starting with the start position's item
// and stepping through the block (backwards when `front`, adding at the
// front), until `runCount` non-blank runs have been added, a segment of
// another script class than `referenceClass` is met or the block ends.
// With `trim`, trailing blank entries are removed from the far end (never
// all of the window).
void CollectWordWindow(CTextCursor start, int referenceClass, int32_t runCount, CWordWindow* window,
                       const std::string& placeholder, bool trim, bool front);

// Moves the caret to the chosen boundary: previous word start (1, 0, 1),
// next word start (0, 1, 1), current word start (0, 0, 1), current word end
// (0, 0, 0). On success with `toStart` the caret addresses the word's first
// character (the caller steps c back by one), else its last. The nested
// searches one character further are bounded; past the bound the search
// fails.
bool FindWordBoundary(CWordSegmenter* segmenter, CTextCursor* cursor, bool previous, bool next, bool toStart);

}  // namespace textedit
