/*
 * Builds DrawingML text: a body holds its properties, a list style and paragraphs, and a paragraph
 * holds runs, fields, a line break and end properties. Two kinds of paragraph properties exist,
 * one per list level inside a list style and one on the paragraph itself. Only the latter places
 * its spacing and bullet children by order key; elsewhere the order of the calls decides, so
 * callers add children in schema sequence. Single children are reached again by name, while
 * paragraphs, runs, fields and list levels are appended by each call.
 */
#include "writers/pptx/dml/text_body.h"

#include "writers/ooxml/number_text.h"
#include "writers/pptx/dml/element_access.h"
#include "writers/pptx/dml/text_properties.h"
#include "writers/pptx/dml/text_run.h"

namespace dml {

using namespace access;

namespace {

// Positions of the spacing and bullet children in the schema sequence of
// paragraph properties; 3 to 5 (bullet colour, size, font) and the keys
// after 6 have no accessor.
constexpr uint16_t kLineSpacingKey = 0;
constexpr uint16_t kSpaceBeforeKey = 1;
constexpr uint16_t kSpaceAfterKey = 2;
// Automatic numbers and bullet characters share this key because they are alternatives; a caller
// adds one of them.
constexpr uint16_t kBulletKey = 6;

}  // namespace

// --- CTextBody

std::shared_ptr<CTextBodyProperties> CTextBody::AddBodyPr() {
  return Add<CTextBodyProperties>(*this, "a:bodyPr");
}

// For callers that cannot tell whether the body already has properties; a new element is placed
// where the call falls, so this belongs before the list style and paragraphs.
std::shared_ptr<CTextBodyProperties> CTextBody::GetOrAddBodyPr() {
  return GetOrAdd<CTextBodyProperties>(*this, "a:bodyPr");
}

std::shared_ptr<CTextListStyle> CTextBody::AddLstStyle() {
  return Add<CTextListStyle>(*this, "a:lstStyle");
}

std::shared_ptr<CTextParagraph> CTextBody::AddP() { return Append<CTextParagraph>(*this, "a:p"); }

// Takes no index, so callers that need a particular paragraph should keep the pointer AddP
// returned.
std::shared_ptr<CTextParagraph> CTextBody::FindP() const {
  return Find<CTextParagraph>(*this, "a:p");
}

// --- CTextListStyle

CTextListStyle::CTextListStyle(CXmlDocument* document)
    : CXmlNode(NewElement(document, "a:lstStyle")) {}

// Call once per level and in ascending order, since each call appends another element.
std::shared_ptr<CTextLevelParagraphProperties> CTextListStyle::AddLvlPPr(uint64_t level) {
  return Append<CTextLevelParagraphProperties>(
      *this, CTextLevelParagraphProperties::LevelName(level));
}

// --- CTextLevelParagraphProperties

std::string CTextLevelParagraphProperties::LevelName(uint64_t level) {
  return "a:lvl" + ULongToString(level) + "pPr";
}

void CTextLevelParagraphProperties::SetMarL(int32_t value) { SetAttributeInt("marL", value); }

void CTextLevelParagraphProperties::SetIndent(int32_t value) {
  SetAttributeInt("indent", value);
}

void CTextLevelParagraphProperties::SetAlgn(TextAlignType value) {
  SetEnum(*this, "algn", value);
}

void CTextLevelParagraphProperties::SetDefTabSz(int32_t value) {
  SetAttributeInt("defTabSz", value);
}

void CTextLevelParagraphProperties::SetRtl(bool value) { SetAttributeDigit("rtl", value); }

void CTextLevelParagraphProperties::SetEaLnBrk(bool value) {
  SetAttributeDigit("eaLnBrk", value);
}

void CTextLevelParagraphProperties::SetLatinLnBrk(bool value) {
  SetAttributeDigit("latinLnBrk", value);
}

void CTextLevelParagraphProperties::SetHangingPunct(bool value) {
  SetAttributeDigit("hangingPunct", value);
}

// Both levels are get-or-add, so a second call changes the same percentage instead of adding
// another. The unit is a thousandth of a percent: 20000 means 20 % of the line. The value must fit
// an int32_t because of the cast below.
void CTextLevelParagraphProperties::SetSpcBefPct(uint32_t value) {
  CXmlNode before = GetOrAddHandle(*this, "a:spcBef");
  GetOrAddHandle(before, "a:spcPct")
      .SetAttributePositiveFixedPercentage("val", static_cast<int32_t>(value));
}

// Has no order key, so it must follow the spacing and the bullet font and come before AddDefRPr. A
// repeated call changes the character of the existing bullet.
void CTextLevelParagraphProperties::SetBuChar(std::wstring_view value) {
  GetOrAddHandle(*this, "a:buChar").SetAttributeW("char", value);
}

std::shared_ptr<CDefaultTextRunProperties> CTextLevelParagraphProperties::AddDefRPr() {
  return Add<CDefaultTextRunProperties>(*this, "a:defRPr");
}

std::shared_ptr<CBulletFont> CTextLevelParagraphProperties::AddBuFont() {
  return Add<CBulletFont>(*this, "a:buFont");
}

// An alternative to SetBuChar in the schema; this method does not touch "a:buChar", so callers
// choose one.
void CTextLevelParagraphProperties::SetBuNone(bool present) {
  SetFlagChild(*this, "a:buNone", present);
}

// --- CTextParagraph

std::shared_ptr<CTextParagraphProperties> CTextParagraph::AddPPr() {
  // The schema wants the properties first in the paragraph, so call this before adding runs,
  // fields or breaks.
  return Add<CTextParagraphProperties>(*this, "a:pPr");
}

std::shared_ptr<CTextParagraphProperties> CTextParagraph::FindPPr() const {
  return Find<CTextParagraphProperties>(*this, "a:pPr");
}

std::shared_ptr<CTextRun> CTextParagraph::AddR() { return Append<CTextRun>(*this, "a:r"); }

std::shared_ptr<CTextField> CTextParagraph::AddFld() { return Append<CTextField>(*this, "a:fld"); }

// Belongs after the last run, field or break, so it is added when the paragraph's content is
// complete.
std::shared_ptr<CTextCharacterProperties> CTextParagraph::AddEndParaRPr() {
  return Add<CTextCharacterProperties>(*this, "a:endParaRPr");
}

// The break is get-or-add, so later calls reach the same "a:br", which stays where the first call
// put it among the runs.
std::shared_ptr<CTextCharacterProperties> CTextParagraph::AddBrRPr() {
  CXmlNode lineBreak = GetOrAddHandle(*this, "a:br");
  return Add<CTextCharacterProperties>(lineBreak, "a:rPr");
}

// --- CTextParagraphProperties

void CTextParagraphProperties::SetAlgn(TextAlignType value) { SetEnum(*this, "algn", value); }

void CTextParagraphProperties::SetDefTabSz(int32_t value) { SetAttributeInt("defTabSz", value); }

void CTextParagraphProperties::SetEaLnBrk(bool value) { SetAttributeDigit("eaLnBrk", value); }

void CTextParagraphProperties::SetFontAlgn(TextFontAlignType value) {
  SetEnum(*this, "fontAlgn", value);
}

void CTextParagraphProperties::SetHangingPunct(bool value) {
  SetAttributeDigit("hangingPunct", value);
}

void CTextParagraphProperties::SetIndent(int32_t value) { SetAttributeInt("indent", value); }

void CTextParagraphProperties::SetLatinLnBrk(bool value) {
  SetAttributeDigit("latinLnBrk", value);
}

void CTextParagraphProperties::SetMarL(int32_t value) { SetAttributeInt("marL", value); }

// The result is -1 when the attribute is absent; a real margin is never negative in the schema, so
// callers can tell "not set" from a margin of 0.
int32_t CTextParagraphProperties::GetMarL() const { return GetAttributeInt("marL", -1); }

void CTextParagraphProperties::SetMarR(int32_t value) { SetAttributeInt("marR", value); }

void CTextParagraphProperties::SetRtl(bool value) { SetAttributeDigit("rtl", value); }

// Counts from 0, unlike LevelName: a paragraph with level 0 takes its defaults from "a:lvl1pPr".
void CTextParagraphProperties::SetLvl(int32_t value) { SetAttributeInt("lvl", value); }

// The three spacing adders may be called in any order, even after the bullet, because their keys
// put line spacing, space before and space after in sequence.
std::shared_ptr<CTextSpacing> CTextParagraphProperties::AddLnSpc() {
  return AddOrdered<CTextSpacing>(*this, "a:lnSpc", kLineSpacingKey);
}

std::shared_ptr<CTextSpacing> CTextParagraphProperties::AddSpcBef() {
  return AddOrdered<CTextSpacing>(*this, "a:spcBef", kSpaceBeforeKey);
}

std::shared_ptr<CTextSpacing> CTextParagraphProperties::AddSpcAft() {
  return AddOrdered<CTextSpacing>(*this, "a:spcAft", kSpaceAfterKey);
}

std::shared_ptr<CTextAutonumberBullet> CTextParagraphProperties::AddBuAutoNum() {
  return AddOrdered<CTextAutonumberBullet>(*this, "a:buAutoNum", kBulletKey);
}

void CTextParagraphProperties::SetBuChar(std::string_view value) {
  // AddChildOrdered returns a bare node record, so it is wrapped in a temporary node just to write
  // the attribute.
  CXmlNode(GetDocument(), AddChildOrdered("a:buChar", true, kBulletKey))
      .SetAttributeString("char", value);
}

// --- CTextField

void CTextField::SetId(std::string_view value) { SetAttributeString("id", value); }

void CTextField::SetType(std::string_view value) { SetAttributeString("type", value); }

// This is the text shown until an application recalculates the field. Call AddRPr first, since the
// run properties precede "a:t" in the schema and no key sorts them here.
void CTextField::SetText(std::wstring_view text) { SetWideValueChild(*this, "a:t", text); }

std::shared_ptr<CTextCharacterProperties> CTextField::AddRPr() {
  return Add<CTextCharacterProperties>(*this, "a:rPr");
}

}  // namespace dml
