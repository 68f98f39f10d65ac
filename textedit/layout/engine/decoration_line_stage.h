#pragma once

// CDecorationLineStage: the underlines and strike-through lines of a page.
// Pages draw them as path objects; the stage takes the free rulings of the
// grid analysis (those of no table grid), decides for every text line of a
// direction that runs along a ruling whether the ruling decorates it (it
// lies within the line's box and is thin next to it), attaches the path
// objects to the line's block as line patterns and writes the decoration
// slot of every segment it covers: the underline slot when the ruling runs
// below the segment's base line, the strike-through slot otherwise, with
// the drawn line's thickness and offset. A segment covered in part is
// split where the ruling starts or ends. Nothing is recorded for undo.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/page/pdfium_page_objects.h"

class CPageGridAnalyzer;
class CPdfiumPageObjects;

namespace textedit {

class CBaseBlock;
class CBaseLineDirection;
class CEditLine;
class CTextEditPage;
class CTextRun;

// A ruling as the stage works with it: its extent along, its place
// across, and 0 for horizontal or 1 for vertical.
struct CWorkingRuling {
  float start = 0.0f;
  float end = 0.0f;
  float position = 0.0f;
  uint8_t kind = 0;
};

class CDecorationLineStage {
 public:
  CDecorationLineStage(CPdfiumPageObjects* page, std::weak_ptr<CPageGridAnalyzer> grids, std::weak_ptr<CTextEditPage> model);

  // Does nothing once the model or the analyser is gone.
  void Run();

 private:
  struct Pattern {
    std::vector<PdfiumObjectPosition> positions;
    CPdfiumRect box;
  };

  void Offer(CBaseLineDirection* direction, const CWorkingRuling& ruling, const Pattern& pattern);
  void OfferLine(CBaseBlock* block, CEditLine* line, const CWorkingRuling& ruling, const Pattern& pattern,
                 const CPdfiumMatrix& frame, bool horizontal);
  void MarkRun(CEditLine* line, size_t itemIndex, const CWorkingRuling& ruling, const Pattern& pattern,
               const CPdfiumMatrix& frame);

  CPdfiumPageObjects* page_;
  std::weak_ptr<CPageGridAnalyzer> grids_;
  std::weak_ptr<CTextEditPage> model_;
  uint32_t buildMode_ = 0;
};

// Clips a ruling to a box: unchanged when it lies within the box (6 of
// slack along, `tol` across); else its part inside the along range when
// its place lies strictly inside the across range. False when nothing of
// it is left (length below 5e-7).
bool ClipRulingToBox(const CWorkingRuling& ruling, const CPdfiumRect& box, float tol, bool horizontal,
                     CWorkingRuling* out);
// The across tolerance for a measure: the measure when within (5e-7, 6],
// else 6.
float RulingTolerance(float size);

}  // namespace textedit
