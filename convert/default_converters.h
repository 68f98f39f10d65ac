#pragma once

// The converters of engine mode 0: thin shells over one conversion task
// each. Every option this engine does not implement reports code 13. A
// failure reaches the sink twice, once from the task and once from the
// converter (a load failure gives its code twice, a failed page its own
// code, then 16 from the task and 16 from the converter).

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/converter.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_ref.h"
#include "convert/convert_task.h"
#include "convert/error_reporter.h"

// What every default converter holds and does.
template <class Interface>
class CDefaultConverterBase : public CPdfRefCounted<Interface> {
 public:
  explicit CDefaultConverterBase(uint32_t type) : type_(type) {}

  // Takes a reference on the library factory and makes the task; true when
  // the task is ready (it has a writer and a source document).
  bool Initialize(IPdfFactory* libraryFactory);

  uint32_t Open(IPdfWideString* path, IPdfWideString* password) override;
  bool SetPageList(const uint32_t* pages, uint64_t count) override;
  bool SetErrorSink(IConvertErrorSink* sink) override;
  int32_t GetPageCount() override { return task_ ? task_->GetPageCount() : -1; }
  bool SetWatermarkImage(IPdfWideString*) override { return NotSupported(); }

 protected:
  // Releases the task before the library factory, so that the document the
  // task holds goes while the library still runs.
  ~CDefaultConverterBase() override;

  bool NotSupported() { return reporter_.Report(13); }
  bool HasPageSource() const { return task_ && task_->GetPageSource(); }
  // The task's Convert, with the OCR object handed on first when `handOver`.
  bool RunTask(IPdfWideString* output, IConvertProgress* progress, bool handOver);

  uint32_t type_;
  CErrorReporter reporter_;
  IDocumentWriter* writer_ = nullptr;
  CConvertTask* task_ = nullptr;
  PdfRef<IPdfFactory> libraryFactory_;
  PdfRef<IPdfUnknown> ocrParams_;
};

// The layer most formats share: SetOcrParams, Convert, SetFlag.
template <class Interface>
class CDefaultDocumentConverter : public CDefaultConverterBase<Interface> {
 public:
  using CDefaultConverterBase<Interface>::CDefaultConverterBase;

  bool SetOcrParams(IPdfUnknown* ocrParams) override;
  bool Convert(IPdfWideString* outputPath, IConvertProgress* progress) override;
  bool SetFlag(bool flag) override;
};

// docx, doc, RTF, Pages, HWPX and the HWPX plug-in.
class CDefaultWordConverter final : public CDefaultDocumentConverter<IWordConverter> {
 public:
  using CDefaultDocumentConverter::CDefaultDocumentConverter;
  bool SetDetectLists(bool) override { return NotSupported(); }
  bool SetDetectTiledPages(bool) override { return NotSupported(); }
  bool SetHeaderAndFooterMode(int32_t) override { return NotSupported(); }
  bool SetDetectTables(bool) override { return NotSupported(); }
  bool SetDetectToc(bool) override { return NotSupported(); }
  bool SetConvertMarkupAnnotations(bool) override { return NotSupported(); }
  bool SetReconstructionMode(int32_t) override { return NotSupported(); }
  bool SetRightToLeftSupport(bool) override { return NotSupported(); }
};

class CDefaultPowerPointConverter final : public CDefaultDocumentConverter<IPowerPointConverter> {
 public:
  using CDefaultDocumentConverter::CDefaultDocumentConverter;
  bool SetDetectLists(bool) override { return NotSupported(); }
  bool SetConvertMarkupAnnotations(bool) override { return NotSupported(); }
  bool SetEmbedFonts(int32_t) override { return NotSupported(); }
  bool SetTextAnnotationsAsSpeakerNotes(bool) override { return NotSupported(); }
};

// xlsx and xls: SetSingleTable chooses the writer's sheet mode.
class CDefaultExcelConverter final : public CDefaultDocumentConverter<IExcelConverter> {
 public:
  using CDefaultDocumentConverter::CDefaultDocumentConverter;
  bool SetAutoDetectSeparators(bool) override { return NotSupported(); }
  bool SetDecimalSeparator(int32_t) override { return NotSupported(); }
  bool SetThousandsSeparator(int32_t) override { return NotSupported(); }
  bool SetDetectTiledPages(bool) override { return NotSupported(); }
  // Mode 1: one sheet per page (sheet mode 1); 2: one sheet (sheet mode 0);
  // any other mode reports 1.
  bool SetSingleTable(int32_t mode) override;
  bool SetConvertMarkupAnnotations(bool) override { return NotSupported(); }
  bool SetKeepNonTableContent(bool) override { return NotSupported(); }
  bool SetTextAnnotationsAsContent(bool) override { return NotSupported(); }
};

class CDefaultDataConverter final : public CDefaultDocumentConverter<IDataConverter> {
 public:
  using CDefaultDocumentConverter::CDefaultDocumentConverter;
  bool SetAutoDetectSeparators(bool) override { return NotSupported(); }
  bool SetDecimalSeparator(int32_t) override { return NotSupported(); }
  bool SetThousandsSeparator(int32_t) override { return NotSupported(); }
  bool SetDetectTiledPages(bool) override { return NotSupported(); }
  bool SetSingleTable(int32_t) override { return NotSupported(); }
  bool SetEncoding(int32_t) override { return NotSupported(); }
  bool SetExportFormat(int32_t) override { return NotSupported(); }
};

