#pragma once

// RunningParagraph: the one paragraph a page's running lines of one place
// (header or footer) become in a writer's header or footer: the lines in
// order across the page, each at its place through the paragraph's indent
// or a tab stop at its anchored edge (left, centre or right), in the
// words' fonts, sizes and colours, on one line of exactly their height; a
// page number is a piece of its own, which writers make a PAGE field.
// Measured in the target's units (PointsToUnits, FontSizeToUnits).

#include <cstdint>
#include <string>
#include <vector>

#include "layout/export/running_line_removal.h"

class ILayoutTarget;

enum class RunningTabKind : uint8_t { kLeft, kCentre, kRight };

// One piece of a running paragraph: text in one style, or the page number.
struct RunningPiece {
  std::wstring text;
  std::wstring font;
  int32_t size = 0;
  bool bold = false;
  bool italic = false;
  bool coloured = false;
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool field = false;
  // Font-size units the piece is raised (negative: lowered) from the
  // line's baseline.
  int32_t position = 0;
};

// One line of the paragraph: a tab first (except for a left-anchored first
// line, which the indent places), then its pieces.
struct RunningSegment {
  bool tab = false;
  RunningTabKind tabKind = RunningTabKind::kLeft;
  int32_t position = 0;
  std::vector<RunningPiece> pieces;
};

struct RunningParagraph {
  // A footer paragraph stands in a frame at its place on the page, so that
  // the footer takes no room from the body: the frame's top and width, and
  // positions measured from the page's left edge.
  bool framed = false;
  int32_t frameTop = 0;
  int32_t frameWidth = 0;
  int32_t indent = 0;
  int32_t lineHeight = 0;
  std::vector<RunningSegment> segments;
  // The points the pieces are raised, before the target's units round them
  // (their `position`).
  float raise = 0.0f;
  // The page's number where a piece is its field; negative without one.
  int64_t pageNumber = -1;
};

// The running lines of `lines` at `place`, ordered across the page (none
// when the page has no such line).
std::vector<const CTakenRunningLine*> RunningLinesAt(const std::vector<CTakenRunningLine>& lines,
                                                     RunningLinePlace place);

// The paragraph of `lines` (ordered across the page, at least one) on a
// page `pageWidth` wide whose text starts `leftMargin` from its left edge;
// framed, its positions are measured from the page's edge instead.
RunningParagraph BuildRunningParagraph(ILayoutTarget& units, int32_t pageWidth, int32_t leftMargin,
                                       const std::vector<const CTakenRunningLine*>& lines, bool framed);
