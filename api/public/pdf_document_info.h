#pragma once

// The document information of a public document (IPdfDocument slot 14):
// the Info dictionary's entries, kept in step with the XMP metadata, and
// the metadata stream itself. Hosts call the operations by position, so
// the slot order is fixed. Header-only: hosts include it.

#include <cstdint>

#include "pdf_stream.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

// The information dictionary of a loaded document. Getters return new string
// objects (an absent entry gives an empty one; null only when memory runs
// out).
class IPdfDocumentInfo : public IPdfUnknown {
 public:
  virtual uint32_t GetFileVersion() = 0;                  // slot 5: major x 10 + minor
  virtual IPdfWideString* GetAuthor() = 0;                // slot 6
  virtual bool SetAuthor(IPdfWideString* text) = 0;       // slot 7
  virtual IPdfByteString* GetCreationDate() = 0;          // slot 8
  virtual bool SetCreationDate(IPdfByteString* date) = 0; // slot 9
  virtual IPdfWideString* GetCreator() = 0;               // slot 10
  virtual bool SetCreator(IPdfWideString* text) = 0;      // slot 11
  virtual IPdfWideString* GetKeywords() = 0;              // slot 12
  virtual bool SetKeywords(IPdfWideString* text) = 0;     // slot 13
  virtual IPdfByteString* GetModDate() = 0;               // slot 14
  virtual bool SetModDate(IPdfByteString* date) = 0;      // slot 15
  virtual IPdfWideString* GetProducer() = 0;              // slot 16
  virtual bool SetProducer(IPdfWideString* text) = 0;     // slot 17
  virtual IPdfWideString* GetSubject() = 0;               // slot 18
  virtual bool SetSubject(IPdfWideString* text) = 0;      // slot 19
  virtual IPdfWideString* GetTitle() = 0;                 // slot 20
  virtual bool SetTitle(IPdfWideString* text) = 0;        // slot 21
  virtual IPdfStream* GetMetadata() = 0;                  // slot 22
  virtual bool SetMetadata(IPdfStream* stream) = 0;       // slot 23
  virtual bool RemoveInfo() = 0;                          // slot 24
};
