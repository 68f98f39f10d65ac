/*
 * Writes the part of w:tcPr that belongs to cells: width, spans, merges, diagonal borders, text
 * layout and a tracked merge. Most methods write one child with one value, while the SetCellMerge
 * methods gather their attributes on a single w:cellMerge.
 */
#include "writers/docx/wml/table_cell_properties.h"

#include "writers/docx/wml/border.h"
#include "writers/docx/wml/enumerations.h"
#include "writers/docx/wml/shading.h"
#include "writers/docx/wml/table_properties.h"

namespace wml {

namespace {
constexpr char kMerge[] = "w:cellMerge";
// The w:val of w:cnfStyle is a string of twelve binary digits, one for each conditional format of
// a table style.
constexpr int kCnfBits = 12;
}  // namespace

void CTableCellProperties::AddCnfStyle(uint32_t bits) {
  CXmlNode(GetDocument(), AddValueChild("w:cnfStyle")).SetAttributeBits("w:val", bits, kCnfBits);
}
// The type decides the unit of the width: with "dxa" it is twentieths of a point, with "pct"
// fiftieths of a percent, so 2500 is half.
void CTableCellProperties::AddTcW(uint32_t type, int32_t width) {
  AddTblWidthChild(*this, "w:tcW", type, width);
}
void CTableCellProperties::AddGridSpan(int32_t span) { AddDecimalValue("w:gridSpan", span); }
// A merge is marked cell by cell: the first cell restarts it and each following one continues it.
void CTableCellProperties::AddHMerge(uint32_t merge) { AddTextValue("w:hMerge", MergeName(merge)); }
void CTableCellProperties::AddVMerge(uint32_t merge) { AddTextValue("w:vMerge", MergeName(merge)); }

std::shared_ptr<CBorder> CTableCellProperties::AddTl2brBorder() {
  return AddBorder("w:tl2br");
}
std::shared_ptr<CBorder> CTableCellProperties::AddTr2blBorder() {
  return AddBorder("w:tr2bl");
}
// The border's own element name picks the diagonal, so it must be a w:tl2br.
void CTableCellProperties::SetTl2brBorder(const std::shared_ptr<CBorder>& border) {
  SetBorder(border);
}
void CTableCellProperties::SetTr2blBorder(const std::shared_ptr<CBorder>& border) {
  SetBorder(border);
}
std::shared_ptr<CBorder> CTableCellProperties::GetTl2brBorder() const {
  return GetBorder("w:tl2br");
}
std::shared_ptr<CBorder> CTableCellProperties::GetTr2blBorder() const {
  return GetBorder("w:tr2bl");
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
// Tracked merges use the short words of AnnotationVMergeName, not those of MergeName that
// AddVMerge writes; the two lookups are not interchangeable.
void CTableCellProperties::SetCellMergeVMerge(uint32_t merge) {
  GroupChild(kMerge).SetAttributeString("w:vMerge", AnnotationVMergeName(merge));
}
void CTableCellProperties::SetCellMergeVMergeOrig(uint32_t merge) {
  GroupChild(kMerge).SetAttributeString("w:vMergeOrig", AnnotationVMergeName(merge));
}

}  // namespace wml
