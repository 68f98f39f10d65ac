/*
 * Finds word starts and ends by letting a segmenter read the text around the caret.
 * FindWordBoundaryAt builds a window in three passes of CollectWordWindow (before the caret, its
 * own item, after it), joins the entries into one UTF-8 string and gets byte spans back. It picks
 * a span by the caret's byte offset and turns the target byte into an entry, whose cursor is the
 * answer. When the window gives no usable answer it may move a copy of the caret by a character
 * and search again, one level deeper.
 */
#include "textedit/layout/engine/word_boundary.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <vector>

#include "platform/wordseg/wordseg_instance.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/text_run.h"
#include "textedit/layout/wordseg/word_segmenter.h"

namespace textedit {

namespace {

// Nested searches one character further stop at this depth.
constexpr int kMaxSearchDepth = 4;

struct Span {
  int64_t start = 0;
  int64_t end = 0;
};

// Sorts a segment by its rise: 0 within 5e-7 of the baseline, 1 for raised, 2 for lowered. The
// words of a window share one class, so a superscript is not read as part of the word beside it.
int ScriptClass(const CTextRunSegment& segment) {
  if (std::fabs(segment.rise) <= 5e-7f) return 0;
  return segment.rise > 0 ? 1 : 2;
}

std::string CharText(const CTextRun& run, int32_t c) {
  CPdfiumWideString wide;
  run.GetTextRange(&wide, c, c);
  return std::string(wide.ToUTF8().c_str());
}

bool IsBlankText(const std::string& text, const CTextRun& run, int32_t c) {
  CPdfiumWideString wide;
  run.GetTextRange(&wide, c, c);
  std::wstring w = wide.ToStdWString();
  if (w.empty()) return true;
  return std::all_of(w.begin(), w.end(), [](wchar_t ch) { return std::iswspace(static_cast<wint_t>(ch)) != 0; });
}


// Adds the entries of one item; false when a segment of another class
// ended the collection. `blank` tells whether every entry was blank.
bool AddItem(const CTextCursor& at, int referenceClass, const std::string& placeholder,
             std::vector<CWordWindowEntry>* out, bool* blank, bool* spaceItem) {
  const CTextRun* run = at.position.item;
  *blank = true;
  *spaceItem = false;
  if (!run) return true;
  if (!run->IsWord()) {
    *spaceItem = true;
    // An item that is not a word adds one placeholder per character, and at least one, so the
    // words on its two sides stay apart in the text.
    int32_t count = std::max<int32_t>(at.position.GetOtherItemCharCount(), 1);
    for (int32_t c = 0; c < count; ++c) {
      CWordWindowEntry e{at, placeholder, 0};
      e.cursor.position.charIndex = c;
      out->push_back(std::move(e));
    }
    return true;
  }
  int32_t c = 0;
  for (const CTextRunSegment& segment : run->Segments()) {
    // Entries gathered before the segment of another class stay in `out`; the caller counts them
    // as trailing.
    if (ScriptClass(segment) != referenceClass) return false;
    int32_t length = segment.Length();
    for (int32_t k = 0; k < length; ++k, ++c) {
      CWordWindowEntry e{at, CharText(*run, c), 0};
      e.cursor.position.charIndex = c;
      if (!IsBlankText(e.text, *run, c)) *blank = false;
      out->push_back(std::move(e));
    }
  }
  return true;
}

// The charIndex counts across segments: with lengths 3 and 2, indexes 3 and 4 fall in the second
// segment, and 5 or more gives 0.
int ReferenceClass(const CTextCursor& caret) {
  const CTextRun* run = caret.position.item;
  if (!run || !run->IsWord()) return 0;
  int32_t c = caret.position.charIndex;
  const CSegmentList& segments = run->Segments();
  if (c < 0) return ScriptClass(segments.back());
  int32_t start = 0;
  for (const CTextRunSegment& s : segments) {
    if (c < start + s.Length()) return ScriptClass(s);
    start += s.Length();
  }
  return 0;
}

bool FindWordBoundaryAt(CWordSegmenter* segmenter, CTextCursor* cursor, bool previous, bool next, bool toStart,
                        int depth);

// The nested search one character further; the copy's c is 0 or more.
bool Nested(CWordSegmenter* segmenter, CTextCursor copy, CTextCursor* cursor, bool toStart, int depth) {
  // The search result is ignored: the cursor takes the copy's place in either case, and a
  // charIndex of -1 there is what reports failure. A caller can therefore see its cursor changed
  // even when the result is false.
  FindWordBoundaryAt(segmenter, &copy, false, false, toStart, depth + 1);
  *cursor = copy;
  return copy.position.charIndex >= 0;
}

// One character back, and when that leaves c below 0, once more back and
// once forward.
bool StepBackForNested(CTextCursor* copy) {
  if (!copy->position.StepBackwardByChar()) return false;
  if (copy->position.charIndex < 0) {
    if (!copy->position.StepBackwardByChar()) return false;
    if (!copy->position.StepForward()) return false;
  }
  return true;
}

bool FindWordBoundaryAt(CWordSegmenter* segmenter, CTextCursor* cursor, bool previous, bool next, bool toStart,
                        int depth) {
  // Depths 0 to 4 run, so a chain of searches reads at most five windows.
  if (!segmenter || !cursor || depth > kMaxSearchDepth) return false;
  const CTextCursor caret = *cursor;
  const int referenceClass = ReferenceClass(caret);
  const std::string placeholder = " ";
  CWordWindow window;

  CTextCursor back = caret;
  if (back.position.StepBackward()) CollectWordWindow(back, referenceClass, 5, &window, placeholder, true, true);
  // Entries from here on come from the caret's item or later ones; those before it come from the
  // backward pass.
  const size_t noted = window.size();
  CTextCursor own = caret;
  // One non-blank run is asked for, so from a space item the pass goes on through the next word.
  // It is not trimmed, because the caret's own entry may be blank and must still be found below.
  CollectWordWindow(own, referenceClass, 1, &window, placeholder, false, false);
  if (window.size() == noted) return false;

  size_t caretIndex = window.size();
  // Both -1 and 0 stand for the first character of the caret's item, which is the entry at
  // `noted`.
  if (caret.position.charIndex > 0) {
    for (size_t i = noted; i < window.size(); ++i)
      if (window[i].cursor.IsEqual(caret)) {
        caretIndex = i;
        break;
      }
  } else {
    caretIndex = noted;
  }
  if (caretIndex >= window.size()) return false;

  // The forward pass starts after the last item the own pass added.
  CTextCursor forward = window.back().cursor;
  if (forward.position.StepToNextItem()) CollectWordWindow(forward, referenceClass, 5, &window, placeholder, true, false);

  std::string text;
  for (CWordWindowEntry& e : window) {
    // Offsets count bytes, as the spans do: after a single two-byte character the next entry has
    // offset 2.
    e.offset = static_cast<int32_t>(text.size());
    text += e.text;
  }
  std::vector<Span> spans;
  segmenter->SendText(text.data(), text.size());
  for (;;) {
    CWordSegmenterResult result = segmenter->GetResult();
    if (result.Empty()) break;
    for (; result.current; result.current = result.current->next)
      spans.push_back({result.current->offset, static_cast<int64_t>(result.current->offset) + result.current->length});
  }
  segmenter->SendText(nullptr, 0);

  const CWordWindowEntry& ce = window[caretIndex];
  const int64_t x = ce.offset;
  const int64_t l = static_cast<int64_t>(ce.text.size());
  // upper_bound needs the spans in ascending order and gives the first one starting after the
  // caret's byte. For "foo bar" with spans [0,3) and [4,7) and x = 5 it gives 2, and the step back
  // below selects span 1, the word holding the caret. With `next` and x = 1 it gives 1, which is
  // already the following word.
  size_t sel = static_cast<size_t>(
      std::upper_bound(spans.begin(), spans.end(), x, [](int64_t v, const Span& s) { return v < s.start; }) -
      spans.begin());
  if (!next) {
    if (sel == 0) {
      if (!previous) {
        cursor->position.charIndex = -1;
        return false;
      }
    } else {
      --sel;
    }
  }
  auto entryEnd = [](const CWordWindowEntry& e) { return static_cast<int64_t>(e.offset) + static_cast<int64_t>(e.text.size()); };

  // Reached when `next` finds no later span in the window, or when there are no spans at all. The
  // search then resumes beyond the last word, or beyond the window's last entry when that word
  // does not cover the caret.
  if (sel >= spans.size()) {
    if (previous || spans.empty()) return false;
    const Span& s = spans.back();
    size_t e = window.size() - 1;
    if (s.start <= x && s.end >= x + l) {
      for (size_t i = caretIndex; i < window.size(); ++i)
        if (entryEnd(window[i]) > s.end) {
          e = i;
          break;
        }
    }
    CTextCursor copy = window[e].cursor;
    if (!copy.position.StepForward()) return false;
    FindWordBoundaryAt(segmenter, &copy, false, false, toStart, depth + 1);
    // Only a place after the caret counts as a next boundary.
    if (caret.IsLess(copy)) {
      *cursor = copy;
      return copy.position.charIndex >= 0;
    }
    return false;
  }

  const Span& s = spans[sel];
  // The span covers the caret's whole character. This cannot happen with `next`, whose span starts
  // after x.
  if (s.start <= x && s.end >= x + l) {
    const Span& target = previous && sel > 0 ? spans[sel - 1] : s;
    // Span ends are exclusive, so the last byte is end - 1. In "foo bar" with the caret in "bar",
    // t is 4 for the current start, 6 for the current end and 0 for the previous start.
    const int64_t t = toStart ? target.start : target.end - 1;
    if (toStart || previous) {
      size_t e = 0;
      for (size_t i = caretIndex + 1; i-- > 0;)
        if (window[i].offset <= t) {
          e = i;
          break;
        }
      if (t >= entryEnd(window[e]) && e + 1 < window.size()) ++e;
      if (window[e].cursor.IsLess(caret)) {
        *cursor = window[e].cursor;
        return true;
      }
      // The caret already stands at the target or before it. A current-word search has nowhere to
      // go, while a previous-word search retries from one character back.
      if (!previous) return false;
      CTextCursor copy = caret;
      if (!StepBackForNested(&copy)) return false;
      return Nested(segmenter, copy, cursor, toStart, depth);
    }
    size_t e = window.size() - 1;
    for (size_t i = caretIndex; i < window.size(); ++i)
      if (entryEnd(window[i]) > t) {
        e = i;
        break;
      }
    if (e > 0 && t < window[e].offset) --e;
    // A caret already on the word's last character gives false and stays where it is.
    if (caret.IsLess(window[e].cursor)) {
      *cursor = window[e].cursor;
      return true;
    }
    return false;
  }

  const int64_t t = toStart ? s.start : s.end - 1;
  // The span lies wholly after the caret, as for `next`: take the first entry that reaches past
  // the target byte.
  if (s.start >= x + l && !previous) {
    size_t e = window.size();
    for (size_t i = caretIndex; i < window.size(); ++i)
      if (entryEnd(window[i]) > t) {
        e = i;
        break;
      }
    if (e == window.size()) e = window.size() - 1;
    if (e > 0 && t < window[e].offset) {
      CTextCursor copy = window[e].cursor;
      if (copy.position.StepForward()) {
        FindWordBoundaryAt(segmenter, &copy, false, false, toStart, depth + 1);
        *cursor = copy;
        return true;
      }
    }
    if (caret.IsLess(window[e].cursor)) {
      *cursor = window[e].cursor;
      return true;
    }
    return false;
  }
  // What is left is mostly a caret between words. On the blank of "foo bar", x = 3 selects [0,3),
  // so the caret goes back to byte 0 with `toStart` and to byte 2 without it.
  size_t e = caretIndex;
  if (t < window[e].offset) {
    e = 0;
    for (size_t i = caretIndex; i-- > 0;)
      if (window[i].offset <= t) {
        e = i;
        break;
      }
  }
  auto within = [&](size_t i) {
    if (window[i].cursor.IsLess(caret)) {
      *cursor = window[i].cursor;
      return true;
    }
    return false;
  };
  if (t < entryEnd(window[e])) return within(e);
  // The target byte lies past the caret's character, as when `previous` finds no earlier span, so
  // the search restarts further back.
  CTextCursor copy = window[e].cursor;
  if (!StepBackForNested(&copy)) return within(e);
  return Nested(segmenter, copy, cursor, toStart, depth);
}

}  // namespace

// The start cursor is a copy, so stepping it leaves the caller's caret alone. An item index
// outside the line adds nothing.
void CollectWordWindow(CTextCursor start, int referenceClass, int32_t runCount, CWordWindow* window,
                       const std::string& placeholder, bool trim, bool front) {
  const CPagePosition& at = start.position;
  if (!at.line || at.itemIndex < 0 || at.itemIndex >= static_cast<int32_t>(at.line->items.size()))
    return;
  size_t trailing = 0;
  for (;;) {
    std::vector<CWordWindowEntry> entries;
    bool blank = true;
    bool spaceItem = false;
    bool goOn = AddItem(start, referenceClass, placeholder, &entries, &blank, &spaceItem);
    if (front)
      window->insert(window->begin(), entries.begin(), entries.end());
    else
      window->insert(window->end(), entries.begin(), entries.end());
    // `trailing` counts the entries added since the last complete non-blank run. An item cut short
    // by another class counts as well, even if it has visible text, so `trim` removes it.
    if (!goOn || spaceItem || blank) {
      trailing += entries.size();
    } else {
      --runCount;
      trailing = 0;
    }
    if (!goOn || runCount <= 0) break;
    if (!(front ? start.position.StepBackward() : start.position.StepToNextItem())) break;
  }
  if (trim && trailing > 0 && !window->empty()) {
    // With a word of 4 entries followed by 2 blanks, 2 are dropped; the limit keeps one entry in
    // the window.
    size_t drop = std::min(trailing, window->size() - 1);
    for (size_t i = 0; i < drop; ++i) {
      if (front)
        window->pop_front();
      else
        window->pop_back();
    }
  }
}

bool FindWordBoundary(CWordSegmenter* segmenter, CTextCursor* cursor, bool previous, bool next, bool toStart) {
  return FindWordBoundaryAt(segmenter, cursor, previous, next, toStart, 0);
}

}  // namespace textedit
