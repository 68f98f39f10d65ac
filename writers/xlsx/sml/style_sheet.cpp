/*
 * Builds the style sheet of a workbook: first a skeleton of empty lists in schema order, then
 * entries appended to them. Cells and formats refer to fonts, fills, borders and formats by their
 * position in these lists, counted from 0, so the order of the add calls decides the numbers. The
 * add methods do not return a position; the caller has to keep count. The typed wrappers work
 * directly on the tree nodes they are given.
 */
#include "writers/xlsx/sml/style_sheet.h"

#include "writers/ooxml/namespace_uris.h"
#include "writers/pptx/dml/element_access.h"
#include "writers/xlsx/sml/cell.h"
#include "writers/xlsx/sml/enumerations.h"
#include "writers/xlsx/sml/value_child.h"

namespace sml {

using dml::access::Add;
using dml::access::FindHandle;
using dml::access::Wrap;

// Wrapping an existing node also writes the skeleton, so this constructor prepares a sheet for
// filling and is no way to read a finished one.
CStyleSheet::CStyleSheet(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) { WriteSkeleton(); }

CStyleSheet::CStyleSheet(CXmlDocument* document) : CXmlNode(NewElement(document, "styleSheet")) { WriteSkeleton(); }

void CStyleSheet::WriteSkeleton() {
  if (!GetNode()) return;
  SetAttributeString("xmlns", ooxml::ns::kX);
  // The lists are made up front because the schema fixes their order, while the entries may then
  // be added to them in any order of lists.
  for (const char* name : {"numFmts", "fonts", "fills"}) AddChild(name, true);
  CXmlNode borders(GetDocument(), AddChild("borders", true));
  // One border with empty sides is there from the start and takes position 0, so the first
  // AddBorder gets 1. Fonts and fills start empty, and their first entry gets 0.
  CXmlNode border(GetDocument(), borders.AddChild("border"));
  for (const char* side : {"left", "right", "top", "bottom", "diagonal"}) border.AddChild(side);
  for (const char* name : {"cellStyleXfs", "cellXfs", "cellStyles", "dxfs"}) AddChild(name, true);
  CXmlNode tables(GetDocument(), AddChild("tableStyles", true));
  tables.SetAttributeULong("count", 0);
  tables.SetAttributeString("defaultTableStyle", "TableStyleMedium2");
  tables.SetAttributeString("defaultPivotStyle", "PivotStyleMedium9");
}

CXmlNode CStyleSheet::AddEntry(std::string_view container, std::string_view entry) {
  // Looks the list up without making it, so it relies on WriteSkeleton having run. New entries go
  // to the end, which leaves the positions of earlier ones unchanged.
  CXmlNode list = FindHandle(*this, container);
  return CXmlNode(GetDocument(), list.AddChild(entry));
}

std::shared_ptr<CNumFmt> CStyleSheet::AddNumFmt() {
  return Wrap<CNumFmt>(GetDocument(), AddEntry("numFmts", "numFmt").GetNode());
}

std::shared_ptr<CFont> CStyleSheet::AddFont(std::wstring_view name) {
  // The name is passed on to the CFont constructor, which writes it into the new entry.
  return Wrap<CFont>(GetDocument(), AddEntry("fonts", "font").GetNode(), name);
}

std::shared_ptr<CFont> CStyleSheet::AddFont(std::wstring_view name, uint64_t size, std::string_view scheme,
                                            int64_t family, int64_t charset) {
  return Wrap<CFont>(GetDocument(), AddEntry("fonts", "font").GetNode(), name, size, scheme, family, charset);
}

void CStyleSheet::AddPatternFill(std::string_view patternType) {
  CXmlNode fill = AddEntry("fills", "fill");
  // Writes the pattern type alone, for fills that need no colours.
  CXmlNode(GetDocument(), fill.AddChild("patternFill", true)).SetAttributeString("patternType", patternType);
}

void CStyleSheet::AddSolidFill(std::string_view patternType, uint32_t argb) {
  CXmlNode fill = AddEntry("fills", "fill");
  CXmlNode pattern(GetDocument(), fill.AddChild("patternFill", true));
  // The type comes from the caller; the method does not force a solid pattern itself.
  pattern.SetAttributeString("patternType", patternType);
  // In a solid fill the foreground colour is the one that paints the cell. The casts keep the low
  // byte of each shift: 0xFF336699 gives alpha 0xFF, red 0x33, green 0x66 and blue 0x99.
  CXmlNode(GetDocument(), pattern.AddChild("fgColor"))
      .SetAttributeHexColor4("rgb", static_cast<uint8_t>(argb >> 24), static_cast<uint8_t>(argb >> 16),
                             static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb));
  CXmlNode(GetDocument(), pattern.AddChild("bgColor")).SetAttributeULong("indexed", 64);
}

