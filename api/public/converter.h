#pragma once

// Converter factories and converters, the same interfaces for every engine,
// and the two sinks a host implements for them. Converters report failures
// as ConvertErrorCode values to the error sink and return false or 0.
// Header-only: hosts include it.

#include <cstdint>

#include "pdf_string.h"
#include "pdf_unknown.h"

// The host's error sink.
class IConvertErrorSink : public IPdfUnknown {
 public:
  // Slot 5. One failure: the message text (the sink adds a reference to keep
  // it) and its ConvertErrorCode. The result is ignored.
  virtual bool OnError(IPdfWideString* text, uint32_t code) = 0;
};

// The host's progress sink.
class IConvertProgress : public IPdfUnknown {
 public:
  // Slot 5. Not called by the library.
  virtual void Reserved5() = 0;
  // Slot 6. The range of the positions that follow (0.0 to 100.0).
  virtual void SetRange(float minimum, float maximum) = 0;
  // Slot 7. The current position within the range.
  virtual void SetPosition(float position) = 0;
  // Slot 8. Not called by the library.
  virtual void Reserved8() = 0;
  // Slot 9. True stops the running conversion (ConvertErrorCode 6).
  virtual bool IsCancelled() = 0;
};

// Operations every converter has.
class IPdfConverter : public IPdfUnknown {
 public:
  // Slot 5. Opens the PDF; returns the load result, 1 when it was opened.
  virtual uint32_t Open(IPdfWideString* path, IPdfWideString* password) = 0;
  // Slot 6. The pages to convert, counted from 1; false without a list.
  virtual bool SetPageList(const uint32_t* pages, uint64_t count) = 0;
  // Slot 7. Sets the error sink (null switches reporting off).
  virtual bool SetErrorSink(IConvertErrorSink* sink) = 0;
  // Slot 8. Page count of the open document; -1 before a successful Open.
  virtual int32_t GetPageCount() = 0;
  // Slot 9. An image to place as a watermark; false where not supported.
  virtual bool SetWatermarkImage(IPdfWideString* path) = 0;
};

// The layer most formats share after the common operations.
class IPdfDocumentConverter : public IPdfConverter {
 public:
  // Slot 10. The OCR parameter object used by the next Convert.
  virtual bool SetOcrParams(IPdfUnknown* ocrParams) = 0;
  // Slot 11. Converts to `outputPath`; `progress` may be null.
  virtual bool Convert(IPdfWideString* outputPath, IConvertProgress* progress) = 0;
  // Slot 12. True drops each page's raster images after layout.
  virtual bool SetFlag(bool flag) = 0;
};

// The first option setters the Word kinds and the HTML kind share.
class IFlowConverter : public IPdfDocumentConverter {
 public:
  virtual bool SetDetectLists(bool on) = 0;                // slot 13
  virtual bool SetDetectTiledPages(bool on) = 0;           // slot 14
  virtual bool SetHeaderAndFooterMode(int32_t mode) = 0;   // slot 15
};

// docx, doc, RTF, Pages, HWPX and the HWPX plug-in.
class IWordConverter : public IFlowConverter {
 public:
  virtual bool SetDetectTables(bool on) = 0;               // slot 16
  virtual bool SetDetectToc(bool on) = 0;                  // slot 17
  virtual bool SetConvertMarkupAnnotations(bool on) = 0;   // slot 18
  virtual bool SetReconstructionMode(int32_t mode) = 0;    // slot 19
  virtual bool SetRightToLeftSupport(bool on) = 0;         // slot 20
};

// pptx and ppt.
class IPowerPointConverter : public IPdfDocumentConverter {
 public:
  virtual bool SetDetectLists(bool on) = 0;                    // slot 13
  virtual bool SetConvertMarkupAnnotations(bool on) = 0;       // slot 14
  virtual bool SetEmbedFonts(int32_t mode) = 0;                // slot 15
  virtual bool SetTextAnnotationsAsSpeakerNotes(bool on) = 0;  // slot 16
};

// The first option setters the Excel kinds and the data kind share.
class ITableConverter : public IPdfDocumentConverter {
 public:
  virtual bool SetAutoDetectSeparators(bool on) = 0;         // slot 13
  virtual bool SetDecimalSeparator(int32_t separator) = 0;   // slot 14
  virtual bool SetThousandsSeparator(int32_t separator) = 0; // slot 15
  virtual bool SetDetectTiledPages(bool on) = 0;             // slot 16
  virtual bool SetSingleTable(int32_t mode) = 0;             // slot 17
};

// xlsx and xls.
class IExcelConverter : public ITableConverter {
 public:
  virtual bool SetConvertMarkupAnnotations(bool on) = 0;     // slot 18
  virtual bool SetKeepNonTableContent(bool on) = 0;          // slot 19
  virtual bool SetTextAnnotationsAsContent(bool on) = 0;     // slot 20
};

// Table data.
class IDataConverter : public ITableConverter {
 public:
  virtual bool SetEncoding(int32_t encoding) = 0;            // slot 18
  virtual bool SetExportFormat(int32_t format) = 0;          // slot 19
};

