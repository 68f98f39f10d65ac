/*
 * Builds and reads the children of a w:pPr element by mapping each formatting setting to one named
 * child or attribute. Simple settings go straight to CElement's value helpers, while frame,
 * borders, shading, indent, run and section properties are handed out as typed handles that the
 * caller fills in afterwards. Borders and tab stops sit one level deeper, in a container child,
 * and the spacing settings meet as attributes of a single element. No state is held here apart
 * from the XML nodes, so the result of one call is seen by the next through the tree.
 */
#include "writers/docx/wml/paragraph_properties.h"

#include "writers/docx/wml/border.h"
#include "writers/docx/wml/enumerations.h"
#include "writers/docx/wml/frame_properties.h"
#include "writers/docx/wml/ind.h"
#include "writers/docx/wml/run_properties.h"
#include "writers/docx/wml/section_properties.h"
#include "writers/docx/wml/shading.h"

namespace wml {

namespace {
// Container shared by the Add, Get and Set operations of all the border sides; they must use the
// same name, or Get would look in a different element from the one Add filled.
constexpr char kBorders[] = "w:pBdr";
// Width of the w:cnfStyle bit string; bits above the lowest twelve are not written.
constexpr int kCnfBits = 12;
}  // namespace

void CParagraphProperties::AddPStyle(std::string_view style) { AddTextValue("w:pStyle", style); }
void CParagraphProperties::AddKeepNext(bool on) { AddOnOffValue("w:keepNext", on); }
void CParagraphProperties::AddKeepLines(bool on) { AddOnOffValue("w:keepLines", on); }
void CParagraphProperties::AddPageBreakBefore(bool on) { AddOnOffValue("w:pageBreakBefore", on); }

// The true flag marks the child as unique, so a second call gives a fresh w:framePr in place of
// the first. Use GetFramePr to go on editing an existing one.
std::shared_ptr<CFrameProperties> CParagraphProperties::AddFramePr() {
  return AddElement<CFrameProperties>("w:framePr", true);
}
std::shared_ptr<CFrameProperties> CParagraphProperties::GetFramePr() const {
  return FindElement<CFrameProperties>("w:framePr");
}
// No element name is passed: the frame's own node carries it, and that name decides both its place
// in the sequence and which earlier child it replaces.
void CParagraphProperties::SetFramePr(const std::shared_ptr<CFrameProperties>& frame) {
  LinkChildInOrder(frame, true);
}

// The bool converts to the integer 1 or 0 here, unlike the neighbouring toggles, which are written
// as words. Word processors treat a missing w:widowControl as on, so false has to be written out
// to switch it off.
void CParagraphProperties::AddWidowControl(bool on) { AddDigitValue("w:widowControl", on); }
void CParagraphProperties::AddSuppressLineNumbers(bool on) {
  AddOnOffValue("w:suppressLineNumbers", on);
}

// Creates w:pBdr if this is the first side, then puts a new w:top inside it. The other five Add
// methods differ only in the side name, and adding one side leaves the others in the same
// container alone.
std::shared_ptr<CBorder> CParagraphProperties::AddTopBorder() {
  return AddContainedElement<CBorder>(*this, kBorders, "w:top");
}
std::shared_ptr<CBorder> CParagraphProperties::AddLeftBorder() {
  return AddContainedElement<CBorder>(*this, kBorders, "w:left");
}
std::shared_ptr<CBorder> CParagraphProperties::AddBottomBorder() {
  return AddContainedElement<CBorder>(*this, kBorders, "w:bottom");
}
std::shared_ptr<CBorder> CParagraphProperties::AddRightBorder() {
  return AddContainedElement<CBorder>(*this, kBorders, "w:right");
}
std::shared_ptr<CBorder> CParagraphProperties::AddBetweenBorder() {
  return AddContainedElement<CBorder>(*this, kBorders, "w:between");
}
std::shared_ptr<CBorder> CParagraphProperties::AddBarBorder() {
  return AddContainedElement<CBorder>(*this, kBorders, "w:bar");
}

// Looks two levels down, w:pBdr and then the side, and wraps the node found in a CBorder. It uses
// the find call rather than the get-or-add one, so asking for a border never leaves an empty
// w:pBdr behind.
std::shared_ptr<CBorder> CParagraphProperties::GetBorder(std::string_view side) const {
  return Wrap<CBorder>(FindGrandchild(kBorders, side).GetNode());
}
std::shared_ptr<CBorder> CParagraphProperties::GetTopBorder() const { return GetBorder("w:top"); }
std::shared_ptr<CBorder> CParagraphProperties::GetLeftBorder() const { return GetBorder("w:left"); }
std::shared_ptr<CBorder> CParagraphProperties::GetBottomBorder() const {
  return GetBorder("w:bottom");
}
std::shared_ptr<CBorder> CParagraphProperties::GetRightBorder() const {
  return GetBorder("w:right");
}
std::shared_ptr<CBorder> CParagraphProperties::GetBetweenBorder() const {
  return GetBorder("w:between");
}
std::shared_ptr<CBorder> CParagraphProperties::GetBarBorder() const { return GetBorder("w:bar"); }

// The side is not passed on: all six setters make the same call, and the name of the border
// element itself decides its slot. The caller must therefore hand over an element already named
// for the side, here w:top.
void CParagraphProperties::SetTopBorder(const std::shared_ptr<CBorder>& border) {
  SetContainedElement(*this, kBorders, border);
}
void CParagraphProperties::SetLeftBorder(const std::shared_ptr<CBorder>& border) {
  SetContainedElement(*this, kBorders, border);
}
void CParagraphProperties::SetBottomBorder(const std::shared_ptr<CBorder>& border) {
  SetContainedElement(*this, kBorders, border);
}
void CParagraphProperties::SetRightBorder(const std::shared_ptr<CBorder>& border) {
  SetContainedElement(*this, kBorders, border);
}
void CParagraphProperties::SetBetweenBorder(const std::shared_ptr<CBorder>& border) {
  SetContainedElement(*this, kBorders, border);
}
void CParagraphProperties::SetBarBorder(const std::shared_ptr<CBorder>& border) {
  SetContainedElement(*this, kBorders, border);
}

std::shared_ptr<CShading> CParagraphProperties::AddShd() {
  return AddElement<CShading>("w:shd", true);
}
std::shared_ptr<CShading> CParagraphProperties::GetShd() const {
  return FindElement<CShading>("w:shd");
}
// Links an existing w:shd as the unique shading child, in place of an earlier one.
void CParagraphProperties::SetShd(const std::shared_ptr<CShading>& shading) {
  LinkChildInOrder(shading, true);
}

// Position is in twentieths of a point and signed, so 720 is half an inch from the start and a
// negative value lies before it.
void CParagraphProperties::AddTab(uint32_t leader, int32_t position, uint32_t kind) {
  // Get-or-add keeps the stops of earlier calls; a replacing add would leave just the last one.
  // The node is wrapped as a CElement because the next step needs its ordered insertion.
  CElement tabs(GetDocument(), GetOrAddChildInOrder("w:tabs"));
  // False allows repeats, so each call makes its own w:tab, even for a position used before.
  CXmlNode tab(GetDocument(), tabs.AddChildInOrder("w:tab", false));
  tab.SetAttributeString("w:leader", TabLeaderName(leader));
  tab.SetAttributeInt("w:pos", position);
  tab.SetAttributeString("w:val", TabKindName(kind));
}

void CParagraphProperties::AddSuppressAutoHyphens(bool on) {
  AddOnOffValue("w:suppressAutoHyphens", on);
}
// From here to w:snapToGrid, several settings (w:kinsoku, w:wordWrap and w:autoSpaceDE among them)
// count as on when absent. Passing false is thus not the same as leaving out the call.
void CParagraphProperties::AddKinsoku(bool on) { AddOnOffValue("w:kinsoku", on); }
void CParagraphProperties::AddWordWrap(bool on) { AddOnOffValue("w:wordWrap", on); }
void CParagraphProperties::AddTopLinePunct(bool on) { AddOnOffValue("w:topLinePunct", on); }
void CParagraphProperties::AddAutoSpaceDE(bool on) { AddOnOffValue("w:autoSpaceDE", on); }
void CParagraphProperties::AddAutoSpaceDN(bool on) { AddOnOffValue("w:autoSpaceDN", on); }
void CParagraphProperties::AddBidi(bool on) { AddOnOffValue("w:bidi", on); }
void CParagraphProperties::AddAdjustRightInd(bool on) { AddOnOffValue("w:adjustRightInd", on); }
void CParagraphProperties::AddSnapToGrid(bool on) { AddOnOffValue("w:snapToGrid", on); }

// Sets one integer attribute on the shared w:spacing and leaves the rest. SetSpacingBefore(240)
// followed by SetSpacingAfter(120) gives a single element with w:before 240 (12 points) and
// w:after 120 (6 points).
void CParagraphProperties::SetSpacing(std::string_view attribute, int32_t value) {
  GroupChild("w:spacing").SetAttributeInt(attribute, value);
}
void CParagraphProperties::SetSpacingBefore(int32_t before) { SetSpacing("w:before", before); }
// Counts hundredths of a line, not twentieths of a point: 100 is one line.
void CParagraphProperties::SetSpacingBeforeLines(int32_t lines) {
  SetSpacing("w:beforeLines", lines);
}
// Bypasses SetSpacing because the value is an on/off word, not an integer. When on, a reader uses
// automatic spacing instead of w:before.
void CParagraphProperties::SetSpacingBeforeAutospacing(bool on) {
  GroupChild("w:spacing").SetAttributeOnOff("w:beforeAutospacing", on);
}
void CParagraphProperties::SetSpacingAfter(int32_t after) { SetSpacing("w:after", after); }
void CParagraphProperties::SetSpacingAfterLines(int32_t lines) {
  SetSpacing("w:afterLines", lines);
}
void CParagraphProperties::SetSpacingAfterAutospacing(bool on) {
  GroupChild("w:spacing").SetAttributeOnOff("w:afterAutospacing", on);
}
// Leaves the other w:spacing attributes as they are. Call it after the autospacing setters, since
// a later call to either writes its attribute again.
void CParagraphProperties::RemoveSpacingAutospacing() {
  CXmlNode spacing = GroupChild("w:spacing");
  spacing.RemoveAttributes("w:beforeAutospacing");
  spacing.RemoveAttributes("w:afterAutospacing");
}
// The unit depends on the line rule: with "auto" the value counts 240ths of a line, so 360 is one
// and a half lines; with "exact" or "atLeast" the same 360 means 18 points.
void CParagraphProperties::SetSpacingLine(int32_t line) { SetSpacing("w:line", line); }
void CParagraphProperties::SetSpacingLineRule(uint32_t rule) {
  GroupChild("w:spacing").SetAttributeString("w:lineRule", LineRuleName(rule));
}

std::shared_ptr<CInd> CParagraphProperties::AddInd() { return AddElement<CInd>("w:ind", true); }
std::shared_ptr<CInd> CParagraphProperties::GetInd() const { return FindElement<CInd>("w:ind"); }
void CParagraphProperties::SetInd(const std::shared_ptr<CInd>& indentation) {
  LinkChildInOrder(indentation, true);
}

void CParagraphProperties::AddContextualSpacing(bool on) {
  AddOnOffValue("w:contextualSpacing", on);
}
void CParagraphProperties::AddMirrorIndents(bool on) { AddOnOffValue("w:mirrorIndents", on); }
void CParagraphProperties::AddSuppressOverlap(bool on) { AddOnOffValue("w:suppressOverlap", on); }
// Takes an index, not a text: JcName turns it into the w:val word, as the name functions do for
// the three settings below.
void CParagraphProperties::AddJc(uint32_t justification) {
  AddTextValue("w:jc", JcName(justification));
}
void CParagraphProperties::AddTextDirection(uint32_t direction) {
  AddTextValue("w:textDirection", TextDirectionName(direction));
}
void CParagraphProperties::AddTextAlignment(uint32_t alignment) {
  AddTextValue("w:textAlignment", TextAlignmentName(alignment));
}
void CParagraphProperties::AddTextboxTightWrap(uint32_t wrap) {
  AddTextValue("w:textboxTightWrap", TextboxTightWrapName(wrap));
}
// The id refers to a w:div in the web settings part, so the two numbers have to agree.
void CParagraphProperties::AddDivId(int32_t id) { AddDecimalValue("w:divId", id); }
// Written as a string of binary digits, not as a number: 0x801 becomes "100000000001", and 0x1001
// becomes "000000000001" because its top bit lies outside the twelve.
void CParagraphProperties::AddCnfStyle(uint32_t bits) {
  CXmlNode(GetDocument(), AddValueChild("w:cnfStyle")).SetAttributeBits("w:val", bits, kCnfBits);
}

// Formats the paragraph mark alone; the text takes its formatting from the w:rPr of each run.
std::shared_ptr<CRunProperties> CParagraphProperties::AddRPr() {
  return AddElement<CRunProperties>("w:rPr", true);
}
std::shared_ptr<CRunProperties> CParagraphProperties::GetRPr() const {
  return FindElement<CRunProperties>("w:rPr");
}
void CParagraphProperties::SetRPr(const std::shared_ptr<CRunProperties>& properties) {
  LinkChildInOrder(properties, true);
}

// Its presence makes this paragraph the last of a section, so add it just where a section ends.
std::shared_ptr<CSectionProperties> CParagraphProperties::AddSectPr() {
  return AddElement<CSectionProperties>("w:sectPr", true);
}
std::shared_ptr<CSectionProperties> CParagraphProperties::GetSectPr() const {
  return FindElement<CSectionProperties>("w:sectPr");
}
void CParagraphProperties::SetSectPr(const std::shared_ptr<CSectionProperties>& properties) {
  LinkChildInOrder(properties, true);
}

}  // namespace wml
