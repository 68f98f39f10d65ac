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
#include "convert/converter_factory_base.h"
#include "convert/error_reporter.h"
#include "convert/page_layout_engine.h"
#include "convert/unsupported_options.h"

// What every default converter holds and does.
template <class Interface>
class CDefaultConverterBase : public CPdfRefCounted<Interface> {
 public:
  explicit CDefaultConverterBase(uint32_t type) : type_(type) {}

  // Takes a reference on the library factory and makes the task over
  // `layoutEngine`; true when the task is ready (it has a writer and a
  // source document).
  bool Initialize(IPdfFactory* libraryFactory, IPageLayoutEngine& layoutEngine);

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
class CDefaultWordConverter final
    : public CUnsupportedWordOptions<CDefaultDocumentConverter<IWordConverter>> {
 public:
  using CUnsupportedWordOptions::CUnsupportedWordOptions;
};

class CDefaultPowerPointConverter final
    : public CUnsupportedPowerPointOptions<CDefaultDocumentConverter<IPowerPointConverter>> {
 public:
  using CUnsupportedPowerPointOptions::CUnsupportedPowerPointOptions;
};

// xlsx and xls: SetSingleTable chooses the writer's sheet mode.
class CDefaultExcelConverter final
    : public CUnsupportedExcelOptions<CDefaultDocumentConverter<IExcelConverter>> {
 public:
  using CUnsupportedExcelOptions::CUnsupportedExcelOptions;
  // Mode 1: one sheet per page (sheet mode 1); 2: one sheet (sheet mode 0);
  // any other mode reports 1.
  bool SetSingleTable(int32_t mode) override;
};

class CDefaultDataConverter final
    : public CUnsupportedDataOptions<CDefaultDocumentConverter<IDataConverter>> {
 public:
  using CUnsupportedDataOptions::CUnsupportedDataOptions;
};

class CDefaultTextConverter final
    : public CUnsupportedTextOptions<CDefaultDocumentConverter<ITextConverter>> {
 public:
  using CUnsupportedTextOptions::CUnsupportedTextOptions;
};

// HTML: Convert is not implemented (13); ConvertToFolder converts.
class CDefaultHtmlConverter final
    : public CUnsupportedHtmlOptions<CDefaultDocumentConverter<IHtmlConverter>> {
 public:
  using CUnsupportedHtmlOptions::CUnsupportedHtmlOptions;
  bool Convert(IPdfWideString*, IConvertProgress*) override { return NotSupported(); }
  bool ConvertToFolder(IPdfWideString* outputPath, IConvertProgress* progress) override;
};

// EPUB: a cover image and the document properties reach the writer.
class CDefaultEpubConverter final
    : public CUnsupportedEpubOptions<CDefaultDocumentConverter<IEpubConverter>> {
 public:
  using CUnsupportedEpubOptions::CUnsupportedEpubOptions;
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
class CDefaultConverterFactory final : public CConverterFactoryBase {
 public:
  // Takes over one reference on the library factory; the converters' pages
  // are laid out through `layoutEngine`.
  explicit CDefaultConverterFactory(IPdfFactory* libraryFactory,
                                    IPageLayoutEngine& layoutEngine = BuiltInPageLayoutEngine());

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
  // Codes 15 and 6: through the iterator driver and the HWPX plug-in.
  IWordConverter* CreateHwpxConverter() override;
  IWordConverter* CreateHwpxPluginConverter() override;

 private:
  ~CDefaultConverterFactory() override = default;

  IPageLayoutEngine& layoutEngine_;
};

// The maker for the document-object factory; takes over the reference.
IConverterFactory* NewDefaultConverterFactory(IPdfFactory* libraryFactory);
