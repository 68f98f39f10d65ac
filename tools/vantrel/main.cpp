// vantrel: the example host. Loads libvantrel.so from its own folder and
// converts a PDF or reports its page count through the library's converter
// interfaces, printing the library's own answer when a step fails.
//
// Exit status: 0 success, 1 the library refused a step (the step, its code
// and message are printed), 2 usage error, 3 the library could not be
// loaded, 130 cancelled with Ctrl-C.

#include <cstdio>
#include <string>
#include <vector>

#include "api/public/converter.h"
#include "api/public/document_object_factory.h"
#include "api/public/ocr_factory.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_ref.h"
#include "tools/vantrel/command_line.h"
#include "tools/vantrel/host_library.h"
#include "tools/vantrel/host_objects.h"
#include "tools/vantrel/output_staging.h"

namespace {

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNoLibrary = 3;
constexpr int kExitCancelled = 130;

// Conversion error code of a host cancellation.
constexpr uint32_t kConvertCancelled = 6;

const char* DescribePdfError(uint32_t code) {
  switch (code) {
    case PdfErrorCode::kSuccess: return "no error code was left, the step is not available in this build";
    case PdfErrorCode::kOutOfMemory: return "out of memory";
    case PdfErrorCode::kInvalidArgument: return "invalid argument";
    case PdfErrorCode::kNullOutPointer: return "null out-pointer";
    case PdfErrorCode::kNotFound: return "not found";
    case PdfErrorCode::kNotImplemented: return "not implemented";
    case PdfErrorCode::kLoadFailed: return "load failed";
    case PdfErrorCode::kArgumentOutOfRange: return "argument out of range";
    case PdfErrorCode::kIndexOutOfRange: return "index out of range";
    case PdfErrorCode::kInvalidOperation: return "invalid operation";
    case PdfErrorCode::kNotSupported: return "not supported";
    case PdfErrorCode::kCreationFailed: return "creation of an engine or converter failed";
    case PdfErrorCode::kFormatError: return "format error";
    case PdfErrorCode::kWriteFailed: return "write failed";
    default: return "unknown error";
  }
}

// A step that failed with the thread's last error.
int FailWithLastError(const HostLibrary& library, const char* step) {
  uint32_t code = library.getLastError();
  std::fprintf(stderr, "vantrel: %s failed: error 0x%08X (%s)\n", step, code,
               DescribePdfError(code));
  return kExitRefused;
}

// A converter step that failed with a conversion error.
int FailWithConvertError(const ErrorLog& log, const char* step) {
  if (log.HasError())
    std::fprintf(stderr, "vantrel: %s failed: conversion error %u (%s)\n", step, log.LastCode(),
                 log.LastText().c_str());
  else
    std::fprintf(stderr, "vantrel: %s failed\n", step);
  return kExitRefused;
}

IPdfConverter* CreateConverter(IConverterFactory* factory, uint32_t type) {
  switch (type) {
    case 1: return factory->CreateDocxConverter();
    case 2: return factory->CreateXlsxConverter();
    case 3: return factory->CreatePptxConverter();
    case 4: return factory->CreateEpubConverter();
    case 5: return factory->CreateHtmlConverter();
    case 6: return factory->CreateHwpxPluginConverter();
    case 7: return factory->CreateImageConverter();
    case 8: return factory->CreatePagesConverter();
    case 9: return factory->CreateRtfConverter();
    case 10: return factory->CreateTextConverter();
    case 11: return factory->CreateDocConverter();
    case 12: return factory->CreateXlsConverter();
    case 13: return factory->CreatePptConverter();
    case 15: return factory->CreateHwpxConverter();
    default: return nullptr;
  }
}

bool RunConvert(IPdfConverter* converter, ConvertCall call, const std::string& output,
                IConvertProgress* progress) {
  PdfRef<IPdfWideString> path(new HostWideString(output));
  switch (call) {
    case ConvertCall::kHtml:
      return static_cast<IHtmlConverter*>(converter)->ConvertToFolder(path.Get(), progress);
    case ConvertCall::kImages:
      return static_cast<IImageConverter*>(converter)->Convert(path.Get(), progress);
    case ConvertCall::kDocument:
      break;
  }
  return static_cast<IPdfDocumentConverter*>(converter)->Convert(path.Get(), progress);
}

// Creates the factory, the document-object factory, the engine's converter
// factory and one converter, and opens the input with it.
class Session {
 public:
  explicit Session(const HostLibrary& library) : library_(library) {}
  ~Session() {
    converter_.Reset();
    ocrParams_.Reset();
    ocrFactory_.Reset();
    converterFactory_.Reset();
    objectFactory_.Reset();
    factory_.Reset();  // the last reference stops the library
  }

