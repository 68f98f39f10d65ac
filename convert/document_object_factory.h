#pragma once

#include <array>
#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/converter.h"
#include "api/public/document_object_factory.h"

class IPdfFactory;

// What a document-object factory makes objects with.
struct DocumentObjectMakers {
  // By DocumentObjectType code: makes the object with one reference, or null
  // (setting 0x8007000e itself when it cannot allocate). Empty: not made.
  std::array<IDocumentObject* (*)(), 16> objects{};
  // By engine mode: makes the converter factory over the library factory,
  // taking over the reference it is given in every case. Empty: not made.
  std::array<IConverterFactory* (*)(IPdfFactory* libraryFactory), 3> converterFactories{};
};

// The makers of the objects this build has.
const DocumentObjectMakers& BuiltInDocumentObjectMakers();

// The host's door to conversion: writers and the page source by
// DocumentObjectType code, converter factories by engine mode, zip archives
// over host streams. Its second interface IZipArchiveFactory shares the one
// reference count. No operation touches the last error.
class CDocumentObjectFactory final
    : public CPdfRefCounted<IDocumentObjectFactory, IZipArchiveFactory> {
 public:
  explicit CDocumentObjectFactory(const DocumentObjectMakers& makers = BuiltInDocumentObjectMakers())
      : makers_(makers) {}

  // True only for kZipArchiveFactoryId; then hands out IZipArchiveFactory
  // with one reference added (a null `out` gets the answer only).
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;

  // The object for `type`; null for 14, codes above 15, an object that
  // cannot be made, or one whose GetType differs from `type` (released).
  IDocumentObject* CreateDocumentObject(uint32_t type) override;
  // A converter factory for engine mode 0, 1 or 2 holding one new reference
  // on the library factory; null for any other mode or when none can be made.
  IConverterFactory* CreateConverterFactory(uint32_t engineMode) override;
  // A new archive written into `stream`; null on failure.
  IZipArchive* CreateZipArchive(IPdfStream* stream) override;
  // The archive already in `stream`, opened for adding; null on failure.
  IZipArchive* OpenZipArchive(IPdfStream* stream) override;

 private:
  ~CDocumentObjectFactory() override = default;

  DocumentObjectMakers makers_;
};

// A new document-object factory for the library factory's creation slot;
// null with the last error 0x8007000e when it cannot be allocated.
IDocumentObjectFactory* NewDocumentObjectFactory();
