#pragma once

// CHwpxVersionPart: "version.xml", the target application and its version.

#include "writers/hwpx/hwpx_xml_part.h"

namespace hwpx {

class CHwpxVersionPart : public CHwpxXmlPart {
 public:
  CHwpxVersionPart();
};

}  // namespace hwpx
