#pragma once

// DrawingML text: the text body with its body properties, list style and
// paragraphs; list-style levels; paragraphs with their properties, runs,
// fields, line break and end mark.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "writers/ooxml/xml_node.h"
#include "writers/pptx/dml/enums.h"

namespace dml {

class CBulletFont;
class CDefaultTextRunProperties;
class CTextAutonumberBullet;
class CTextBodyProperties;
class CTextCharacterProperties;
class CTextField;
class CTextLevelParagraphProperties;
class CTextListStyle;
class CTextParagraph;
class CTextParagraphProperties;
class CTextRun;
class CTextSpacing;

// "p:txBody", "xdr:txBody", "a:txBody" and other text bodies. Children are
// appended in call order: body properties, list style, paragraphs.
class CTextBody : public CXmlNode {
 public:
  CTextBody(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}

  std::shared_ptr<CTextBodyProperties> AddBodyPr();
  std::shared_ptr<CTextBodyProperties> GetOrAddBodyPr();
  std::shared_ptr<CTextListStyle> AddLstStyle();
  // A further paragraph.
  std::shared_ptr<CTextParagraph> AddP();
  // The first paragraph.
  std::shared_ptr<CTextParagraph> FindP() const;
};

// "a:lstStyle": paragraph properties per list level.
class CTextListStyle : public CXmlNode {
 public:
  CTextListStyle(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CTextListStyle(CXmlDocument* document);

  // A further "a:lvl<level>pPr".
  std::shared_ptr<CTextLevelParagraphProperties> AddLvlPPr(uint64_t level);
};

// "a:lvl1pPr" .. "a:lvl9pPr" of a list style or a default text style.
// Children are appended in call order.
class CTextLevelParagraphProperties : public CXmlNode {
 public:
  CTextLevelParagraphProperties(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}

  // "a:lvl" + the level in decimal + "pPr", for any level.
  static std::string LevelName(uint64_t level);

  void SetMarL(int32_t value);
  void SetIndent(int32_t value);
  void SetAlgn(TextAlignType value);
  void SetDefTabSz(int32_t value);
  void SetRtl(bool value);
  void SetEaLnBrk(bool value);
  void SetLatinLnBrk(bool value);
  void SetHangingPunct(bool value);
  // "a:spcPct" in "a:spcBef" (both get-or-add), in thousandths of a
  // percent, written only up to 100000.
  void SetSpcBefPct(uint32_t value);
  // "a:buChar" (get-or-add) with the bullet text.
  void SetBuChar(std::wstring_view value);
  std::shared_ptr<CDefaultTextRunProperties> AddDefRPr();
  std::shared_ptr<CBulletFont> AddBuFont();
  void SetBuNone(bool present);
};

// "a:p": properties first, then runs, fields and break, end mark last (the
// order of the calls).
class CTextParagraph : public CXmlNode {
 public:
  CTextParagraph(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}

  std::shared_ptr<CTextParagraphProperties> AddPPr();
  std::shared_ptr<CTextParagraphProperties> FindPPr() const;
  // A further run or field.
  std::shared_ptr<CTextRun> AddR();
  std::shared_ptr<CTextField> AddFld();
  std::shared_ptr<CTextCharacterProperties> AddEndParaRPr();
  // The "a:rPr" of the paragraph's first "a:br" (made at the end when there
  // is none), replacing that break's earlier properties.
  std::shared_ptr<CTextCharacterProperties> AddBrRPr();
};

// "a:pPr". Spacing and bullet children are placed in schema order by key
// (line spacing, space before, space after, bullet).
class CTextParagraphProperties : public CXmlNode {
 public:
  CTextParagraphProperties(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}

  void SetAlgn(TextAlignType value);
  void SetDefTabSz(int32_t value);
  void SetEaLnBrk(bool value);
  void SetFontAlgn(TextFontAlignType value);
  void SetHangingPunct(bool value);
  void SetIndent(int32_t value);
  void SetLatinLnBrk(bool value);
  void SetMarL(int32_t value);
  // "marL" read back; -1 when absent.
  int32_t GetMarL() const;
  void SetMarR(int32_t value);
  void SetRtl(bool value);
  void SetLvl(int32_t value);
  std::shared_ptr<CTextSpacing> AddLnSpc();
  std::shared_ptr<CTextSpacing> AddSpcBef();
  std::shared_ptr<CTextSpacing> AddSpcAft();
  std::shared_ptr<CTextAutonumberBullet> AddBuAutoNum();
  // A new "a:buChar" with the UTF-8 bullet text.
  void SetBuChar(std::string_view value);
};

// "a:fld": a text field.
class CTextField : public CXmlNode {
 public:
  CTextField(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}

  void SetId(std::string_view value);
  void SetType(std::string_view value);
  // A new "a:t" holding the text.
  void SetText(std::wstring_view text);
  std::shared_ptr<CTextCharacterProperties> AddRPr();
};

}  // namespace dml
