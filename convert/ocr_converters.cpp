#include "convert/ocr_converters.h"

#include <sys/stat.h>

#include <new>

#include "api/file_utils.h"
#include "api/last_error.h"
#include "api/utf8_conversion.h"
#include "convert/conversion_input.h"
#include "convert/convert_error_code.h"
#include "api/engine_staging.h"
#include "convert/limits.h"
#include "ocr/engine/abbyy_exception.h"
#include "api/public/pdf_document.h"
#include "api/std_wide_string.h"
#include "platform/ocr/ocr_engine.h"

namespace {

// The framework's boolean of `value`.
int32_t EngineBool(bool value) { return value ? ocr::kOcrTrue : ocr::kOcrFalse; }

ocr::OcrResult CreateFamily(ocr::IOcrEngine* engine, OcrExportFamily family, ocr::IOcrParams** out) {
  switch (family) {
    case OcrExportFamily::kWord: {
      ocr::IWordExportParams* p = nullptr;
      ocr::OcrResult r = engine->CreateWordExportParams(&p);
      *out = p;
      return r;
    }
    case OcrExportFamily::kPresentation: {
      ocr::IPresentationExportParams* p = nullptr;
      ocr::OcrResult r = engine->CreatePresentationExportParams(&p);
      *out = p;
      return r;
    }
    case OcrExportFamily::kSpreadsheet: {
      ocr::ISpreadsheetExportParams* p = nullptr;
      ocr::OcrResult r = engine->CreateSpreadsheetExportParams(&p);
      *out = p;
      return r;
    }
    case OcrExportFamily::kHtml: {
      ocr::IHtmlExportParams* p = nullptr;
      ocr::OcrResult r = engine->CreateHtmlExportParams(&p);
      *out = p;
      return r;
    }
    case OcrExportFamily::kText: {
      ocr::ITextExportParams* p = nullptr;
      ocr::OcrResult r = engine->CreateTextExportParams(&p);
      *out = p;
      return r;
    }
  }
  return ocr::kOcrFail;
}

const wchar_t kConvertFailedText[] = L"转换失败";

}  // namespace

void COcrProgressCallback::OnProgress(float position) {
  if (!progress_) return;
  progress_->SetPosition(position);
  if (progress_->IsCancelled() && converter_) converter_->Cancel();
}

template <class Interface>
COcrConverterBase<Interface>::~COcrConverterBase() {
  libraryFactory_.Reset();
  pages_.clear();
  password_.clear();
  sourcePath_.clear();
  ReleaseExportParams();
  ocrParams_.Reset();
  reporter_.SetSink(nullptr);
}

template <class Interface>
void COcrConverterBase<Interface>::ReleaseExportParams() {
  if (exportParams_) exportParams_->Release();
  exportParams_ = nullptr;
}

template <class Interface>
bool COcrConverterBase<Interface>::SetLibraryFactory(IPdfFactory* libraryFactory) {
  if (!libraryFactory) return false;
  libraryFactory_ = PdfRef<IPdfFactory>::Share(libraryFactory);
  return true;
}

template <class Interface>
uint32_t COcrConverterBase<Interface>::Open(IPdfWideString* path, IPdfWideString* password) {
  std::wstring pathText = ReadWideArgument(path);
  std::wstring passwordText = ReadWideArgument(password);
  if (!libraryFactory_) return 0;
  uint32_t count = 0;
  uint32_t result = 0;
  try {
    result = OpenAndCountPages(libraryFactory_.Get(), pathText, passwordText, &count);
  } catch (...) {
    result = 0;
  }
  if (result == 1) {
    pageCount_ = static_cast<int32_t>(count);
    sourcePath_ = std::move(pathText);
    password_ = std::move(passwordText);
  } else {
    // The earlier document is not converted after a failed Open.
    pageCount_ = -1;
    sourcePath_.clear();
    password_.clear();
  }
  return reporter_.ReportLoadResult(result);
}

template <class Interface>
bool COcrConverterBase<Interface>::SetPageList(const uint32_t* pages, uint64_t count) {
  pages_.clear();
  int32_t signedCount = static_cast<int32_t>(count);
  if (signedCount < 1) return true;
  if (!pages || count > kMaxPageListEntries) return reporter_.Report(ConvertErrorCode::kBadArgument);
  for (int32_t i = 0; i < signedCount; ++i) {
    int32_t value = static_cast<int32_t>(pages[i]);
    if (value >= 1) pages_.push_back(value - 1);
  }
  return true;
}

