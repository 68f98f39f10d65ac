#pragma once

// The converters of engine mode 1: each owns one converter object of the
// external conversion SDK and hands it the whole document (or the pages of
// its page list) in one call. The library's own engine only checks that the
// file loads and counts its pages. Options go to the SDK converter's
// properties at once. Every SDK error is reported as code 30000 with the
// SDK's message and the operation answers false or 0.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/converter.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_ref.h"
#include "convert/converter_factory_base.h"
#include "convert/error_reporter.h"
#include "convert/solid_progress_adapter.h"
#include "platform/convsdk/sdk_library.h"

// What every SDK converter holds: the SDK converter, its progress adapter,
// the page count and the page list.
template <class Interface>
class CSolidConverterBase : public CPdfRefCounted<Interface> {
 public:
  explicit CSolidConverterBase(const char* sdkClass) : sdkClass_(sdkClass) {}

  // Makes the SDK converter and its adapter and runs the settings every
  // kind makes; throws convsdk::SdkError.
  virtual void Initialize();
  void SetLibraryFactory(IPdfFactory* libraryFactory) {
    libraryFactory_ = PdfRef<IPdfFactory>::Share(libraryFactory);
  }
  bool HasLibraryFactory() const { return static_cast<bool>(libraryFactory_); }

  uint32_t Open(IPdfWideString* path, IPdfWideString* password) override;
  bool SetPageList(const uint32_t* pages, uint64_t count) override;
  bool SetErrorSink(IConvertErrorSink* sink) override { return reporter_.SetSink(sink); }
  int32_t GetPageCount() override { return pageCount_; }
  bool SetWatermarkImage(IPdfWideString* path) override;

 protected:
  ~CSolidConverterBase() override;

  // Runs `call`; an SDK error (any std-family exception) is reported as
  // 30000 with its message and gives false.
  template <class Call>
  bool Sdk(Call call);
  bool SetBool(const char* property, bool value);
  bool SetInt(const char* property, int32_t value);
  bool NotSupported() { return reporter_.Report(13); }
  // The pages to convert: the list cut to the document (when the page count
  // is known), or the whole document when nothing of the list remains.
  void ApplyPageRange();
  // Attaches the progress and applies the page range.
  void PrepareConversion(IConvertProgress* progress);
  // MarkupAnnotConversionType for SetConvertMarkupAnnotations.
  bool SetMarkupAnnotations(bool convert);
  // Loads the source like Open and tells whether it loaded.
  uint32_t LoadSource(IPdfWideString* path, IPdfWideString* password, std::wstring* passwordText);

  std::string sdkClass_;
  CErrorReporter reporter_;
  int32_t pageCount_ = -1;
  std::unique_ptr<convsdk::SdkConverter> sdk_;
  CSolidProgressAdapter* adapter_ = nullptr;
  PdfRef<IPdfFactory> libraryFactory_;
  std::vector<int32_t> pages_;
};

// The layer of Convert: ConvertTo the output, then the first result's
// status (0 success).
template <class Interface>
class CSolidDocumentConverter : public CSolidConverterBase<Interface> {
 public:
  using CSolidConverterBase<Interface>::CSolidConverterBase;
  bool SetOcrParams(IPdfUnknown*) override { return this->NotSupported(); }
  bool Convert(IPdfWideString* outputPath, IConvertProgress* progress) override;
  bool SetFlag(bool) override { return this->NotSupported(); }
};

// The first three option setters of the Word kinds and the HTML kind.
template <class Base>
class CSolidFlowOptions : public Base {
 public:
  using Base::Base;
  bool SetDetectLists(bool on) override { return this->SetBool("DetectLists", on); }
  bool SetDetectTiledPages(bool on) override { return this->SetBool("DetectTiledPages", on); }
  bool SetHeaderAndFooterMode(int32_t mode) override { return this->SetInt("HeaderAndFooterMode", mode); }
};

