#pragma once

// CHwpxSectionPart: "Contents/section0.xml", the one section (hs:sec) that
// holds the paragraphs of every page in the order they are written.

#include "writers/hwpx/hwpx_xml_part.h"
#include "writers/hwpx/owpml/p.h"

namespace hwpx {

class CHwpxSectionPart : public CHwpxXmlPart {
 public:
  CHwpxSectionPart();
  // A new last hp:p of the section, without attributes.
  owpml::CP AddParagraph() const { return owpml::CP(GetRoot().AddElement("hp:p")); }
};

}  // namespace hwpx
