/*
 * Answers for a box drawn by one path element. The rectangle and the plain-border flag are taken
 * once, in the constructor, while border, fill and order are read from the element on every call.
 * Width and border colour go through static helpers that need no box.
 */
#include "layout/table/ruled/path_box.h"

#include "layout/model/path_tests.h"
#include "platform/pdf/page/pdfium_path_object.h"

CPathBox::CPathBox(std::shared_ptr<CPathElement> element) : CRuledBox(kPathBox), source(std::move(element)) {
  if (source) {
    rect = source->rect;
    nonPlainBorder = !IsRectanglePath(*source);
  }
}

CPathBox::~CPathBox() = default;

std::vector<std::shared_ptr<CPathElement>> CPathBox::GetSources() const {
  if (!source) return {};
  return {source};
}

float CPathBox::GetBorderWidth() const { return StrokeWidthOf(source.get()); }

float CPathBox::StrokeWidthOf(const CPathElement* element) {
  const CPdfiumPathObject* path = element ? element->GetPathObject() : nullptr;
  if (!path || !path->stroke) return 0.0f;
  // The path's own matrix applies first, then the element's, so the width comes out in the
  // element's outer space.
  const CPdfiumMatrix matrix = path->matrix * element->GetMatrix();
  return matrix.TransformDistance(path->graphState.GetLineWidth());
}

const CPdfiumColor* CPathBox::BorderColorOf(const CPathElement* element) {
  const CPdfiumPathObject* path = element ? element->GetPathObject() : nullptr;
  if (!path) return nullptr;
  const CPdfiumColor* stroke = path->colorState.GetStrokeColor();
  if (path->stroke && stroke && stroke->HasBuffer()) return stroke;
  // A bar that is filled but not stroked carries its visible colour here.
  const CPdfiumColor* fill = path->colorState.GetFillColor();
  if (fill && fill->HasBuffer()) return fill;
  return nullptr;
}

const CPdfiumColor* CPathBox::GetBorderColor() const { return BorderColorOf(source.get()); }

const CPdfiumColor* CPathBox::GetFillColor() const {
  const CPdfiumPathObject* path = source ? source->GetPathObject() : nullptr;
  // A fully transparent fill counts as none, so CollectCell does not take such a box for a text
  // background.
  if (!path || path->fillMode == PdfiumFillMode::kNone || ObjectFillAlpha(path) == 0) return nullptr;
  const CPdfiumColor* fill = path->colorState.GetFillColor();
  return fill && fill->HasBuffer() ? fill : nullptr;
}

uint32_t CPathBox::GetFillAlpha() const { return ObjectFillAlpha(source ? source->GetSource() : nullptr); }

// One path draws the whole outline, so no ruling can overrun it.
bool CPathBox::IsTightFrame() const { return true; }

uint64_t CPathBox::GetTopOrder() const { return source ? source->orderNumber : 0; }
