/*
 * Puts the public converter interfaces on top of one conversion task per converter, and creates
 * those converters on request. A factory method goes through MakeConverter, which hands out a
 * converter only after Initialize has built its task and the task says it is ready. Setters pass
 * settings to the task's page source or to its writer, Open loads the document, and a conversion
 * runs through RunTask. Guarded turns an exception from the task into a reported code and a false
 * result. The task owns the writer, so both are usable only while the converter holds the task.
 */
#include "convert/default_converters.h"

#include <new>
#include <string>

#include "api/last_error.h"
#include "api/utf8_conversion.h"
#include "convert/conversion_input.h"
#include "convert/convert_error_code.h"
#include "api/std_wide_string.h"

namespace {

// Runs a converter operation with no exception leaving it: a failure the
// task could not report is the engine's unhandled exception.
template <class Call>
bool Guarded(CErrorReporter& reporter, Call call) {
  try {
    return call();
  } catch (...) {
    // Reporting can itself throw, so it has its own try block; a second exception is dropped and
    // the caller still gets false.
    try {
      reporter.ReportError(ConvertErrorCode::kDefaultEngineException);
    } catch (...) {
    }
    return false;
  }
}

}  // namespace

template <class Interface>
CDefaultConverterBase<Interface>::~CDefaultConverterBase() {
  // Initialize may have failed before a task existed, so a null task is normal here. The sink is
  // detached last, after the task has gone.
  if (task_) task_->Release();
  task_ = nullptr;
  libraryFactory_.Reset();
  reporter_.SetSink(nullptr);
}

template <class Interface>
bool CDefaultConverterBase<Interface>::Initialize(IPdfFactory* libraryFactory, IPageLayoutEngine& layoutEngine) {
  if (!libraryFactory) return false;
  // PdfRef adopts the pointer it is built from without counting it, so this AddRef pays for the
  // reference that libraryFactory_ later drops.
  libraryFactory->AddRef();
  libraryFactory_ = PdfRef<IPdfFactory>(libraryFactory);
  // The new task is made before the old one is released, so an exception from CreateConvertTask
  // leaves task_ as it was.
  CConvertTask* task = CreateConvertTask(libraryFactory, type_, layoutEngine);
  if (task_) task_->Release();
  task_ = task;
  if (!task_) return false;
  // A plain pointer borrowed from the task: it is never released here and must not be used after
  // the task goes.
  writer_ = task_->GetWriter();
  return task_->IsReady();
}

template <class Interface>
uint32_t CDefaultConverterBase<Interface>::Open(IPdfWideString* path, IPdfWideString* password) {
  // Stays 0 when there is no task or when its Open throws. Guarded's own answer is ignored,
  // because ReportLoadResult works from this value alone.
  uint32_t result = 0;
  Guarded(reporter_, [&] {
    if (!task_) return reporter_.Report(ConvertErrorCode::kInvalidOperation);
    result = task_->Open(path, password);
    return true;
  });
  return reporter_.ReportLoadResult(result);
}

template <class Interface>
bool CDefaultConverterBase<Interface>::SetPageList(const uint32_t* pages, uint64_t count) {
  // A missing task, a refused list and an exception all give false and so end as kBadArgument; an
  // exception has already been reported by Guarded before that.
  bool ok = Guarded(reporter_, [&] { return task_ && task_->SetPageList(pages, count); });
  return reporter_.ReportIfFailed(ok, ConvertErrorCode::kBadArgument) != 0;
}

template <class Interface>
bool CDefaultConverterBase<Interface>::SetErrorSink(IConvertErrorSink* sink) {
  // The converter's own reporter takes the sink even without a task, though the method then
  // answers false.
  reporter_.SetSink(sink);
  return task_ ? task_->SetErrorSink(sink) : false;
}

template <class Interface>
bool CDefaultConverterBase<Interface>::RunTask(IPdfWideString* output, IConvertProgress* progress, bool handOver) {
  return Guarded(reporter_, [&] {
    if (!HasPageSource()) return reporter_.Report(ConvertErrorCode::kInvalidOperation);
    // The OCR object is handed on at the start of a run, so the one used is the last that
    // SetOcrParams stored before it.
    if (handOver && ocrParams_) task_->GetPageSource()->SetOcrParams(ocrParams_.Get());
    return task_->Convert(output, progress);
  });
}

