#pragma once

// The part every document writer shares: the reference count, the
// eight document properties with their setters (slots 10 to 17; a null
// text empties its property and answers false) and the driver's question
// of what the writer needs (IWriterCapabilities, no slot), which every
// writer answers for itself.

#include "api/document_properties.h"
#include "api/pdf_ref_counted.h"
#include "api/writer_capabilities.h"

template <class Interface>
class CPropertyWriterBase : public CPdfRefCounted<Interface>, public IWriterCapabilities {
 public:
  bool SetTitle(IPdfWideString* t) override { return CDocumentProperties::Store(&properties_.title, t); }
  bool SetAuthor(IPdfWideString* t) override { return CDocumentProperties::Store(&properties_.author, t); }
  bool SetSubject(IPdfWideString* t) override { return CDocumentProperties::Store(&properties_.subject, t); }
  bool SetKeywords(IPdfWideString* t) override { return CDocumentProperties::Store(&properties_.keywords, t); }
  bool SetCreator(IPdfWideString* t) override { return CDocumentProperties::Store(&properties_.creator, t); }
  bool SetProducer(IPdfWideString* t) override { return CDocumentProperties::Store(&properties_.producer, t); }
  bool SetCreationDate(IPdfByteString* d) override { return CDocumentProperties::Store(&properties_.creationDate, d); }
  bool SetModDate(IPdfByteString* d) override { return CDocumentProperties::Store(&properties_.modDate, d); }

  const CDocumentProperties& GetProperties() const { return properties_; }

 protected:
  ~CPropertyWriterBase() override = default;

  CDocumentProperties properties_;
};
