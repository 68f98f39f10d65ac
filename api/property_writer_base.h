#pragma once

// The part every document writer shares: the reference count and the
// eight document properties with their setters (slots 10 to 17). A null
// text empties its property and answers false.

#include "api/document_properties.h"
#include "api/pdf_ref_counted.h"

template <class Interface>
class CPropertyWriterBase : public CPdfRefCounted<Interface> {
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