template <class Interface>
bool CDefaultDocumentConverter<Interface>::SetOcrParams(IPdfUnknown* ocrParams) {
  if (!this->HasPageSource()) return this->reporter_.Report(ConvertErrorCode::kInvalidOperation);
  // Share takes a reference of its own, unlike the adopting constructor, so the caller keeps its
  // reference. The object is only stored here; RunTask passes it on.
  this->ocrParams_ = PdfRef<IPdfUnknown>::Share(ocrParams);
  return true;
}

template <class Interface>
bool CDefaultDocumentConverter<Interface>::Convert(IPdfWideString* outputPath, IConvertProgress* progress) {
  // RunTask makes the same check, but testing first means a missing page source is reported once
  // as kInvalidOperation, without kConvertFailed after it.
  if (!this->HasPageSource()) return this->reporter_.Report(ConvertErrorCode::kInvalidOperation);
  bool ok = this->RunTask(outputPath, progress, true);
  return this->reporter_.ReportIfFailed(ok, ConvertErrorCode::kConvertFailed) != 0;
}

template <class Interface>
bool CDefaultDocumentConverter<Interface>::SetFlag(bool flag) {
  if (!this->HasPageSource()) return this->reporter_.Report(ConvertErrorCode::kInvalidOperation);
  // The sense is inverted: true passes 0 to SetKeepRasters and false passes 1. A refusal is
  // reported as kNotSupported.
  bool answer = this->task_->GetPageSource()->SetKeepRasters(flag ? 0 : 1);
  return this->reporter_.ReportIfFailed(answer, ConvertErrorCode::kNotSupported) != 0;
}

bool CDefaultExcelConverter::SetSingleTable(int32_t mode) {
  if (!writer_) return reporter_.Report(ConvertErrorCode::kInvalidOperation);
  // The cast is unchecked, so this class must only be created with a type whose writer is an
  // ISpreadsheetWriter; the factory uses it for xlsx and xls.
  auto* sheets = static_cast<ISpreadsheetWriter*>(writer_);
  if (mode == 1) {
    sheets->SetSheetMode(1);
    return true;
  }
  if (mode == 2) {
    sheets->SetSheetMode(0);
    return true;
  }
  return reporter_.Report(ConvertErrorCode::kBadArgument);
}

bool CDefaultHtmlConverter::ConvertToFolder(IPdfWideString* outputPath, IConvertProgress* progress) {
  // Returns RunTask's answer directly, without adding kConvertFailed as the shared Convert does,
  // and leaves the stored OCR object out of the run.
  return RunTask(outputPath, progress, false);
}

bool CDefaultEpubConverter::AddImage(IPdfWideString* path, uint32_t flag) {
  if (!writer_) return reporter_.Report(ConvertErrorCode::kInvalidOperation);
  return Guarded(reporter_, [&] {
    std::wstring wide = ReadWideArgument(path);
    std::string utf8;
    WideToUtf8(wide.data(), wide.size(), &utf8);
    // An empty path never reaches CreateConvertFileStream; it ends in the same kInvalidOperation
    // as a file that gives no stream. The stream reference held here ends with the lambda, so a
    // writer that keeps the stream needs its own.
    PdfRef<IPdfStream> stream(utf8.empty() ? nullptr : CreateConvertFileStream(utf8.c_str(), false));
    if (!stream) return reporter_.Report(ConvertErrorCode::kInvalidOperation);
    return static_cast<IEpubWriter*>(writer_)->SetCoverImage(stream.Get(), flag);
  });
}

// Defines a setter that forwards to the writer's method of the same name, so Name must exist on
// IDocumentWriter with the same argument type.
#define VANTREL_EPUB_PROPERTY(Name, Argument)                                   \
  bool CDefaultEpubConverter::Name(Argument* value) {                           \
    if (!writer_) return reporter_.Report(ConvertErrorCode::kInvalidOperation); \
    return writer_->Name(value);                                                \
  }
