#pragma once

// Word run export: a raw line of a frame without direction becomes one
// writer object carrying the line's text as a single string, joined with
// as many spaces as the gaps between its words hold, in the first word's
// font, size, colour, opacity and style, placed at the line's position and
// turned by the box's rotation.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/layout_target.h"

class CExportBox;
class CTextWord;
struct CExportContext;
class IWordRunTarget;

class CWordRunExportJob {
 public:
  CWordRunExportJob(const CExportContext& context, std::shared_ptr<IWordRunTarget> target)
      : context_(context), target_(std::move(target)) {}

  // Places the run, gives it its text, font and size, and finishes it;
  // false without target or without the context's layout target.
  bool Run(const CExportBox& box);

  // Degrees, the box's ComputeRotation.
  int32_t rotation = 0;

 private:
  void PlaceWordRun(const CExportBox& box, ILayoutTarget& layout);
  const CExportContext& context_;
  std::shared_ptr<IWordRunTarget> target_;
};

// The bounds of a run box in writer units: its device rectangle, which the
// writer turns about its centre by the run's rotation (the box of a line
// at an angle between the axes is the box before the turn, CWordRunBox).
LayoutRect ComputeRunBounds(ILayoutTarget& layout, const CExportBox& box);

// The text of the box's line read along the page image at `rotation` (the
// box's, degrees): the words joined by GapToSpaceCount spaces for their
// gaps along that direction, at least one where the paragraphs would put a
// blank (NeedsBlankBetween); on a turned page a line stored against that
// direction is read from its end.
std::wstring BuildLineText(const CExportBox& box, int32_t rotation = 0);

// Spaces for the gap from `previous` to `word` (page space): the gap over
// one space of the previous word's font, rounded; 1 for a gap above 0.4
// spaces that rounds to 0; 0 for overlapping words.
int32_t GapToSpaceCount(const CTextWord& previous, const CTextWord& word);
// The same for a gap of `gap` points.
int32_t GapToSpaceCount(const CTextWord& previous, float gap);
