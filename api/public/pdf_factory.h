#pragma once

// The library factory and the two exported entry points. A host loads
// libvantrel.so, looks up kCreateFactorySymbol and kGetPdfLastErrorSymbol and
// reaches everything else through the factory. Hosts call the factory's
// operations by position, so the slot order below is fixed.
// Header-only: hosts include it.

#include <cstdint>

#include "pdf_string.h"
#include "pdf_stream.h"
#include "pdf_unknown.h"

// Interfaces handed out by the factory; each is declared by the subsystem
// that implements it.
class IPdfCombiner;
class IPdfFontFile;
class IPdfFdfDocument;
class IPdfWatermarkCreator;
class IPdfRedactionFactory;
class IPdfRichText;
class IOcrFactory;
class IDocumentObjectFactory;
class IPdfDocumentTask;
class IPdfDocument;
class IPdfRenderer;
class IPdfDocumentCompare;

// The process-wide factory. Its reference count is the library's start/stop
// switch: 0 -> 1 starts the library, 1 -> 0 stops it; the object is static
// and never freed. Creation operations hand out objects with one reference;
// on failure they return null and leave a code in the last error.
class IPdfFactory : public IPdfUnknown {
 public:
  // Slots 0-4: IPdfUnknown. QueryInterface answers only the two private ids.

  // Slot 5. Null with 0x80131515 (not supported).
  virtual void* NotSupported5() = 0;
  // Slot 6. A new empty document combiner.
  virtual IPdfCombiner* CreateCombiner() = 0;
  // Slot 7. A font found by face name through the platform's substitution;
  // null with 0x80070057 for a null name, 0x80070002 when no font is found.
  // A name length of kPdfLengthToNul measures the text.
  virtual IPdfFontFile* CreateFontByName(IPdfByteString* name, bool isTrueType, uint32_t flags,
                                         int32_t weight, int32_t italicAngle, int32_t codePage,
                                         bool vertical) = 0;
  // Slot 8. A font from a copy of `size` bytes; 0x80070057 for null data or
  // size 0, 0x80131501 when the bytes are no font.
  virtual IPdfFontFile* CreateFontFromMemory(const uint8_t* data, uint32_t size) = 0;
  // Slot 9. The first face of a font file read from a host stream;
  // 0x80070057 for a null stream, 0x80131501 when it is no font.
  virtual IPdfFontFile* CreateFontFromStream(IPdfStream* stream) = 0;
  // Slot 10. A new empty FDF document.
  virtual IPdfFdfDocument* CreateFdfDocument() = 0;
  // Slot 11. A new watermark creator.
  virtual IPdfWatermarkCreator* CreateWatermarkCreator() = 0;
  // Slot 12. A new redaction factory (pdf_redaction.h); null with
  // 0x8007000e when memory runs out.
  virtual IPdfRedactionFactory* CreateRedactionFactory() = 0;
  // Slot 13. A new rich-text object.
  virtual IPdfRichText* CreateRichText() = 0;
  // Slot 14. As slot 5.
  virtual void* NotSupported14() = 0;
  // Slot 15. As slot 5.
  virtual void* NotSupported15() = 0;
  // Slot 16. A new OCR factory; leaves the last error as it was on success.
  virtual IOcrFactory* CreateOcrFactory() = 0;
  // Slot 17. A new document-object factory (writers, page sources, converter
  // factories, zip archives); leaves the last error as it was on success.
  virtual IDocumentObjectFactory* CreateDocumentObjectFactory() = 0;
  // Slot 18. True when the installed-font catalogue exists or can be built.
  virtual bool HasSystemFonts() = 0;
  // Slot 19. The face `faceIndex` of a font file read from a host stream;
  // writes the file's face count to `faceCount` when it is not null.
  virtual IPdfFontFile* CreateFontFromStreamEx(IPdfStream* stream, int32_t faceIndex,
                                               int32_t* faceCount) = 0;
  // Slot 20. A new document task.
  virtual IPdfDocumentTask* CreateDocumentTask() = 0;
  // Slot 21. A new empty document, to be loaded by its own load operation.
  virtual IPdfDocument* CreateDocument() = 0;
  // Slot 22. A new page renderer.
  virtual IPdfRenderer* CreateRenderer() = 0;
  // Slot 23. A new document comparison.
  virtual IPdfDocumentCompare* CreateDocumentCompare() = 0;
  // Slot 24. Mode 1 hands the process-wide font mapper to the platform's font
  // manager, 0 removes it, any other value does nothing.
  virtual void AttachFontMapper(int32_t mode) = 0;
};

// The two exported functions, looked up by name.
inline constexpr const char kCreateFactorySymbol[] = "CreateFactory";
inline constexpr const char kGetPdfLastErrorSymbol[] = "GetPdfLastError";
// CreateFactory: the factory with one reference added for the caller (the
// first reference in the process, or after the count fell to 0, starts the
// library); never null.
using CreateFactoryFunction = IPdfFactory* (*)();
// GetPdfLastError: the calling thread's last error, 0 in a new thread.
using GetPdfLastErrorFunction = uint32_t (*)();

// The same two functions for hosts that link libvantrel.so instead of
// loading it (pkg-config vantrel, or CMake's Vantrel::vantrel).
extern "C" IPdfFactory* CreateFactory();
extern "C" uint32_t GetPdfLastError();