template <class Interface>
bool COcrConverterBase<Interface>::SetOcrParams(IPdfUnknown* ocrParams) {
  COcrParamsObject* own = AsOcrParamsObject(ocrParams);
  ocrParams_ = PdfRef<COcrParamsObject>::Share(own);
  if (ocrParams_) {
    ReleaseExportParams();
    ocr::IOcrEngine* engine = ocrParams_->IsEngineLoaded() ? ocrParams_->GetEngine() : nullptr;
    if (engine) {
      try {
        ocr::IOcrParams* made = nullptr;
        ocr::OcrResult result = CreateFamily(engine, family_, &made);
        exportParams_ = made;
        CheckFREngineResult(result);
      } catch (const ztOCR::CAbbyyException& e) {
        ReleaseExportParams();
        return reporter_.ReportText(ConvertErrorCode::kOcrEngineException, e.Text());
      }
    }
  }
  return reporter_.ReportIfFailed(ocrParams_ ? 1 : 0, ConvertErrorCode::kBadArgument) != 0;
}

template <class Interface>
bool COcrConverterBase<Interface>::HasParams() {
  if (ocrParams_ && exportParams_) return true;
  return reporter_.Report(ConvertErrorCode::kInvalidOperation);
}

template <class Interface>
bool COcrConverterBase<Interface>::CanConvert() {
  if (!ocrParams_ || !exportParams_) return reporter_.Report(ConvertErrorCode::kInvalidOperation);
  if (sourcePath_.empty()) return reporter_.Report(ConvertErrorCode::kBadArgument);
  return true;
}

template <class Interface>
bool COcrConverterBase<Interface>::Convert(IPdfWideString* outputPath, IConvertProgress* progress) {
  if (!CanConvert()) return false;
  std::unique_ptr<CStagedOutput> staged = StageEngineFile(ReadWideArgument(outputPath));
  if (!staged) return reporter_.Report(ConvertErrorCode::kConvertFailed);
  bool ok = ConvertInto(EngineStagingPath(*staged), progress);
  // A failure was reported by the conversion; only putting the output in
  // place is left to fail here.
  if (!SettleEngineOutput(std::move(staged), ok) && ok) return reporter_.Report(ConvertErrorCode::kConvertFailed);
  return ok;
}

template <class Interface>
bool COcrConverterBase<Interface>::ConvertInto(const std::wstring& output, IConvertProgress* progress) {
  if (!CanConvert()) return false;
  try {
    std::unique_ptr<CFREngineConverter> converter = CreateOcrConverter(
        ocrParams_->IsEngineLoaded() ? ocrParams_->GetEngine() : nullptr, ocrParams_->GetProcessParams());
    if (!converter) return reporter_.Report(ConvertErrorCode::kInvalidOperation);
    callback_.Bind(converter.get(), progress);
    if (progress) progress->SetRange(0.0f, 100.0f);
    FilterPageList(pages_, pageCount_, 0);
    std::vector<uint32_t> indices(pages_.begin(), pages_.end());
    bool ok = converter->ConvertTo(exportKind_, exportParams_, flags_, sourcePath_.c_str(), output.c_str(),
                                   password_.c_str(), static_cast<uint32_t>(password_.size()),
                                   indices.empty() ? nullptr : indices.data(), static_cast<uint32_t>(indices.size()),
                                   &callback_);
    callback_.Bind(nullptr, nullptr);
    return reporter_.ReportIfFailed(ok, ConvertErrorCode::kConvertFailed) != 0;
  } catch (...) {
    callback_.Bind(nullptr, nullptr);
    return reporter_.ReportText(ConvertErrorCode::kOcrEngineException, kConvertFailedText);
  }
}

template class COcrConverterBase<IWordConverter>;
template class COcrConverterBase<IPowerPointConverter>;
template class COcrConverterBase<IExcelConverter>;
template class COcrConverterBase<IHtmlConverter>;
template class COcrConverterBase<ITextConverter>;
template class COcrConverterBase<IDataConverter>;

bool COcrWordConverter::SetFlag(bool flag) {
  if (!HasParams()) return false;
  ExportParams<ocr::IWordExportParams>()->SetKeepPictures(EngineBool(!flag));
  return true;
}

bool COcrWordConverter::SetDetectTables(bool on) {
  if (on) flags_ |= 2;
  return true;
}

bool COcrExcelConverter::SetSingleTable(int32_t mode) {
  if (!HasParams()) return false;
  if (mode == 2) {
    ExportParams<ocr::ISpreadsheetExportParams>()->SetSingleTable(ocr::kOcrTrue);
    return true;
  }
  if (mode == 1) {
    ExportParams<ocr::ISpreadsheetExportParams>()->SetSingleTable(ocr::kOcrFalse);
    return true;
  }
  return reporter_.Report(ConvertErrorCode::kBadArgument);
}

bool COcrExcelConverter::SetKeepNonTableContent(bool on) {
  if (!HasParams()) return false;
  ExportParams<ocr::ISpreadsheetExportParams>()->SetKeepNonTableText(EngineBool(!on));
  return true;
}

