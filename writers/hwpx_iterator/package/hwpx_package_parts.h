#pragma once

// The small fixed files of an HWPX package and the file object of
// header.xml. Each XML part owns one TinyXML document made with the part;
// Write builds it and prints it into a file. The mimetype part writes its
// 19 bytes directly.

#include <memory>
#include <string>

class TiXmlDocument;
struct CDocumentProperties;

namespace hwpx_iterator {

class CHwpxSectionBuilder;

// "application/hwp+zip", 19 bytes.
extern const char kHwpxMimeType[];
inline constexpr size_t kHwpxMimeTypeLength = 19;

// `path` with every "\" turned into "/" and doubled separators reduced
// ("//" becomes "/", scanning on after each replacement).
std::string NormalizeHwpxPartPath(const std::wstring& path);

class CHwpxXmlPart {
 public:
  // With `declaration`, the document starts with version "1.0", encoding
  // "UTF-8", standalone "yes".
  explicit CHwpxXmlPart(bool declaration);
  virtual ~CHwpxXmlPart();
  CHwpxXmlPart(const CHwpxXmlPart&) = delete;
  CHwpxXmlPart& operator=(const CHwpxXmlPart&) = delete;

  // Build, then Save; false when the file cannot be written.
  bool Write(const std::wstring& path, CHwpxSectionBuilder* builder);
  // Fills `document`.
  virtual void Build(TiXmlDocument* document, CHwpxSectionBuilder* builder) = 0;
  // Prints `document` into the file at `path` (no byte-order mark), then
  // empties the document. False when the file cannot be opened, written or
  // closed.
  virtual bool Save(TiXmlDocument* document, const std::wstring& path);

  TiXmlDocument* Document() { return document_.get(); }

 private:
  struct DocumentDeleter {
    void operator()(TiXmlDocument* document) const;
  };
  std::unique_ptr<TiXmlDocument, DocumentDeleter> document_;
};

// META-INF/container.xml, without a declaration.
class CHwpxContainerPart final : public CHwpxXmlPart {
 public:
  CHwpxContainerPart() : CHwpxXmlPart(false) {}
  void Build(TiXmlDocument* document, CHwpxSectionBuilder* builder) override;
};

// Contents/content.hpf: the metadata (the document's title, author,
// subject, keywords and dates where it has them, nothing invented), the
// manifest (with the builder's picture items) and the spine.
class CHwpxContentPart final : public CHwpxXmlPart {
 public:
  // `properties` may be null (no metadata values).
  explicit CHwpxContentPart(const CDocumentProperties* properties = nullptr)
      : CHwpxXmlPart(true), properties_(properties) {}
  void Build(TiXmlDocument* document, CHwpxSectionBuilder* builder) override;

 private:
  const CDocumentProperties* properties_;
};

// Contents/header.xml, filled by the builder's header model; with
// `packageMode` the head carries the section count 1.
class CHwpxHeaderPart final : public CHwpxXmlPart {
 public:
  explicit CHwpxHeaderPart(bool packageMode) : CHwpxXmlPart(true), packageMode_(packageMode) {}
  void Build(TiXmlDocument* document, CHwpxSectionBuilder* builder) override;

 private:
  bool packageMode_;
};

// settings.xml: the caret at the start.
class CHwpxSettingsPart final : public CHwpxXmlPart {
 public:
  CHwpxSettingsPart() : CHwpxXmlPart(true) {}
  void Build(TiXmlDocument* document, CHwpxSectionBuilder* builder) override;
};

// version.xml: the fixed application and format version.
class CHwpxVersionPart final : public CHwpxXmlPart {
 public:
  CHwpxVersionPart() : CHwpxXmlPart(true) {}
  void Build(TiXmlDocument* document, CHwpxSectionBuilder* builder) override;
};

// mimetype: exactly kHwpxMimeType, no line end.
class CHwpxMimetypePart final : public CHwpxXmlPart {
 public:
  CHwpxMimetypePart() : CHwpxXmlPart(false) {}
  void Build(TiXmlDocument* document, CHwpxSectionBuilder* builder) override {}
  bool Save(TiXmlDocument* document, const std::wstring& path) override;
};

}  // namespace hwpx_iterator
