/*
 * Builds a text shape inside a drawing anchor in steps: the constructor makes the shape and a body
 * with one empty paragraph, and later calls fill in name, id, position, size and text. Most steps
 * look for their element first and skip the write when it is absent. NewRun adds to the first
 * paragraph, whereas SetText changes the body's settings and brings a paragraph of its own.
 */
#include "writers/xlsx/xlsx_text_box.h"

#include "writers/pptx/dml/dml_text_run.h"
#include "writers/pptx/dml/non_visual.h"
#include "writers/pptx/dml/shape_properties.h"
#include "writers/pptx/dml/text_body.h"
#include "writers/pptx/dml/text_properties.h"
#include "writers/pptx/dml/text_run.h"
#include "writers/pptx/dml/xdr_drawing.h"
#include "writers/xlsx/xlsx_text_box_run.h"

CXlsxTextBox::CXlsxTextBox(std::shared_ptr<dml::CXdrAnchor> anchor, std::shared_ptr<CXlsxDrawingPart> drawing)
    : CXlsxAnchoredObject(std::move(anchor), std::move(drawing)) {
  // StartShape also hands back the element that SetName and SetId write to.
  shape_ = StartShape(&properties_);
  if (!shape_) return;
  shape_->GetOrAddSpPr();
  auto body = shape_->GetOrAddTxBody();
  // The anchor is ended before the body is tested, so it is completed even when no body could be
  // made.
  EndAnchor();
  if (!body) return;
  if (auto properties = body->AddBodyPr()) {
    properties->SetVertOverflow(dml::TextVertOverflowType::kOverflow);
    properties->SetHorzOverflow(dml::TextHorzOverflowType::kOverflow);
    properties->SetWrap(dml::TextWrappingType::kNone);
    // Left out, the insets would take DrawingML's defaults (91440 EMU at the sides, 45720 above
    // and below) and shift the text inside the box.
    properties->SetLIns(0);
    properties->SetTIns(0);
    properties->SetRIns(0);
    properties->SetBIns(0);
    properties->SetRtlCol(false);
    properties->SetAnchor(dml::TextAnchoringType::kCtr);
    properties->SetAnchorCtr(false);
    properties->AddSpAutoFit();
  }
  body->AddLstStyle();
  // NewRun looks for this empty paragraph and returns null without it.
  body->AddP();
}

void CXlsxTextBox::SetName(const std::wstring& name) {
  if (properties_) properties_->SetName(name);
}

void CXlsxTextBox::SetId(uint64_t id) {
  if (!properties_ || !shape_) return;
  properties_->SetId(id);
  shape_->AddCNvSpPr();
}

void CXlsxTextBox::SetAnchor(uint64_t row, uint64_t column, int32_t offsetX, int32_t offsetY) {
  WriteFrom(row, column, offsetX, offsetY);
}

void CXlsxTextBox::SetBounds(const LayoutRect& bounds) {
  WriteExtent(bounds);
  // The extent is already written at this point, so a missing shape properties element costs only
  // the transform, geometry and fill.
  auto properties = shape_ ? shape_->FindSpPr() : nullptr;
  if (!properties) return;
  WriteTransform(*properties, bounds);
  properties->SetPrstGeom(dml::ShapeType::kRect);
  properties->AddPrstGeomAvLst();
  properties->AddNoFill();
}

std::shared_ptr<ISheetTextBoxRun> CXlsxTextBox::NewRun() {
  auto body = shape_ ? shape_->FindTxBody() : nullptr;
  auto paragraph = body ? body->FindP() : nullptr;
  auto run = paragraph ? paragraph->AddR() : nullptr;
  if (!run) return nullptr;
  auto text = std::make_shared<CDmlTextRun>(std::move(run));
  text->SetLanguages("en-US", "zh-CN");
  return std::make_shared<CXlsxTextBoxRun>(std::move(text));
}

void CXlsxTextBox::SetText(const std::wstring& text) {
  auto body = shape_ ? shape_->FindTxBody() : nullptr;
  if (!body) return;
  if (auto properties = body->GetOrAddBodyPr()) {
    properties->SetVertOverflow(dml::TextVertOverflowType::kClip);
    properties->SetHorzOverflow(dml::TextHorzOverflowType::kClip);
    properties->SetWrap(dml::TextWrappingType::kSquare);
    properties->SetRtlCol(false);
    properties->SetAnchor(dml::TextAnchoringType::kT);
    properties->AddSpAutoFit();
  }
  // The list style stays ahead of the paragraphs.
  if (auto style = body->AddLstStyle()) {
    if (XmlNodeRecord* first = body->FindChild("a:p")) body->InsertChildBefore(first, style->GetNode());
  }
  // The constructor's paragraph is not reused, so each call adds one more paragraph to the body.
  auto paragraph = body->AddP();
  auto run = paragraph ? paragraph->AddR() : nullptr;
  if (!run) return;
  if (auto properties = run->AddRPr()) {
    properties->SetLang("en-US");
    properties->SetAltLang("zh-CN");
  }
  run->SetText(text);
}
