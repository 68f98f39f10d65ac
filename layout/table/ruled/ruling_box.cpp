#include "layout/table/ruled/ruling_box.h"

#include <algorithm>
#include <cmath>

#include "layout/table/ruled/path_box.h"
#include "platform/pdf/page/pdfium_path_object.h"

CRulingBox::CRulingBox(const CPdfiumRect& box, std::shared_ptr<CRuledLine> upperRuling,
                       std::shared_ptr<CRuledLine> lowerRuling, std::shared_ptr<CRuledLine> leftRuling,
                       std::shared_ptr<CRuledLine> rightRuling)
    : CRuledBox(kRulingBox),
      upper(std::move(upperRuling)),
      lower(std::move(lowerRuling)),
      left(std::move(leftRuling)),
      right(std::move(rightRuling)) {
  rect = box;
}

CRulingBox::~CRulingBox() = default;

std::vector<std::shared_ptr<CPathElement>> CRulingBox::GetSources() const {
  std::vector<std::shared_ptr<CPathElement>> sources;
  if (!HasRulings()) return sources;
  for (const CRuledLine* ruling : {upper.get(), lower.get(), left.get(), right.get()}) {
    sources.insert(sources.end(), ruling->sources.begin(), ruling->sources.end());
  }
  return sources;
}

namespace {

// How thick a ruling is drawn: the thinnest of its paths, a stroked line by
// its line width and a filled bar by its narrow side. A merged ruling's
// extent is the union of its paths', which grows with every path a little
// off the line and is no measure of the rule; it stands in only where the
// paths give no width (hairlines).
float RulingThickness(const CRuledLine& ruling) {
  float thinnest = -1.0f;
  for (const auto& source : ruling.sources) {
    const CPdfiumPathObject* path = source ? source->GetPathObject() : nullptr;
    if (!path) continue;
    float width = 0.0f;
    if (path->stroke) {
      width = CPathBox::StrokeWidthOf(source.get());
      if (!(width > 0.0f)) continue;
    } else {
      CPdfiumRect extent = source->rect;
      extent.Normalize();
      width = ruling.horizontal ? extent.Height() : extent.Width();
    }
    if (std::isfinite(width) && width >= 0.0f && (thinnest < 0.0f || width < thinnest)) thinnest = width;
  }
  if (thinnest > 0.0f) return thinnest;
  return ruling.horizontal ? ruling.rect.Height() : ruling.rect.Width();
}

}  // namespace

float CRulingBox::GetBorderWidth() const {
  if (!HasRulings()) return 0.0f;
  return (RulingThickness(*upper) + RulingThickness(*lower) + RulingThickness(*left) + RulingThickness(*right)) *
         0.25f;
}

const CPdfiumColor* CRulingBox::GetBorderColor() const {
  if (!HasRulings() || upper->sources.empty()) return nullptr;
  return CPathBox::BorderColorOf(upper->sources.back().get());
}

const CPdfiumColor* CRulingBox::GetFillColor() const { return nullptr; }

uint32_t CRulingBox::GetFillAlpha() const { return 255; }

bool CRulingBox::IsTightFrame() const {
  if (!HasRulings()) return false;
  const float width = rect.Width();
  const float height = rect.Height();
  return width >= upper->rect.Width() - 1.0f && width >= lower->rect.Width() - 1.0f &&
         height >= left->rect.Height() - 1.0f && height >= right->rect.Height() - 1.0f;
}

uint64_t CRulingBox::GetTopOrder() const {
  if (!HasRulings()) return 0;
  uint64_t top = 0;
  for (const CRuledLine* ruling : {upper.get(), lower.get(), left.get(), right.get()}) {
    for (const auto& element : ruling->sources) {
      if (element) top = std::max(top, element->orderNumber);
    }
  }
  return top;
}