// The first five option setters of the Excel kinds and the table-data kind.
template <class Base>
class CSolidTableOptions : public Base {
 public:
  using Base::Base;
  bool SetAutoDetectSeparators(bool on) override { return this->SetBool("AutoDetectSeparators", on); }
  bool SetDecimalSeparator(int32_t c) override { return this->SetInt("DecimalSeparator", c); }
  bool SetThousandsSeparator(int32_t c) override { return this->SetInt("ThousandsSeparator", c); }
  bool SetDetectTiledPages(bool on) override { return this->SetBool("DetectTiledPages", on); }
  bool SetSingleTable(int32_t mode) override { return this->SetInt("SingleTable", mode); }
};

// docx, doc and RTF (PdfToWordConverter).
class CSolidWordConverter final : public CSolidFlowOptions<CSolidDocumentConverter<IWordConverter>> {
 public:
  CSolidWordConverter() : CSolidFlowOptions("PdfToWordConverter") {}
  void Initialize() override;
  bool SetDetectTables(bool on) override { return SetBool("DetectTables", on); }
  bool SetDetectToc(bool on) override { return SetBool("DetectToc", on); }
  bool SetConvertMarkupAnnotations(bool on) override { return SetMarkupAnnotations(on); }
  bool SetReconstructionMode(int32_t mode) override { return SetInt("ReconstructionMode", mode); }
  bool SetRightToLeftSupport(bool on) override { return SetBool("SupportRightToLeftWritingDirection", on); }
};

class CSolidPptxConverter final : public CSolidDocumentConverter<IPowerPointConverter> {
 public:
  CSolidPptxConverter() : CSolidDocumentConverter("PdfToPowerPointConverter") {}
  void Initialize() override;
  bool SetDetectLists(bool on) override { return SetBool("DetectLists", on); }
  bool SetConvertMarkupAnnotations(bool on) override { return SetMarkupAnnotations(on); }
  // EmbedFontsMode is twice the argument.
  bool SetEmbedFonts(int32_t mode) override { return SetInt("EmbedFontsMode", mode * 2); }
  bool SetTextAnnotationsAsSpeakerNotes(bool on) override { return SetBool("TextAnnotationsAsSpeakerNotes", on); }
};

// xlsx (output type 1) and Excel 97 (output type 0).
class CSolidExcelConverter final : public CSolidTableOptions<CSolidDocumentConverter<IExcelConverter>> {
 public:
  explicit CSolidExcelConverter(bool xlsx) : CSolidTableOptions("PdfToExcelConverter"), xlsx_(xlsx) {}
  void Initialize() override;
  bool SetConvertMarkupAnnotations(bool on) override { return SetMarkupAnnotations(on); }
  bool SetKeepNonTableContent(bool on) override { return SetBool("KeepNonTableContent", on); }
  bool SetTextAnnotationsAsContent(bool on) override { return SetBool("TextAnnotationsAsContent", on); }

 private:
  bool xlsx_;
};

class CSolidHtmlConverter final : public CSolidFlowOptions<CSolidDocumentConverter<IHtmlConverter>> {
 public:
  CSolidHtmlConverter() : CSolidFlowOptions("PdfToHtmlConverter") {}
  void Initialize() override;
  bool SetImageType(int32_t type) override { return SetInt("ImageType", type); }
  bool SetKeepLineBreaks(bool on) override { return SetBool("KeepLineBreaks", on); }
  bool SetHtmlSplitting(int32_t mode) override { return SetInt("HtmlSplittingUsing", mode); }
  bool SetHtmlNavigation(int32_t mode) override { return SetInt("HtmlNavigation", mode); }
  // Converts to `folder` + "/index.html"; the status is ConvertTo's.
  bool ConvertToFolder(IPdfWideString* folder, IConvertProgress* progress) override;
};

