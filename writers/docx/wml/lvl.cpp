/*
 * Fills one list level. The constructors store the level in the wrapper and on the element
 * together; the Add methods then write unique children, where the last call wins. Enumerated
 * values pass through the name tables, and the two property groups are handed out as wrappers to
 * fill further.
 */
#include "writers/docx/wml/lvl.h"

#include "writers/docx/wml/enumerations.h"
#include "writers/docx/wml/paragraph_properties.h"
#include "writers/docx/wml/run_properties.h"

namespace wml {

CLvl::CLvl(CXmlDocument* document, XmlNodeRecord* node, int32_t level)
    : CElement(document, node), level_(level) {
  SetAttributeInt("w:ilvl", level);
}

CLvl::CLvl(CXmlDocument* document, int32_t level) : CElement(document, "w:lvl"), level_(level) {
  SetAttributeInt("w:ilvl", level);
}

void CLvl::AddStart(int32_t start) { AddDecimalValue("w:start", start); }
void CLvl::AddNumFmt(std::string_view format) { AddTextValue("w:numFmt", format); }
void CLvl::AddSuff(uint32_t suffix) { AddTextValue("w:suff", LevelSuffixName(suffix)); }
void CLvl::AddLvlText(std::string_view text) { AddTextValue("w:lvlText", text); }
void CLvl::AddLvlText(std::wstring_view text) { AddWideValue("w:lvlText", text); }
// The index follows the alphabetical table, so left is 4 and right is 8.
void CLvl::AddLvlJc(uint32_t justification) { AddTextValue("w:lvlJc", JcName(justification)); }

std::shared_ptr<CParagraphProperties> CLvl::AddPPr() {
  return AddElement<CParagraphProperties>("w:pPr", true);
}
std::shared_ptr<CParagraphProperties> CLvl::GetPPr() const {
  return FindElement<CParagraphProperties>("w:pPr");
}
void CLvl::SetPPr(const std::shared_ptr<CParagraphProperties>& properties) {
  // Moves the given node here, taking it from any former parent; an empty pointer leaves the
  // present w:pPr in place.
  LinkChildInOrder(properties, true);
}

std::shared_ptr<CRunProperties> CLvl::AddRPr() { return AddElement<CRunProperties>("w:rPr", true); }
std::shared_ptr<CRunProperties> CLvl::GetRPr() const {
  return FindElement<CRunProperties>("w:rPr");
}
void CLvl::SetRPr(const std::shared_ptr<CRunProperties>& properties) {
  LinkChildInOrder(properties, true);
}

}  // namespace wml
