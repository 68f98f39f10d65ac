#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "writers/ooxml/opc_part.h"
#include "writers/ooxml/xml_node.h"

// Makes the root element model of a theme part on the part's document,
// attached nowhere. The presentation writer passes one that builds its
// DrawingML theme; the default makes an empty "a:theme".
using ThemeRootMaker = std::function<std::shared_ptr<CXmlNode>(CXmlDocument*)>;

// An empty "a:theme" root with its namespace declaration.
std::shared_ptr<CXmlNode> MakeEmptyThemeRoot(CXmlDocument* document);

// A theme part (DrawingML "a:theme" root) that can carry the document's
// hyperlink colour.
class COpcThemePart : public COpcPart {
 public:
  // Makes the root with `maker` (MakeEmptyThemeRoot when it is empty) and
  // appends it to the document.
  COpcThemePart(std::wstring folder, std::wstring name, const ThemeRootMaker& maker = {});

  std::shared_ptr<CXmlNode> GetTheme() const { return theme_; }

  // The first colour given is applied (black too); a later one only when it
  // differs from the stored one and is not black. Applying writes RRGGBB
  // into the "val" of a:themeElements/a:clrScheme/a:hlink/a:srgbClr when
  // the theme has these elements; the colour is stored only when the
  // theme has a colour scheme.
  void SetHyperlinkColor(uint8_t red, uint8_t green, uint8_t blue);

 private:
  void ApplyHyperlinkColor(uint8_t red, uint8_t green, uint8_t blue);

  std::shared_ptr<CXmlNode> theme_;
  uint8_t hyperlinkColor_[3] = {0, 0, 0};
  bool colorApplied_ = false;
};
