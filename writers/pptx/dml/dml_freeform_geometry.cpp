/*
 * Turns the outline, fill and path calls of one freeform into edits of its DrawingML properties
 * and of the single path inside them. Start comes first, as it stores the two handles the other
 * calls share; with a handle still null, the calls that need it do nothing. Style calls go to the
 * properties, path commands to the path. WriteEmptyText uses neither handle and works on the text
 * body passed in.
 */
#include "writers/pptx/dml/dml_freeform_geometry.h"

#include <cstdlib>
#include <utility>

#include "writers/pptx/dml/geometry.h"
#include "writers/pptx/dml/lines.h"
#include "writers/pptx/dml/shape_properties.h"
#include "writers/pptx/dml/text_body.h"
#include "writers/pptx/dml/text_properties.h"
#include "writers/pptx/dml/text_run.h"

void CDmlFreeformGeometry::Start(std::shared_ptr<dml::CShapeProperties> properties) {
  properties_ = std::move(properties);
  if (!properties_) return;
  if (auto geometry = properties_->AddFreeformProperties()) path_ = geometry->AddPath();
}

void CDmlFreeformGeometry::SetOutlineWidth(uint32_t emu) {
  // The width goes on the outline that FindLn hands out; when there is none it is dropped, not
  // kept for later.
  if (auto outline = properties_ ? properties_->FindLn() : nullptr) outline->SetW(emu);
}

void CDmlFreeformGeometry::SetLineCap(int32_t cap) {
  if (properties_) properties_->SetFreeformLineCap(cap);
}

void CDmlFreeformGeometry::SetDashStyle(int32_t style) {
  if (properties_) properties_->SetFreeformDashStyle(style);
}

void CDmlFreeformGeometry::SetFillColor(uint8_t red, uint8_t green, uint8_t blue) {
  if (properties_) properties_->SetFreeformFillColor(red, green, blue);
}

void CDmlFreeformGeometry::SetLineColor(uint8_t red, uint8_t green, uint8_t blue) {
  if (properties_) properties_->SetFreeformLineColor(red, green, blue);
}

void CDmlFreeformGeometry::SetFillAlpha(uint32_t alpha, bool transparent) {
  if (properties_) properties_->SetFreeformFillAlpha(alpha, transparent);
}

void CDmlFreeformGeometry::SizePath(const LayoutRect& box) {
  if (!path_) return;
  // Widening to 64 bits before subtracting keeps edges far apart from overflowing, and the
  // absolute value lets a flipped box keep its size: x1 914400 and x2 0 give a width of 914400.
  path_->SetW(std::llabs(static_cast<int64_t>(box.x2) - box.x1));
  path_->SetH(std::llabs(static_cast<int64_t>(box.y1) - box.y2));
}

void CDmlFreeformGeometry::MoveTo(int32_t x, int32_t y) {
  if (path_) path_->AddMoveTo(x, y);
}

void CDmlFreeformGeometry::CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
  if (path_) path_->AddCubicBezTo(x1, y1, x2, y2, x3, y3);
}

void CDmlFreeformGeometry::LineTo(int32_t x, int32_t y) {
  if (path_) path_->AddLnTo(x, y);
}

void CDmlFreeformGeometry::ClosePath() {
  if (path_) path_->AddClose();
}

std::shared_ptr<dml::CTextCharacterProperties> CDmlFreeformGeometry::WriteEmptyText(
    const std::shared_ptr<dml::CTextBody>& body) {
  if (!body) return nullptr;
  // The calls follow the schema's order of children: body properties, list style, paragraph.
  // Missing body properties do not stop the rest; a missing paragraph does.
  if (auto properties = body->AddBodyPr()) {
    properties->SetRtlCol(false);
    properties->SetAnchor(dml::TextAnchoringType::kCtr);
  }
  body->AddLstStyle();
  auto paragraph = body->AddP();
  if (!paragraph) return nullptr;
  if (auto properties = paragraph->AddPPr()) properties->SetAlgn(dml::TextAlignType::kCtr);
  return paragraph->AddEndParaRPr();
}
