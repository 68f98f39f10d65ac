#pragma once

// DrawingML text runs and the character properties of runs, fields, line
// breaks and paragraph ends.

#include <cstdint>
#include <memory>
#include <string_view>

#include "writers/ooxml/xml_node.h"
#include "writers/pptx/dml/enums.h"

namespace dml {

class CColorChoice;
class CEffectList;
class CHyperlink;
class COutlineProperties;
class CTextCharacterProperties;
class CTextFont;

// "a:r": its properties first, then its text (the order of the calls).
class CTextRun : public CXmlNode {
 public:
  CTextRun(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}

  std::shared_ptr<CTextCharacterProperties> AddRPr();
  std::shared_ptr<CTextCharacterProperties> GetOrAddRPr();
  // A new "a:t" (replacing an earlier one) holding the text in UTF-8.
  // Characters XML cannot carry never reach the part: stray surrogates are
  // dropped, values beyond U+10FFFF become U+FFFD, and the printer drops
  // the control characters XML 1.0 forbids; the rest of the text stays.
  void SetText(std::wstring_view text);
};

// "a:rPr", "a:endParaRPr". Children are placed in schema order by key:
// outline, fill, effects, then the Latin, East Asian and complex-script
// fonts, then the click hyperlink.
class CTextCharacterProperties : public CXmlNode {
 public:
  CTextCharacterProperties(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}

  void SetLang(std::string_view value);
  void SetAltLang(std::string_view value);
  void SetB(bool value);
  // Baseline shift in thousandths of a percent of the font size (positive
  // raises), written only inside -1000000..1000000.
  void SetBaseline(int32_t value);
  void SetDirty(bool value);
  void SetI(bool value);
  void SetSmtClean(bool value);
  // Character spacing in hundredths of a point, written only inside
  // -400000..400000.
  void SetSpc(int32_t value);
  void SetStrike(TextStrikeType value);
  // Font size in hundredths of a point, written only inside 100..400000.
  void SetSz(int32_t value);
  // "sz" read back; 0 when absent.
  uint32_t GetSz() const;
  void SetU(TextUnderlineType value);

  std::shared_ptr<COutlineProperties> AddLn();
  std::shared_ptr<CColorChoice> AddSolidFill();
  // AddSolidFill without a wrapper: the new element, null when none.
  XmlNodeRecord* AddSolidFillElement();
  std::shared_ptr<CEffectList> AddEffectLst();
  std::shared_ptr<CEffectList> FindEffectLst() const;
  std::shared_ptr<CTextFont> AddLatin();
  std::shared_ptr<CTextFont> FindLatin() const;
  std::shared_ptr<CTextFont> AddEa();
  std::shared_ptr<CTextFont> FindEa() const;
  std::shared_ptr<CTextFont> AddCs();
  // New "a:latin", "a:ea" and "a:cs" children, each after removing the
  // earlier ones of its name, all with `typeface`: AddLatin, AddEa and AddCs
  // with SetTypeface, without a wrapper for each.
  void AddTypefaces(std::string_view typeface);
  std::shared_ptr<CTextFont> FindCs() const;
  std::shared_ptr<CHyperlink> AddHlinkClick();
};

}  // namespace dml
