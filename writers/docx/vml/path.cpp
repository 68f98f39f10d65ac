/*
 * Writes the attributes of a shape's v:path element: what may be drawn on the outline, where
 * connectors attach and where text sits. Some names carry the "o:" prefix of the Office extension
 * namespace, and the prefix has to stay for a reader to recognise them.
 */
#include "writers/docx/vml/path.h"

#include "writers/docx/vml/enumerations.h"

namespace vml {

void CPath::SetArrowok(bool on) { SetAttributeBool("arrowok", on); }
void CPath::SetExtrusionok(bool on) { SetAttributeBool("o:extrusionok", on); }
void CPath::SetFillok(bool on) { SetAttributeBool("fillok", on); }
void CPath::SetInsetpenok(bool on) { SetAttributeBool("insetpenok", on); }
void CPath::SetShadowok(bool on) { SetAttributeBool("shadowok", on); }
void CPath::SetStrokeok(bool on) { SetAttributeBool("strokeok", on); }
void CPath::SetTextpathok(bool on) { SetAttributeBool("textpathok", on); }
// Unlike the flags above, this one goes through the single-letter helper and is written "t" or
// "f".
void CPath::SetGradientshapeok(bool on) { SetAttributeBoolChar("gradientshapeok", on); }
// The index follows the alphabetical table: 0 is custom, 1 none, 2 rect, 3 segments.
void CPath::SetConnecttype(uint32_t type) {
  SetAttributeString("o:connecttype", ConnectTypeName(type));
}
void CPath::SetConnectangles(std::string_view value) {
  SetAttributeString("o:connectangles", value);
}
void CPath::SetConnectlocs(std::string_view value) { SetAttributeString("o:connectlocs", value); }
void CPath::SetId(std::string_view value) { SetAttributeString("id", value); }
void CPath::SetLimo(std::string_view value) { SetAttributeString("limo", value); }
void CPath::SetTextboxrect(std::string_view value) { SetAttributeString("textboxrect", value); }
// The path commands themselves, in the same role as the shape's own path attribute.
void CPath::SetV(std::string_view value) { SetAttributeString("v", value); }

}  // namespace vml