class CDefaultTextConverter final : public CDefaultDocumentConverter<ITextConverter> {
 public:
  using CDefaultDocumentConverter::CDefaultDocumentConverter;
  bool SetRemoveFootnotes(bool) override { return NotSupported(); }
  bool SetRemoveHeadersAndFooters(bool) override { return NotSupported(); }
  bool SetEncoding(int32_t) override { return NotSupported(); }
  bool SetKeepLineBreaks(bool) override { return NotSupported(); }
  bool SetTextAnnotationsAsContent(bool) override { return NotSupported(); }
};

// HTML: Convert is not implemented (13); ConvertToFolder converts.
class CDefaultHtmlConverter final : public CDefaultDocumentConverter<IHtmlConverter> {
 public:
  using CDefaultDocumentConverter::CDefaultDocumentConverter;
  bool Convert(IPdfWideString*, IConvertProgress*) override { return NotSupported(); }
  bool SetDetectLists(bool) override { return NotSupported(); }
  bool SetDetectTiledPages(bool) override { return NotSupported(); }
  bool SetHeaderAndFooterMode(int32_t) override { return NotSupported(); }
  bool SetImageType(int32_t) override { return NotSupported(); }
  bool SetKeepLineBreaks(bool) override { return NotSupported(); }
  bool SetHtmlSplitting(int32_t) override { return NotSupported(); }
  bool SetHtmlNavigation(int32_t) override { return NotSupported(); }
  bool ConvertToFolder(IPdfWideString* outputPath, IConvertProgress* progress) override;
};

// EPUB: a cover image and the document properties reach the writer.
class CDefaultEpubConverter final : public CDefaultDocumentConverter<IEpubConverter> {
 public:
  using CDefaultDocumentConverter::CDefaultDocumentConverter;
  bool SetReservedOption13(int32_t) override { return NotSupported(); }
  bool SetReservedOption14(int32_t) override { return NotSupported(); }
  bool SetReservedOption15(int32_t) override { return NotSupported(); }
  bool SetReservedOption16(int32_t) override { return NotSupported(); }
  bool SetReservedOption17(int32_t) override { return NotSupported(); }
  bool AddImage(IPdfWideString* path, uint32_t flag) override;
  bool SetTitle(IPdfWideString* text) override;
  bool SetAuthor(IPdfWideString* text) override;
  bool SetSubject(IPdfWideString* text) override;
  bool SetKeywords(IPdfWideString* text) override;
  bool SetCreator(IPdfWideString* text) override;
  bool SetProducer(IPdfWideString* text) override;
  bool SetCreationDate(IPdfByteString* date) override;
  bool SetModDate(IPdfByteString* date) override;
};

// Page images into a folder.
class CDefaultImageConverter final : public CDefaultConverterBase<IImageConverter> {
 public:
  using CDefaultConverterBase::CDefaultConverterBase;
  // Type 1: whole pages without layout.
  bool SetConversionType(int32_t type) override;
  // 1 BMP, 2 JPEG, 3 PNG, 4 TIFF, 5 GIF; anything else JPEG.
  bool SetImageFormat(int32_t format, int32_t extra) override;
  bool SetPageDpi(int32_t dpi) override;
  bool Convert(IPdfWideString* outputFolder, IConvertProgress* progress) override;
};

// The converter factory of engine mode 0. Its construction clears the last
// error; query-interface answers false for every id.
class CDefaultConverterFactory final : public CPdfRefCounted<IConverterFactory> {
 public:
  // Takes over one reference on the library factory.
  explicit CDefaultConverterFactory(IPdfFactory* libraryFactory);

  uint32_t GetEngineMode() override { return 0; }
  IWordConverter* CreateDocxConverter() override;
  IWordConverter* CreateDocConverter() override;
  IPowerPointConverter* CreatePptxConverter() override;
  IPowerPointConverter* CreatePptConverter() override;
  IExcelConverter* CreateXlsxConverter() override;
  // Null without touching the last error when the converter is not ready.
  IExcelConverter* CreateXlsConverter() override;
  IHtmlConverter* CreateHtmlConverter() override;
  IEpubConverter* CreateEpubConverter() override;
  ITextConverter* CreateTextConverter() override;
  IDataConverter* CreateDataConverter() override;
  IImageConverter* CreateImageConverter() override;
  IWordConverter* CreateRtfConverter() override;
  IWordConverter* CreatePagesConverter() override;
  IPdfConverter* CreateReservedConverter19() override;
  IPdfConverter* CreateReservedConverter20() override;
  IPdfConverter* CreateReservedConverter21() override;
  IPdfAConverter* CreatePdfAConverter() override;
  // Without the iterator driver of the HWPX writers: null, 0x80131534.
  IWordConverter* CreateHwpxConverter() override;
  IWordConverter* CreateHwpxPluginConverter() override;

 private:
  ~CDefaultConverterFactory() override = default;

  PdfRef<IPdfFactory> libraryFactory_;
};

// The maker for the document-object factory; takes over the reference.
IConverterFactory* NewDefaultConverterFactory(IPdfFactory* libraryFactory);
