#pragma once

// The converters of engine mode 2: the whole document is recognised and
// exported by the OCR engine in one call. They need an OCR parameter object
// from the host (SetOcrParams) before they can convert; options change the
// engine's export parameters of the converter's format family. Operations
// this engine does not implement report code 13.

#include <cstdint>
#include <string>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/converter.h"
#include "api/public/page_source.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_ref.h"
#include "convert/converter_factory_base.h"
#include "convert/error_reporter.h"
#include "convert/unsupported_options.h"
#include "ocr/whole_file/fr_engine_converter.h"
#include "ocr/engine/ocr_params_object.h"

// The engine's export-parameter families.
enum class OcrExportFamily { kWord, kPresentation, kSpreadsheet, kHtml, kText };

// Carries the OCR layer's progress to the host and the host's cancel back.
class COcrProgressCallback final : public IOcrConversionProgress {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return ++refCount_; }
  int64_t Release() override { return --refCount_; }
  // The position to the host as given; a host cancel cancels the bound
  // engine converter.
  void OnProgress(float position) override;

  void Bind(CFREngineConverter* converter, IConvertProgress* progress) {
    converter_ = converter;
    progress_ = progress;
  }

 private:
  int64_t refCount_ = 1;
  CFREngineConverter* converter_ = nullptr;
  IConvertProgress* progress_ = nullptr;
};

template <class Interface>
class COcrConverterBase : public CPdfRefCounted<Interface> {
 public:
  COcrConverterBase(uint32_t exportKind, OcrExportFamily family) : exportKind_(exportKind), family_(family) {}

  // Takes a reference on the library factory; false without one.
  bool SetLibraryFactory(IPdfFactory* libraryFactory);

  // A failed Open forgets the source of an earlier one.
  uint32_t Open(IPdfWideString* path, IPdfWideString* password) override;
  // Keeps the numbers from 1 up as indices from 0; a count below 1 empties
  // the list; a null list with a positive count reports 1.
  bool SetPageList(const uint32_t* pages, uint64_t count) override;
  bool SetErrorSink(IConvertErrorSink* sink) override { return reporter_.SetSink(sink); }
  int32_t GetPageCount() override { return pageCount_; }
  bool SetWatermarkImage(IPdfWideString*) override { return NotSupported(); }

  // The OCR parameter object; makes the family's export parameters.
  bool SetOcrParams(IPdfUnknown* ocrParams) override;
  // Converts into a staged file beside `outputPath`, put in place only
  // when the conversion succeeds.
  bool Convert(IPdfWideString* outputPath, IConvertProgress* progress) override;

 protected:
  ~COcrConverterBase() override;

  // False (11) without the OCR parameter object or its export parameters,
  // (1) without an opened source.
  bool CanConvert();
  // Runs the engine's conversion into `output` as it is, unstaged.
  bool ConvertInto(const std::wstring& output, IConvertProgress* progress);

  bool NotSupported() { return reporter_.Report(13); }
  // True when both the OCR parameter object and the export parameters are
  // there; otherwise reports 11.
  bool HasParams();
  template <class Params>
  Params* ExportParams() {
    return static_cast<Params*>(exportParams_);
  }

  uint32_t exportKind_;
  OcrExportFamily family_;
  uint32_t flags_ = 0;
  CErrorReporter reporter_;

 private:
  void ReleaseExportParams();

  PdfRef<COcrParamsObject> ocrParams_;
  ocr::IOcrParams* exportParams_ = nullptr;
  int32_t pageCount_ = -1;
  std::wstring sourcePath_;
  std::wstring password_;
  std::vector<int32_t> pages_;
  COcrProgressCallback callback_;
  PdfRef<IPdfFactory> libraryFactory_;
};

// docx and RTF.
class COcrWordConverter final : public CUnsupportedWordOptions<COcrConverterBase<IWordConverter>> {
 public:
  explicit COcrWordConverter(uint32_t kind) : CUnsupportedWordOptions(kind, OcrExportFamily::kWord) {}
  // True drops the pictures.
  bool SetFlag(bool flag) override;
  // True asks for table detection (it stays asked for).
  bool SetDetectTables(bool on) override;
};

class COcrPptxConverter final : public CUnsupportedPowerPointOptions<COcrConverterBase<IPowerPointConverter>> {
 public:
  COcrPptxConverter() : CUnsupportedPowerPointOptions(10, OcrExportFamily::kPresentation) {}
  bool SetFlag(bool) override { return NotSupported(); }
};

// xlsx and Excel 97.
class COcrExcelConverter final : public CUnsupportedExcelOptions<COcrConverterBase<IExcelConverter>> {
 public:
  explicit COcrExcelConverter(uint32_t kind) : CUnsupportedExcelOptions(kind, OcrExportFamily::kSpreadsheet) {}
  bool SetFlag(bool) override { return NotSupported(); }
  // 2: all tables in one sheet; 1: not; other modes report 1.
  bool SetSingleTable(int32_t mode) override;
  bool SetKeepNonTableContent(bool on) override;
};

class COcrHtmlConverter final : public CUnsupportedHtmlOptions<COcrConverterBase<IHtmlConverter>> {
 public:
  COcrHtmlConverter() : CUnsupportedHtmlOptions(2, OcrExportFamily::kHtml) {}
  bool SetFlag(bool flag) override;
  bool SetKeepLineBreaks(bool on) override;
  // Converts into `folder` + "/index.html", making the folder when missing;
  // the folder is staged and its entries put in place on success.
  bool ConvertToFolder(IPdfWideString* folder, IConvertProgress* progress) override;
};

class COcrTextConverter final : public CUnsupportedTextOptions<COcrConverterBase<ITextConverter>> {
 public:
  COcrTextConverter() : CUnsupportedTextOptions(6, OcrExportFamily::kText) {}
  bool SetFlag(bool) override { return NotSupported(); }
  // 65001 UTF-8, 1200 UTF-16; other code pages report 1.
  bool SetEncoding(int32_t codePage) override;
};

class COcrDataConverter final : public CUnsupportedDataOptions<COcrConverterBase<IDataConverter>> {
 public:
  COcrDataConverter() : CUnsupportedDataOptions(6, OcrExportFamily::kText) {}
  // Sets the text export to table data, then converts.
  bool Convert(IPdfWideString* output, IConvertProgress* progress) override;
  bool SetFlag(bool) override { return NotSupported(); }
  bool SetEncoding(int32_t codePage) override;
};

// The converter factory of engine mode 2. Construction clears the last
// error.
class COcrConverterFactory final : public CConverterFactoryBase {
 public:
  // Takes over one reference on the library factory.
  explicit COcrConverterFactory(IPdfFactory* libraryFactory);

  uint32_t GetEngineMode() override { return 2; }
  IWordConverter* CreateDocxConverter() override;
  // Null; the last error is left as it was.
  IWordConverter* CreateDocConverter() override { return nullptr; }
  IPowerPointConverter* CreatePptxConverter() override;
  IExcelConverter* CreateXlsxConverter() override;
  IExcelConverter* CreateXlsConverter() override;
  IHtmlConverter* CreateHtmlConverter() override;
  IEpubConverter* CreateEpubConverter() override { return Refused<IEpubConverter>(); }
  ITextConverter* CreateTextConverter() override;
  IDataConverter* CreateDataConverter() override;
  // Null; the last error is left as it was.
  IImageConverter* CreateImageConverter() override { return nullptr; }
  IWordConverter* CreateRtfConverter() override;

 private:
  ~COcrConverterFactory() override = default;
};

IConverterFactory* NewOcrConverterFactory(IPdfFactory* libraryFactory);
