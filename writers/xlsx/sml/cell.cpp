/*
 * Wraps the elements of a sheet row: a row holds cells, a cell holds a plain value or an inline
 * string, and an inline string holds text or runs with their own properties. Setters write
 * attributes or small children straight into the XML tree, and getters read them back from there,
 * so the wrappers keep no values of their own. Nothing here checks that row numbers, cell
 * references and types agree; the caller sets them to match.
 */
#include "writers/xlsx/sml/cell.h"

#include "writers/ooxml/xml_text.h"
#include "writers/pptx/dml/element_access.h"
#include "writers/xlsx/sml/enumerations.h"
#include "writers/xlsx/sml/value_child.h"

namespace sml {

using dml::access::Add;
using dml::access::Append;
using dml::access::Find;
using dml::access::FindHandle;
using dml::access::GetOrAdd;

namespace {

// The first child of that name, as a handle.
CXmlNode FirstChild(const CXmlNode& parent, std::string_view name) { return FindHandle(parent, name); }

// A text child replacing earlier ones; wide text goes through the XML text
// rule, so no text is lost as a whole.
XmlNodeRecord* SetTextChild(CXmlNode& parent, std::string_view name, std::wstring_view text) {
  // Without a node there is nothing to add to; callers that go on to use the result must check for
  // null.
  if (!parent.GetNode()) return nullptr;
  return parent.AddChildWithValue(name, WideToXmlUtf8(text), true);
}

}  // namespace

CRow::CRow(CXmlDocument* document) : CXmlNode(NewElement(document, "row")) {}
void CRow::SetR(uint64_t value) { SetAttributeULong("r", value); }
void CRow::SetSpans(std::string_view value) { SetAttributeString("spans", value); }
void CRow::SetHt(double value) { SetAttributeDouble("ht", value); }
void CRow::SetCustomHeight(bool value) { SetAttributeDigit("customHeight", value); }
// Appends rather than replaces, so cells stand in the order of the calls; add them from left to
// right.
std::shared_ptr<CCell> CRow::AddC() { return Append<CCell>(*this, "c"); }

CCell::CCell(CXmlDocument* document) : CXmlNode(NewElement(document, "c")) {}
void CCell::SetR(std::string_view reference) { SetAttributeString("r", reference); }
void CCell::SetS(uint64_t style) { SetAttributeULong("s", style); }
// The code is a position in the name table, so 2 writes "inlineStr", the type that goes with an
// "is" child. A code past the table gives an empty name.
void CCell::SetT(uint32_t type) { SetAttributeString("t", CellTypeName(type)); }
std::shared_ptr<CRst> CCell::AddIs() { return Add<CRst>(*this, "is"); }
// Keeps the runs already in the string, where AddIs starts again with an empty one.
std::shared_ptr<CRst> CCell::GetOrAddIs() { return GetOrAdd<CRst>(*this, "is"); }
void CCell::SetV(std::wstring_view text) { SetTextChild(*this, "v", text); }

CRst::CRst(CXmlDocument* document) : CXmlNode(NewElement(document, "is")) {}
std::shared_ptr<CRElt> CRst::AddR() { return Append<CRElt>(*this, "r"); }
// Replaces an earlier "t" only; runs added with AddR stay beside it.
void CRst::SetT(std::wstring_view text) { SetTextChild(*this, "t", text); }

CRElt::CRElt(CXmlDocument* document) : CXmlNode(NewElement(document, "r")) {}
std::shared_ptr<CRPrElt> CRElt::AddRPr() { return Add<CRPrElt>(*this, "rPr"); }
std::shared_ptr<CRPrElt> CRElt::FindRPr() const { return Find<CRPrElt>(*this, "rPr"); }

void CRElt::SetT(std::wstring_view text, bool preserve) {
  XmlNodeRecord* node = SetTextChild(*this, "t", text);
  // Without this mark a reader may drop spaces at the ends of the text, which would join words
  // across neighbouring runs.
  if (node && preserve) CXmlNode(GetDocument(), node).SetAttributeString("xml:space", "preserve");
}

CRPrElt::CRPrElt(CXmlDocument* document) : CXmlNode(NewElement(document, "rPr")) {}
void CRPrElt::SetB(bool value) { AddValueChild(*this, "b").SetAttributeDigit("val", value); }
void CRPrElt::SetCharset(int32_t value) { AddValueChild(*this, "charset").SetAttributeInt("val", value); }
void CRPrElt::SetFamily(int32_t value) { AddValueChild(*this, "family").SetAttributeInt("val", value); }
void CRPrElt::SetI(bool value) { AddValueChild(*this, "i").SetAttributeDigit("val", value); }
void CRPrElt::SetRFont(std::wstring_view name) { AddValueChild(*this, "rFont").SetAttributeW("val", name); }
void CRPrElt::SetSz(double value) { AddValueChild(*this, "sz").SetAttributeDouble("val", value); }
// The name is stored, not the code: 3 writes "single", which GetU turns back into 3.
void CRPrElt::SetU(uint32_t value) { AddValueChild(*this, "u").SetAttributeString("val", UnderlineName(value)); }
std::shared_ptr<CColor> CRPrElt::AddColor() { return Add<CColor>(*this, "color"); }
std::shared_ptr<CColor> CRPrElt::FindColor() const { return Find<CColor>(*this, "color"); }

bool CRPrElt::GetB() const { return FirstChild(*this, "b").GetAttributeBool("val"); }
bool CRPrElt::GetI() const { return FirstChild(*this, "i").GetAttributeBool("val"); }
int32_t CRPrElt::GetCharset() const { return FirstChild(*this, "charset").GetAttributeInt("val", 0); }
int32_t CRPrElt::GetFamily() const { return FirstChild(*this, "family").GetAttributeInt("val", 0); }
float CRPrElt::GetSz() const { return FirstChild(*this, "sz").GetAttributeFloat("val", 0.0f); }

std::wstring CRPrElt::GetRFont() const {
  CXmlNode font = FirstChild(*this, "rFont");
  // The default stands in for a missing element only; an "rFont" that is there is read as it
  // stands.
  if (!font.GetNode()) return DefaultFontName();
  return font.GetAttributeW("val");
}

uint32_t CRPrElt::GetU() const {
  CXmlNode underline = FirstChild(*this, "u");
  // The missing element and the missing value mean different things, so they are tested apart: no
  // "u" is no underline, while a bare "u" is a single one.
  if (!underline.GetNode()) return kUnderlineNone;
  const std::string name = underline.GetAttribute("val");
  if (name.empty()) return kUnderlineSingle;
  return UnderlineFromName(name, kUnderlineNone);
}

CColor::CColor(CXmlDocument* document) : CXmlNode(NewElement(document, "color")) {}

// Alpha comes first: 128, 16, 32, 48 is written as "80102030".
void CColor::SetRgb(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue) {
  SetAttributeHexColor4("rgb", alpha, red, green, blue);
}

std::string CColor::GetRgb() const { return GetAttribute("rgb"); }

const std::wstring& DefaultFontName() {
  // Built on first use and kept until the program ends, so the returned reference stays good.
  static const std::wstring kName = L"Arial";
  return kName;
}

}  // namespace sml