VANTREL_EPUB_PROPERTY(SetTitle, IPdfWideString)
VANTREL_EPUB_PROPERTY(SetAuthor, IPdfWideString)
VANTREL_EPUB_PROPERTY(SetSubject, IPdfWideString)
VANTREL_EPUB_PROPERTY(SetKeywords, IPdfWideString)
VANTREL_EPUB_PROPERTY(SetCreator, IPdfWideString)
VANTREL_EPUB_PROPERTY(SetProducer, IPdfWideString)
VANTREL_EPUB_PROPERTY(SetCreationDate, IPdfByteString)
VANTREL_EPUB_PROPERTY(SetModDate, IPdfByteString)
#undef VANTREL_EPUB_PROPERTY

bool CDefaultImageConverter::SetConversionType(int32_t type) {
  if (!HasPageSource()) return reporter_.Report(ConvertErrorCode::kInvalidOperation);
  // No value is rejected: 1 turns layout off, and any other, such as 0 or 2, turns it on.
  return task_->GetPageSource()->SetNoLayout(type == 1 ? 1 : 0);
}

bool CDefaultImageConverter::SetImageFormat(int32_t format, int32_t) {
  if (!writer_) return reporter_.Report(ConvertErrorCode::kInvalidOperation);
  // The writer's numbering is not simply format minus one: 3 becomes 2, but 4 becomes 4 and 5
  // becomes 3. An unknown format such as 9 keeps this starting value of 1, the same as format 2.
  uint32_t type = 1;
  switch (format) {
    case 1: type = 0; break;
    case 2: type = 1; break;
    case 3: type = 2; break;
    case 4: type = 4; break;
    case 5: type = 3; break;
    default: break;
  }
  return static_cast<IPageImageWriter*>(writer_)->SetImageType(type);
}

bool CDefaultImageConverter::SetPageDpi(int32_t dpi) {
  if (!HasPageSource()) return reporter_.Report(ConvertErrorCode::kInvalidOperation);
  return task_->GetPageSource()->SetDpi(static_cast<float>(dpi));
}

bool CDefaultImageConverter::Convert(IPdfWideString* outputFolder, IConvertProgress* progress) {
  // Nothing sets ocrParams_ on this converter, since SetOcrParams belongs to the document layer,
  // so there is nothing to hand over.
  return RunTask(outputFolder, progress, false);
}

// The template members are defined in this source file, not in the header, so a new interface
// needs an instantiation here for other source files to link against it.
template class CDefaultConverterBase<IWordConverter>;
template class CDefaultConverterBase<IPowerPointConverter>;
template class CDefaultConverterBase<IExcelConverter>;
template class CDefaultConverterBase<IDataConverter>;
template class CDefaultConverterBase<ITextConverter>;
template class CDefaultConverterBase<IHtmlConverter>;
template class CDefaultConverterBase<IEpubConverter>;
template class CDefaultConverterBase<IImageConverter>;
// Only formats built on the document layer are listed; the image converter derives from the base
// directly.
template class CDefaultDocumentConverter<IWordConverter>;
template class CDefaultDocumentConverter<IPowerPointConverter>;
template class CDefaultDocumentConverter<IExcelConverter>;
template class CDefaultDocumentConverter<IDataConverter>;
template class CDefaultDocumentConverter<ITextConverter>;
template class CDefaultDocumentConverter<IHtmlConverter>;
template class CDefaultDocumentConverter<IEpubConverter>;

// --- The converter factory ---

namespace {

// Creation of a converter: null with 0x80131534 when it cannot be made or
// does not become ready (`markFailure` false leaves the last error as the
// failed step left it).
template <class Converter>
Converter* MakeConverter(IPdfFactory* libraryFactory, IPageLayoutEngine& layoutEngine, uint32_t type,
                         bool markFailure = true) {
  auto* converter = new (std::nothrow) Converter(type);
  if (!converter) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  bool ready = false;
  if (converter) {
    try {
      // Initialize does not catch what creating the task throws, so it is caught here and treated
      // as not ready.
      ready = converter->Initialize(libraryFactory, layoutEngine);
    } catch (...) {
      ready = false;
    }
  }
  if (converter && ready) return converter;
  // Drops the only reference, which also frees whatever Initialize had already acquired.
  if (converter) converter->Release();
  // Replaces any earlier code: a failed allocation ends as kCreationFailed, but stays kOutOfMemory
  // when markFailure is false.
  if (markFailure) SetPdfLastError(PdfErrorCode::kCreationFailed);
  return nullptr;
}

}  // namespace

