#pragma once

// wml::CLvl: w:lvl, one level of a list definition; it keeps its level,
// written as w:ilvl. Its children take their places in the level's schema
// sequence whatever the order of the calls.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "writers/docx/wml/element.h"

namespace wml {

class CParagraphProperties;
class CRunProperties;

class CLvl : public CElement {
 public:
  CLvl(CXmlDocument* document, XmlNodeRecord* node, int32_t level);
  // A new, unattached w:lvl.
  CLvl(CXmlDocument* document, int32_t level);

  int32_t GetLevel() const { return level_; }
  // Value children, each unique, with w:val.
  void AddStart(int32_t start);
  // An ST_NumberFormat name ("decimal", "bullet").
  void AddNumFmt(std::string_view format);
  // 0 "nothing", 1 "space", 2 "tab".
  void AddSuff(uint32_t suffix);
  void AddLvlText(std::string_view text);
  void AddLvlText(std::wstring_view text);
  // ST_Jc.
  void AddLvlJc(uint32_t justification);
  // w:pPr and w:rPr, unique.
  std::shared_ptr<CParagraphProperties> AddPPr();
  std::shared_ptr<CParagraphProperties> GetPPr() const;
  void SetPPr(const std::shared_ptr<CParagraphProperties>& properties);
  std::shared_ptr<CRunProperties> AddRPr();
  std::shared_ptr<CRunProperties> GetRPr() const;
  void SetRPr(const std::shared_ptr<CRunProperties>& properties);

 private:
  int32_t level_;
};

}  // namespace wml
