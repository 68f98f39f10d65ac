#pragma once

// The part every writer of the web, RTF, text and image outputs shares: the
// reference count and the eight document properties with their setters.

#include <new>

#include "api/document_properties.h"
#include "api/last_error.h"
#include "api/pdf_ref_counted.h"

// The property setters every writer of these folders shares.
template <class Interface>
class CWebWriterBase : public CPdfRefCounted<Interface> {
 public:
  bool SetTitle(IPdfWideString* t) override { return CDocumentProperties::Store(&properties_.title, t); }
  bool SetAuthor(IPdfWideString* t) override { return CDocumentProperties::Store(&properties_.author, t); }
  bool SetSubject(IPdfWideString* t) override { return CDocumentProperties::Store(&properties_.subject, t); }
  bool SetKeywords(IPdfWideString* t) override { return CDocumentProperties::Store(&properties_.keywords, t); }
  bool SetCreator(IPdfWideString* t) override { return CDocumentProperties::Store(&properties_.creator, t); }
  bool SetProducer(IPdfWideString* t) override { return CDocumentProperties::Store(&properties_.producer, t); }
  bool SetCreationDate(IPdfByteString* d) override { return CDocumentProperties::Store(&properties_.creationDate, d); }
  bool SetModDate(IPdfByteString* d) override { return CDocumentProperties::Store(&properties_.modDate, d); }

  const CDocumentProperties& Properties() const { return properties_; }

 protected:
  ~CWebWriterBase() override = default;

  CDocumentProperties properties_;
};

// A new writer of class Writer with one reference; null, with the last
// error 0x8007000e, when it cannot be allocated.
template <class Writer>
Writer* NewWebWriter() {
  auto* writer = new (std::nothrow) Writer();
  if (!writer) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return writer;
}
