/*
 * Builds a section's w:sectPr and reads parts of it back. Setters that share an element reach it
 * through GroupChild, so separate calls for width and height land on one w:pgSz, while methods
 * such as AddVAlign write a child of their own. Enumerated values become text through lookups such
 * as PageOrientationName; numbers are passed on without a range check here. Group readers and
 * border getters only look elements up, so reading adds nothing to the tree. Calls may come in any
 * order, except that repeated children such as w:col keep the order in which they were added.
 */
#include "writers/docx/wml/section_properties.h"

#include "writers/docx/wml/border.h"
#include "writers/docx/wml/enumerations.h"

namespace wml {

namespace {
// The setters and the readers of a group share these names, so both address the same child
// element.
constexpr char kPageSize[] = "w:pgSz";
constexpr char kMargins[] = "w:pgMar";
constexpr char kBorders[] = "w:pgBorders";
constexpr char kColumns[] = "w:cols";
constexpr char kGrid[] = "w:docGrid";
// ST_TextDirection's "lrTb", the direction of a section that names none.
constexpr uint32_t kLeftToRightTopToBottom = 1;
}  // namespace

void CSectionProperties::SetRsidDel(uint32_t id) { SetAttributeLongHex("w:rsidDel", id); }
void CSectionProperties::SetRsidR(uint32_t id) { SetAttributeLongHex("w:rsidR", id); }
void CSectionProperties::SetRsidRPr(uint32_t id) { SetAttributeLongHex("w:rsidRPr", id); }
void CSectionProperties::SetRsidSect(uint32_t id) { SetAttributeLongHex("w:rsidSect", id); }
// Parses the hexadecimal text that SetRsidR writes; the cast brings the result back to the 32 bits
// of an id.
uint32_t CSectionProperties::GetRsidR() const {
  return static_cast<uint32_t>(GetAttributeHex("w:rsidR"));
}

// The false lets the element repeat, so a second call adds a second reference instead of changing
// the first; call it at most once per section. Header and footer references form one choice group
// and therefore stay in call order.
void CSectionProperties::AddDefaultHeaderReference(std::string_view relationshipId) {
  CXmlNode reference(GetDocument(), AddChildInOrder("w:headerReference", false));
  reference.SetAttributeString("w:type", "default");
  reference.SetAttributeString("r:id", relationshipId);
}

void CSectionProperties::AddDefaultFooterReference(std::string_view relationshipId) {
  CXmlNode reference(GetDocument(), AddChildInOrder("w:footerReference", false));
  reference.SetAttributeString("w:type", "default");
  reference.SetAttributeString("r:id", relationshipId);
}

// Without this call the section carries on the page count of the one before it.
void CSectionProperties::SetPgNumTypeStart(int32_t start) {
  GroupChild("w:pgNumType").SetAttributeInt("w:start", start);
}

void CSectionProperties::AddType(uint32_t type) { AddTextValue("w:type", SectionMarkName(type)); }

void CSectionProperties::SetPgSzW(int32_t width) {
  GroupChild(kPageSize).SetAttributeInt("w:w", width);
}
void CSectionProperties::SetPgSzH(int32_t height) {
  GroupChild(kPageSize).SetAttributeInt("w:h", height);
}
// Writes only the attribute and does not swap width and height. For landscape A4 the caller passes
// the turned sizes itself: SetPgSzW(16838), SetPgSzH(11906), then SetPgSzOrient(0), which writes
// "landscape".
void CSectionProperties::SetPgSzOrient(uint32_t orientation) {
  GroupChild(kPageSize).SetAttributeString("w:orient", PageOrientationName(orientation));
}
void CSectionProperties::SetPgSzCode(int32_t code) {
  GroupChild(kPageSize).SetAttributeInt("w:code", code);
}

// FindChild does not create the group, so a missing one gives a wrapper around a null node, from
// which the default 0 is read. A stored 0 therefore looks the same as an absent attribute.
int32_t CSectionProperties::GetGroupValue(std::string_view group,
                                          std::string_view attribute) const {
  return CXmlNode(GetDocument(), FindChild(group)).GetAttributeInt(attribute, 0);
}
int32_t CSectionProperties::GetPgSzW() const { return GetGroupValue(kPageSize, "w:w"); }
int32_t CSectionProperties::GetPgSzH() const { return GetGroupValue(kPageSize, "w:h"); }

// Each margin setter writes its own attribute only, but WordprocessingML requires all seven on
// w:pgMar, so a caller that sets one should set the rest too. Top and bottom may be negative
// there, the others may not. An inch is 1440.
void CSectionProperties::SetPgMarTop(int32_t v) {
  GroupChild(kMargins).SetAttributeInt("w:top", v);
}
void CSectionProperties::SetPgMarRight(int32_t v) {
  GroupChild(kMargins).SetAttributeInt("w:right", v);
}
void CSectionProperties::SetPgMarBottom(int32_t v) {
  GroupChild(kMargins).SetAttributeInt("w:bottom", v);
}
void CSectionProperties::SetPgMarLeft(int32_t v) {
  GroupChild(kMargins).SetAttributeInt("w:left", v);
}
void CSectionProperties::SetPgMarHeader(int32_t v) {
  GroupChild(kMargins).SetAttributeInt("w:header", v);
}
void CSectionProperties::SetPgMarFooter(int32_t v) {
  GroupChild(kMargins).SetAttributeInt("w:footer", v);
}
void CSectionProperties::SetPgMarGutter(int32_t v) {
  GroupChild(kMargins).SetAttributeInt("w:gutter", v);
}
int32_t CSectionProperties::GetPgMarTop() const { return GetGroupValue(kMargins, "w:top"); }
int32_t CSectionProperties::GetPgMarRight() const { return GetGroupValue(kMargins, "w:right"); }
int32_t CSectionProperties::GetPgMarBottom() const { return GetGroupValue(kMargins, "w:bottom"); }
int32_t CSectionProperties::GetPgMarLeft() const { return GetGroupValue(kMargins, "w:left"); }
int32_t CSectionProperties::GetPgMarHeader() const { return GetGroupValue(kMargins, "w:header"); }
int32_t CSectionProperties::GetPgMarFooter() const { return GetGroupValue(kMargins, "w:footer"); }
int32_t CSectionProperties::GetPgMarGutter() const { return GetGroupValue(kMargins, "w:gutter"); }

std::shared_ptr<CBorder> CSectionProperties::AddTopBorder() {
  return AddContainedElement<CBorder>(*this, kBorders, "w:top");
}
std::shared_ptr<CBorder> CSectionProperties::AddLeftBorder() {
  return AddContainedElement<CBorder>(*this, kBorders, "w:left");
}
std::shared_ptr<CBorder> CSectionProperties::AddBottomBorder() {
  return AddContainedElement<CBorder>(*this, kBorders, "w:bottom");
}
std::shared_ptr<CBorder> CSectionProperties::AddRightBorder() {
  return AddContainedElement<CBorder>(*this, kBorders, "w:right");
}
// The side is not passed on in the four setters: the name of the linked element decides where it
// goes, so the border given here must be a w:top.
void CSectionProperties::SetTopBorder(const std::shared_ptr<CBorder>& border) {
  SetContainedElement(*this, kBorders, border);
}
void CSectionProperties::SetLeftBorder(const std::shared_ptr<CBorder>& border) {
  SetContainedElement(*this, kBorders, border);
}
void CSectionProperties::SetBottomBorder(const std::shared_ptr<CBorder>& border) {
  SetContainedElement(*this, kBorders, border);
}
void CSectionProperties::SetRightBorder(const std::shared_ptr<CBorder>& border) {
  SetContainedElement(*this, kBorders, border);
}
// Looks in two steps, first for w:pgBorders and then for the side inside it.
std::shared_ptr<CBorder> CSectionProperties::GetBorder(std::string_view side) const {
  return Wrap<CBorder>(FindGrandchild(kBorders, side).GetNode());
}
std::shared_ptr<CBorder> CSectionProperties::GetTopBorder() const { return GetBorder("w:top"); }
std::shared_ptr<CBorder> CSectionProperties::GetLeftBorder() const { return GetBorder("w:left"); }
std::shared_ptr<CBorder> CSectionProperties::GetBottomBorder() const {
  return GetBorder("w:bottom");
}
std::shared_ptr<CBorder> CSectionProperties::GetRightBorder() const { return GetBorder("w:right"); }

// This and the next two write on w:pgBorders itself, not on a side, so they may run before or
// after the sides are added.
void CSectionProperties::SetPgBordersDisplay(uint32_t display) {
  GroupChild(kBorders).SetAttributeString("w:display", PageBorderDisplayName(display));
}
void CSectionProperties::SetPgBordersOffsetFrom(uint32_t offset) {
  GroupChild(kBorders).SetAttributeString("w:offsetFrom", PageBorderOffsetName(offset));
}
void CSectionProperties::SetPgBordersZOrder(uint32_t order) {
  GroupChild(kBorders).SetAttributeString("w:zOrder", PageBorderZOrderName(order));
}

// When on, w:num and w:space describe the columns; when off, the widths come from the w:col
// children that AddCol writes.
void CSectionProperties::SetColsEqualWidth(bool on) {
  GroupChild(kColumns).SetAttributeOnOff("w:equalWidth", on);
}
// AddCol does not raise this count, so the caller keeps it in step with the number of w:col
// children.
void CSectionProperties::SetColsNum(int32_t count) {
  GroupChild(kColumns).SetAttributeInt("w:num", count);
}
void CSectionProperties::SetColsSep(bool on) {
  GroupChild(kColumns).SetAttributeOnOff("w:sep", on);
}
void CSectionProperties::SetColsSpace(int32_t space) {
  GroupChild(kColumns).SetAttributeInt("w:space", space);
}
// w:cols is wrapped as a CElement so that w:col is ordered under w:cols and not under w:sectPr.
// Each call appends one column: AddCol(720, 4320) then AddCol(0, 4320) gives two columns of 216
// points with 36 points between them.
void CSectionProperties::AddCol(int32_t space, int32_t width) {
  CElement columns(GetDocument(), GetOrAddChildInOrder(kColumns));
  CXmlNode column(GetDocument(), columns.AddChildInOrder("w:col", false));
  column.SetAttributeInt("w:space", space);
  column.SetAttributeInt("w:w", width);
}

void CSectionProperties::AddVAlign(uint32_t alignment) {
  AddTextValue("w:vAlign", VerticalJcName(alignment));
}

void CSectionProperties::AddTextDirection(uint32_t direction) {
  AddTextValue("w:textDirection", TextDirectionName(direction));
}

uint32_t CSectionProperties::GetTextDirection() const {
  XmlNodeRecord* node = FindChild("w:textDirection");
  // Absence is settled before the lookup, because TextDirectionIndex gives 0 for a text outside
  // its table, and a section that names no direction must not look like one with an unknown
  // direction.
  if (!node) return kLeftToRightTopToBottom;
  return TextDirectionIndex(CXmlNode(GetDocument(), node).GetAttribute("w:val"));
}

void CSectionProperties::AddBidi(bool on) { AddOnOffValue("w:bidi", on); }

void CSectionProperties::SetDocGridType(uint32_t type) {
  GroupChild(kGrid).SetAttributeString("w:type", DocGridName(type));
}
void CSectionProperties::SetDocGridLinePitch(int32_t pitch) {
  GroupChild(kGrid).SetAttributeInt("w:linePitch", pitch);
}
void CSectionProperties::SetDocGridCharSpace(int32_t space) {
  GroupChild(kGrid).SetAttributeInt("w:charSpace", space);
}

}  // namespace wml