  // Returns 0 when the converter is open, else the exit status.
  int Open(uint32_t type, const CommandLine& line) {
    factory_ = PdfRef<IPdfFactory>(library_.createFactory());
    if (!factory_) return FailWithLastError(library_, "CreateFactory");
    objectFactory_ = PdfRef<IDocumentObjectFactory>(factory_->CreateDocumentObjectFactory());
    if (!objectFactory_) return FailWithLastError(library_, "CreateDocumentObjectFactory");
    uint32_t engine = line.engine == "sdk"   ? kConverterEngineSdk
                      : line.engine == "ocr" ? kConverterEngineOcr
                                             : kConverterEngineDefault;
    converterFactory_ = PdfRef<IConverterFactory>(objectFactory_->CreateConverterFactory(engine));
    if (!converterFactory_) return FailWithLastError(library_, "CreateConverterFactory");
    converter_ = PdfRef<IPdfConverter>(CreateConverter(converterFactory_.Get(), type));
    if (!converter_) return FailWithLastError(library_, "creating the converter");
    converter_->SetErrorSink(log_.Get());
    // Page images take no OCR parameters: they are the pages as drawn.
    if (line.WantsOcr() && type != kDocumentObjectPageImages) {
      if (int status = StartOcr(line)) return status;
    }
    PdfRef<IPdfWideString> input(new HostWideString(line.input));
    PdfRef<IPdfWideString> password(new HostWideString(line.password));
    uint32_t result = converter_->Open(input.Get(), password.Get());
    if (result != 1) return FailWithConvertError(*log_.Get(), "Open");
    return 0;
  }

  IPdfConverter* converter() const { return converter_.Get(); }
  const ErrorLog& log() const { return *log_.Get(); }

 private:
  // The OCR factory, its parameter object in the chosen languages, and the
  // converter's use of it.
  int StartOcr(const CommandLine& line) {
    ocrFactory_ = PdfRef<IOcrFactory>(factory_->CreateOcrFactory());
    if (!ocrFactory_) return FailWithLastError(library_, "CreateOcrFactory");
    ocrParams_ = PdfRef<IOcrParamsObject>(ocrFactory_->CreateParams());
    if (!ocrParams_) return FailWithLastError(library_, "creating the OCR parameters (CreateParams)");
    if (!line.ocrLanguages.empty() &&
        !ocrParams_->SetLanguages(line.ocrLanguages.data(), static_cast<uint32_t>(line.ocrLanguages.size()))) {
      std::fprintf(stderr, "vantrel: the OCR engine refused the languages of --ocr-lang\n");
      return kExitRefused;
    }
    if (!static_cast<IPdfDocumentConverter*>(converter_.Get())->SetOcrParams(ocrParams_.Get())) return FailWithConvertError(*log_.Get(), "SetOcrParams");
    return 0;
  }

