#pragma once

// The XML documents of an EPUB 2 book, each kept in memory and written as
// one file of the book folder: META-INF/container.xml, OPS/fb.opf with its
// metadata, manifest and spine, OPS/fb.ncx, OPS/titlepage.html and one
// XHTML document per page. A small family of part classes over the
// package layer's XML parts.

#include <cstdint>
#include <string>
#include <vector>

#include "writers/ooxml/opc_xml_part.h"
#include "writers/ooxml/xml_node.h"

inline constexpr char kEpubXmlDeclaration[] = "xml version=\"1.0\" encoding=\"UTF-8\"";

// META-INF/container.xml: the OCF container naming the package document.
class CEpubContainerPart final : public COpcXmlPart {
 public:
  CEpubContainerPart();
  // A rootfile with the media type "application/oebps-package+xml".
  void AddRootFile(const std::wstring& path);

 private:
  CXmlNode root_;
};

class CEpubOpfMetadata {
 public:
  explicit CEpubOpfMetadata(CXmlNode node) : node_(node) {}
  // Each replaces an earlier element of its name, appended last.
  void SetElement(const char* name, const std::wstring& value);
  // dc:identifier with the id "EPB-UUID".
  void SetIdentifier(const std::string& value);

 private:
  CXmlNode node_;
};

class CEpubOpfManifest {
 public:
  explicit CEpubOpfManifest(CXmlNode node) : node_(node) {}
  void AddItem(const std::string& id, const std::string& href, const std::string& mediaType);
  void AddXhtmlItem(const std::string& id, const std::string& href) { AddItem(id, href, "application/xhtml+xml"); }
  void AddCssItem(const std::string& id, const std::string& href) { AddItem(id, href, "text/css"); }
  void AddNcxItem(const std::string& id, const std::string& href) { AddItem(id, href, "application/x-dtbncx+xml"); }
  void AddImageItem(const std::string& id, const std::string& href, bool png) {
    AddItem(id, href, png ? "image/png" : "image/jpeg");
  }

 private:
  CXmlNode node_;
};

class CEpubOpfSpine {
 public:
  explicit CEpubOpfSpine(CXmlNode node) : node_(node) {}
  void AddItemRef(const std::string& idref, bool linear);

 private:
  CXmlNode node_;
};

// OPS/fb.opf: the OPF 2.0 package document.
class CEpubOpfPart final : public COpcXmlPart {
 public:
  CEpubOpfPart();
  CEpubOpfMetadata& Metadata() { return metadata_; }
  CEpubOpfManifest& Manifest() { return manifest_; }
  CEpubOpfSpine& Spine() { return spine_; }

 private:
  CXmlNode root_;
  CEpubOpfMetadata metadata_;
  CEpubOpfManifest manifest_;
  CEpubOpfSpine spine_;
};

// OPS/fb.ncx: the NCX table of contents, one navigation point per page.
class CEpubNcxPart final : public COpcXmlPart {
 public:
  // The head with dtb:uid `uid`, depth 1 and no page counts.
  explicit CEpubNcxPart(const std::string& uid);
  // docTitle, placed right after head.
  void SetDocTitle(const std::wstring& title);
  // navpoint-N with play order N, N counting from 1.
  void AddNavPoint(const std::wstring& label, const std::wstring& source);

 private:
  void AddMeta(const char* name, const std::string& content);

  CXmlNode root_;
  CXmlNode head_;
  uint32_t navPoints_ = 0;
};

// OPS/titlepage.html: the page showing the cover image.
class CEpubTitlePagePart final : public COpcXmlPart {
 public:
  CEpubTitlePagePart();
  // The body holding only the image at `source`.
  void SetCoverImage(const std::wstring& source);

 private:
  CXmlNode root_;
};

// One page as an XHTML document.
class CEpubPagePart final : public COpcXmlPart {
 public:
  explicit CEpubPagePart(const std::wstring& pageName);
  // The body: the white page style and the nodes of `markup`, parsed as
  // XML (a UTF-8 byte-order mark skipped). False, with an empty body, when
  // the markup is not well-formed.
  bool SetBody(const std::wstring& markup);

 private:
  CXmlNode root_;
  // The parsed text the body's nodes point into.
  std::vector<char> buffer_;
};

// The style sheet OPS/css/style.css, 156 bytes.
extern const char kEpubStyleSheet[];