class CSolidTextConverter final : public CSolidDocumentConverter<ITextConverter> {
 public:
  CSolidTextConverter() : CSolidDocumentConverter("PdfToTextConverter") {}
  void Initialize() override;
  bool SetRemoveFootnotes(bool on) override { return SetBool("DetectAndRemoveFootnotes", on); }
  bool SetRemoveHeadersAndFooters(bool on) override { return SetBool("DetectAndRemoveHeadersAndFooters", on); }
  bool SetEncoding(int32_t encoding) override;
  bool SetKeepLineBreaks(bool on) override { return SetBool("KeepLineBreaks", on); }
  bool SetTextAnnotationsAsContent(bool on) override { return SetBool("TextAnnotationsAsContent", on); }
};

class CSolidDataConverter final : public CSolidTableOptions<CSolidDocumentConverter<IDataConverter>> {
 public:
  CSolidDataConverter() : CSolidTableOptions("PdfToDataConverter") {}
  void Initialize() override;
  bool SetEncoding(int32_t encoding) override;
  bool SetExportFormat(int32_t format) override { return SetInt("ExportFormat", format); }
};

// Page images into a folder; TIFF outputs named .tif are renamed .tiff.
class CSolidImageConverter final : public CSolidConverterBase<IImageConverter> {
 public:
  CSolidImageConverter() : CSolidConverterBase("PdfToImageConverter") {}
  void Initialize() override;
  bool SetConversionType(int32_t type) override;
  bool SetImageFormat(int32_t format, int32_t) override { return SetInt("OutputType", format); }
  // At least 3 dpi, and only after a conversion type other than 0.
  bool SetPageDpi(int32_t dpi) override;
  bool Convert(IPdfWideString* outputFolder, IConvertProgress* progress) override;

 private:
  int32_t conversionType_ = 0;
};

// PDF/A: no page list, no watermark; a document that needs a password is
// refused (code 3).
class CSolidPdfAConverter final : public CSolidConverterBase<IPdfAConverter> {
 public:
  CSolidPdfAConverter() : CSolidConverterBase("PdfToPdfAConverter") {}
  void Initialize() override;
  uint32_t Open(IPdfWideString* path, IPdfWideString* password) override;
  bool SetPageList(const uint32_t*, uint64_t) override { return NotSupported(); }
  bool SetWatermarkImage(IPdfWideString*) override { return NotSupported(); }
  bool SetValidationMode(int32_t mode) override { return SetInt("ValidationMode", mode); }
  // Status 0 or 20 is success.
  bool Convert(IPdfWideString* outputPath, IConvertProgress* progress) override;
};

// The converter factory of engine mode 1. Construction initialises the SDK
// once per factory and keeps the answer; without the SDK the last error
// becomes 0x80131534 and every creation answers null.
class CSolidConverterFactory final : public CConverterFactoryBase {
 public:
  // Takes over one reference on the library factory.
  explicit CSolidConverterFactory(IPdfFactory* libraryFactory);

  uint32_t GetEngineMode() override { return 1; }
  IWordConverter* CreateDocxConverter() override;
  IWordConverter* CreateDocConverter() override;
  IPowerPointConverter* CreatePptxConverter() override;
  IExcelConverter* CreateXlsxConverter() override;
  IExcelConverter* CreateXlsConverter() override;
  IHtmlConverter* CreateHtmlConverter() override;
  // Null; the last error is left as it was.
  IEpubConverter* CreateEpubConverter() override { return nullptr; }
  ITextConverter* CreateTextConverter() override;
  IDataConverter* CreateDataConverter() override;
  IImageConverter* CreateImageConverter() override;
  IWordConverter* CreateRtfConverter() override;
  IPdfAConverter* CreatePdfAConverter() override;

  bool IsSdkReady() const { return ready_; }

 private:
  ~CSolidConverterFactory() override = default;

  bool ready_ = false;
};

IConverterFactory* NewSolidConverterFactory(IPdfFactory* libraryFactory);
