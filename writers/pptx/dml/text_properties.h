#pragma once

// Text formatting beyond a single run: the body properties of a text body,
// the default paragraph and run properties of text styles, fonts, click
// hyperlinks, automatic numbering, bullet fonts and line and paragraph
// spacing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "writers/ooxml/xml_node.h"
#include "writers/pptx/dml/enums.h"

namespace dml {

class CDefaultTextRunProperties;
class CEnumValue;
class CGeomGuideList;

// "a:bodyPr": insets, anchoring, rotation, overflow, wrapping and autofit.
// Children appear in call order: the text warp before the autofit child.
// The three autofit children are independent; callers set one.
class CTextBodyProperties : public CXmlNode {
 public:
  CTextBodyProperties(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CTextBodyProperties(CXmlDocument* document);

  void SetVert(TextVerticalType value);
  void SetLIns(int32_t value);
  void SetTIns(int32_t value);
  void SetRIns(int32_t value);
  void SetBIns(int32_t value);
  void SetRtlCol(bool value);
  void SetAnchor(TextAnchoringType value);
  void SetAnchorCtr(bool value);
  void SetCompatLnSpc(bool value);
  void SetForceAA(bool value);
  void SetFromWordArt(bool value);
  void SetHorzOverflow(TextHorzOverflowType value);
  void SetNumCol(int32_t value);
  void SetRot(int32_t value);
  // Written only for 0 and above.
  void SetSpcCol(int32_t value);
  void SetSpcFirstLastPara(bool value);
  void SetUpright(bool value);
  void SetVertOverflow(TextVertOverflowType value);
  void SetWrap(TextWrappingType value);

  void SetNoAutofit(bool present);
  void SetNormAutofit(bool present);
  void AddSpAutoFit();
  // The "a:avLst" of "a:prstTxWarp" (get-or-add).
  void SetPrstTxWarpAvLst(const std::shared_ptr<CGeomGuideList>& guides);
  std::shared_ptr<CGeomGuideList> FindPrstTxWarpAvLst() const;
  std::shared_ptr<CGeomGuideList> AddPrstTxWarpAvLst();
  void SetPrstTxWarpPrst(TextShapeType value);
};

// "a:defPPr" of a text style.
class CDefaultParagraphProperties : public CXmlNode {
 public:
  CDefaultParagraphProperties(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}

  std::shared_ptr<CDefaultTextRunProperties> AddDefRPr();
};

// "a:defRPr": default run properties. "sz" and "kern" are unlimited
// unsigned decimals. Children appear in call order: fill, then the fonts
// latin, ea, cs.
class CDefaultTextRunProperties : public CXmlNode {
 public:
  CDefaultTextRunProperties(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}

  void SetB(bool value);
  void SetCap(TextCapsType value);
  void SetSz(uint64_t value);
  void SetKern(uint64_t value);
  void SetLang(std::string_view value);
  // "typeface" of "a:latin", "a:ea" or "a:cs" (get-or-add).
  void SetLatinTypeface(std::string_view value);
  void SetEaTypeface(std::string_view value);
  void SetCsTypeface(std::string_view value);
  // "a:solidFill" and its "a:schemeClr", each reused when present.
  std::shared_ptr<CEnumValue> GetOrAddSolidFillSchemeClr();
};

// "a:latin", "a:ea", "a:cs": a font.
class CTextFont : public CXmlNode {
 public:
  CTextFont(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  CTextFont(CXmlDocument* document, std::string_view elementName);

  void SetCharset(int32_t value);
  // Written as an unsigned 64-bit decimal of the value widened with its sign.
  void SetPitchFamily(int32_t value);
  void SetTypeface(std::string_view value);
  // "typeface", empty when absent.
  std::string GetTypeface() const;
};

// "a:hlinkClick": the click hyperlink of a run.
class CHyperlink : public CXmlNode {
 public:
  CHyperlink(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}

  void SetAction(std::string_view value);
  void SetEndSnd(bool value);
  void SetHighlightClick(bool value);
  void SetHistory(bool value);
  // "r:id" = "rId" followed by the number.
  void SetId(int64_t relationshipId);
  void SetInvalidUrl(std::string_view value);
  void SetTgtFrame(std::string_view value);
  void SetTooltip(std::string_view value);
};

// "a:buAutoNum": automatic numbering of a paragraph.
class CTextAutonumberBullet : public CXmlNode {
 public:
  CTextAutonumberBullet(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}
  CTextAutonumberBullet(CXmlDocument* document, std::string_view elementName);

  void SetStartAt(int32_t value);
  void SetType(TextAutonumberScheme value);
};

// "a:lnSpc", "a:spcBef", "a:spcAft": a spacing given either as a
// percentage or in points (the two children are independent; callers set
// one).
class CTextSpacing : public CXmlNode {
 public:
  CTextSpacing(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  CTextSpacing(CXmlDocument* document, std::string_view elementName);

  // "a:spcPct" (get-or-add) in thousandths of a percent, unlimited.
  void SetSpcPct(int32_t value);
  // "a:spcPts" (get-or-add) in hundredths of a point, written only up to
  // 158400.
  void SetSpcPts(uint32_t value);
};

// "a:buFont": the font of a bullet character.
class CBulletFont : public CXmlNode {
 public:
  CBulletFont(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}

  void SetCharset(uint64_t value);
  void SetPitchFamily(uint64_t value);
  void SetTypeface(std::string_view value);
};

}  // namespace dml
