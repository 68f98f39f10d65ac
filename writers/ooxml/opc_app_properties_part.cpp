/*
 * Builds the XML tree of the extended properties under one `Properties` root, which the
 * constructor attaches to the part's document and root_ keeps for the setters. Single values pass
 * through SetValue, the numeric and boolean ones after SetInt or SetFlag has made text of them.
 * The signature, the heading pairs and the titles are nested elements, so their setters add a
 * holder under the root and fill it themselves. Wide strings go through WideToXmlUtf8 on their way
 * into the tree.
 */
#include "writers/ooxml/opc_app_properties_part.h"

#include <rapidxml/rapidxml.hpp>

#include "api/base64.h"
#include "writers/ooxml/namespace_uris.h"
#include "writers/ooxml/number_text.h"
#include "writers/ooxml/vt_vector.h"
#include "writers/ooxml/xml_text.h"

COpcAppPropertiesPart::COpcAppPropertiesPart() : COpcPart(L"/docProps/", L"app.xml") {
  CXmlDocument* document = GetDocument();
  root_ = std::make_shared<CXmlNode>(CXmlNode::NewElementCopy(document, "Properties"));
  root_->SetAttributeString("xmlns", ooxml::ns::kExtendedProperties);
  // The `vt` prefix is declared once, on the root; vt:blob and the vector elements nested deeper
  // need it for their names to resolve.
  root_->SetAttributeString("xmlns:vt", ooxml::ns::kVt);
  document->GetNode()->append_node(root_->GetNode());
}

void COpcAppPropertiesPart::SetValue(const char* element, std::string_view value) {
  if (root_) root_->AddChildWithValue(element, value, true);
}

void COpcAppPropertiesPart::SetInt(const char* element, int32_t value) {
  // The value is widened to 64 bits, so the whole int32_t range, -2147483648 included, is
  // converted without loss.
  SetValue(element, Int64ToString(value));
}

void COpcAppPropertiesPart::SetFlag(const char* element, bool value) {
  SetValue(element, value ? "true" : "false");
}

void COpcAppPropertiesPart::SetDigSig(std::string_view bytes) {
  if (!root_) return;
  // The bytes may be binary, which XML text cannot carry, so they go in as Base64, one level below
  // the replaced DigSig element.
  CXmlNode sig(GetDocument(), root_->AddChild("DigSig", true));
  sig.AddChildWithValue("vt:blob", Base64EncodeString(bytes));
}

void COpcAppPropertiesPart::SetHeadingPairs(
    const std::vector<std::pair<std::wstring, int32_t>>& pairs) {
  if (!root_) return;
  CXmlDocument* document = GetDocument();
  CXmlNode holder(document, root_->AddChild("HeadingPairs", true));
  if (!holder.GetNode()) return;
  auto vector = std::make_shared<CVtVector>(document, kVtVariant);
  // Must agree with the loop below, which appends two items per pair: two pairs give size 4, an
  // empty list gives a vector of size 0.
  vector->SetAttributeULong("size", 2 * static_cast<uint64_t>(pairs.size()));
  holder.AppendChildNode(vector, true);
  for (const auto& [name, count] : pairs) {
    // A heading and its count differ in type, so each is wrapped in a variant. The heading comes
    // directly before its count: ("Slides", 3) becomes the string Slides, then the integer 3.
    vector->Append(std::make_shared<CVtVariantWrapper>(
        document, std::make_shared<CVtLpstr>(document, WideToXmlUtf8(name))));
    vector->Append(
        std::make_shared<CVtVariantWrapper>(document, std::make_shared<CVtI4>(document, count)));
  }
}

void COpcAppPropertiesPart::SetTitlesOfParts(const std::vector<std::wstring>& titles) {
  if (!root_) return;
  CXmlDocument* document = GetDocument();
  CXmlNode holder(document, root_->AddChild("TitlesOfParts", true));
  if (!holder.GetNode()) return;
  // Every item here is a string, so the vector names that type itself and the titles need no
  // variant wrapper, unlike the mixed items of SetHeadingPairs.
  auto vector = std::make_shared<CVtVector>(document, kVtLpstr);
  vector->SetAttributeULong("size", titles.size());
  holder.AppendChildNode(vector, true);
  for (const std::wstring& title : titles) {
    vector->Append(std::make_shared<CVtLpstr>(document, WideToXmlUtf8(title)));
  }
}

void COpcAppPropertiesPart::SetApplication(const std::wstring& v) {
  SetValue("Application", WideToXmlUtf8(v));
}
void COpcAppPropertiesPart::SetAppVersion(std::string_view v) { SetValue("AppVersion", v); }
void COpcAppPropertiesPart::SetCharacters(int32_t v) { SetInt("Characters", v); }
void COpcAppPropertiesPart::SetCharactersWithSpaces(int32_t v) {
  SetInt("CharactersWithSpaces", v);
}
void COpcAppPropertiesPart::SetCompany(const std::wstring& v) {
  SetValue("Company", WideToXmlUtf8(v));
}
void COpcAppPropertiesPart::SetDocSecurity(int32_t v) { SetInt("DocSecurity", v); }
void COpcAppPropertiesPart::SetHiddenSlides(int32_t v) { SetInt("HiddenSlides", v); }
void COpcAppPropertiesPart::SetHyperlinkBase(const std::wstring& v) {
  SetValue("HyperlinkBase", WideToXmlUtf8(v));
}
void COpcAppPropertiesPart::SetHyperlinksChanged(bool v) { SetFlag("HyperlinksChanged", v); }
void COpcAppPropertiesPart::SetLines(int32_t v) { SetInt("Lines", v); }
void COpcAppPropertiesPart::SetLinksUpToDate(bool v) { SetFlag("LinksUpToDate", v); }
void COpcAppPropertiesPart::SetManager(const std::wstring& v) {
  SetValue("Manager", WideToXmlUtf8(v));
}
void COpcAppPropertiesPart::SetMMClips(int32_t v) { SetInt("MMClips", v); }
void COpcAppPropertiesPart::SetNotes(int32_t v) { SetInt("Notes", v); }
void COpcAppPropertiesPart::SetPages(int32_t v) { SetInt("Pages", v); }
void COpcAppPropertiesPart::SetParagraphs(int32_t v) { SetInt("Paragraphs", v); }
void COpcAppPropertiesPart::SetPresentationFormat(const std::wstring& v) {
  SetValue("PresentationFormat", WideToXmlUtf8(v));
}
void COpcAppPropertiesPart::SetScaleCrop(bool v) { SetFlag("ScaleCrop", v); }
void COpcAppPropertiesPart::SetSharedDoc(bool v) { SetFlag("SharedDoc", v); }
void COpcAppPropertiesPart::SetSlides(int32_t v) { SetInt("Slides", v); }
void COpcAppPropertiesPart::SetTemplate(const std::wstring& v) {
  SetValue("Template", WideToXmlUtf8(v));
}
void COpcAppPropertiesPart::SetTotalTime(int32_t v) { SetInt("TotalTime", v); }
void COpcAppPropertiesPart::SetWords(int32_t v) { SetInt("Words", v); }
