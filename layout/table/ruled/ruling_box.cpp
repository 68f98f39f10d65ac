#include "layout/table/ruled/ruling_box.h"

#include <algorithm>

#include "layout/table/ruled/path_box.h"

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

float CRulingBox::GetBorderWidth() const {
  if (!HasRulings()) return 0.0f;
  return (upper->rect.Height() + lower->rect.Height() + left->rect.Width() + right->rect.Width()) * 0.25f;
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
