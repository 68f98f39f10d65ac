/*
 * Builds a custom-geometry shape in two phases: the constructor lays down the skeleton, and the
 * setters then fill in values on what it kept. Outline width, fill opacity and the transform go
 * through geometry_, name and id through properties_, and cell position and extent through the
 * anchor base class.
 */
#include "writers/xlsx/xlsx_freeform.h"

#include <algorithm>
#include <cmath>

#include "layout/export/unit_rounding.h"
#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/non_visual.h"
#include "writers/pptx/dml/shape_properties.h"
#include "writers/pptx/dml/shape_style.h"
#include "writers/pptx/dml/text_body.h"
#include "writers/pptx/dml/text_properties.h"
#include "writers/pptx/dml/text_run.h"
#include "writers/pptx/dml/xdr_drawing.h"
#include "writers/xlsx/limits.h"

namespace {

constexpr float kEmuPerPoint = 12700.0f;
constexpr uint32_t kOpaque = 65535;

// A style reference with its accent colour.
void AddReference(const std::shared_ptr<dml::CStyleMatrixReference>& reference, uint64_t index) {
  if (!reference) return;
  reference->SetIdx(index);
  if (auto color = reference->AddSchemeClr()) color->SetVal(dml::SchemeColorVal::kAccent1);
}

}  // namespace

CXlsxFreeform::CXlsxFreeform(std::shared_ptr<dml::CXdrAnchor> anchor, std::shared_ptr<CXlsxDrawingPart> drawing)
    : CXlsxAnchoredObject(std::move(anchor), std::move(drawing)) {
  shape_ = StartShape(&properties_);
  // Construction stops here without a shape, so properties_ can stay null; that is why SetName and
  // SetId test it before use.
  if (!shape_) return;
  shape_->AddCNvSpPr();
  geometry_.Start(shape_->GetOrAddSpPr());
  if (auto style = shape_->GetOrAddStyle()) {
    AddReference(style->AddLnRef(), 2);
    AddReference(style->AddFillRef(), 1);
    AddReference(style->AddEffectRef(), 0);
    if (auto font = style->AddFontRef()) {
      font->SetFontIdx(dml::FontCollectionIndex::kMajor);
      if (auto color = font->AddSchemeClr()) color->SetVal(dml::SchemeColorVal::kAccent1);
    }
  }
  if (auto end = CDmlFreeformGeometry::WriteEmptyText(shape_->GetOrAddTxBody())) {
    end->SetLang("en-US");
    end->SetAltLang("zh-CN");
  }
  EndAnchor();
}

void CXlsxFreeform::SetBounds(const LayoutRect& bounds) {
  bounds_ = bounds;
  WriteExtent(bounds);
  if (const auto& properties = geometry_.Properties()) WriteTransform(*properties, bounds);
}

void CXlsxFreeform::SetName(const std::wstring& name) {
  if (properties_) properties_->SetName(name);
}

void CXlsxFreeform::SetId(uint64_t id) {
  if (properties_) properties_->SetId(id);
}

void CXlsxFreeform::SetAnchor(uint64_t row, uint64_t column, int32_t offsetX, int32_t offsetY) {
  WriteFrom(row, column, offsetX, offsetY);
}

void CXlsxFreeform::SetLineWidth(float points) {
  float width = std::clamp(points, 0.0f, kMaxFreeformLineWidth);
  // NaN fails every comparison, so it can come through the clamp. The negated test turns it into
  // 0, which a plain "width < 0" would not.
  if (!(width >= 0.0f)) width = 0.0f;
  // 1.5 points give 19050 EMU, and the upper bound of 2.4 points gives 30480.
  const int32_t emu = RoundHalfAway(width * kEmuPerPoint);
  if (emu < kLineWidthLimit) geometry_.SetOutlineWidth(static_cast<uint32_t>(std::max(emu, 0)));
}

void CXlsxFreeform::SetFillOpacity(uint32_t opacity) {
  // The 64-bit type matters: 65535 x 100000 is 6,553,500,000, which does not fit in 32 bits. The
  // division truncates, so 32768 gives 50000.
  const uint64_t alpha = std::min<uint32_t>(opacity, kOpaque);
  geometry_.SetFillAlpha(static_cast<uint32_t>(alpha * 100000 / kOpaque), opacity == 0);
}
