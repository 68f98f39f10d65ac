#include "writers/pptx/pptx_freeform.h"

#include <algorithm>
#include <cstdlib>

#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/geometry.h"
#include "writers/pptx/dml/lines.h"
#include "writers/pptx/dml/non_visual.h"
#include "writers/pptx/dml/shape_properties.h"
#include "writers/pptx/dml/text_body.h"
#include "writers/pptx/dml/text_properties.h"
#include "writers/pptx/dml/text_run.h"
#include "writers/pptx/dml/transform.h"
#include "writers/pptx/limits.h"
#include "writers/pptx/pml/non_visual.h"
#include "writers/pptx/pml/slide_content.h"
#include "writers/pptx/pptx_text_box.h"
#include "writers/pptx/slide_geometry.h"

CPptxFreeform::CPptxFreeform(std::shared_ptr<pml::CShape> shape, uint64_t id) : shape_(std::move(shape)) {
  if (!shape_ || !shape_->GetNode()) return;
  if (auto nonVisual = shape_->AddNvSpPr()) {
    if (auto properties = nonVisual->AddCNvPr()) {
      properties->SetId(id);
      properties->SetName(ItemName(L"Path", id));
    }
    nonVisual->AddCNvSpPr();
    nonVisual->AddNvPr();
  }
  if (auto properties = shape_->AddSpPr()) properties->AddFreeformProperties();
  if (auto body = shape_->AddTxBody()) {
    if (auto properties = body->AddBodyPr()) {
      properties->SetRtlCol(false);
      properties->SetAnchor(dml::TextAnchoringType::kCtr);
    }
    body->AddLstStyle();
    if (auto paragraph = body->AddP()) {
      if (auto properties = paragraph->AddPPr()) properties->SetAlgn(dml::TextAlignType::kCtr);
      paragraph->AddEndParaRPr();
    }
  }
  auto properties = shape_->GetOrAddSpPr();
  auto geometry = properties ? properties->FindCustGeom() : nullptr;
  if (geometry) path_ = geometry->AddPath();
}

std::shared_ptr<dml::CShapeProperties> CPptxFreeform::ShapeProperties() {
  return shape_ ? shape_->GetOrAddSpPr() : nullptr;
}

void CPptxFreeform::SetBounds(const LayoutRect& bounds) {
  bounds_ = bounds;
  auto properties = ShapeProperties();
  if (auto transform = properties ? properties->FindXfrm() : nullptr) {
    SetTransformFromRect(transform.get(), bounds, 0);
  }
}

void CPptxFreeform::SetLineWidth(float points) {
  float width = std::clamp(points, 0.0f, kMaxShapeLineWidth);
  if (!(width >= 0.0f)) width = 0.0f;  // NaN
  auto properties = ShapeProperties();
  if (auto outline = properties ? properties->FindLn() : nullptr) {
    outline->SetW(static_cast<uint32_t>(PointsToEmu(width)));
  }
}

void CPptxFreeform::SetLineCap(int32_t cap) {
  if (auto properties = ShapeProperties()) properties->SetFreeformLineCap(cap);
}

void CPptxFreeform::SetDashStyle(int32_t style) {
  if (auto properties = ShapeProperties()) properties->SetFreeformDashStyle(style);
}

void CPptxFreeform::SetFillColor(uint8_t red, uint8_t green, uint8_t blue) {
  if (auto properties = ShapeProperties()) properties->SetFreeformFillColor(red, green, blue);
}

void CPptxFreeform::SetFillOpacity(uint32_t opacity) {
  if (auto properties = ShapeProperties()) properties->SetFreeformFillAlpha(opacity, opacity == 0);
}

void CPptxFreeform::SetLineColor(uint8_t red, uint8_t green, uint8_t blue) {
  if (auto properties = ShapeProperties()) properties->SetFreeformLineColor(red, green, blue);
}

void CPptxFreeform::ClearPath() {
  if (!path_) return;
  path_->SetW(std::llabs(static_cast<int64_t>(bounds_.x2) - bounds_.x1));
  path_->SetH(std::llabs(static_cast<int64_t>(bounds_.y1) - bounds_.y2));
}

void CPptxFreeform::MoveTo(int32_t x, int32_t y) {
  if (path_) path_->AddMoveTo(x, y);
}

void CPptxFreeform::CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
  if (path_) path_->AddCubicBezTo(x1, y1, x2, y2, x3, y3);
}

void CPptxFreeform::LineTo(int32_t x, int32_t y) {
  if (path_) path_->AddLnTo(x, y);
}

void CPptxFreeform::ClosePath() {
  if (path_) path_->AddClose();
}