// The layout engine is kept by reference, so it must outlive the factory.
CDefaultConverterFactory::CDefaultConverterFactory(IPdfFactory* libraryFactory, IPageLayoutEngine& layoutEngine)
    : CConverterFactoryBase(libraryFactory), layoutEngine_(layoutEngine) {
  SetPdfLastError(PdfErrorCode::kSuccess);
}

// The library factory is only lent to MakeConverter; Initialize takes the converter's own
// reference, so the converter can outlive this factory.
IWordConverter* CDefaultConverterFactory::CreateDocxConverter() {
  return MakeConverter<CDefaultWordConverter>(libraryFactory_.Get(), layoutEngine_, kDocumentObjectDocx);
}
IWordConverter* CDefaultConverterFactory::CreateDocConverter() {
  return MakeConverter<CDefaultWordConverter>(libraryFactory_.Get(), layoutEngine_, kDocumentObjectDoc);
}
IPowerPointConverter* CDefaultConverterFactory::CreatePptxConverter() {
  return MakeConverter<CDefaultPowerPointConverter>(libraryFactory_.Get(), layoutEngine_, kDocumentObjectPptx);
}
IPowerPointConverter* CDefaultConverterFactory::CreatePptConverter() {
  return MakeConverter<CDefaultPowerPointConverter>(libraryFactory_.Get(), layoutEngine_, kDocumentObjectPpt);
}
IExcelConverter* CDefaultConverterFactory::CreateXlsxConverter() {
  return MakeConverter<CDefaultExcelConverter>(libraryFactory_.Get(), layoutEngine_, kDocumentObjectXlsx);
}
IExcelConverter* CDefaultConverterFactory::CreateXlsConverter() {
  return MakeConverter<CDefaultExcelConverter>(libraryFactory_.Get(), layoutEngine_, kDocumentObjectXls, false);
}
IHtmlConverter* CDefaultConverterFactory::CreateHtmlConverter() {
  return MakeConverter<CDefaultHtmlConverter>(libraryFactory_.Get(), layoutEngine_, kDocumentObjectHtml);
}
IEpubConverter* CDefaultConverterFactory::CreateEpubConverter() {
  return MakeConverter<CDefaultEpubConverter>(libraryFactory_.Get(), layoutEngine_, kDocumentObjectEpub);
}
ITextConverter* CDefaultConverterFactory::CreateTextConverter() {
  return MakeConverter<CDefaultTextConverter>(libraryFactory_.Get(), layoutEngine_, kDocumentObjectText);
}
IDataConverter* CDefaultConverterFactory::CreateDataConverter() {
  // Uses the xlsx type as well, so the task is created just as for CreateXlsxConverter and only
  // the interface around it differs.
  return MakeConverter<CDefaultDataConverter>(libraryFactory_.Get(), layoutEngine_, kDocumentObjectXlsx);
}
IImageConverter* CDefaultConverterFactory::CreateImageConverter() {
  return MakeConverter<CDefaultImageConverter>(libraryFactory_.Get(), layoutEngine_, kDocumentObjectPageImages);
}
// The word formats share one converter class, and the type passed here is all that sets them
// apart.
IWordConverter* CDefaultConverterFactory::CreateRtfConverter() {
  return MakeConverter<CDefaultWordConverter>(libraryFactory_.Get(), layoutEngine_, kDocumentObjectRtf);
}
IWordConverter* CDefaultConverterFactory::CreatePagesConverter() {
  return MakeConverter<CDefaultWordConverter>(libraryFactory_.Get(), layoutEngine_, kDocumentObjectPages);
}
IWordConverter* CDefaultConverterFactory::CreateHwpxConverter() {
  return MakeConverter<CDefaultWordConverter>(libraryFactory_.Get(), layoutEngine_, kDocumentObjectHwpx);
}
IWordConverter* CDefaultConverterFactory::CreateHwpxPluginConverter() {
  return MakeConverter<CDefaultWordConverter>(libraryFactory_.Get(), layoutEngine_, kDocumentObjectNoOutput);
}

IConverterFactory* NewDefaultConverterFactory(IPdfFactory* libraryFactory) {
  auto* factory = new (std::nothrow) CDefaultConverterFactory(libraryFactory);
  if (!factory) {
    // The caller gives up its reference even on failure, so it is released here, where no factory
    // exists to hold it.
    if (libraryFactory) libraryFactory->Release();
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  return factory;
}