// Plain text.
class ITextConverter : public IPdfDocumentConverter {
 public:
  virtual bool SetRemoveFootnotes(bool on) = 0;           // slot 13
  virtual bool SetRemoveHeadersAndFooters(bool on) = 0;   // slot 14
  virtual bool SetEncoding(int32_t encoding) = 0;         // slot 15
  virtual bool SetKeepLineBreaks(bool on) = 0;            // slot 16
  virtual bool SetTextAnnotationsAsContent(bool on) = 0;  // slot 17
};

// HTML. Convert is not implemented by the default engine; ConvertToFolder is.
class IHtmlConverter : public IFlowConverter {
 public:
  virtual bool SetImageType(int32_t type) = 0;            // slot 16
  virtual bool SetKeepLineBreaks(bool on) = 0;            // slot 17
  virtual bool SetHtmlSplitting(int32_t mode) = 0;        // slot 18
  virtual bool SetHtmlNavigation(int32_t mode) = 0;       // slot 19
  // Slot 20. Converts into the folder `outputPath`.
  virtual bool ConvertToFolder(IPdfWideString* outputPath, IConvertProgress* progress) = 0;
};

// EPUB.
class IEpubConverter : public IPdfDocumentConverter {
 public:
  // Slots 13-17: option setters no engine implements (they report code 13).
  virtual bool SetReservedOption13(int32_t value) = 0;
  virtual bool SetReservedOption14(int32_t value) = 0;
  virtual bool SetReservedOption15(int32_t value) = 0;
  virtual bool SetReservedOption16(int32_t value) = 0;
  virtual bool SetReservedOption17(int32_t value) = 0;
  // Slot 18. Adds an image file; flag 1 marks the cover.
  virtual bool AddImage(IPdfWideString* path, uint32_t flag) = 0;
  virtual bool SetTitle(IPdfWideString* text) = 0;         // slot 19
  virtual bool SetAuthor(IPdfWideString* text) = 0;        // slot 20
  virtual bool SetSubject(IPdfWideString* text) = 0;       // slot 21
  virtual bool SetKeywords(IPdfWideString* text) = 0;      // slot 22
  virtual bool SetCreator(IPdfWideString* text) = 0;       // slot 23
  virtual bool SetProducer(IPdfWideString* text) = 0;      // slot 24
  virtual bool SetCreationDate(IPdfByteString* date) = 0;  // slot 25
  virtual bool SetModDate(IPdfByteString* date) = 0;       // slot 26
};

// Page images.
class IImageConverter : public IPdfConverter {
 public:
  virtual bool SetConversionType(int32_t type) = 0;              // slot 10
  virtual bool SetImageFormat(int32_t format, int32_t extra) = 0;  // slot 11
  virtual bool SetPageDpi(int32_t dpi) = 0;                      // slot 12
  // Slot 13. Writes the page images into the folder `outputFolder`.
  virtual bool Convert(IPdfWideString* outputFolder, IConvertProgress* progress) = 0;
};

// PDF/A (only the SDK engine makes one).
class IPdfAConverter : public IPdfConverter {
 public:
  virtual bool SetValidationMode(int32_t mode) = 0;  // slot 10
  // Slot 11.
  virtual bool Convert(IPdfWideString* outputPath, IConvertProgress* progress) = 0;
};

// Makes converters of one engine. Every creation operation returns a new
// converter with one reference, or null with a code in the last error.
class IConverterFactory : public IPdfUnknown {
 public:
  virtual uint32_t GetEngineMode() = 0;                       // slot 5
  virtual IWordConverter* CreateDocxConverter() = 0;          // slot 6
  virtual IWordConverter* CreateDocConverter() = 0;           // slot 7
  virtual IPowerPointConverter* CreatePptxConverter() = 0;    // slot 8
  virtual IPowerPointConverter* CreatePptConverter() = 0;     // slot 9
  virtual IExcelConverter* CreateXlsxConverter() = 0;         // slot 10
  virtual IExcelConverter* CreateXlsConverter() = 0;          // slot 11
  virtual IHtmlConverter* CreateHtmlConverter() = 0;          // slot 12
  virtual IEpubConverter* CreateEpubConverter() = 0;          // slot 13
  virtual ITextConverter* CreateTextConverter() = 0;          // slot 14
  virtual IDataConverter* CreateDataConverter() = 0;          // slot 15
  virtual IImageConverter* CreateImageConverter() = 0;        // slot 16
  virtual IWordConverter* CreateRtfConverter() = 0;           // slot 17
  virtual IWordConverter* CreatePagesConverter() = 0;         // slot 18
  // Slots 19-21: reserved; every engine answers null with 0x80131515.
  virtual IPdfConverter* CreateReservedConverter19() = 0;
  virtual IPdfConverter* CreateReservedConverter20() = 0;
  virtual IPdfConverter* CreateReservedConverter21() = 0;
  virtual IPdfAConverter* CreatePdfAConverter() = 0;          // slot 22
  virtual IWordConverter* CreateHwpxConverter() = 0;          // slot 23
  virtual IWordConverter* CreateHwpxPluginConverter() = 0;    // slot 24
};
