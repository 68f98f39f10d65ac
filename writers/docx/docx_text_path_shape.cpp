/*
 * Builds a WordArt shape in two stages. The constructor places the shape, unstroked, in the anchor
 * paragraph's run, and the text, fill and outline setters write to its XML at once. Box, z-index,
 * rotation and font are only stored until Finish turns them into style strings, so a value set
 * after Finish does not reach the document.
 */
#include "writers/docx/docx_text_path_shape.h"

#include <locale>
#include <sstream>

#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_shape_anchor.h"
#include "writers/docx/docx_vml_units.h"
#include "writers/docx/vml/extrusion.h"
#include "writers/docx/vml/picture.h"
#include "writers/docx/vml/shape.h"
#include "writers/docx/vml/textpath.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/run.h"
#include "writers/ooxml/number_text.h"

namespace {

constexpr uint32_t kExtView = 2;

}  // namespace

CDocxTextPathShape::CDocxTextPathShape(std::weak_ptr<CDocxLayoutTarget> target)
    : target_(std::move(target)) {
  auto owner = target_.lock();
  auto run = owner ? AnchorRun(owner->GetCurrentParagraph().get()) : nullptr;
  auto pict = run ? AddPict(*run) : nullptr;
  shape_ = pict ? pict->AddShape() : nullptr;
  if (!shape_) return;
  shape_->SetType("#_x0000_t136");
  if (auto extrusion = shape_->AddExtrusion()) {
    extrusion->SetExt(kExtView);
    extrusion->SetAutorotationcenter(true);
  }
  textPath_ = shape_->AddTextpath();
  CXmlNode wrap(shape_->GetDocument(), shape_->AddChild("w10:wrap", true));
  wrap.SetAttributeString("type", "none");
  shape_->SetStroked(false);
}

CXmlNode CDocxTextPathShape::Fill() {
  if (!shape_) return {};
  // Colour and opacity share one v:fill, added by whichever is set first; keeping the node stops
  // the second setter from adding another.
  if (!fill_) fill_ = shape_->AddChild("v:fill", true);
  return CXmlNode(shape_->GetDocument(), fill_);
}

void CDocxTextPathShape::SetColor(uint8_t red, uint8_t green, uint8_t blue) {
  Fill().SetAttributeHexColor("color", false, red, green, blue, "#");
}

void CDocxTextPathShape::SetOpacity(float opacity) {
  Fill().SetAttributeFloat("opacity", opacity);
}

void CDocxTextPathShape::SetStrokeColor(uint8_t red, uint8_t green, uint8_t blue) {
  if (!shape_) return;
  // The constructor turned the stroke off, so a colour has to turn it on again; a weight alone
  // leaves the outline undrawn.
  shape_->SetStroked(true);
  shape_->SetAttributeHexColor("strokecolor", false, red, green, blue, "#");
}

void CDocxTextPathShape::SetStrokeWeight(float points) {
  if (shape_) shape_->SetStrokeweight(PointsText(points) + "pt");
}

void CDocxTextPathShape::SetText(const std::wstring& text) {
  if (textPath_) textPath_->SetString(text);
}

void CDocxTextPathShape::Finish() {
  if (!shape_) return;
  shape_->SetStyle(PageShapeStyle("left:0;text-align:left;", bounds_, zIndex_,
                                  VmlMinimumSize::kHalfPoint) +
                   ";rotation:" + Int64ToString(rotation_));
  if (!textPath_) return;
  std::wostringstream size;
  // The classic locale keeps the decimal point whatever the global locale is: 10.5 gives
  // "font-size:10.5pt", where a comma would break the style.
  size.imbue(std::locale::classic());
  size << fontSize_;
  std::wstring style = L"font-family:" + fontFamily_ + L";font-size:" + size.str() +
                       L"pt;v-text-kern:t;mso-text-shadow:auto";
  if (bold_) style += L";font-weight:bold";
  if (italic_) style += L";font-style:italic";
  textPath_->SetStyle(style);
}