std::shared_ptr<CBorder> CStyleSheet::AddBorder() {
  return Wrap<CBorder>(GetDocument(), AddEntry("borders", "border").GetNode());
}

// These are the base formats that named cell styles build on; the "xfId" of a cell format or cell
// style is a position in this list.
void CStyleSheet::AddCellStyleXf(uint64_t numFmtId, uint64_t fontId, uint64_t fillId, uint64_t borderId) {
  CXmlNode xf = AddEntry("cellStyleXfs", "xf");
  xf.SetAttributeULong("numFmtId", numFmtId);
  xf.SetAttributeULong("fontId", fontId);
  xf.SetAttributeULong("fillId", fillId);
  xf.SetAttributeULong("borderId", borderId);
}

// Font, fill and border are given as list positions, but numFmtId is matched against the id of a
// number format, not its place in "numFmts".
void CStyleSheet::AddCellXf(uint64_t numFmtId, uint64_t fontId, uint64_t fillId, uint64_t borderId,
                            uint64_t xfId) {
  CXmlNode xf = AddEntry("cellXfs", "xf");
  xf.SetAttributeULong("numFmtId", numFmtId);
  xf.SetAttributeULong("fontId", fontId);
  xf.SetAttributeULong("fillId", fillId);
  xf.SetAttributeULong("borderId", borderId);
  xf.SetAttributeULong("xfId", xfId);
}

// Appends to the same list as AddCellXf, so both share one run of positions. Use this form when
// the format needs apply flags or an alignment.
std::shared_ptr<CXf> CStyleSheet::AddXf() { return Wrap<CXf>(GetDocument(), AddEntry("cellXfs", "xf").GetNode()); }

// Here xfId points into "cellStyleXfs", so add the base format it names as well.
void CStyleSheet::AddCellStyle(std::wstring_view name, uint64_t xfId, uint64_t builtinId) {
  CXmlNode style = AddEntry("cellStyles", "cellStyle");
  style.SetAttributeW("name", name);
  style.SetAttributeULong("xfId", xfId);
  style.SetAttributeULong("builtinId", builtinId);
}

CNumFmt::CNumFmt(CXmlDocument* document) : CXmlNode(NewElement(document, "numFmt")) {}
void CNumFmt::SetFormatCode(std::string_view code) { SetAttributeString("formatCode", code); }
// The id has to match the one given to the cell formats that use this code.
void CNumFmt::SetNumFmtId(uint64_t id) { SetAttributeULong("numFmtId", id); }

CFont::CFont(CXmlDocument* document, XmlNodeRecord* node, std::wstring_view name) : CXmlNode(document, node) {
  // An empty name writes no "name" child at all.
  if (!name.empty()) SetName(name);
}

CFont::CFont(CXmlDocument* document, std::wstring_view name) : CXmlNode(NewElement(document, "font")) {
  if (!name.empty()) SetName(name);
}

CFont::CFont(CXmlDocument* document, XmlNodeRecord* node, std::wstring_view name, uint64_t size,
             std::string_view scheme, int64_t family, int64_t charset)
    : CXmlNode(document, node) {
  if (!name.empty()) SetName(name);
  SetSz(size);
  SetScheme(scheme);
  // -1 means not given and leaves the child out; 0 is a real value and is written. Size and scheme
  // have no such marker and are set each time.
  if (family != -1) SetFamily(static_cast<uint64_t>(family));
  if (charset != -1) SetCharset(static_cast<uint64_t>(charset));
}

void CFont::SetName(std::wstring_view name) { AddValueChild(*this, "name").SetAttributeW("val", name); }
void CFont::SetSz(uint64_t size) { AddValueChild(*this, "sz").SetAttributeULong("val", size); }
void CFont::SetScheme(std::string_view scheme) { AddValueChild(*this, "scheme").SetAttributeString("val", scheme); }
void CFont::SetFamily(uint64_t family) { AddValueChild(*this, "family").SetAttributeULong("val", family); }
void CFont::SetCharset(uint64_t charset) { AddValueChild(*this, "charset").SetAttributeULong("val", charset); }
void CFont::SetB(bool value) { AddValueChild(*this, "b").SetAttributeDigit("val", value); }
void CFont::SetI(bool value) { AddValueChild(*this, "i").SetAttributeDigit("val", value); }
void CFont::SetU(uint32_t value) { AddValueChild(*this, "u").SetAttributeString("val", UnderlineName(value)); }

