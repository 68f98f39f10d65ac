#pragma once

// CDocxDocumentPart: "/word/document.xml", the main document. It holds the
// w:document root with its w:body into which the pages are built.
//
// In stream mode each save appends the body built since the previous save
// to the part file, leaving the file a complete document after every save;
// with option 2 the body is then dropped and the part's document cleared,
// so that memory stays bounded by one page. Clearing releases every node:
// no element handle taken before a save may be used after it (the root
// handle held from GetRoot is emptied), so callers take the root and body
// anew for every page.
//
// Saves report every failure. A failed save leaves the body in memory and
// the file at its last complete length, so the next save writes the body
// again; a save checks that the file still ends as the previous one left it
// before it writes over that end.

#include <cstdint>
#include <memory>
#include <string>

#include "writers/docx/docx_page_setup.h"
#include "writers/ooxml/opc_package_part.h"

namespace wml {
class CDocument;
}

class CDocxDocumentPart : public COpcPackagePart {
 public:
  CDocxDocumentPart();

  // Saves into the package folder `folder` (the part file and its
  // relationships); false when anything cannot be written.
  bool Save(const std::wstring& folder) override;

  // The current root (w:document with its w:body).
  std::shared_ptr<wml::CDocument> GetRoot() const { return root_; }
  // The document's page setup, empty until the first page makes it.
  std::shared_ptr<DocxPageSetup> GetPageSetup() const { return pageSetup_; }
  // A fresh page setup, which becomes the document's.
  std::shared_ptr<DocxPageSetup> NewPageSetup();

 private:
  // Empties the part's document (after the first time) and makes a new root
  // with an empty body.
  void BuildRoot();
  bool StreamSave(const std::wstring& folder);

  std::shared_ptr<wml::CDocument> root_;
  std::shared_ptr<DocxPageSetup> pageSetup_;
  // The length of the part file after the last complete save; 0 before the
  // first one.
  uint64_t streamedLength_ = 0;
  // True when that file's body holds content, so that it ends with the
  // closing text the next save writes over.
  bool streamedContent_ = false;
};
