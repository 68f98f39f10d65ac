/*
 * Writes line formatting: table cell borders, outlines of shapes and text runs, and the decoration
 * at an outline's end. Simple settings become attributes of the line element, while fill, dash,
 * join and line end become children. Those children land in call order, so callers set the fill
 * before the dash, then the join, then the end.
 */
#include "writers/pptx/dml/lines.h"

#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/element_access.h"

namespace dml {

using namespace access;

namespace {

// The widest line ECMA-376 allows (ST_LineWidth), in EMU.
constexpr uint32_t kMaxLineWidth = 20116800;

}  // namespace

// --- CLineProperties

void CLineProperties::SetAlgn(PenAlignment value) { SetEnum(*this, "algn", value); }

void CLineProperties::SetCap(LineCap value) { SetEnum(*this, "cap", value); }

void CLineProperties::SetCmpd(CompoundLine value) { SetEnum(*this, "cmpd", value); }

// Widths are in EMU, 12700 to the point. Unlike the outline's SetW, this one has no upper limit.
void CLineProperties::SetW(int32_t value) { SetAttributeInt("w", value); }

std::shared_ptr<CColorChoice> CLineProperties::AddSolidFill() {
  return Add<CColorChoice>(*this, "a:solidFill");
}

// Repeated calls return the same scheme colour, so changing it keeps the one element. By contrast,
// AddSolidFill replaces the whole fill.
std::shared_ptr<CEnumValue> CLineProperties::GetOrAddSolidFillSchemeClr() {
  CXmlNode fill = GetOrAddHandle(*this, "a:solidFill");
  return GetOrAdd<CEnumValue>(fill, "a:schemeClr");
}

void CLineProperties::SetPrstDash(PresetLineDashVal value) {
  CXmlNode dash = GetOrAddHandle(*this, "a:prstDash");
  SetEnum(dash, "val", value);
}

// --- COutlineProperties

COutlineProperties::COutlineProperties(CXmlDocument* document)
    : CXmlNode(NewElement(document, "ln")) {}

void COutlineProperties::SetAlgn(PenAlignment value) { SetEnum(*this, "algn", value); }

void COutlineProperties::SetCap(LineCap value) { SetEnum(*this, "cap", value); }

void COutlineProperties::SetCmpd(CompoundLine value) { SetEnum(*this, "cmpd", value); }

void COutlineProperties::SetW(uint32_t value) {
  // A wider value is left out, not clamped: 20116800 is written, 20116801 is not. The limit also
  // keeps the cast to a signed 32-bit number from overflowing.
  if (value <= kMaxLineWidth) SetAttributeInt("w", static_cast<int32_t>(value));
}

// Bevel, round and miter are alternatives in the schema, yet none of their methods removes the
// others, so call only one per outline.
void COutlineProperties::AddBevel() { AddChild("a:bevel", true); }

void COutlineProperties::SetSolidFill(const std::shared_ptr<CColorChoice>& fill) {
  Attach(*this, fill, true);
}

std::shared_ptr<CColorChoice> COutlineProperties::FindSolidFill() const {
  return Find<CColorChoice>(*this, "a:solidFill");
}

std::shared_ptr<CColorChoice> COutlineProperties::AddSolidFill() {
  return Add<CColorChoice>(*this, "a:solidFill");
}

std::shared_ptr<CLineEndProperties> COutlineProperties::AddTailEnd() {
  return Add<CLineEndProperties>(*this, "a:tailEnd");
}

// A later SetPrstDash finds this empty element and adds "val" to it, keeping its place among the
// children.
void COutlineProperties::AddPrstDash() { AddChild("a:prstDash", true); }

void COutlineProperties::SetPrstDash(PresetLineDashVal value) {
  CXmlNode dash = GetOrAddHandle(*this, "a:prstDash");
  SetEnum(dash, "val", value);
}

// The limit counts thousandths of a percent of the line width, so 800000 means 800%.
void COutlineProperties::SetMiterLim(int32_t value) {
  GetOrAddHandle(*this, "a:miter").SetAttributeInt("lim", value);
}

void COutlineProperties::AddRound() { AddChild("a:round", true); }

// --- CLineEndProperties

CLineEndProperties::CLineEndProperties(CXmlDocument* document)
    : CXmlNode(NewElement(document, "tailEnd")) {}

// Length and width are size classes relative to the line's thickness, not measurements.
void CLineEndProperties::SetLen(LineEndLength value) { SetEnum(*this, "len", value); }

void CLineEndProperties::SetType(LineEndType value) { SetEnum(*this, "type", value); }

void CLineEndProperties::SetW(LineEndWidth value) { SetEnum(*this, "w", value); }

}  // namespace dml
