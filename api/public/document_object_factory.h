#pragma once

// The host's door to conversion: writers and page sources by type code,
// converter factories by engine mode, and zip archives written into host
// streams. Header-only: hosts include it.

#include <cstdint>

#include "pdf_stream.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

class IConverterFactory;

// Codes of CreateDocumentObject. 14 and values above 15 create nothing.
enum DocumentObjectType : uint32_t {
  kDocumentObjectPdfPageSource = 0,
  kDocumentObjectDocx = 1,
  kDocumentObjectXlsx = 2,
  kDocumentObjectPptx = 3,
  kDocumentObjectEpub = 4,
  kDocumentObjectHtml = 5,
  kDocumentObjectNoOutput = 6,
  kDocumentObjectPageImages = 7,
  kDocumentObjectPages = 8,
  kDocumentObjectRtf = 9,
  kDocumentObjectText = 10,
  kDocumentObjectDoc = 11,
  kDocumentObjectXls = 12,
  kDocumentObjectPpt = 13,
  kDocumentObjectHwpx = 15,
};

// Engine modes of CreateConverterFactory.
enum ConverterEngineMode : uint32_t {
  kConverterEngineDefault = 0,  // the library's own layout engine
  kConverterEngineSdk = 1,      // the external conversion SDK
  kConverterEngineOcr = 2,      // the OCR engine
};

// Every object made by CreateDocumentObject starts its own operations with
// GetType.
class IDocumentObject : public IPdfUnknown {
 public:
  // Slot 5. The DocumentObjectType code the object was made for.
  virtual uint32_t GetType() = 0;
};

// A zip archive being written into a host stream.
class IZipArchive : public IPdfUnknown {
 public:
  // Slot 5. Adds the file at `sourcePath` under `entryName`; false on failure.
  virtual bool AddFile(IPdfWideString* sourcePath, IPdfWideString* entryName) = 0;
  // Slot 6. Adds the files of a folder; false on failure.
  virtual bool AddFolder(IPdfWideString* folderPath) = 0;
  // Slot 7. Finishes the archive; false when it could not be finished or was
  // already closed.
  virtual bool Close() = 0;
};

// The second interface of the document-object factory.
class IZipArchiveFactory : public IPdfUnknown {
 public:
  // Slot 5. A new archive written into `stream`; null on failure.
  virtual IZipArchive* CreateZipArchive(IPdfStream* stream) = 0;
  // Slot 6. The archive already in `stream`, opened for adding; null on failure.
  virtual IZipArchive* OpenZipArchive(IPdfStream* stream) = 0;
};

// Id under which the document-object factory hands out IZipArchiveFactory.
inline constexpr PdfInterfaceId kZipArchiveFactoryId = {
    0xD8FD1ED8, 0x7797, 0x4578, {0xB4, 0x85, 0x97, 0x79, 0x16, 0xEE, 0x71, 0x2E}};

class IDocumentObjectFactory : public IPdfUnknown {
 public:
  // Slot 5. A writer or page source for a DocumentObjectType code; null for
  // 14, codes above 15, or when the object cannot be made.
  virtual IDocumentObject* CreateDocumentObject(uint32_t type) = 0;
  // Slot 6. A converter factory for a ConverterEngineMode; null otherwise.
  virtual IConverterFactory* CreateConverterFactory(uint32_t engineMode) = 0;
  // Slot 7. A new archive written into `stream`; null on failure.
  virtual IZipArchive* CreateZipArchive(IPdfStream* stream) = 0;
  // Slot 8. The archive already in `stream`, opened for adding; null on failure.
  virtual IZipArchive* OpenZipArchive(IPdfStream* stream) = 0;
};
