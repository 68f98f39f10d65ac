/*
 * Builds the compatibility block through typed wrappers for its two branches. The setters and
 * adders fetch or make the branch element first and then put the drawing or picture into it; the
 * finders look the branch up without making it, so a lookup leaves the tree as it was.
 */
#include "writers/wml_dml/alternate_content.h"

#include "writers/docx/vml/picture.h"
#include "writers/docx/wml/drawing.h"
#include "writers/pptx/dml/element_access.h"

namespace dml {

using namespace access;

namespace {

// The choice, made on first use, requiring the word-processing shapes.
CXmlNode Choice(CXmlNode& block) {
  CXmlNode choice = GetOrAddHandle(block, "mc:Choice");
  // Set on each call, so a choice already in the tree gets the attribute too.
  choice.SetAttributeString("Requires", "wps");
  return choice;
}

}  // namespace

CAlternateContent::CAlternateContent(CXmlDocument* document)
    : CXmlNode(NewElement(document, "AlternateContent")) {}

void CAlternateContent::SetChoiceDrawing(const std::shared_ptr<wml::CDrawing>& drawing) {
  CXmlNode choice = Choice(*this);
  Attach(choice, drawing, true);
}

std::shared_ptr<wml::CDrawing> CAlternateContent::FindChoiceDrawing() const {
  return Find<wml::CDrawing>(FindHandle(*this, "mc:Choice"), "w:drawing");
}

std::shared_ptr<wml::CDrawing> CAlternateContent::AddChoiceDrawing() {
  CXmlNode choice = Choice(*this);
  return Add<wml::CDrawing>(choice, "w:drawing");
}

// Fill the choice before the fallback: a fallback made first would stand ahead of it in the block.
void CAlternateContent::SetFallbackPict(const std::shared_ptr<wml::CPicture>& picture) {
  CXmlNode fallback = GetOrAddHandle(*this, "mc:Fallback");
  Attach(fallback, picture, true);
}

std::shared_ptr<wml::CPicture> CAlternateContent::FindFallbackPict() const {
  return Find<wml::CPicture>(FindHandle(*this, "mc:Fallback"), "w:pict");
}

std::shared_ptr<wml::CPicture> CAlternateContent::AddFallbackPict() {
  CXmlNode fallback = GetOrAddHandle(*this, "mc:Fallback");
  return Add<wml::CPicture>(fallback, "w:pict");
}

}  // namespace dml
