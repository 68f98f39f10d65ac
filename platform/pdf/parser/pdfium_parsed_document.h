#pragma once

// CPdfiumParsedDocument: the object list of a document together with the
// parser that reads it (none for a document made in memory) and the
// number of its catalog. The parser makes one for every file it loads and
// owns it; platform/pdf/document derives the full document (page tree,
// pages, private data) from it and installs a maker, so that the parser
// creates that one instead (CPdfiumParser::SetDocumentMaker).

#include <cstdint>
#include <memory>

#include "platform/pdf/object/pdfium_object_list.h"

class CPdfiumDictionary;
class CPdfiumParser;

class CPdfiumParsedDocument : public CPdfiumObjectList {
 public:
  // A document read by `parser` (which becomes its loader), or a new
  // document when `parser` is null.
  explicit CPdfiumParsedDocument(CPdfiumParser* parser);
  ~CPdfiumParsedDocument() override;

  // The parser that reads this document; null for a new document.
  CPdfiumParser* GetParser() const { return parser_; }

  // Called by the parser once its cross-reference and security are set:
  // reads the catalog (derived documents also build their page list).
  // False when there is no catalog dictionary (or, for derived documents,
  // no page tree).
  virtual bool LoadDoc();

  // The catalog's object number (0 when unknown) and the catalog itself
  // (null when it is not a dictionary).
  uint32_t GetRootObjNum() const { return rootObjNum_; }
  CPdfiumDictionary* GetRoot();
  // Takes the catalog's number again from the parser's trailer ("Root").
  void RefreshRootObjNum();
  // Sets the catalog's number directly (a new document's catalog).
  void SetRootObjNum(uint32_t objNum) { rootObjNum_ = objNum; }

 private:
  CPdfiumParser* parser_;
  uint32_t rootObjNum_ = 0;
};

// Makes the document for a parser; see CPdfiumParser::SetDocumentMaker.
using PdfiumDocumentMaker = std::unique_ptr<CPdfiumParsedDocument> (*)(CPdfiumParser* parser);
