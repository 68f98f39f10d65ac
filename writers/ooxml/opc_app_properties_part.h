#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "writers/ooxml/opc_part.h"
#include "writers/ooxml/xml_node.h"

// docProps/app.xml: the extended document properties. Each setter writes
// one child of the root, replacing an earlier child of that name; integers
// in decimal, flags as "true"/"false".
class COpcAppPropertiesPart : public COpcPart {
 public:
  COpcAppPropertiesPart();

  void SetApplication(const std::wstring& value);
  // Written unchanged.
  void SetAppVersion(std::string_view value);
  void SetCharacters(int32_t value);
  void SetCharactersWithSpaces(int32_t value);
  void SetCompany(const std::wstring& value);
  // A vt:blob holding the Base64 text of the bytes.
  void SetDigSig(std::string_view bytes);
  void SetDocSecurity(int32_t value);
  // A vt:vector of variants, 2 x pairs in size: each pair as a vt:lpstr
  // heading and a vt:i4 count.
  void SetHeadingPairs(const std::vector<std::pair<std::wstring, int32_t>>& pairs);
  void SetHiddenSlides(int32_t value);
  void SetHyperlinkBase(const std::wstring& value);
  void SetHyperlinksChanged(bool value);
  void SetLines(int32_t value);
  void SetLinksUpToDate(bool value);
  void SetManager(const std::wstring& value);
  void SetMMClips(int32_t value);
  void SetNotes(int32_t value);
  void SetPages(int32_t value);
  void SetParagraphs(int32_t value);
  void SetPresentationFormat(const std::wstring& value);
  void SetScaleCrop(bool value);
  void SetSharedDoc(bool value);
  void SetSlides(int32_t value);
  void SetTemplate(const std::wstring& value);
  // A vt:vector of vt:lpstr titles.
  void SetTitlesOfParts(const std::vector<std::wstring>& titles);
  void SetTotalTime(int32_t value);
  void SetWords(int32_t value);

  std::shared_ptr<CXmlNode> GetRoot() const { return root_; }

 private:
  void SetValue(const char* element, std::string_view value);
  void SetInt(const char* element, int32_t value);
  void SetFlag(const char* element, bool value);

  std::shared_ptr<CXmlNode> root_;
};
