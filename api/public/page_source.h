#pragma once

// The page source (document object code 0) through which the conversion
// driver lays out the pages of one PDF, the page objects it hands out, and
// the OCR whole-file converter it makes. Header-only: hosts include it.

#include <cstdint>

#include "document_object_factory.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfDocument;
class ISolidConversionFacade;

// The id the page source answers (writing nothing).
inline constexpr PdfInterfaceId kPdfPageSourceId = {
    0x49AE47A9, 0xD398, 0x4E72, {0x93, 0x74, 0xFE, 0x2C, 0x96, 0x84, 0xFC, 0xEE}};
// The id a page object answers (writing nothing).
inline constexpr PdfInterfaceId kLayoutPageObjectId = {
    0xBB42576C, 0xC324, 0x4CAE, {0xA7, 0x65, 0x8A, 0x2C, 0x0C, 0x02, 0x8B, 0x7B}};

// One laid-out page, handed from the page source to a writer.
class ILayoutPageObject : public IDocumentObject {
 public:
  // Slot 5 (GetType) answers 0. Slot 6: the number of raster images of the
  // page (0 for a page that holds none).
  virtual uint32_t GetImageCount() = 0;
};

// Progress of an OCR whole-file conversion: slot 5 receives the position.
class IOcrConversionProgress : public IPdfUnknown {
 public:
  virtual void OnProgress(float position) = 0;
};

// Whole-file conversion through the OCR engine. Paths and the password are
// string objects (a null password: none). Each conversion returns true when
// the output file was written.
class IOcrFileConverter : public IPdfUnknown {
 public:
  // Slot 5. Makes a running conversion give up.
  virtual void Cancel() = 0;
  virtual bool ConvertToDocx(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                             IOcrConversionProgress* progress) = 0;  // slot 6
  virtual bool ConvertToPptx(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                             IOcrConversionProgress* progress) = 0;  // slot 7
  // Slot 8. Excel 97 or xlsx, as the engine chooses from the three flags.
  virtual bool ConvertToSpreadsheet(IPdfWideString* source, IPdfWideString* output, uint8_t flagA,
                                    uint8_t flagB, uint8_t flagC, IPdfWideString* password,
                                    IOcrConversionProgress* progress) = 0;
  virtual bool ConvertToRtf(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                            IOcrConversionProgress* progress) = 0;  // slot 9
  virtual bool ConvertToHtml(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                             IOcrConversionProgress* progress) = 0;  // slot 10
  virtual bool ConvertToText(IPdfWideString* source, IPdfWideString* output, uint8_t flagA, uint8_t flagB,
                             IPdfWideString* password, IOcrConversionProgress* progress) = 0;  // slot 11
  virtual bool ConvertToKind12(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                               IOcrConversionProgress* progress) = 0;  // slot 12
  virtual bool ConvertToKind14(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                               IOcrConversionProgress* progress) = 0;  // slot 13
  virtual bool ConvertToKind15(IPdfWideString* source, IPdfWideString* output, uint32_t value,
                               IPdfWideString* password, IOcrConversionProgress* progress) = 0;  // slot 14
};

// The page source: binds one loaded document to the layout core and hands
// out laid-out pages. Settings changed at any time reach the layout at once;
// SetOutputType rebuilds the layout for a writer's DocumentObjectType.
class IPdfPageSource : public IDocumentObject {
 public:
  // Slot 6. The folder into which the layout writes its page bitmaps;
  // false for null.
  virtual bool SetWorkFolder(IPdfWideString* folder) = 0;
  // Slot 7. Reserved; answers 0.
  virtual uint32_t Reserved7() = 0;
  // Slot 8. Drops the layout, the OCR parameter object and the document.
  // The argument is ignored.
  virtual void Close(void* reserved) = 0;
  // Slot 9. Binds a loaded document; false for null or a document that has
  // no engine document.
  virtual bool SetDocument(IPdfDocument* document) = 0;
  // Slot 10. The page at `index` (from 0) laid out, or null. The second
  // argument is ignored.
  virtual ILayoutPageObject* GetPage(int32_t index, void* reserved) = 0;
  // Slot 11. Rebuilds the layout for a DocumentObjectType code; true.
  virtual bool SetOutputType(uint32_t type) = 0;
  // Slot 12. Non-zero: every page becomes a plain page image.
  virtual bool SetNoLayout(uint32_t noLayout) = 0;
  // Slot 13. The resolution of page images in dots per inch.
  virtual bool SetDpi(float dpi) = 0;
  // Slot 14. The OCR parameter object (null: OCR off).
  virtual bool SetOcrParams(IPdfUnknown* ocrParams) = 0;
  // Slot 15. A whole-file OCR converter over an OCR parameter object; null
  // for null or an object that is not one.
  virtual IOcrFileConverter* CreateOcrFileConverter(IPdfUnknown* ocrParams) = 0;
  // Slots 16 to 18. Links; keeping the raster images of laid-out pages;
  // the rasterise-text option.
  virtual bool SetLinksEnabled(uint32_t enabled) = 0;
  virtual bool SetKeepRasters(uint32_t keep) = 0;
  virtual bool SetRasterizeTextOption(uint32_t option) = 0;
  // Slot 19. The page at `index` cut to a rectangle in page space (left,
  // right, bottom, top), laid out; null when there is no such page.
  virtual ILayoutPageObject* GetPageRegion(int32_t index, float left, float right, float bottom,
                                           float top) = 0;
  // Slot 20. A new conversion-SDK facade; null with 0x8007000e when it
  // cannot be allocated.
  virtual ISolidConversionFacade* CreateSolidConverter() = 0;
};
