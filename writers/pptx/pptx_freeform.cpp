/*
 * Turns one vector path into a slide shape. The constructor writes the shape's fixed children and
 * starts the shared geometry object, and the setters then work through that object.
 */
#include "writers/pptx/pptx_freeform.h"

#include <algorithm>

#include "writers/pptx/dml/non_visual.h"
#include "writers/pptx/dml/shape_properties.h"
#include "writers/pptx/dml/text_body.h"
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
  geometry_.Start(shape_->AddSpPr());
  CDmlFreeformGeometry::WriteEmptyText(shape_->AddTxBody());
}

void CPptxFreeform::SetBounds(const LayoutRect& bounds) {
  bounds_ = bounds;
  // Without a shape node the geometry was never started, so there may be no properties; the bounds
  // are then only stored.
  const auto& properties = geometry_.Properties();
  if (auto transform = properties ? properties->FindXfrm() : nullptr) {
    SetTransformFromRect(transform.get(), bounds, 0);
  }
}

void CPptxFreeform::SetLineWidth(float points) {
  float width = std::clamp(points, 0.0f, kMaxShapeLineWidth);
  // std::clamp hands NaN back unchanged, since comparisons with NaN are false; the negated test
  // catches it before the integer cast, which would be undefined.
  if (!(width >= 0.0f)) width = 0.0f;  // NaN
  geometry_.SetOutlineWidth(static_cast<uint32_t>(PointsToEmu(width)));
}

void CPptxFreeform::SetFillOpacity(uint32_t opacity) { geometry_.SetFillAlpha(opacity, opacity == 0); }
