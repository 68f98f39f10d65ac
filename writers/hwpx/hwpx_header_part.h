#pragma once

// CHwpxHeaderPart: "Contents/header.xml", the start numbers, the seven
// reference lists the body refers to by id, the 35 layout-compatibility
// options and the document options.

#include <vector>

#include "writers/hwpx/hwpx_xml_part.h"
#include "writers/hwpx/owpml/border_fills.h"
#include "writers/hwpx/owpml/char_properties.h"
#include "writers/hwpx/owpml/fontfaces.h"
#include "writers/hwpx/owpml/numberings.h"
#include "writers/hwpx/owpml/para_properties.h"
#include "writers/hwpx/owpml/tab_properties.h"

namespace hwpx {

// The lists of hh:refList, in their written order.
struct HwpxHeaderLists {
  owpml::CFontfaces fontfaces;
  std::vector<owpml::CElement> fontfaceGroups;
  owpml::CBorderFills borderFills;
  owpml::CCharProperties charProperties;
  owpml::CTabProperties tabProperties;
  owpml::CNumberings numberings;
  owpml::CParaProperties paraProperties;
  owpml::CElement styles;
};

class CHwpxHeaderPart : public CHwpxXmlPart {
 public:
  // The skeleton: hh:head with version 1.1 and secCnt 1, an empty
  // hh:beginNum and hh:refList, hh:compatibleDocument and hh:docOption.
  CHwpxHeaderPart();

  // The start numbers (all 1), the seven lists and their built-in
  // entries; returns the lists.
  HwpxHeaderLists Fill();

 private:
  owpml::CElement beginNum_;
  owpml::CElement refList_;
};

}  // namespace hwpx
