#pragma once

// Lines: the border lines of table cells, the outline of shapes and text
// runs, and the end decoration of an outline.

#include <cstdint>
#include <memory>
#include <string_view>

#include "writers/ooxml/xml_node.h"
#include "writers/pptx/dml/enums.h"

namespace dml {

class CColorChoice;
class CEnumValue;
class CLineEndProperties;

// "a:lnL", "a:lnR", "a:lnT", "a:lnB": a border of a table cell. Children
// are appended in call order (fill before dash).
class CLineProperties : public CXmlNode {
 public:
  CLineProperties(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}

  void SetAlgn(PenAlignment value);
  void SetCap(LineCap value);
  void SetCmpd(CompoundLine value);
  // Width in EMU, unlimited.
  void SetW(int32_t value);
  std::shared_ptr<CColorChoice> AddSolidFill();
  // "a:solidFill" and its "a:schemeClr", each reused when present.
  std::shared_ptr<CEnumValue> GetOrAddSolidFillSchemeClr();
  // "a:prstDash" (get-or-add) with "val".
  void SetPrstDash(PresetLineDashVal value);
};

// "a:ln" of shape properties and of run properties. Children are appended
// in call order; callers keep the schema order (fill, dash, join, ends).
class COutlineProperties : public CXmlNode {
 public:
  COutlineProperties(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit COutlineProperties(CXmlDocument* document);

  void SetAlgn(PenAlignment value);
  void SetCap(LineCap value);
  void SetCmpd(CompoundLine value);
  // Width in EMU, written only up to 20116800.
  void SetW(uint32_t value);
  void AddBevel();
  void SetSolidFill(const std::shared_ptr<CColorChoice>& fill);
  std::shared_ptr<CColorChoice> FindSolidFill() const;
  std::shared_ptr<CColorChoice> AddSolidFill();
  std::shared_ptr<CLineEndProperties> AddTailEnd();
  // An empty "a:prstDash", replacing an earlier one.
  void AddPrstDash();
  // "a:prstDash" (get-or-add) with "val".
  void SetPrstDash(PresetLineDashVal value);
  // "a:miter" (get-or-add) with "lim".
  void SetMiterLim(int32_t value);
  void AddRound();
};

// "a:tailEnd": the decoration at the end of an outline.
class CLineEndProperties : public CXmlNode {
 public:
  CLineEndProperties(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CLineEndProperties(CXmlDocument* document);

  void SetLen(LineEndLength value);
  void SetType(LineEndType value);
  void SetW(LineEndWidth value);
};

}  // namespace dml
