#include "writers/hwpx_iterator/package/hwpx_package_parts.h"

#include <tinyxml.h>

#include <cstdio>
#include <optional>

#include "api/document_properties.h"
#include "api/utf8_conversion.h"
#include "writers/hwpx_iterator/model/hwpx_xml_output.h"
#include "writers/hwpx_iterator/model/owpml_namespaces.h"
#include "writers/hwpx_iterator/section/section_builder.h"
#include "writers/ooxml/pdf_date.h"

namespace hwpx_iterator {

const char kHwpxMimeType[] = "application/hwp+zip";
static_assert(sizeof kHwpxMimeType - 1 == kHwpxMimeTypeLength);

namespace {

TiXmlElement* AddElement(TiXmlNode* parent, const char* name) {
  TiXmlElement* element = NewHwpxXmlElement(name);
  parent->LinkEndChild(element);
  return element;
}

void AddRootNamespaces(TiXmlElement* element) {
  for (const OwpmlNamespace& ns : kOwpmlRootNamespaces) SetUtf8Attribute(element, ns.attribute, ns.uri);
}

// An opf:meta with name and content "text", and a text child when `text`
// is not null.
void AddMeta(TiXmlElement* metadata, const char* name, const char* text) {
  TiXmlElement* meta = AddElement(metadata, "opf:meta");
  SetUtf8Attribute(meta, "name", name);
  SetUtf8Attribute(meta, "content", "text");
  if (text) meta->LinkEndChild(NewHwpxXmlText(text, false));
}

}  // namespace

std::string NormalizeHwpxPartPath(const std::wstring& path) {
  std::string utf8;
  WideToUtf8(path.data(), path.size(), &utf8);
  // Each "//" becomes "/" and the scan goes on after it, so "///" keeps
  // two of its three separators.
  for (char& c : utf8)
    if (c == '\\') c = '/';
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    out += utf8[i];
    if (utf8[i] == '/' && i + 1 < utf8.size() && utf8[i + 1] == '/') ++i;
  }
  return out;
}

void CHwpxXmlPart::DocumentDeleter::operator()(TiXmlDocument* document) const { delete document; }

CHwpxXmlPart::CHwpxXmlPart(bool declaration) : document_(new TiXmlDocument()) {
  if (declaration) document_->LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", "yes"));
}

CHwpxXmlPart::~CHwpxXmlPart() = default;

bool CHwpxXmlPart::Write(const std::wstring& path, CHwpxSectionBuilder* builder) {
  Build(document_.get(), builder);
  return Save(document_.get(), path);
}

bool CHwpxXmlPart::Save(TiXmlDocument* document, const std::wstring& path) {
  if (!document) return false;
  const std::string file = NormalizeHwpxPartPath(path);
  if (file.empty()) return false;
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  bool ok = document->SaveFile(out);
  if (std::fflush(out) != 0) ok = false;
  if (std::fclose(out) != 0) ok = false;
  document->Clear();
  return ok;
}

void CHwpxContainerPart::Build(TiXmlDocument* document, CHwpxSectionBuilder*) {
  TiXmlElement* container = AddElement(document, "container");
  SetUtf8Attribute(container, "version", "1.0");
  SetUtf8Attribute(container, "xmlns", kOdfContainerNs);
  TiXmlElement* rootfiles = AddElement(container, "rootfiles");
  TiXmlElement* content = AddElement(rootfiles, "rootfile");
  SetUtf8Attribute(content, "full-path", "Contents/content.hpf");
  SetUtf8Attribute(content, "media-type", "application/hwpml-package+xml");
  TiXmlElement* preview = AddElement(rootfiles, "rootfile");
  SetUtf8Attribute(preview, "full-path", "Preview/PrvText.txt");
  SetUtf8Attribute(preview, "media-type", "text/plain");
}

