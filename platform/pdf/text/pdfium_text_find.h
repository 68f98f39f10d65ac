#pragma once

// CPdfiumTextFind: searches the text of one text page. A searched text is
// trimmed, and each run of white space in it matches any run of white
// space (generated line breaks included) in the page text. Matches do not
// overlap: the next match starts after the current one ends.

#include <cstdint>
#include <vector>

#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumTextPage;

class CPdfiumTextFind {
 public:
  // Search flags, to be added.
  static constexpr int kMatchCase = 1;
  static constexpr int kMatchWholeWord = 2;

  // A finder over `page` (may be null: nothing is found), which must
  // outlive it.
  explicit CPdfiumTextFind(const CPdfiumTextPage* page) : page_(page) {}

  // Starts a search for `text` with `flags` and finds the first match at
  // or after character `start` (negative: the page's first character).
  // False when there is none, when the text is empty or white space, or
  // longer than the search limit.
  bool FindFirst(const CPdfiumWideString& text, int flags, int start);
  // The next match after the current one (or, without one, at or after the
  // start); false when there is none, and the current match is kept.
  bool FindNext();
  // The last match that ends before the current one begins (or, without
  // one, at or before the start); false when there is none.
  bool FindPrev();
  // Forgets the current match, so that FindNext and FindPrev search from
  // the start again. A rebuilt text page starts the search over too.
  void StartOver();

  // The current match's first character index and character count; -1 and
  // 0 without a match.
  int GetMatchStart() const { return matchStart_; }
  int GetMatchCount() const { return matchCount_; }
  // The rectangles covering the current match (one per line and text
  // object); empty without a match.
  std::vector<CPdfiumRect> GetMatchRects() const;

 private:
  // A match as positions in the normalised text: [start, end).
  struct Hit {
    size_t start;
    size_t end;
  };

  // Rebuilds the normalised page text when the page changed.
  void Refresh();
  // Every hit whose normalised start lies in [from, to), in order, until
  // `visit` answers false.
  template <typename Visit>
  void ForEachHit(size_t from, size_t to, Visit visit) const;
  bool IsWholeWord(const Hit& hit) const;
  void SetMatch(const Hit& hit);
  size_t StartPosition() const;

  const CPdfiumTextPage* page_;
  uint64_t revision_ = 0;
  // The page text with every run of white space as one space (case folded
  // unless the case must match), and the page-text index of each of its
  // characters.
  std::vector<uint32_t> text_;
  std::vector<uint32_t> source_;
  bool foldedText_ = false;
  bool searching_ = false;

  std::vector<uint32_t> pattern_;
  std::vector<size_t> failure_;
  int flags_ = 0;
  int start_ = 0;

  bool hasMatch_ = false;
  Hit match_{0, 0};
  int matchStart_ = -1;
  int matchCount_ = 0;
};
