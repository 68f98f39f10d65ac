#include "writers/pptx/pptx_text_box.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/dml_run_format.h"
#include "writers/pptx/dml/dml_text_run.h"
#include "writers/pptx/dml/lines.h"
#include "writers/pptx/dml/non_visual.h"
#include "writers/pptx/dml/shape_properties.h"
#include "writers/pptx/dml/text_body.h"
#include "writers/pptx/dml/text_properties.h"
#include "writers/pptx/dml/text_run.h"
#include "writers/pptx/dml/transform.h"
#include "writers/pptx/pml/non_visual.h"
#include "writers/pptx/pml/slide_content.h"
#include "writers/pptx/pptx_paragraph.h"
#include "writers/pptx/slide_geometry.h"

std::wstring ItemName(const wchar_t* word, uint64_t id) { return word + std::to_wstring(id); }

CPptxTextBox::CPptxTextBox(std::shared_ptr<pml::CShape> shape, std::shared_ptr<CPptxSlidePart> slide,
                           uint64_t id)
    : slide_(std::move(slide)), shape_(std::move(shape)) {
  if (!shape_ || !shape_->GetNode()) return;
  if (auto nonVisual = shape_->AddNvSpPr()) {
    if (auto properties = nonVisual->AddCNvPr()) {
      properties->SetId(id);
      properties->SetName(ItemName(L"Text Box", id));
      nonVisual_ = std::move(properties);
    }
    if (auto properties = nonVisual->AddCNvSpPr()) properties->SetTxBox(true);
    nonVisual->AddNvPr();
  }
  if (auto properties = shape_->AddSpPr()) {
    properties->AddXfrm();
    properties->SetPrstGeom(dml::ShapeType::kRect);
    properties->AddPrstGeomAvLst();
  }
  if (auto body = shape_->AddTxBody()) {
    if (auto properties = body->AddBodyPr()) {
      properties->SetWrap(dml::TextWrappingType::kSquare);
      properties->SetLIns(0);
      properties->SetTIns(0);
      properties->SetRIns(0);
      properties->SetRtlCol(false);
      properties->AddSpAutoFit();
    }
    body->AddLstStyle();
    placeholderParagraph_ = body->AddP() != nullptr;
  }
}

CPptxTextBox::~CPptxTextBox() {
  try {
    LinkWholeBox();
  } catch (...) {
  }
}

void CPptxTextBox::LinkWholeBox() {
  if (!nonVisual_ || !nonVisual_->GetNode()) return;
  std::vector<CDmlRunFormat*> links;
  std::string id, action;
  for (const auto& paragraph : paragraphs_) {
    for (const auto& run : paragraph->GetRuns()) {
      std::shared_ptr<CDmlRunFormat> format = run ? run->GetFormat() : nullptr;
      dml::CTextCharacterProperties* properties = format ? format->GetElement().get() : nullptr;
      XmlNodeRecord* click = properties && properties->GetNode() ? properties->FindChild("a:hlinkClick") : nullptr;
      if (!click) {
        // Spaces between linked words may go without the link.
        if (run && run->GetText().find_first_not_of(L' ') != std::wstring::npos) return;
        continue;
      }
      CXmlNode link(properties->GetDocument(), click);
      if (links.empty()) {
        id = link.GetAttribute("r:id");
        action = link.GetAttribute("action");
      } else if (link.GetAttribute("r:id") != id || link.GetAttribute("action") != action) {
        return;
      }
      links.push_back(format.get());
    }
  }
  if (links.empty() || id.empty()) return;
  for (CDmlRunFormat* format : links) format->DropLink();
  // A text box's non-visual properties have no other children.
  XmlNodeRecord* element = nonVisual_->AddChild("a:hlinkClick", true);
  if (!element) return;
  CXmlNode click(nonVisual_->GetDocument(), element);
  click.SetAttributeString("r:id", id);
  if (!action.empty()) click.SetAttributeString("action", action);
}

std::shared_ptr<dml::CShapeProperties> CPptxTextBox::ShapeProperties() {
  return shape_ ? shape_->GetOrAddSpPr() : nullptr;
}

void CPptxTextBox::SetBounds(const LayoutRect& bounds) {
  bounds_ = bounds;
  auto properties = ShapeProperties();
  auto transform = properties ? properties->FindXfrm() : nullptr;
  if (transform) SetTransformFromRect(transform.get(), bounds, transform->GetAttributeInt("rot", 0));
}

std::shared_ptr<IWriterParagraph> CPptxTextBox::NewParagraph() {
  if (!shape_ || !shape_->GetNode()) return nullptr;
  auto body = shape_->GetOrAddTxBody();
  if (!body) return nullptr;
  if (placeholderParagraph_) {
    body->RemoveChildren("a:p");
    placeholderParagraph_ = false;
  }
  auto element = body->AddP();
  if (!element) return nullptr;
  auto paragraph = std::make_shared<CPptxParagraph>(std::move(element), slide_);
  paragraphs_.push_back(paragraph);
  return paragraph;
}

void CPptxTextBox::SetRotation(int32_t degrees) {
  rotation_ = degrees;
  // A box turned between the axes keeps its size: Impress would fit it to
  // its text about its unturned corner and so move the turned text.
  if (degrees % 90 != 0) KeepBox();
  auto properties = ShapeProperties();
  if (auto transform = properties ? properties->FindXfrm() : nullptr) {
    transform->SetRot(DegreesToAngle(degrees));
  }
}

void CPptxTextBox::SetVertical(uint8_t vertical) {
  if (!vertical || !shape_) return;
  auto body = shape_->GetOrAddTxBody();
  if (auto properties = body ? body->GetOrAddBodyPr() : nullptr) {
    properties->SetVert(dml::TextVerticalType::kEaVert);
  }
}

void CPptxTextBox::KeepBox() {
  // A box that shows (filled or outlined) keeps the source's size: a box
  // that fits its text would shrink to the text's lines.
  auto body = shape_ ? shape_->GetOrAddTxBody() : nullptr;
  if (auto properties = body ? body->GetOrAddBodyPr() : nullptr) properties->RemoveChildren("a:spAutoFit");
}

void CPptxTextBox::SetFillColor(uint8_t red, uint8_t green, uint8_t blue) {
  KeepBox();
  auto properties = ShapeProperties();
  if (auto fill = properties ? properties->AddSolidFill() : nullptr) fill->AddSrgbClr(red, green, blue);
}

void CPptxTextBox::SetRuleColor(uint8_t red, uint8_t green, uint8_t blue) {
  auto properties = ShapeProperties();
  auto outline = properties ? properties->FindLn() : nullptr;
  if (auto fill = outline ? outline->AddSolidFill() : nullptr) fill->AddSrgbClr(red, green, blue);
}

void CPptxTextBox::SetRuleWidth(float points) {
  KeepBox();
  auto properties = ShapeProperties();
  if (auto outline = properties ? properties->AddLn() : nullptr) {
    outline->SetW(static_cast<uint32_t>(std::max(PointsToEmu(points), 0)));
  }
}

void CPptxTextBox::SetSingleLine(uint8_t single) {
  if (!single || !shape_) return;
  auto body = shape_->GetOrAddTxBody();
  if (auto properties = body ? body->GetOrAddBodyPr() : nullptr) properties->SetWrap(dml::TextWrappingType::kNone);
  // Impress fits a box that does not wrap to its text about the box's
  // centre, so a line its font sets wider or narrower than the page would
  // move sideways by half the difference: the box keeps its size and its
  // text starts where the source's does.
  KeepBox();
}