// Theme and rgb are independent: both are written when both are given, and two empty strings leave
// a "color" without attributes.
void CFont::SetColor(std::string_view theme, std::string_view rgb) {
  CXmlNode color = AddValueChild(*this, "color");
  if (!theme.empty()) color.SetAttributeString("theme", theme);
  if (!rgb.empty()) color.SetAttributeString("rgb", rgb);
}

// The side methods put in a fresh element in place of an earlier one. Call them in the order left,
// right, top, bottom, diagonal, vertical, horizontal, which is the order the schema wants.
std::shared_ptr<CBorderPr> CBorder::AddLeft() { return Add<CBorderPr>(*this, "left"); }
std::shared_ptr<CBorderPr> CBorder::AddRight() { return Add<CBorderPr>(*this, "right"); }
std::shared_ptr<CBorderPr> CBorder::AddTop() { return Add<CBorderPr>(*this, "top"); }
std::shared_ptr<CBorderPr> CBorder::AddBottom() { return Add<CBorderPr>(*this, "bottom"); }
std::shared_ptr<CBorderPr> CBorder::AddDiagonal() { return Add<CBorderPr>(*this, "diagonal"); }
std::shared_ptr<CBorderPr> CBorder::AddVertical() { return Add<CBorderPr>(*this, "vertical"); }
std::shared_ptr<CBorderPr> CBorder::AddHorizontal() { return Add<CBorderPr>(*this, "horizontal"); }

// The table knows two names, so 0 writes "thick" and 1 "thin"; a larger code gives an empty name.
void CBorderPr::SetStyle(uint32_t style) { SetAttributeString("style", BorderStyleName(style)); }
std::shared_ptr<CColor> CBorderPr::AddColor() { return Add<CColor>(*this, "color"); }

CXf::CXf(CXmlDocument* document) : CXmlNode(NewElement(document, "xf")) {}
// The apply flags are separate from the ids and the alignment: setting a font id or adding an
// alignment does not set its flag, so the caller sets both.
void CXf::SetApplyAlignment(bool value) { SetAttributeDigit("applyAlignment", value); }
void CXf::SetApplyBorder(bool value) { SetAttributeDigit("applyBorder", value); }
void CXf::SetApplyFill(bool value) { SetAttributeDigit("applyFill", value); }
void CXf::SetApplyFont(bool value) { SetAttributeDigit("applyFont", value); }
void CXf::SetApplyNumberFormat(bool value) { SetAttributeDigit("applyNumberFormat", value); }
void CXf::SetApplyProtection(bool value) { SetAttributeDigit("applyProtection", value); }
void CXf::SetBorderId(uint64_t value) { SetAttributeULong("borderId", value); }
void CXf::SetFillId(uint64_t value) { SetAttributeULong("fillId", value); }
void CXf::SetFontId(uint64_t value) { SetAttributeULong("fontId", value); }
void CXf::SetNumFmtId(uint64_t value) { SetAttributeULong("numFmtId", value); }
void CXf::SetPivotButton(bool value) { SetAttributeDigit("pivotButton", value); }
void CXf::SetQuotePrefix(bool value) { SetAttributeDigit("quotePrefix", value); }
void CXf::SetXfId(uint64_t value) { SetAttributeULong("xfId", value); }
// Adding again starts from an empty alignment, so settings made through an earlier wrapper are
// lost.
std::shared_ptr<CCellAlignment> CXf::AddAlignment() { return Add<CCellAlignment>(*this, "alignment"); }

CCellAlignment::CCellAlignment(CXmlDocument* document) : CXmlNode(NewElement(document, "alignment")) {}
void CCellAlignment::SetHorizontal(uint32_t value) {
  // Code 4 is "general", the schema's default; 0 is "center", so a zeroed code centres the text.
  SetAttributeString("horizontal", HorizontalAlignmentName(value));
}
void CCellAlignment::SetVertical(uint32_t value) { SetAttributeString("vertical", VerticalAlignmentName(value)); }
void CCellAlignment::SetShrinkToFit(bool value) { SetAttributeDigit("shrinkToFit", value); }
void CCellAlignment::SetWrapText(bool value) { SetAttributeDigit("wrapText", value); }

}  // namespace sml
