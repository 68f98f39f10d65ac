/*
 * Turns typed formatting values into attributes and child elements of DrawingML text nodes. The
 * wrappers declare no fields of their own, so the element is the only state and two wrappers of
 * one node see the same data. Plain values become attributes on the element itself, while fonts,
 * warp, fill and spacing values go on a child that is fetched or made first. Those children carry
 * no position key, so the caller's order of calls has to follow the schema.
 */
#include "writers/pptx/dml/text_properties.h"

#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/element_access.h"
#include "writers/pptx/dml/geometry.h"

namespace dml {

using namespace access;

// --- CTextBodyProperties

CTextBodyProperties::CTextBodyProperties(CXmlDocument* document)
    : CXmlNode(NewElement(document, "bodyPr")) {}

void CTextBodyProperties::SetVert(TextVerticalType value) { SetEnum(*this, "vert", value); }

void CTextBodyProperties::SetLIns(int32_t value) { SetAttributeInt("lIns", value); }

void CTextBodyProperties::SetTIns(int32_t value) { SetAttributeInt("tIns", value); }

void CTextBodyProperties::SetRIns(int32_t value) { SetAttributeInt("rIns", value); }

void CTextBodyProperties::SetBIns(int32_t value) { SetAttributeInt("bIns", value); }

void CTextBodyProperties::SetRtlCol(bool value) { SetAttributeDigit("rtlCol", value); }

void CTextBodyProperties::SetAnchor(TextAnchoringType value) { SetEnum(*this, "anchor", value); }

void CTextBodyProperties::SetAnchorCtr(bool value) { SetAttributeDigit("anchorCtr", value); }

void CTextBodyProperties::SetCompatLnSpc(bool value) { SetAttributeDigit("compatLnSpc", value); }

void CTextBodyProperties::SetForceAA(bool value) { SetAttributeDigit("forceAA", value); }

void CTextBodyProperties::SetFromWordArt(bool value) { SetAttributeDigit("fromWordArt", value); }

void CTextBodyProperties::SetHorzOverflow(TextHorzOverflowType value) {
  SetEnum(*this, "horzOverflow", value);
}

void CTextBodyProperties::SetNumCol(int32_t value) { SetAttributeInt("numCol", value); }

void CTextBodyProperties::SetRot(int32_t value) { SetAttributeInt("rot", value); }

// The insets and the column count go through the plain integer helper, but the column gap uses the
// non-negative one: 0 is written, -1 is not.
void CTextBodyProperties::SetSpcCol(int32_t value) { SetAttributeNonNegative("spcCol", value); }

void CTextBodyProperties::SetSpcFirstLastPara(bool value) {
  SetAttributeDigit("spcFirstLastPara", value);
}

void CTextBodyProperties::SetUpright(bool value) { SetAttributeDigit("upright", value); }

void CTextBodyProperties::SetVertOverflow(TextVertOverflowType value) {
  SetEnum(*this, "vertOverflow", value);
}

void CTextBodyProperties::SetWrap(TextWrappingType value) { SetEnum(*this, "wrap", value); }

// Touches only its own child. After SetNormAutofit(true) a call with true leaves both children in
// the body properties, where the schema expects a single autofit choice.
void CTextBodyProperties::SetNoAutofit(bool present) {
  SetFlagChild(*this, "a:noAutofit", present);
}

void CTextBodyProperties::SetNormAutofit(bool present) {
  SetFlagChild(*this, "a:normAutofit", present);
}

void CTextBodyProperties::AddSpAutoFit() { AddChild("a:spAutoFit", true); }

// The guide list belongs inside the warp, not directly under the body properties, so the warp is
// fetched or made first. The required "prst" is not written here; SetPrstTxWarpPrst supplies it,
// before or after, because both work on the same warp.
void CTextBodyProperties::SetPrstTxWarpAvLst(const std::shared_ptr<CGeomGuideList>& guides) {
  CXmlNode warp = GetOrAddHandle(*this, "a:prstTxWarp");
  Attach(warp, guides, true);
}

// Looks up the warp and then its guide list without making either, unlike the two methods around
// it.
std::shared_ptr<CGeomGuideList> CTextBodyProperties::FindPrstTxWarpAvLst() const {
  return Find<CGeomGuideList>(FindHandle(*this, "a:prstTxWarp"), "a:avLst");
}

std::shared_ptr<CGeomGuideList> CTextBodyProperties::AddPrstTxWarpAvLst() {
  CXmlNode warp = GetOrAddHandle(*this, "a:prstTxWarp");
  return Add<CGeomGuideList>(warp, "a:avLst");
}

// Reusing the warp keeps a guide list that is already inside it when the preset is set later.
void CTextBodyProperties::SetPrstTxWarpPrst(TextShapeType value) {
  CXmlNode warp = GetOrAddHandle(*this, "a:prstTxWarp");
  SetEnum(warp, "prst", value);
}

// --- Default paragraph and run properties

std::shared_ptr<CDefaultTextRunProperties> CDefaultParagraphProperties::AddDefRPr() {
  return Add<CDefaultTextRunProperties>(*this, "a:defRPr");
}

void CDefaultTextRunProperties::SetB(bool value) { SetAttributeDigit("b", value); }

void CDefaultTextRunProperties::SetCap(TextCapsType value) { SetEnum(*this, "cap", value); }

// No range check, unlike the size of a single run: 1800 is 18 points, and 5000000 would be written
// as it stands.
void CDefaultTextRunProperties::SetSz(uint64_t value) { SetAttributeULong("sz", value); }

void CDefaultTextRunProperties::SetKern(uint64_t value) { SetAttributeULong("kern", value); }

void CDefaultTextRunProperties::SetLang(std::string_view value) {
  SetAttributeString("lang", value);
}

// The first call fixes the position of the child and later calls only rewrite its typeface. The
// first calls therefore have to come in the order latin, ea, cs.
void CDefaultTextRunProperties::SetLatinTypeface(std::string_view value) {
  GetOrAddHandle(*this, "a:latin").SetAttributeString("typeface", value);
}

void CDefaultTextRunProperties::SetEaTypeface(std::string_view value) {
  GetOrAddHandle(*this, "a:ea").SetAttributeString("typeface", value);
}

void CDefaultTextRunProperties::SetCsTypeface(std::string_view value) {
  GetOrAddHandle(*this, "a:cs").SetAttributeString("typeface", value);
}

// Call this before the first typeface setter: a fill made after "a:latin" would follow it, and the
// schema wants the fill ahead of the fonts.
std::shared_ptr<CEnumValue> CDefaultTextRunProperties::GetOrAddSolidFillSchemeClr() {
  CXmlNode fill = GetOrAddHandle(*this, "a:solidFill");
  return GetOrAdd<CEnumValue>(fill, "a:schemeClr");
}

// --- CTextFont

CTextFont::CTextFont(CXmlDocument* document, std::string_view elementName)
    : CXmlNode(NewElement(document, elementName)) {}

// Written as a signed decimal, so a negative charset keeps its minus sign, whereas SetPitchFamily
// turns a negative value into a large unsigned one.
void CTextFont::SetCharset(int32_t value) { SetAttributeInt("charset", value); }

void CTextFont::SetPitchFamily(int32_t value) {
  // The step through int64_t makes the sign extension explicit: 34 stays 34, while -1 is written
  // as 18446744073709551615.
  SetAttributeULong("pitchFamily", static_cast<uint64_t>(static_cast<int64_t>(value)));
}

void CTextFont::SetTypeface(std::string_view value) { SetAttributeString("typeface", value); }

// An absent attribute and an empty typeface give the same result, so callers cannot tell them
// apart.
std::string CTextFont::GetTypeface() const { return GetAttribute("typeface"); }

// --- CHyperlink

void CHyperlink::SetAction(std::string_view value) { SetAttributeString("action", value); }

void CHyperlink::SetEndSnd(bool value) { SetAttributeDigit("endSnd", value); }

void CHyperlink::SetHighlightClick(bool value) { SetAttributeDigit("highlightClick", value); }

void CHyperlink::SetHistory(bool value) { SetAttributeDigit("history", value); }

// For 7 this writes "rId7". The target is not stored here, so the relationships of the part that
// holds the run need an entry with that id.
void CHyperlink::SetId(int64_t relationshipId) { SetAttributeRelId("r:id", relationshipId); }

void CHyperlink::SetInvalidUrl(std::string_view value) { SetAttributeString("invalidUrl", value); }

void CHyperlink::SetTgtFrame(std::string_view value) { SetAttributeString("tgtFrame", value); }

void CHyperlink::SetTooltip(std::string_view value) { SetAttributeString("tooltip", value); }

// --- Numbering, spacing and bullet fonts

CTextAutonumberBullet::CTextAutonumberBullet(CXmlDocument* document,
                                             std::string_view elementName)
    : CXmlNode(NewElement(document, elementName)) {}

void CTextAutonumberBullet::SetStartAt(int32_t value) { SetAttributeInt("startAt", value); }

// The schema requires this attribute, while "startAt" is optional and defaults to 1, so a list
// that starts at 1 still needs this call.
void CTextAutonumberBullet::SetType(TextAutonumberScheme value) { SetEnum(*this, "type", value); }

CTextSpacing::CTextSpacing(CXmlDocument* document, std::string_view elementName)
    : CXmlNode(NewElement(document, elementName)) {}

// 90000 stands for 90 percent. A second call overwrites the value in the same child, but an
// "a:spcPts" child set earlier stays beside it.
void CTextSpacing::SetSpcPct(int32_t value) {
  GetOrAddHandle(*this, "a:spcPct").SetAttributeInt("val", value);
}

// 1200 stands for 12 points. The child is fetched or made before the value is checked, so it
// exists even when the value is too large to be written.
void CTextSpacing::SetSpcPts(uint32_t value) {
  GetOrAddHandle(*this, "a:spcPts").SetAttributeTextSpacingPoint("val", static_cast<int32_t>(value));
}

void CBulletFont::SetCharset(uint64_t value) { SetAttributeULong("charset", value); }

void CBulletFont::SetPitchFamily(uint64_t value) { SetAttributeULong("pitchFamily", value); }

void CBulletFont::SetTypeface(std::string_view value) { SetAttributeString("typeface", value); }

}  // namespace dml
