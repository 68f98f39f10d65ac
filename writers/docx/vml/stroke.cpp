/*
 * Writes the stroke's joinstyle attribute as the name looked up for a number.
 */
#include "writers/docx/vml/stroke.h"

#include "writers/docx/vml/enumerations.h"

namespace vml {

void CStroke::SetJoinstyle(uint32_t style) {
  SetAttributeString("joinstyle", StrokeJoinStyleName(style));
}

}  // namespace vml
