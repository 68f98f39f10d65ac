#pragma once

// CRunningLineFinder: finds the running heads and page numbers of a
// document. It is shown every laid-out page of a conversion in turn and
// keeps, of each, the top and the bottom row of text lines (and how much
// text each font size carries); Find then groups the rows' lines of all
// pages by place and text: a line whose text (equal, or equal up to its
// digits) stands at the same height, within a few points, near the top or
// bottom edge of at least three pages and at least half of the pages seen
// is a running line on each of those pages. A line set in a size larger
// than the document's body text is a heading, not a running line. A run of
// digits that counts with the pages (the page number plus a constant on
// every page of the group) becomes the line's page-number field.
//
// Books set the page number at the outer edge: "Introduction 13" on a
// right-hand page, "14 Introduction" on the left-hand one. A line whose
// number leads is compared as if the number trailed, so both forms group
// together when they stand at the same height, the moved number counts
// with the pages, and the two forms stand in opposite halves of the page
// or all are centred; otherwise the two forms are judged apart. A line that
// carries a page number needs only three pages of its own when the
// page-number lines of its place, whatever their other text (one running
// head per chapter), together stand on half of the pages.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "layout/model/running_line.h"

class CLayoutPage;
class CTextLine;
class CTextWord;

class CRunningLineFinder {
 private:
  struct Candidate;

 public:
  // What a page adds to the search: the characters its upright lines carry
  // by font size in half points, and the lines of its top and bottom rows.
  struct PageRows {
    std::map<int32_t, uint64_t> sizeCharacters;
    std::vector<Candidate> lines;
  };

  // Keeps the top and bottom rows of `page`, the document's page
  // `pageNumber` (counted from 1). Pages beyond kMaxRunningLinePages, turned
  // pages and pages without upright text add nothing but their count.
  // The same as AddRows(ReadPage(pageNumber, page)).
  void AddPage(int32_t pageNumber, const CLayoutPage& page);
  // What AddPage keeps of `page`, read without the finder (on the thread
  // that laid the page out): nothing for a turned page or one without
  // upright text.
  static PageRows ReadPage(int32_t pageNumber, const CLayoutPage& page);
  // Counts one page and keeps its `rows`, unless the pages shown are
  // beyond kMaxRunningLinePages.
  void AddRows(PageRows rows);
  // Counts a page that could not be laid out.
  void CountPage() { ++pages_; }
  // The running lines by page number; empty when the pages seen hold none.
  std::map<int32_t, std::vector<CRunningLine>> Find() const;

  // The number of pages shown.
  size_t GetPageCount() const { return pages_; }

 private:
  struct Candidate {
    int32_t pageNumber = 0;
    RunningLinePlace place = RunningLinePlace::kHeader;
    // Displayed edges in points, y growing downwards.
    float left = 0.0f;
    float right = 0.0f;
    float upper = 0.0f;
    float lower = 0.0f;
    float pageWidth = 0.0f;
    float fontSize = 0.0f;
    CPdfiumRect rect;
    std::wstring text;
    // The text with every run of digits as one '#', and the runs' values
    // and places in `text`.
    std::wstring pattern;
    std::vector<int64_t> numbers;
    std::vector<size_t> numberStarts;
    std::vector<size_t> numberEnds;
    // `pattern` as lines are grouped by it: a leading number moved to the
    // end (`folded`), the number lists in that order.
    std::wstring key;
    bool folded = false;
  };
  struct Group {
    std::vector<const Candidate*> members;
    std::set<int32_t> pages;
    // The index of the page-number field in the members' numbers, or the
    // count of numbers for none.
    size_t field = 0;
    bool HasField() const { return !members.empty() && field < members.front()->numbers.size(); }
  };

  // The pages and the page-number field of `members`.
  static Group MakeGroup(std::vector<const Candidate*> members);
  // True when `group`, which holds lines of both forms (the number leading
  // and trailing), is one running line: its moved number is the page
  // number, and the forms stand in opposite halves or all are centred.
  static bool IsMirroredPageNumber(const Group& group);

  // The font size that carries the most characters of the pages seen.
  float BodyFontSize() const;

  std::vector<Candidate> candidates_;
  // Characters by font size in half points.
  std::map<int32_t, uint64_t> sizeCharacters_;
  size_t pages_ = 0;
};

// Whether a blank parts `word` from `next`, two words of a running line in
// reading order: either carries white space at the joint, or they stand a
// word space apart on the page. Words that touch (a font or script change
// inside one word) are not parted.
bool RunningWordsParted(const CTextWord& word, const CTextWord& next);

// The text of `line` as running lines compare it: the words' texts, each
// without surrounding white space, joined by single spaces where
// RunningWordsParted parts them.
std::wstring RunningLineText(const CTextLine& line);
