/*
 * Builds a theme part around the root element a callback makes, or an empty one, and later writes
 * a hyperlink colour into that tree. SetHyperlinkColor decides whether a colour counts;
 * ApplyHyperlinkColor finds the element and keeps the colour for the next comparison.
 */
#include "writers/ooxml/opc_theme_part.h"

#include <rapidxml/rapidxml.hpp>
#include <utility>

#include "writers/ooxml/namespace_uris.h"
#include "writers/ooxml/number_text.h"

std::shared_ptr<CXmlNode> MakeEmptyThemeRoot(CXmlDocument* document) {
  auto theme = std::make_shared<CXmlNode>(CXmlNode::NewElement(document, "a:theme"));
  theme->SetAttributeString("xmlns:a", ooxml::ns::kA);
  return theme;
}

COpcThemePart::COpcThemePart(std::wstring folder, std::wstring name, const ThemeRootMaker& maker)
    : COpcPart(std::move(folder), std::move(name)) {
  theme_ = maker ? maker(GetDocument()) : MakeEmptyThemeRoot(GetDocument());
  // A maker may return null or a wrapper without a node; nothing is appended then, and
  // SetHyperlinkColor returns at once.
  if (theme_ && theme_->GetNode())
    CXmlNode(GetDocument(), GetDocument()->GetNode()).AppendChild(theme_->GetNode());
}

void COpcThemePart::SetHyperlinkColor(uint8_t red, uint8_t green, uint8_t blue) {
  if (!theme_ || !theme_->GetNode()) return;
  if (colorApplied_) {
    bool same =
        red == hyperlinkColor_[0] && green == hyperlinkColor_[1] && blue == hyperlinkColor_[2];
    // After a first (0,0,0), (16,32,48) is applied, and a further (0,0,0) leaves it in place.
    if (same || (red == 0 && green == 0 && blue == 0)) return;
    ApplyHyperlinkColor(red, green, blue);
    return;
  }
  ApplyHyperlinkColor(red, green, blue);
  colorApplied_ = true;
}

void COpcThemePart::ApplyHyperlinkColor(uint8_t red, uint8_t green, uint8_t blue) {
  CXmlDocument* document = GetDocument();
  CXmlNode elements(document, theme_->FindChild("a:themeElements"));
  CXmlNode scheme(document, elements.FindChild("a:clrScheme"));
  if (!scheme.GetNode()) return;
  hyperlinkColor_[0] = red;
  hyperlinkColor_[1] = green;
  hyperlinkColor_[2] = blue;
  CXmlNode hlink(document, scheme.FindChild("a:hlink"));
  CXmlNode srgb(document, hlink.FindChild("a:srgbClr"));
  // For (16,32,48) the value is "102030".
  if (srgb.GetNode())
    srgb.SetAttributeString("val", ByteToHex(red) + ByteToHex(green) + ByteToHex(blue));
}
