#include "writers/hwpx/hwpx_content_part.h"

#include "api/document_properties.h"
#include "writers/ooxml/xml_text.h"
#include "writers/ooxml/pdf_date.h"

namespace hwpx {

namespace {

std::string Utf8(std::wstring_view text) {
  return WideToXmlUtf8(text);
}

}  // namespace

CHwpxContentPart::CHwpxContentPart() : CHwpxXmlPart(L"/Contents/", L"content.hpf", "opf:package", true) {}

void CHwpxContentPart::Fill() {
  owpml::CElement metadata(GetRoot().AddElement("opf:metadata"));
  title_ = owpml::CElement(metadata.AddElement("opf:title"));
  CXmlNode language = metadata.AddElement("opf:language");
  language.SetValue("ko");
  for (const char* name : {"creator", "subject", "description", "CreatedDate", "ModifiedDate", "keyword"}) {
    owpml::CElement meta(metadata.AddElement("opf:meta"));
    meta.SetText("name", name);
    meta.SetText("content", "");
    if (std::string_view(name) == "creator") creator_ = meta;
    if (std::string_view(name) == "subject") subject_ = meta;
    if (std::string_view(name) == "keyword") keyword_ = meta;
    if (std::string_view(name) == "CreatedDate") created_ = meta;
    if (std::string_view(name) == "ModifiedDate") modified_ = meta;
  }
  manifest_ = owpml::CElement(GetRoot().AddElement("opf:manifest"));
  AddItem("header", "Contents/header.xml", "application/xml", false);
  AddItem("section0", "Contents/section0.xml", "application/xml", false);
  AddItem("settings", "settings.xml", "application/xml", false);
  owpml::CElement spine(GetRoot().AddElement("opf:spine"));
  for (const char* id : {"header", "section0"}) {
    owpml::CElement reference(spine.AddElement("opf:itemref"));
    reference.SetText("idref", id);
    reference.SetText("linear", "yes");
  }
}

void CHwpxContentPart::AddItem(std::string_view id, std::string_view href, std::string_view mediaType,
                               bool embedded) {
  owpml::CElement item(manifest_.AddElement("opf:item"));
  item.SetText("id", id);
  item.SetText("href", href);
  item.SetText("media-type", mediaType);
  if (embedded) item.SetDigit("isEmbeded", 1);
}

void CHwpxContentPart::SetProperties(const CDocumentProperties& properties) {
  if (!properties.title.empty() && title_.IsValid()) {
    CXmlNode title = title_.GetNode();
    title.RemoveChildren({});
    title.SetValue(Utf8(properties.title));
  }
  if (!properties.author.empty()) creator_.SetText("content", Utf8(properties.author));
  if (!properties.subject.empty()) subject_.SetText("content", Utf8(properties.subject));
  if (!properties.keywords.empty()) keyword_.SetText("content", Utf8(properties.keywords));
  if (auto date = PdfDateToW3cdtf(properties.creationDate)) created_.SetText("content", Utf8(*date));
  if (auto date = PdfDateToW3cdtf(properties.modDate)) modified_.SetText("content", Utf8(*date));
}

}  // namespace hwpx
