#pragma once

// CHwpxContainerPart: "META-INF/container.xml", where the package
// description and the preview text lie.

#include "writers/hwpx/hwpx_xml_part.h"

namespace hwpx {

class CHwpxContainerPart : public CHwpxXmlPart {
 public:
  CHwpxContainerPart();
  // rootfiles with the package description and the preview text.
  void AddRootFiles();
};

}  // namespace hwpx
