#pragma once

// The view elements of the view-properties part: the normal view's
// splitter regions and the common slide view with its zoom, origin and
// guides. Children are made on first use and appear in call order.

#include <cstdint>
#include <memory>

#include "writers/ooxml/xml_node.h"
#include "writers/pptx/pml/enums.h"

namespace pml {

class CCommonViewProperties;
class CGuide;

// "p:normalViewPr".
class CNormalViewProperties : public CXmlNode {
 public:
  CNormalViewProperties(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}
  explicit CNormalViewProperties(CXmlDocument* document);

  void SetShowOutlineIcons(bool value);
  void SetHorzBarState(SplitterBarState value);
  void SetPreferSingleView(bool value);
  void SetSnapVertSplitter(bool value);
  void SetVertBarState(SplitterBarState value);
  // "sz" (thousandths of a percent, written only up to 100000) and
  // "autoAdjust" of "p:restoredLeft" / "p:restoredTop" (get-or-add).
  void SetRestoredLeftSz(uint32_t value);
  void SetRestoredLeftAutoAdjust(bool value);
  void SetRestoredTopSz(uint32_t value);
  void SetRestoredTopAutoAdjust(bool value);
};

// "p:cSldViewPr".
class CCommonSlideViewProperties : public CXmlNode {
 public:
  CCommonSlideViewProperties(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}
  explicit CCommonSlideViewProperties(CXmlDocument* document);

  std::shared_ptr<CCommonViewProperties> AddCViewPr();
  // A further "p:guide" in "p:guideLst" (get-or-add).
  std::shared_ptr<CGuide> AddGuide();
};

// "p:cViewPr": zoom ("a:sx" and "a:sy" in "p:scale") and origin.
class CCommonViewProperties : public CXmlNode {
 public:
  CCommonViewProperties(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}
  explicit CCommonViewProperties(CXmlDocument* document);

  void SetVarScale(bool value);
  void SetScaleSxD(int32_t value);
  void SetScaleSxN(int32_t value);
  void SetScaleSyD(int32_t value);
  void SetScaleSyN(int32_t value);
  void SetOriginX(int32_t value);
  void SetOriginY(int32_t value);
};

// "p:guide".
class CGuide : public CXmlNode {
 public:
  CGuide(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CGuide(CXmlDocument* document);

  void SetOrient(Direction value);
  void SetPos(int32_t value);
};

}  // namespace pml
