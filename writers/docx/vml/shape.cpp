/*
 * Writes the attributes and child elements of a VML shape, and of a shape type, which shares this
 * class. Attribute setters differ only in the helper that turns the value into text: unchanged
 * text, wide text, flag, number or a name looked up by index. Child elements come in threes: one
 * method creates and attaches, one finds by name, one attaches an element built beforehand. The
 * children are unique and go in through the ordered helpers, so callers need not add them in
 * schema order.
 */
#include "writers/docx/vml/shape.h"

#include "writers/docx/vml/enumerations.h"
#include "writers/docx/vml/extrusion.h"
#include "writers/docx/vml/formulas.h"
#include "writers/docx/vml/handles.h"
#include "writers/docx/vml/path.h"
#include "writers/docx/vml/stroke.h"
#include "writers/docx/vml/textbox.h"
#include "writers/docx/vml/textpath.h"

namespace vml {

// The text setters from here to SetAnchorId pass their value on as given, so units, separators and
// colour syntax are the caller's task.
void CShape::SetAdj(std::string_view value) { SetAttributeString("adj", value); }
void CShape::SetAlt(std::string_view value) { SetAttributeString("alt", value); }
// The four border colours are Office extensions and need the "o:" prefix, unlike fillcolor and
// strokecolor, which are plain VML.
void CShape::SetBorderbottomcolor(std::string_view value) {
  SetAttributeString("o:borderbottomcolor", value);
}
void CShape::SetBorderleftcolor(std::string_view value) {
  SetAttributeString("o:borderleftcolor", value);
}
void CShape::SetBorderrightcolor(std::string_view value) {
  SetAttributeString("o:borderrightcolor", value);
}
void CShape::SetBordertopcolor(std::string_view value) {
  SetAttributeString("o:bordertopcolor", value);
}
void CShape::SetChromakey(std::string_view value) { SetAttributeString("chromakey", value); }
void CShape::SetClass(std::string_view value) { SetAttributeString("class", value); }
// Together with coordsize this sets the units of the path text: with a coordsize of "7200,3600", a
// path point at 3600,1800 is the middle of the box.
void CShape::SetCoordorigin(std::string_view value) { SetAttributeString("coordorigin", value); }
// HundredthsSize produces text in this "width,height" form.
void CShape::SetCoordsize(std::string_view value) { SetAttributeString("coordsize", value); }
void CShape::SetEquationxml(std::string_view value) { SetAttributeString("equationxml", value); }
void CShape::SetFillcolor(std::string_view value) { SetAttributeString("fillcolor", value); }
void CShape::SetGfxdata(std::string_view value) { SetAttributeString("o:gfxdata", value); }
void CShape::SetHref(std::string_view value) { SetAttributeString("href", value); }
// Accepts a fraction or VML's fixed-point form; VmlFixedOpacity(32768) gives "32768f", which is
// one half.
void CShape::SetOpacity(std::string_view value) { SetAttributeString("opacity", value); }
// Sets the path attribute, the outline as text. The overload taking a shared pointer links a
// v:path child instead, so the argument's type decides which of the two is written.
void CShape::SetPath(std::string_view value) { SetAttributeString("path", value); }
void CShape::SetSpid(std::string_view value) { SetAttributeString("o:spid", value); }
void CShape::SetStrokecolor(std::string_view value) { SetAttributeString("strokecolor", value); }
// Needs its unit in the text, for example "0.5pt".
void CShape::SetStrokeweight(std::string_view value) { SetAttributeString("strokeweight", value); }
// Takes the CSS-like position and size list; PageShapeStyle and GroupMemberStyle build it for
// page-level shapes and for group members.
void CShape::SetStyle(std::string_view value) { SetAttributeString("style", value); }
void CShape::SetTarget(std::string_view value) { SetAttributeString("target", value); }
void CShape::SetTitle(std::string_view value) { SetAttributeString("title", value); }
// Refers to a shape type by "#" and its id, so the text has to match the id given to that
// v:shapetype.
void CShape::SetType(std::string_view value) { SetAttributeString("type", value); }
void CShape::SetWrapcoords(std::string_view value) { SetAttributeString("wrapcoords", value); }
// The "w14" prefix must be declared in the part that holds the shape, or the XML is not
// namespace-valid.
void CShape::SetAnchorId(std::string_view value) { SetAttributeString("w14:anchorId", value); }
// Takes wide text, unlike the other text attributes, and so uses the wide helper.
void CShape::SetId(const std::wstring& id) { SetAttributeW("id", id); }
// The flags from here to SetUserhidden all use the "true"/"false" helper; only the attribute name
// and its prefix differ.
void CShape::SetAllowincell(bool on) { SetAttributeBool("o:allowincell", on); }
void CShape::SetAllowoverlap(bool on) { SetAttributeBool("o:allowoverlap", on); }
void CShape::SetBullet(bool on) { SetAttributeBool("o:bullet", on); }
void CShape::SetButton(bool on) { SetAttributeBool("o:button", on); }
void CShape::SetClip(bool on) { SetAttributeBool("o:clip", on); }
void CShape::SetCliptowrap(bool on) { SetAttributeBool("o:cliptowrap", on); }
void CShape::SetDoubleclicknotify(bool on) { SetAttributeBool("o:doubleclicknotify", on); }
// Turns the fill on or off as a whole; fillcolor only names the colour.
void CShape::SetFilled(bool on) { SetAttributeBool("filled", on); }
void CShape::SetForcedash(bool on) { SetAttributeBool("o:forcedash", on); }
void CShape::SetHr(bool on) { SetAttributeBool("o:hr", on); }
void CShape::SetHrnoshade(bool on) { SetAttributeBool("o:hrnoshade", on); }
void CShape::SetHrstd(bool on) { SetAttributeBool("o:hrstd", on); }
void CShape::SetInsetpen(bool on) { SetAttributeBool("insetpen", on); }
void CShape::SetOle(bool on) { SetAttributeBool("o:ole", on); }
void CShape::SetOleicon(bool on) { SetAttributeBool("o:oleicon", on); }
void CShape::SetOned(bool on) { SetAttributeBool("o:oned", on); }
void CShape::SetPreferrelative(bool on) { SetAttributeBool("o:preferrelative", on); }
void CShape::SetPrint(bool on) { SetAttributeBool("print", on); }
// Plays the same part for the outline, beside strokecolor and strokeweight.
void CShape::SetStroked(bool on) { SetAttributeBool("stroked", on); }
void CShape::SetUserdrawn(bool on) { SetAttributeBool("o:userdrawn", on); }
void CShape::SetUserhidden(bool on) { SetAttributeBool("o:userhidden", on); }
// The four integer attributes are written as numbers without any range check.
void CShape::SetDgmlayout(int32_t value) { SetAttributeInt("o:dgmlayout", value); }
void CShape::SetDgmnodekind(int32_t value) { SetAttributeInt("o:dgmnodekind", value); }
void CShape::SetDgmlayoutmru(int32_t value) { SetAttributeInt("o:dgmlayoutmru", value); }
void CShape::SetRegroupid(int32_t value) { SetAttributeInt("o:regroupid", value); }
// This and SetSpt take a float and use the float helper, not the integer one above.
void CShape::SetHrpct(float value) { SetAttributeFloat("o:hrpct", value); }
void CShape::SetSpt(float value) { SetAttributeFloat("o:spt", value); }
// The three black-and-white modes share one name table, in alphabetical order: 0 is auto, 1 black,
// 3 color. An index past its end yields an empty text.
void CShape::SetBwmode(uint32_t value) { SetAttributeString("o:bwmode", BWModeName(value)); }
void CShape::SetBwnormal(uint32_t value) { SetAttributeString("o:bwnormal", BWModeName(value)); }
void CShape::SetBwpure(uint32_t value) { SetAttributeString("o:bwpure", BWModeName(value)); }
// Indexes a table of its own: 0 is curved, 1 elbow, 2 none, 3 straight. The numbers cannot be
// exchanged with those of CPath::SetConnecttype, where 2 is rect.
void CShape::SetConnectortype(uint32_t value) {
  SetAttributeString("o:connectortype", ConnectorTypeName(value));
}
// Alphabetical too, so 0 is center and 1 is left.
void CShape::SetHralign(uint32_t value) { SetAttributeString("o:hralign", HrAlignName(value)); }
// 0 gives auto, 1 gives custom.
void CShape::SetInsetmode(uint32_t value) {
  SetAttributeString("o:insetmode", InsetModeName(value));
}
// True marks the stroke as the shape's only one; the other child adders below pass it as well.
std::shared_ptr<CStroke> CShape::AddStroke() { return AddElement<CStroke>("v:stroke", true); }
std::shared_ptr<CStroke> CShape::GetStroke() const { return FindElement<CStroke>("v:stroke"); }
// For a stroke built unattached: it enters the tree here, under the same uniqueness rule as in
// AddStroke.
void CShape::SetStroke(const std::shared_ptr<CStroke>& element) { LinkChildInOrder(element, true); }
// Uses the "o:" prefix where its sibling elements use "v:"; the getter must look up the same full
// name to find it.
std::shared_ptr<CExtrusion> CShape::AddExtrusion() {
  return AddElement<CExtrusion>("o:extrusion", true);
}
std::shared_ptr<CExtrusion> CShape::GetExtrusion() const {
  return FindElement<CExtrusion>("o:extrusion");
}
void CShape::SetExtrusion(const std::shared_ptr<CExtrusion>& element) {
  LinkChildInOrder(element, true);
}
// Returns the holder of the equations; they are added to it one by one through AddF.
std::shared_ptr<CFormulas> CShape::AddFormulas() {
  return AddElement<CFormulas>("v:formulas", true);
}
std::shared_ptr<CFormulas> CShape::GetFormulas() const {
  return FindElement<CFormulas>("v:formulas");
}
void CShape::SetFormulas(const std::shared_ptr<CFormulas>& element) {
  LinkChildInOrder(element, true);
}
// Only the v:handles holder is unique; the v:h entries inside it may repeat.
std::shared_ptr<CHandles> CShape::AddHandles() { return AddElement<CHandles>("v:handles", true); }
std::shared_ptr<CHandles> CShape::GetHandles() const { return FindElement<CHandles>("v:handles"); }
void CShape::SetHandles(const std::shared_ptr<CHandles>& element) {
  LinkChildInOrder(element, true);
}
std::shared_ptr<CPath> CShape::AddPath() { return AddElement<CPath>("v:path", true); }
std::shared_ptr<CPath> CShape::GetPath() const { return FindElement<CPath>("v:path"); }
// Links a v:path child, not the path attribute that the text overload writes.
void CShape::SetPath(const std::shared_ptr<CPath>& element) { LinkChildInOrder(element, true); }
std::shared_ptr<CTextbox> CShape::AddTextbox() { return AddElement<CTextbox>("v:textbox", true); }
std::shared_ptr<CTextbox> CShape::GetTextbox() const { return FindElement<CTextbox>("v:textbox"); }
void CShape::SetTextbox(const std::shared_ptr<CTextbox>& element) {
  LinkChildInOrder(element, true);
}
// Text drawn along the path, a separate element from the v:textbox above, which holds text inside
// the shape.
std::shared_ptr<CTextpath> CShape::AddTextpath() {
  return AddElement<CTextpath>("v:textpath", true);
}
std::shared_ptr<CTextpath> CShape::GetTextpath() const {
  return FindElement<CTextpath>("v:textpath");
}
void CShape::SetTextpath(const std::shared_ptr<CTextpath>& element) {
  LinkChildInOrder(element, true);
}

}  // namespace vml
