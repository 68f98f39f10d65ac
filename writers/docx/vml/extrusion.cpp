/*
 * Writes two attributes of an extrusion element, one as a name looked up by index, one as a
 * single-letter flag.
 */
#include "writers/docx/vml/extrusion.h"

#include "writers/docx/vml/enumerations.h"

namespace vml {

void CExtrusion::SetExt(uint32_t ext) { SetAttributeString("v:ext", ExtName(ext)); }

void CExtrusion::SetAutorotationcenter(bool on) { SetAttributeBoolChar("autorotationcenter", on); }

}  // namespace vml