void CHwpxContentPart::Build(TiXmlDocument* document, CHwpxSectionBuilder* builder) {
  TiXmlElement* package = AddElement(document, "opf:package");
  AddRootNamespaces(package);
  TiXmlElement* metadata = AddElement(package, "opf:metadata");
  // The document's own properties; what it lacks stays empty.
  const CDocumentProperties none;
  const CDocumentProperties& properties = properties_ ? *properties_ : none;
  auto text = [](const std::wstring& value) { return ToXmlUtf8(value); };
  auto date = [&](const std::string& pdfDate) {
    std::optional<std::wstring> converted = PdfDateToW3cdtf(pdfDate);
    return converted ? text(*converted) : std::string();
  };
  auto optional = [](const std::string& value) { return value.empty() ? nullptr : value.c_str(); };
  const std::string title = text(properties.title);
  const std::string author = text(properties.author);
  const std::string subject = text(properties.subject);
  const std::string keywords = text(properties.keywords);
  const std::string created = date(properties.creationDate);
  const std::string modified = date(properties.modDate);
  TiXmlElement* titleElement = AddElement(metadata, "opf:title");
  if (!title.empty()) titleElement->LinkEndChild(NewHwpxXmlText(title, false));
  AddElement(metadata, "opf:language")->LinkEndChild(NewHwpxXmlText("ko", true));
  AddMeta(metadata, "creator", optional(author));
  AddMeta(metadata, "subject", optional(subject));
  AddMeta(metadata, "description", nullptr);
  AddMeta(metadata, "CreatedDate", optional(created));
  AddMeta(metadata, "ModifiedDate", optional(modified));
  AddMeta(metadata, "keyword", optional(keywords));
  TiXmlElement* manifest = AddElement(package, "opf:manifest");
  static const char* const kItems[][3] = {
      {"header", "Contents/header.xml", "application/xml"},
      {"section0", "Contents/section0.xml", "application/xml"},
      {"settings", "settings.xml", "application/xml"},
  };
  for (const auto& entry : kItems) {
    TiXmlElement* item = AddElement(manifest, "opf:item");
    SetUtf8Attribute(item, "id", entry[0]);
    SetUtf8Attribute(item, "href", entry[1]);
    SetUtf8Attribute(item, "media-type", entry[2]);
  }
  if (builder) builder->WriteManifestItems(manifest);
  TiXmlElement* spine = AddElement(package, "opf:spine");
  for (const char* idref : {"header", "section0"}) {
    TiXmlElement* itemref = AddElement(spine, "opf:itemref");
    SetUtf8Attribute(itemref, "idref", idref);
    SetUtf8Attribute(itemref, "linear", "yes");
  }
}

void CHwpxHeaderPart::Build(TiXmlDocument* document, CHwpxSectionBuilder* builder) {
  if (builder) builder->BuildHeaderXml(document, packageMode_);
}

void CHwpxSettingsPart::Build(TiXmlDocument* document, CHwpxSectionBuilder*) {
  TiXmlElement* settings = AddElement(document, "ha:HWPApplicationSetting");
  AddRootNamespaces(settings);
  TiXmlElement* caret = AddElement(settings, "ha:CaretPosition");
  SetUtf8Attribute(caret, "listIDRef", "0");
  SetUtf8Attribute(caret, "paraIDRef", "0");
  SetUtf8Attribute(caret, "pos", "0");
}

void CHwpxVersionPart::Build(TiXmlDocument* document, CHwpxSectionBuilder*) {
  static const char* const kAttributes[][2] = {
      {"xmlns:hv", kOwpmlVersionNs},
      {"tagetApplication", "WORDPROCESSOR"},
      {"major", "5"},
      {"minor", "0"},
      {"patch", "0"},
      {"revision", "0"},
      {"os", "1"},
      {"xmlVersion", "1.1"},
      {"application", "Hancom Office Hangul"},
      {"appVersion", "9, 1, 0, 2172 (RC)WIN32LEWindows_7"},
  };
  TiXmlElement* version = AddElement(document, "hv:HCFVersion");
  for (const auto& attribute : kAttributes) SetUtf8Attribute(version, attribute[0], attribute[1]);
}

bool CHwpxMimetypePart::Save(TiXmlDocument*, const std::wstring& path) {
  const std::string file = NormalizeHwpxPartPath(path);
  if (file.empty()) return false;
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  bool ok = std::fwrite(kHwpxMimeType, 1, kHwpxMimeTypeLength, out) == kHwpxMimeTypeLength;
  if (std::fclose(out) != 0) ok = false;
  return ok;
}

}  // namespace hwpx_iterator
