#pragma once

// CPdfDocInfo: access to the document-level metadata of a platform
// document: the information dictionary (the trailer's Info) with its eight
// standard properties, the XMP Metadata stream, the header version and the
// catalog's PieceInfo SearchIndex. It is a handle of one pointer that
// caches nothing: every call reads or changes the document's objects, so
// two handles on one document always agree. The document must outlive it.

#include <cstdint>
#include <string_view>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumStream;

class CPdfDocInfo {
 public:
  // A handle on `document` (not owned). A null document gives a handle
  // whose getters answer empty values and whose setters do nothing.
  explicit CPdfDocInfo(CPdfiumDocument* document) : document_(document) {}

  CPdfiumDocument* GetDocument() const { return document_; }

  // The text of an Info entry; empty without an information dictionary
  // or without the key.
  CPdfiumWideString GetTitle() const { return GetText("Title"); }
  CPdfiumWideString GetAuthor() const { return GetText("Author"); }
  CPdfiumWideString GetSubject() const { return GetText("Subject"); }
  CPdfiumWideString GetKeywords() const { return GetText("Keywords"); }
  CPdfiumWideString GetCreator() const { return GetText("Creator"); }
  CPdfiumWideString GetProducer() const { return GetText("Producer"); }
  // The bytes of a date entry's string, unchecked; empty when absent.
  CPdfiumByteString GetCreationDate() const { return GetBytes("CreationDate"); }
  CPdfiumByteString GetModDate() const { return GetBytes("ModDate"); }

  // The setters change the document, not the handle, so they are const.
  // Store a new literal text string under the key (PDFDocEncoding when
  // every character has a code there, else UTF-16BE with a byte order
  // mark), making the information dictionary when it is missing. An empty
  // text stores an empty string; the key is never removed.
  void SetTitle(const CPdfiumWideString& text) const { SetText("Title", text); }
  void SetAuthor(const CPdfiumWideString& text) const { SetText("Author", text); }
  void SetSubject(const CPdfiumWideString& text) const { SetText("Subject", text); }
  void SetKeywords(const CPdfiumWideString& text) const { SetText("Keywords", text); }
  void SetCreator(const CPdfiumWideString& text) const { SetText("Creator", text); }
  void SetProducer(const CPdfiumWideString& text) const { SetText("Producer", text); }
  // Store a new literal string holding the given bytes as they are.
  void SetCreationDate(const CPdfiumByteString& date) const { SetBytes("CreationDate", date); }
  void SetModDate(const CPdfiumByteString& date) const { SetBytes("ModDate", date); }

  // The information dictionary, made (as a new indirect object referred to
  // by the trailer's Info) when missing; null only without a document.
  CPdfiumDictionary* GetOrCreateInfo() const;
  // The catalog, made the same way under the trailer's Root when missing.
  CPdfiumDictionary* GetOrCreateCatalog() const;

  // The XMP metadata stream: the catalog's Metadata, else the information
  // dictionary's; null when neither is a stream.
  CPdfiumStream* GetMetadata() const;
  // Stores `stream` (made indirect when it is not yet) as the metadata
  // stream, or removes it for null. The change goes to the information
  // dictionary when that already holds a Metadata stream, else to the
  // catalog.
  void SetMetadata(CPdfiumStream* stream) const;
  // Removes the trailer's Info entry (nothing for a document without a
  // trailer).
  void RemoveInfo() const;
  // The header version as major x 10 + minor; 0 for a document without
  // parser.
  uint32_t GetFileVersion() const;
  // True when the catalog's PieceInfo holds a SearchIndex dictionary or
  // stream.
  bool HasSearchIndex() const;
  // Removes PieceInfo's SearchIndex entry, keeping PieceInfo.
  void RemoveSearchIndex() const;

 private:
  CPdfiumWideString GetText(std::string_view key) const;
  CPdfiumByteString GetBytes(std::string_view key) const;
  void SetText(std::string_view key, const CPdfiumWideString& text) const;
  void SetBytes(std::string_view key, const CPdfiumByteString& bytes) const;
  CPdfiumDictionary* GetInfoDict() const;
  CPdfiumDictionary* GetPieceInfo() const;

  CPdfiumDocument* document_;
};
