#pragma once

// The root elements of the PresentationML parts: the presentation with its
// id lists, sizes and default text style, a slide, a slide master, a slide
// layout, and the roots of the presentation-properties and
// view-properties parts. Every constructor declares the "a", "r" and "p"
// namespaces on the element, in this order, replacing earlier
// declarations, so wrapping a root again leaves one of each. Children are
// appended in call order (no order keys); callers make them in the schema
// order.

#include <cstdint>
#include <memory>

#include "writers/ooxml/xml_node.h"

namespace dml {
class CDefaultParagraphProperties;
class CTextLevelParagraphProperties;
}  // namespace dml

namespace pml {

class CColorMappingOverride;
class CCommonSlideData;
class CCommonSlideViewProperties;
class CCommonViewProperties;
class CExtensionList;
class CNormalViewProperties;

// Declares xmlns:a, xmlns:r and xmlns:p on `node`, in this order.
void DeclarePresentationNamespaces(CXmlNode& node);

// "p:presentation".
class CPresentation : public CXmlNode {
 public:
  CPresentation(CXmlDocument* document, XmlNodeRecord* node);
  explicit CPresentation(CXmlDocument* document);

  // "1" or "0".
  void SetSaveSubsetFonts(bool value);
  // The two id lists, each a new empty list replacing an earlier one.
  std::shared_ptr<CXmlNode> AddSldMasterIdLst();
  std::shared_ptr<CXmlNode> AddSldIdLst();
  // A further entry of its list (the list made at the end when missing)
  // with "id" and then "r:id" = "rId" + the relationship number.
  void AddSldMasterId(uint64_t relationship, uint64_t id);
  void AddSldId(uint64_t relationship, uint64_t id);
  // "cx" / "cy" of "p:sldSz" (get-or-add): the value read unsigned and
  // clamped to one inch .. 56 inches (914400 .. 51206400 EMU), so a
  // negative value gives the upper bound.
  void SetSldSzCx(int32_t value);
  void SetSldSzCy(int32_t value);
  // "cx" / "cy" of "p:notesSz" (get-or-add), written only inside the
  // coordinate range.
  void SetNotesSzCx(int64_t value);
  void SetNotesSzCy(int64_t value);
  // "a:defPPr" (unique) and a further "a:lvl<level>pPr" inside
  // "p:defaultTextStyle" (get-or-add).
  std::shared_ptr<dml::CDefaultParagraphProperties> AddDefaultTextStyleDefPPr();
  std::shared_ptr<dml::CTextLevelParagraphProperties> AddDefaultTextStyleLvlPPr(uint64_t level);
  // A new "p:extLst" replacing an earlier one.
  std::shared_ptr<CExtensionList> AddExtLst();
};

// "p:sld".
class CSlide : public CXmlNode {
 public:
  CSlide(CXmlDocument* document, XmlNodeRecord* node);
  explicit CSlide(CXmlDocument* document);

  // A new "p:cSld" replacing an earlier one; the first one, else a new one.
  std::shared_ptr<CCommonSlideData> AddCSld();
  std::shared_ptr<CCommonSlideData> GetOrAddCSld();
  // A new "p:clrMapOvr" replacing an earlier one.
  std::shared_ptr<CColorMappingOverride> AddClrMapOvr();
};

// "p:sldMaster"; its content comes from the stored master.
class CSlideMaster : public CXmlNode {
 public:
  CSlideMaster(CXmlDocument* document, XmlNodeRecord* node);
  explicit CSlideMaster(CXmlDocument* document);
};

// "p:sldLayout"; its content comes from the stored layouts.
class CSlideLayout : public CXmlNode {
 public:
  CSlideLayout(CXmlDocument* document, XmlNodeRecord* node);
  explicit CSlideLayout(CXmlDocument* document);
};

// "p:presentationPr".
class CPresentationProperties : public CXmlNode {
 public:
  CPresentationProperties(CXmlDocument* document, XmlNodeRecord* node);
  explicit CPresentationProperties(CXmlDocument* document);

  // A new "p:extLst" replacing an earlier one.
  std::shared_ptr<CExtensionList> AddExtLst();
};

// "p:viewPr". Callers make the children in the schema order: normal view,
// slide view, notes text view, grid spacing.
class CViewProperties : public CXmlNode {
 public:
  CViewProperties(CXmlDocument* document, XmlNodeRecord* node);
  explicit CViewProperties(CXmlDocument* document);

  // A new "p:normalViewPr" replacing an earlier one in its place.
  std::shared_ptr<CNormalViewProperties> AddNormalViewPr();
  // A new "p:cSldViewPr" in "p:slideViewPr" (get-or-add), replacing an
  // earlier one.
  std::shared_ptr<CCommonSlideViewProperties> AddCSldViewPr();
  // A new "p:cViewPr" in "p:notesTextViewPr" (get-or-add), replacing an
  // earlier one.
  std::shared_ptr<CCommonViewProperties> AddNotesTextCViewPr();
  // "cx" / "cy" of "p:gridSpacing" (get-or-add), written only inside
  // 0 .. 27273042316900.
  void SetGridSpacingCx(int64_t value);
  void SetGridSpacingCy(int64_t value);
};

}  // namespace pml