  const HostLibrary& library_;
  PdfRef<ErrorLog> log_{new ErrorLog};
  PdfRef<IPdfFactory> factory_;
  PdfRef<IDocumentObjectFactory> objectFactory_;
  PdfRef<IConverterFactory> converterFactory_;
  PdfRef<IOcrFactory> ocrFactory_;
  PdfRef<IOcrParamsObject> ocrParams_;
  PdfRef<IPdfConverter> converter_;
};

int Info(const HostLibrary& library, const CommandLine& line) {
  Session session(library);
  if (int status = session.Open(kDocumentObjectPageImages, line)) return status;
  std::printf("file: %s\npages: %d\n", line.input.c_str(), session.converter()->GetPageCount());
  return 0;
}

int Convert(const HostLibrary& library, const CommandLine& line, const OutputFormat& format,
            const std::vector<PageSpan>& spans) {
  Session session(library);
  if (int status = session.Open(format.documentObjectType, line)) return status;
  IPdfConverter* converter = session.converter();
  int32_t pageCount = converter->GetPageCount();
  int32_t converting = pageCount;
  if (!spans.empty()) {
    std::vector<uint32_t> pages = ExpandPageRange(spans, pageCount);
    if (pages.empty()) {
      std::fprintf(stderr, "vantrel: --pages selects no page of the %d in %s\n", pageCount,
                   line.input.c_str());
      return kExitUsage;
    }
    if (!converter->SetPageList(pages.data(), pages.size()))
      return FailWithConvertError(session.log(), "SetPageList");
    converting = static_cast<int32_t>(pages.size());
  }
  if (format.call == ConvertCall::kImages) {
    // Whole pages, each one picture.
    auto* images = static_cast<IImageConverter*>(converter);
    const ImageFormatName* image = FindImageFormat(line.imageFormat.empty() ? "png" : line.imageFormat);
    if (!images->SetConversionType(1)) return FailWithConvertError(session.log(), "SetConversionType");
    if (!images->SetImageFormat(image->code, 0)) return FailWithConvertError(session.log(), "SetImageFormat");
    if (line.dpi > 0 && !images->SetPageDpi(line.dpi)) return FailWithConvertError(session.log(), "SetPageDpi");
  }
  OutputStaging staging;
  std::string error;
  if (!staging.Prepare(line.output, format.call != ConvertCall::kDocument, &error)) {
    std::fprintf(stderr, "vantrel: %s\n", error.c_str());
    return kExitRefused;
  }
  ProgressLine::InstallInterruptHandler();
  PdfRef<ProgressLine> progress(new ProgressLine(converting));
  bool ok = RunConvert(converter, format.call, staging.Path(), progress.Get());
  progress->Finish();
  if (ProgressLine::Interrupted() &&
      (!ok || session.log().LastCode() == kConvertCancelled)) {
    staging.Discard();
    std::fprintf(stderr, "vantrel: cancelled\n");
    return kExitCancelled;
  }
  if (!ok) {
    staging.Discard();
    return FailWithConvertError(session.log(), "Convert");
  }
  if (!staging.Commit(&error)) {
    std::fprintf(stderr, "vantrel: %s\n", error.c_str());
    return kExitRefused;
  }
  std::printf("wrote %s\n", line.output.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line;
  std::string error;
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (!ParseCommandLine(argc, argv, &line, &error)) {
    std::fprintf(stderr, "vantrel: %s\n%s", error.c_str(), UsageText().c_str());
    return kExitUsage;
  }
  const OutputFormat* format = nullptr;
  std::vector<PageSpan> spans;
  if (line.command == "convert") {
    format = line.formatName.empty() ? FindFormatByOutputPath(line.output)
                                     : FindFormatByName(line.formatName);
    if (!format) {
      std::fprintf(stderr, "vantrel: %s; use --format with one of: %s\n",
                   line.formatName.empty() ? "cannot tell the format from the output's name"
                                           : ("unknown format \"" + line.formatName + "\"").c_str(),
                   FormatNames().c_str());
      return kExitUsage;
    }
    if (format->call != ConvertCall::kImages && (line.dpi > 0 || !line.imageFormat.empty())) {
      std::fprintf(stderr, "vantrel: --dpi and --image-format are for the images format\n");
      return kExitUsage;
    }
    if (format->call == ConvertCall::kImages && line.WantsOcr()) {
      std::fprintf(stderr, "vantrel: the images format takes neither --ocr nor --engine ocr\n");
      return kExitUsage;
    }
    if (!line.pages.empty() && !ParsePageRange(line.pages, &spans)) {
      std::fprintf(stderr, "vantrel: bad page range \"%s\" (for example 1-3,5,8-)\n",
                   line.pages.c_str());
      return kExitUsage;
    }
  }
  HostLibrary library;
  if (!library.Load(&error)) {
    std::fprintf(stderr, "vantrel: %s\n", error.c_str());
    return kExitNoLibrary;
  }
  return line.command == "info" ? Info(library, line) : Convert(library, line, *format, spans);
}
