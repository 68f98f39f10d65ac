#pragma once

// wml::CStyle: w:style, one style definition with its single-valued
// children and property elements, each at its place in the w:style
// sequence. Toggles are written as the bare element for true and with
// w:val "off" for false.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "writers/docx/wml/element.h"

namespace wml {

class CParagraphProperties;
class CRunProperties;
class CTableCellProperties;
class CTableProperties;
class CTableRowProperties;
class CTableStyleProperties;

class CStyle : public CElement {
 public:
  // Both write w:type: character, numbering, paragraph, table.
  CStyle(CXmlDocument* document, XmlNodeRecord* node, uint32_t type);
  // A new, unattached w:style.
  CStyle(CXmlDocument* document, uint32_t type);

  void SetType(uint32_t type);
  // w:default, "1" or "0".
  void SetDefault(bool on);
  // w:customStyle, "on" or "off".
  void SetCustomStyle(bool on);
  void SetStyleId(std::string_view id);
  // Empty when absent.
  std::string GetStyleId() const;

  void AddName(std::string_view name);
  // The names joined with ",".
  void AddAliases(const std::vector<std::string>& names);
  void AddBasedOn(std::string_view id);
  void AddNext(std::string_view id);
  void AddLink(std::string_view id);
  void AddAutoRedefine(bool on);
  void AddHidden(bool on);
  void AddUiPriority(int32_t priority);
  void AddSemiHidden(bool on);
  void AddUnhideWhenUsed(bool on);
  void AddQFormat(bool on);
  void AddLocked(bool on);
  void AddPersonal(bool on);
  void AddPersonalCompose(bool on);
  void AddPersonalReply(bool on);
  // w:rsid, eight or more upper-case hexadecimal digits.
  void AddRsid(uint32_t id);

  // The property elements, unique; Set links a given element in place of
  // its namesakes.
  std::shared_ptr<CParagraphProperties> AddPPr();
  void SetPPr(const std::shared_ptr<CParagraphProperties>& properties);
  std::shared_ptr<CRunProperties> AddRPr();
  void SetRPr(const std::shared_ptr<CRunProperties>& properties);
  std::shared_ptr<CTableProperties> AddTblPr();
  void SetTblPr(const std::shared_ptr<CTableProperties>& properties);
  std::shared_ptr<CTableRowProperties> AddTrPr();
  void SetTrPr(const std::shared_ptr<CTableRowProperties>& properties);
  std::shared_ptr<CTableCellProperties> AddTcPr();
  void SetTcPr(const std::shared_ptr<CTableCellProperties>& properties);
  std::shared_ptr<CTableStyleProperties> AddTblStylePr();
  void SetTblStylePr(const std::shared_ptr<CTableStyleProperties>& properties);

 private:
  void AddToggle(std::string_view name, bool on);
};

}  // namespace wml
