#pragma once

// The part every writer of the web, RTF, text and image outputs shares: the
// reference count and the eight document properties with their setters.

#include <new>

#include "api/last_error.h"
#include "api/property_writer_base.h"

// The property setters every writer of these folders shares.
template <class Interface>
class CWebWriterBase : public CPropertyWriterBase<Interface> {
 public:
  const CDocumentProperties& Properties() const { return this->properties_; }

 protected:
  ~CWebWriterBase() override = default;
};

// A new writer of class Writer with one reference; null, with the last
// error 0x8007000e, when it cannot be allocated.
template <class Writer>
Writer* NewWebWriter() {
  auto* writer = new (std::nothrow) Writer();
  if (!writer) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return writer;
}
