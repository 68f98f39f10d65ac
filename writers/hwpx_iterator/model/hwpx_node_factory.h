#pragma once

// The tag table of the OWPML element classes and the factory that turns a
// TinyXML node back into an element object of the right class. The element
// classes live in the header and section libraries above this one; each
// registers its maker under its tag index (RegisterHwpxNodeMaker), and a
// tag without a maker becomes a plain CHwpxNode that keeps its attributes
// and children.

#include <cstdint>
#include <memory>
#include <string>

#include "writers/hwpx_iterator/model/hwpx_node.h"

class TiXmlNode;

namespace hwpx_iterator {

// Tag indexes (`FindHwpxTagKind`), 0 and 46 being the empty name.
enum HwpxTag : int32_t {
  kTagNone = 0,
  kTagBackSlash = 1,
  kTagSlash = 2,
  kTagBorderFill = 3,
  kTagBorderFills = 4,
  kTagWinBrush = 5,
  kTagCharPr = 6,
  kTagCharProperties = 7,
  kTagTypeInfo = 8,
  kTagFont = 9,
  kTagFontFace = 10,
  kTagFontFaces = 11,
  kTagHead = 12,
  kTagBeginNum = 13,
  kTagRefList = 14,
  kTagCompatibleDocument = 15,
  kTagDocOption = 16,
  kTagLayoutCompatibility = 17,
  kTagLinkInfo = 18,
  kTagFootNotePr = 19,
  kTagEndNotePr = 20,
  kTagParaHead = 21,
  kTagNumbering = 22,
  kTagNumberings = 23,
  kTagPageBorderFill = 24,
  kTagPagePr = 25,
  kTagParagraph = 26,
  kTagParaPr = 27,
  kTagParaProperties = 28,
  kTagPicture = 29,
  kTagPolygon = 30,
  kTagDrawText = 31,
  kTagSection = 32,
  kTagSecPr = 33,
  kTagStyle = 34,
  kTagStyles = 35,
  kTagTabItem = 36,
  kTagTabPr = 37,
  kTagTabProperties = 38,
  kTagArc = 39,
  kTagCurve = 40,
  kTagEllipse = 41,
  kTagLine = 42,
  kTagRect = 43,
  kTagTableCell = 44,
  kTagTable = 45,
  kHwpxTagCount = 47,
};

// The tag name at `index` (0 to 46); empty outside the table.
std::string GetHwpxTagName(int32_t index);
// The first index whose name equals `name`; 0 when none does.
int32_t FindHwpxTagKind(const std::string& name);

// Makes the element object for one tag index; `id` is the element's "id"
// (0 when absent or unreadable) for the classes that carry one.
using HwpxNodeMaker = std::unique_ptr<CHwpxNode> (*)(int64_t id);
void RegisterHwpxNodeMaker(int32_t index, HwpxNodeMaker maker);

// A new element object for `node`, filled by its ReadXml; null for a null
// node or a node kind other than element and text, and for elements nested
// deeper than the depth limit.
std::unique_ptr<CHwpxNode> CreateHwpxNodeFromXml(const TiXmlNode* node);

}  // namespace hwpx_iterator
