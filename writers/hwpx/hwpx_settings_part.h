#pragma once

// CHwpxSettingsPart: "settings.xml", the caret position.

#include <cstdint>

#include "writers/hwpx/hwpx_xml_part.h"

namespace hwpx {

class CHwpxSettingsPart : public CHwpxXmlPart {
 public:
  CHwpxSettingsPart();
  // Appends ha:CaretPosition with listIDRef, paraIDRef and pos.
  void AddCaretPosition(int32_t listId, int32_t paragraphId, int32_t position);
};

}  // namespace hwpx
