#include "writers/xlsx/xlsx_freeform.h"

#include <algorithm>
#include <cmath>

#include "layout/export/unit_rounding.h"
#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/geometry.h"
#include "writers/pptx/dml/lines.h"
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
  if (!shape_) return;
  shape_->AddCNvSpPr();
  std::shared_ptr<dml::CCustomGeometry2D> geometry;
  if (auto properties = shape_->GetOrAddSpPr()) geometry = properties->AddFreeformProperties();
  if (auto style = shape_->GetOrAddStyle()) {
    AddReference(style->AddLnRef(), 2);
    AddReference(style->AddFillRef(), 1);
    AddReference(style->AddEffectRef(), 0);
    if (auto font = style->AddFontRef()) {
      font->SetFontIdx(dml::FontCollectionIndex::kMajor);
      if (auto color = font->AddSchemeClr()) color->SetVal(dml::SchemeColorVal::kAccent1);
    }
  }
  if (auto body = shape_->GetOrAddTxBody()) {
    if (auto properties = body->AddBodyPr()) {
      properties->SetRtlCol(false);
      properties->SetAnchor(dml::TextAnchoringType::kCtr);
    }
    body->AddLstStyle();
    if (auto paragraph = body->AddP()) {
      if (auto properties = paragraph->AddPPr()) properties->SetAlgn(dml::TextAlignType::kCtr);
      if (auto end = paragraph->AddEndParaRPr()) {
        end->SetLang("en-US");
        end->SetAltLang("zh-CN");
      }
    }
  }
  if (geometry) path_ = geometry->AddPath();
  EndAnchor();
}

void CXlsxFreeform::SetBounds(const LayoutRect& bounds) {
  rect_ = bounds;
  WriteExtent(bounds);
  auto properties = shape_ ? shape_->FindSpPr() : nullptr;
  if (properties) WriteTransform(*properties, bounds);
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
  if (!(width >= 0.0f)) width = 0.0f;
  const int32_t emu = RoundHalfAway(width * kEmuPerPoint);
  auto properties = shape_ ? shape_->FindSpPr() : nullptr;
  auto outline = properties ? properties->FindLn() : nullptr;
  if (outline && emu < kLineWidthLimit) outline->SetW(static_cast<uint32_t>(std::max(emu, 0)));
}

void CXlsxFreeform::SetLineCap(int32_t cap) {
  if (auto properties = shape_ ? shape_->FindSpPr() : nullptr) properties->SetFreeformLineCap(cap);
}

void CXlsxFreeform::SetDashStyle(int32_t style) {
  if (auto properties = shape_ ? shape_->FindSpPr() : nullptr) properties->SetFreeformDashStyle(style);
}

void CXlsxFreeform::SetFillColor(uint8_t red, uint8_t green, uint8_t blue) {
  if (auto properties = shape_ ? shape_->FindSpPr() : nullptr) properties->SetFreeformFillColor(red, green, blue);
}

void CXlsxFreeform::SetFillOpacity(uint32_t opacity) {
  const uint64_t alpha = std::min<uint32_t>(opacity, kOpaque);
  if (auto properties = shape_ ? shape_->FindSpPr() : nullptr) {
    properties->SetFreeformFillAlpha(static_cast<uint32_t>(alpha * 100000 / kOpaque), opacity == 0);
  }
}

void CXlsxFreeform::SetLineColor(uint8_t red, uint8_t green, uint8_t blue) {
  if (auto properties = shape_ ? shape_->FindSpPr() : nullptr) properties->SetFreeformLineColor(red, green, blue);
}

void CXlsxFreeform::ClearPath() {
  if (!path_) return;
  path_->SetW(WidthOf(rect_));
  path_->SetH(HeightOf(rect_));
}

void CXlsxFreeform::MoveTo(int32_t x, int32_t y) {
  if (path_) path_->AddMoveTo(x, y);
}

void CXlsxFreeform::CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
  if (path_) path_->AddCubicBezTo(x1, y1, x2, y2, x3, y3);
}

void CXlsxFreeform::LineTo(int32_t x, int32_t y) {
  if (path_) path_->AddLnTo(x, y);
}

void CXlsxFreeform::ClosePath() {
  if (path_) path_->AddClose();
}