bool COcrHtmlConverter::SetFlag(bool flag) {
  if (!HasParams()) return false;
  ExportParams<ocr::IHtmlExportParams>()->SetKeepPictures(EngineBool(!flag));
  return true;
}

bool COcrHtmlConverter::SetKeepLineBreaks(bool on) {
  if (!HasParams()) return false;
  ExportParams<ocr::IHtmlExportParams>()->SetKeepLineBreaks(EngineBool(on));
  return true;
}

bool COcrHtmlConverter::ConvertToFolder(IPdfWideString* folder, IConvertProgress* progress) {
  if (!folder) return reporter_.Report(ConvertErrorCode::kInvalidOperation);
  if (!CanConvert()) return false;
  std::unique_ptr<CStagedOutput> staged = StageEngineFolder(ReadWideArgument(folder));
  if (!staged) return reporter_.Report(ConvertErrorCode::kConvertFailed);
  bool ok = ConvertInto(EngineStagingPath(*staged) + L"/index.html", progress);
  if (!SettleEngineOutput(std::move(staged), ok) && ok) return reporter_.Report(ConvertErrorCode::kConvertFailed);
  return ok;
}

namespace {

// 65001 and 1200 as the text family's encodings; 0 for any other.
int32_t TextEncoding(int32_t codePage) {
  if (codePage == 65001) return ocr::kOcrTextUtf8;
  if (codePage == 1200) return ocr::kOcrTextUtf16;
  return 0;
}

}  // namespace

bool COcrTextConverter::SetEncoding(int32_t codePage) {
  if (!HasParams()) return false;
  int32_t encoding = TextEncoding(codePage);
  if (!encoding) return reporter_.Report(ConvertErrorCode::kBadArgument);
  ExportParams<ocr::ITextExportParams>()->SetEncoding(encoding);
  return true;
}

bool COcrDataConverter::SetEncoding(int32_t codePage) {
  if (!HasParams()) return false;
  int32_t encoding = TextEncoding(codePage);
  if (!encoding) return reporter_.Report(ConvertErrorCode::kBadArgument);
  ExportParams<ocr::ITextExportParams>()->SetEncoding(encoding);
  return true;
}

bool COcrDataConverter::Convert(IPdfWideString* output, IConvertProgress* progress) {
  if (!HasParams()) return false;
  ExportParams<ocr::ITextExportParams>()->SetTableData(1);
  return COcrConverterBase<IDataConverter>::Convert(output, progress);
}

// --- The converter factory ---

namespace {

template <class Converter, class... Args>
Converter* MakeOcrConverter(IPdfFactory* libraryFactory, Args... args) {
  auto* converter = new (std::nothrow) Converter(args...);
  if (!converter) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    SetPdfLastError(PdfErrorCode::kCreationFailed);
    return nullptr;
  }
  if (!converter->SetLibraryFactory(libraryFactory)) {
    converter->Release();
    SetPdfLastError(PdfErrorCode::kCreationFailed);
    return nullptr;
  }
  return converter;
}

}  // namespace

COcrConverterFactory::COcrConverterFactory(IPdfFactory* libraryFactory) : CConverterFactoryBase(libraryFactory) {
  SetPdfLastError(PdfErrorCode::kSuccess);
}

IWordConverter* COcrConverterFactory::CreateDocxConverter() {
  return MakeOcrConverter<COcrWordConverter>(libraryFactory_.Get(), 8u);
}
IPowerPointConverter* COcrConverterFactory::CreatePptxConverter() {
  return MakeOcrConverter<COcrPptxConverter>(libraryFactory_.Get());
}
IExcelConverter* COcrConverterFactory::CreateXlsxConverter() {
  return MakeOcrConverter<COcrExcelConverter>(libraryFactory_.Get(), 9u);
}
IExcelConverter* COcrConverterFactory::CreateXlsConverter() {
  return MakeOcrConverter<COcrExcelConverter>(libraryFactory_.Get(), 3u);
}
IHtmlConverter* COcrConverterFactory::CreateHtmlConverter() {
  return MakeOcrConverter<COcrHtmlConverter>(libraryFactory_.Get());
}
ITextConverter* COcrConverterFactory::CreateTextConverter() {
  return MakeOcrConverter<COcrTextConverter>(libraryFactory_.Get());
}
IDataConverter* COcrConverterFactory::CreateDataConverter() {
  return MakeOcrConverter<COcrDataConverter>(libraryFactory_.Get());
}
IWordConverter* COcrConverterFactory::CreateRtfConverter() {
  return MakeOcrConverter<COcrWordConverter>(libraryFactory_.Get(), 0u);
}

IConverterFactory* NewOcrConverterFactory(IPdfFactory* libraryFactory) {
  auto* factory = new (std::nothrow) COcrConverterFactory(libraryFactory);
  if (!factory) {
    if (libraryFactory) libraryFactory->Release();
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  return factory;
}
