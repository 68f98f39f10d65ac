#include "writers/docx/wml/table_cell_properties.h"

#include "writers/docx/wml/border.h"
#include "writers/docx/wml/enumerations.h"
#include "writers/docx/wml/shading.h"
#include "writers/docx/wml/table_properties.h"

namespace wml {

namespace {
constexpr char kBorders[] = "w:tcBorders";
constexpr char kMerge[] = "w:cellMerge";
constexpr int kCnfBits = 12;
}  // namespace

void CTableCellProperties::AddCnfStyle(uint32_t bits) {
  CXmlNode(GetDocument(), AddValueChild("w:cnfStyle")).SetAttributeBits("w:val", bits, kCnfBits);
}
void CTableCellProperties::AddTcW(uint32_t type, int32_t width) {
  AddTblWidthChild(*this, "w:tcW", type, width);
}
void CTableCellProperties::AddGridSpan(int32_t span) { AddDecimalValue("w:gridSpan", span); }
void CTableCellProperties::AddHMerge(uint32_t merge) { AddTextValue("w:hMerge", MergeName(merge)); }
void CTableCellProperties::AddVMerge(uint32_t merge) { AddTextValue("w:vMerge", MergeName(merge)); }

std::shared_ptr<CBorder> CTableCellProperties::AddTopBorder() {
  return AddContainedElement<CBorder>(*this, kBorders, "w:top");
}
std::shared_ptr<CBorder> CTableCellProperties::AddLeftBorder() {
  return AddContainedElement<CBorder>(*this, kBorders, "w:left");
}
std::shared_ptr<CBorder> CTableCellProperties::AddBottomBorder() {
  return AddContainedElement<CBorder>(*this, kBorders, "w:bottom");
}
std::shared_ptr<CBorder> CTableCellProperties::AddRightBorder() {
  return AddContainedElement<CBorder>(*this, kBorders, "w:right");
}
std::shared_ptr<CBorder> CTableCellProperties::AddInsideHBorder() {
  return AddContainedElement<CBorder>(*this, kBorders, "w:insideH");
}
std::shared_ptr<CBorder> CTableCellProperties::AddInsideVBorder() {
  return AddContainedElement<CBorder>(*this, kBorders, "w:insideV");
}
std::shared_ptr<CBorder> CTableCellProperties::AddTl2brBorder() {
  return AddContainedElement<CBorder>(*this, kBorders, "w:tl2br");
}
std::shared_ptr<CBorder> CTableCellProperties::AddTr2blBorder() {
  return AddContainedElement<CBorder>(*this, kBorders, "w:tr2bl");
}
void CTableCellProperties::SetTopBorder(const std::shared_ptr<CBorder>& border) {
  SetContainedElement(*this, kBorders, border);
}
void CTableCellProperties::SetLeftBorder(const std::shared_ptr<CBorder>& border) {
  SetContainedElement(*this, kBorders, border);
}
void CTableCellProperties::SetBottomBorder(const std::shared_ptr<CBorder>& border) {
  SetContainedElement(*this, kBorders, border);
}
void CTableCellProperties::SetRightBorder(const std::shared_ptr<CBorder>& border) {
  SetContainedElement(*this, kBorders, border);
}
void CTableCellProperties::SetInsideHBorder(const std::shared_ptr<CBorder>& border) {
  SetContainedElement(*this, kBorders, border);
}
void CTableCellProperties::SetInsideVBorder(const std::shared_ptr<CBorder>& border) {
  SetContainedElement(*this, kBorders, border);
}
void CTableCellProperties::SetTl2brBorder(const std::shared_ptr<CBorder>& border) {
  SetContainedElement(*this, kBorders, border);
}
void CTableCellProperties::SetTr2blBorder(const std::shared_ptr<CBorder>& border) {
  SetContainedElement(*this, kBorders, border);
}
std::shared_ptr<CBorder> CTableCellProperties::GetBorder(std::string_view side) const {
  return Wrap<CBorder>(FindGrandchild(kBorders, side).GetNode());
}
std::shared_ptr<CBorder> CTableCellProperties::GetTopBorder() const { return GetBorder("w:top"); }
std::shared_ptr<CBorder> CTableCellProperties::GetLeftBorder() const { return GetBorder("w:left"); }
std::shared_ptr<CBorder> CTableCellProperties::GetBottomBorder() const {
  return GetBorder("w:bottom");
}
std::shared_ptr<CBorder> CTableCellProperties::GetRightBorder() const {
  return GetBorder("w:right");
}
std::shared_ptr<CBorder> CTableCellProperties::GetInsideHBorder() const {
  return GetBorder("w:insideH");
}
std::shared_ptr<CBorder> CTableCellProperties::GetInsideVBorder() const {
  return GetBorder("w:insideV");
}
std::shared_ptr<CBorder> CTableCellProperties::GetTl2brBorder() const {
  return GetBorder("w:tl2br");
}
std::shared_ptr<CBorder> CTableCellProperties::GetTr2blBorder() const {
  return GetBorder("w:tr2bl");
}

std::shared_ptr<CShading> CTableCellProperties::AddShd() {
  return AddElement<CShading>("w:shd", true);
}
std::shared_ptr<CShading> CTableCellProperties::GetShd() const {
  return FindElement<CShading>("w:shd");
}
void CTableCellProperties::SetShd(const std::shared_ptr<CShading>& shading) {
  LinkChildInOrder(shading, true);
}

void CTableCellProperties::AddNoWrap(bool on) { AddOnOffValue("w:noWrap", on); }
void CTableCellProperties::AddTextDirection(uint32_t direction) {
  AddTextValue("w:textDirection", TextDirectionName(direction));
}
void CTableCellProperties::AddTcFitText(bool on) { AddOnOffValue("w:tcFitText", on); }
void CTableCellProperties::AddVAlign(uint32_t alignment) {
  AddTextValue("w:vAlign", VerticalJcName(alignment));
}
void CTableCellProperties::AddHideMark(bool on) { AddOnOffValue("w:hideMark", on); }

void CTableCellProperties::SetCellMergeId(int32_t id) {
  GroupChild(kMerge).SetAttributeInt("w:id", id);
}
void CTableCellProperties::SetCellMergeAuthor(const std::wstring& author) {
  GroupChild(kMerge).SetAttributeW("w:author", author);
}
void CTableCellProperties::SetCellMergeDate(std::string_view date) {
  GroupChild(kMerge).SetAttributeString("w:date", date);
}
void CTableCellProperties::SetCellMergeVMerge(uint32_t merge) {
  GroupChild(kMerge).SetAttributeString("w:vMerge", AnnotationVMergeName(merge));
}
void CTableCellProperties::SetCellMergeVMergeOrig(uint32_t merge) {
  GroupChild(kMerge).SetAttributeString("w:vMergeOrig", AnnotationVMergeName(merge));
}

}  // namespace wml
