#pragma once

// CPdfiumTextFlow: turns the codes a page draws, in content order, into the
// text page's characters. Codes with several Unicode characters are split;
// codes are grouped into lines; a spacing accent drawn over a letter
// follows it as a combining mark; a space is generated where a gap on a line
// exceeds a tenth of the font size and "\r\n" where the baseline moves by
// more than half of it; lines holding right-to-left script are put in
// logical order with the Unicode bidirectional algorithm.

#include <cstdint>
#include <vector>

#include "platform/pdf/text/pdfium_text_char.h"

// A text-page character with the line it belongs to (lines count from 0;
// a generated line break belongs to the line it ends).
struct CPdfiumTextPageChar {
  CPdfiumTextCharInfo info;
  uint32_t line = 0;
};

class CPdfiumTextFlow {
 public:
  // A gap wider than this fraction of the font size gets a space.
  static constexpr double kSpaceGapRatio = 0.1;
  // Between characters whose font sizes differ by more than this fraction,
  // a gap wider than this fraction of the larger size gets a space.
  static constexpr double kSizeChangeRatio = 0.1;
  static constexpr double kSizeChangeGapRatio = 0.03;
  // A baseline jump larger than this fraction of the font size starts a
  // new line.
  static constexpr double kLineJumpRatio = 0.5;

  // With `rightToLeft` every line is a right-to-left paragraph.
  explicit CPdfiumTextFlow(bool rightToLeft) : rightToLeft_(rightToLeft) {}

  // Adds the next drawn code. Codes with coordinates that are not finite
  // or lie beyond the text limits are left out. False when the character
  // cap was reached before: the code and every later one are left out.
  bool Add(const CPdfiumTextDrawnChar& drawn);
  // Ends the last line and hands out the characters; the flow is empty
  // afterwards.
  std::vector<CPdfiumTextPageChar> Finish();

 private:
  // Where a character of the current line ends and which way its baseline
  // runs (a unit vector).
  struct LineGeometry {
    CPdfiumPoint end;
    CPdfiumPoint dir;
    bool space = false;
  };

  void AddSplit(const CPdfiumTextCharInfo& info, const LineGeometry& geometry, bool rtl);
  // Joins a spacing accent drawn over a letter to it as a combining mark
  // (after the letter); true when `info` was added that way.
  bool CombineAccent(const CPdfiumTextCharInfo& info, const LineGeometry& geometry);
  bool StartsNewLine(const CPdfiumTextCharInfo& info, const LineGeometry& geometry, bool rtl) const;
  void AppendGenerated(wchar_t unicode, const CPdfiumTextPageChar& before, const CPdfiumRect& box,
                       const CPdfiumPoint& origin);
  void AppendSpaceIfGap(size_t previous, const LineGeometry& prevGeometry, const CPdfiumTextCharInfo& next,
                        const LineGeometry& nextGeometry);
  void EndLine();
  void ReorderRightToLeftLine();
  bool Full() const;

  bool rightToLeft_;
  std::vector<CPdfiumTextPageChar> chars_;
  // The current line: its first character in chars_, the geometry of its
  // drawn characters (in chars_ order, generated ones excluded) and whether
  // it holds right-to-left script.
  size_t lineStart_ = 0;
  std::vector<LineGeometry> lineGeometry_;
  bool lineHasRtl_ = false;
  uint32_t line_ = 0;
  // Where the last drawn character of the previous line ended.
  CPdfiumPoint lastEnd_;
  bool full_ = false;
};
