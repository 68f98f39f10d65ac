#include "writers/hwpx/owpml/fontfaces.h"

#include <string>

#include "writers/ooxml/xml_text.h"

namespace hwpx::owpml {

std::vector<CElement> CFontfaces::AddDefaults() const {
  std::vector<CElement> groups;
  for (const char* language : {"HANGUL", "LATIN", "HANJA", "JAPANESE", "OTHER", "SYMBOL", "USER"}) {
    CElement group(AddElement("hh:fontface"));
    group.SetText("lang", language);
    groups.push_back(group);
  }
  SetItemCnt(7);
  for (const CElement& group : groups) {
    AddFont(group, 0, L"HCR Batang");
    AddFont(group, 1, L"HCR Dotum");
  }
  return groups;
}

void CFontfaces::AddFont(const CElement& group, int32_t id, std::wstring_view face) {
  CElement font(group.AddElement("hh:font"));
  std::string name = WideToXmlUtf8(face);
  font.SetInt("id", id);
  font.SetText("face", name);
  font.SetText("type", "TTF");
  font.SetDigit("isEmbedded", 0);
  font.AddElement("hh:typeInfo");
}

}  // namespace hwpx::owpml
