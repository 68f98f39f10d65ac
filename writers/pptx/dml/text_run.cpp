/*
 * Builds text runs and their character formatting as XML elements. A run gets its children in the
 * order of the calls, whereas character properties pass a position key with each child, so their
 * Add methods can be called in any order. Add methods make a new child and return a wrapper for
 * filling it in; Find methods only look and leave the element as it was.
 */
#include "writers/pptx/dml/text_run.h"

#include <utility>

#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/effects.h"
#include "writers/pptx/dml/element_access.h"
#include "writers/pptx/dml/lines.h"
#include "writers/pptx/dml/text_properties.h"

namespace dml {

using namespace access;

namespace {

// Positions of the children in the schema sequence of character
// properties: 3 to 5 (highlight, underline line and fill), 9 (symbol font)
// and the keys after 10 have no accessor.
constexpr uint16_t kOutlineKey = 0;
constexpr uint16_t kFillKey = 1;
constexpr uint16_t kEffectKey = 2;
constexpr uint16_t kLatinKey = 6;
constexpr uint16_t kEastAsianKey = 7;
constexpr uint16_t kComplexScriptKey = 8;
constexpr uint16_t kClickLinkKey = 10;

}  // namespace

// --- CTextRun

std::shared_ptr<CTextCharacterProperties> CTextRun::AddRPr() {
  return Add<CTextCharacterProperties>(*this, "a:rPr");
}

// Has to run before SetText on a run without properties, since a newly made "a:rPr" would
// otherwise land behind the text.
std::shared_ptr<CTextCharacterProperties> CTextRun::GetOrAddRPr() {
  return GetOrAdd<CTextCharacterProperties>(*this, "a:rPr");
}

void CTextRun::SetText(std::wstring_view text) { SetWideValueChild(*this, "a:t", text); }

// --- CTextCharacterProperties

void CTextCharacterProperties::SetLang(std::string_view value) {
  SetAttributeString("lang", value);
}

void CTextCharacterProperties::SetAltLang(std::string_view value) {
  SetAttributeString("altLang", value);
}

void CTextCharacterProperties::SetB(bool value) { SetAttributeDigit("b", value); }

void CTextCharacterProperties::SetBaseline(int32_t value) {
  // 30000 raises the text by 30 percent and -25000 lowers it by 25. Outside the range nothing is
  // called, so a baseline set earlier stays in place.
  if (value >= -1000000 && value <= 1000000) SetAttributeInt("baseline", value);
}

void CTextCharacterProperties::SetDirty(bool value) { SetAttributeDigit("dirty", value); }

void CTextCharacterProperties::SetI(bool value) { SetAttributeDigit("i", value); }

void CTextCharacterProperties::SetSmtClean(bool value) { SetAttributeDigit("smtClean", value); }

void CTextCharacterProperties::SetSpc(int32_t value) { SetAttributeTextPoint("spc", value); }

void CTextCharacterProperties::SetStrike(TextStrikeType value) { SetEnum(*this, "strike", value); }

void CTextCharacterProperties::SetSz(int32_t value) { SetAttributeTextFontSize("sz", value); }

// 0 can stand for a missing size because SetSz writes nothing below 100.
uint32_t CTextCharacterProperties::GetSz() const { return GetAttributeUInt("sz", 0); }

void CTextCharacterProperties::SetU(TextUnderlineType value) { SetEnum(*this, "u", value); }

// With key 0 the outline goes ahead of the other keyed children, even when the click link with key
// 10 was added first.
std::shared_ptr<COutlineProperties> CTextCharacterProperties::AddLn() {
  return AddOrdered<COutlineProperties>(*this, "a:ln", kOutlineKey);
}

std::shared_ptr<CColorChoice> CTextCharacterProperties::AddSolidFill() {
  return AddOrdered<CColorChoice>(*this, "a:solidFill", kFillKey);
}

// Uses the same name and key as AddSolidFill, so both place the fill alike. Callers must check the
// raw pointer for null before using it.
XmlNodeRecord* CTextCharacterProperties::AddSolidFillElement() { return AddChildOrdered("a:solidFill", true, kFillKey); }

std::shared_ptr<CEffectList> CTextCharacterProperties::AddEffectLst() {
  return AddOrdered<CEffectList>(*this, "a:effectLst", kEffectKey);
}

std::shared_ptr<CEffectList> CTextCharacterProperties::FindEffectLst() const {
  return Find<CEffectList>(*this, "a:effectLst");
}

std::shared_ptr<CTextFont> CTextCharacterProperties::AddLatin() {
  return AddOrdered<CTextFont>(*this, "a:latin", kLatinKey);
}

std::shared_ptr<CTextFont> CTextCharacterProperties::FindLatin() const {
  return Find<CTextFont>(*this, "a:latin");
}

std::shared_ptr<CTextFont> CTextCharacterProperties::AddEa() {
  return AddOrdered<CTextFont>(*this, "a:ea", kEastAsianKey);
}

std::shared_ptr<CTextFont> CTextCharacterProperties::FindEa() const {
  return Find<CTextFont>(*this, "a:ea");
}

std::shared_ptr<CTextFont> CTextCharacterProperties::AddCs() {
  return AddOrdered<CTextFont>(*this, "a:cs", kComplexScriptKey);
}

std::shared_ptr<CTextFont> CTextCharacterProperties::FindCs() const {
  return Find<CTextFont>(*this, "a:cs");
}

void CTextCharacterProperties::AddTypefaces(std::string_view typeface) {
  // Only the first pair names its type; the list type is deduced from it and the two bare braces
  // convert to it.
  for (const auto& [name, key] : {std::pair<std::string_view, uint16_t>{"a:latin", kLatinKey},
                                  {"a:ea", kEastAsianKey},
                                  {"a:cs", kComplexScriptKey}}) {
    // The temporary wrapper writes the typeface into the element and can then go away. A null
    // element skips that font only, and the loop goes on with the next.
    if (XmlNodeRecord* font = AddChildOrdered(name, true, key)) CTextFont(GetDocument(), font).SetTypeface(typeface);
  }
}

// The new link has no target until the caller gives it a relationship through SetId.
std::shared_ptr<CHyperlink> CTextCharacterProperties::AddHlinkClick() {
  return AddOrdered<CHyperlink>(*this, "a:hlinkClick", kClickLinkKey);
}

}  // namespace dml
