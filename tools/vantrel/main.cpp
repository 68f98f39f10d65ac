// vantrel: the example host. Loads libvantrel.so from its own folder and
// runs the command the table of command_table.h names, through the
// library's public objects, saying in one English sentence what failed and
// what to try (followed by the library's own answer with --verbose). The
// conversion, info, save and merge commands are here.
//
// Exit status: 0 success, 1 a step failed, 2 usage error (also a page range
// past the end and an output that is the input), 3 the library could not be
// loaded, 130 cancelled with Ctrl-C; a run ended by SIGTERM, SIGHUP or a
// second Ctrl-C exits with 128 plus the signal's number.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "api/public/converter.h"
#include "api/public/document_object_factory.h"
#include "api/public/ocr_factory.h"
#include "api/public/page_source.h"
#include "api/public/pdf_array.h"
#include "api/public/pdf_combiner.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_form.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_permissions.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_security.h"
#include "tools/vantrel/command_line.h"
#include "tools/vantrel/command_table.h"
#include "tools/vantrel/edit_permission.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_file_stream.h"
#include "tools/vantrel/host_library.h"
#include "tools/vantrel/host_options.h"
#include "tools/vantrel/host_objects.h"
#include "tools/vantrel/host_output_stream.h"
#include "tools/vantrel/host_save_objects.h"
#include "tools/vantrel/host_work_file.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/ocr_command.h"
#include "tools/vantrel/output_staging.h"
#include "tools/vantrel/page_commands.h"
#include "tools/vantrel/quiet_console.h"
#include "tools/vantrel/save_security.h"
#include "tools/vantrel/scratch_folder.h"
#include "tools/vantrel/signal_watch.h"

namespace {

constexpr int kExitNoLibrary = 3;

// Conversion error code of a host cancellation.
constexpr uint32_t kConvertCancelled = 6;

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
    case ConvertCall::kPdf:
      break;
  }
  return static_cast<IPdfDocumentConverter*>(converter)->Convert(path.Get(), progress);
}

uint32_t EngineMode(const std::string& engine) {
  return engine == "sdk" ? kConverterEngineSdk : engine == "ocr" ? kConverterEngineOcr : kConverterEngineDefault;
}

// The input must be a file this process can read, and not empty; the
// library is not asked to open anything else. *start tells how it starts.
bool CheckInput(const std::string& input, RunContext::Start* start, std::string* error) {
  struct stat status {};
  if (stat(input.c_str(), &status) != 0) {
    *error = "cannot open " + input + ": " + (errno == ENOENT ? std::string("there is no such file") : std::strerror(errno));
    return false;
  }
  if (S_ISDIR(status.st_mode)) {
    *error = input + " is a folder, not a PDF file";
    return false;
  }
  int fd = open(input.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = "cannot open " + input + ": " + std::strerror(errno);
    return false;
  }
  *start = InputStart(fd);
  close(fd);
  // An empty file is refused here, with the same sentence for every route.
  if (*start == RunContext::Start::kEmpty) {
    *error = DescribeEmptyInput(input);
    return false;
  }
  return true;
}

// The library factory, the document-object factory, one engine's converter
// factory, one converter and the OCR parameter object of a run, with the
// run's error sink and what the messages say of it.
class Session {
 public:
  Session(const HostLibrary& library, const CommandLine& line) : library_(library), line_(line) {
    run_.input = line.input;
    run_.output = line.output;
    run_.engine = line.engine;
    run_.passwordGiven = !line.password.empty();
  }
  ~Session() {
    converter_.Reset();
    ocrParams_.Reset();
    ocrFactory_.Reset();
    converterFactory_.Reset();
    objectFactory_.Reset();
    factory_.Reset();  // the last reference stops the library
  }

  // Makes the library's factory and its document-object factory for a run
  // writing `format` without a converter; 0, else the exit status.
  int MakeFactories(const OutputFormat& format) {
    run_.format = format.name;
    factory_ = PdfRef<IPdfFactory>(library_.createFactory());
    if (!factory_) return FailWithLastError("the library did not start");
    objectFactory_ = PdfRef<IDocumentObjectFactory>(factory_->CreateDocumentObjectFactory());
    if (!objectFactory_) return FailWithLastError("the library's conversion objects are not available");
    return 0;
  }

  // Makes the factories and the converter of `format` (the page-image
  // converter for null); 0, else the exit status.
  int MakeConverter(const OutputFormat* format) {
    uint32_t type = format ? format->documentObjectType : kDocumentObjectPageImages;
    run_.format = format ? format->name : "images";
    factory_ = PdfRef<IPdfFactory>(library_.createFactory());
    if (!factory_) return FailWithLastError("the library did not start");
    objectFactory_ = PdfRef<IDocumentObjectFactory>(factory_->CreateDocumentObjectFactory());
    if (!objectFactory_) return FailWithLastError("the library's conversion objects are not available");
    converterFactory_ = PdfRef<IConverterFactory>(objectFactory_->CreateConverterFactory(EngineMode(line_.engine)));
    if (!converterFactory_) return FailWithLastError("the " + line_.engine + " conversion engine is not available in this build");
    if (format && format->call == ConvertCall::kPdf) {
      // The OCR engine writes searchable PDFs, but no converter of the
      // library offers that export yet.
      return Fail("searchable PDF output is not available in this build: the library's OCR converters export " +
                  OcrEngineFormatNames() + " only");
    }
    converter_ = PdfRef<IPdfConverter>(CreateConverter(converterFactory_.Get(), type));
    if (!converter_) {
      std::string sentence = run_.format + " output is not available" +
                             (line_.engine == "sdk"   ? " through the conversion SDK"
                              : line_.engine == "ocr" ? " from the OCR engine"
                                                      : "") +
                             " in this build";
      if (line_.engine == "sdk") sentence += ": is libSolidFramework.so beside vantrel?";
      return Fail(WithPdfError(sentence, library_.getLastError()));
    }
    if (format && line_.engine == "ocr" && !format->ocrEngineExports) {
      return Fail(run_.format + " output is not available from the OCR engine in this build: it exports " +
                  OcrEngineFormatNames() + "; for " + run_.format + " use --ocr with the default engine");
    }
    converter_->SetErrorSink(log_.Get());
    return 0;
  }

  // The OCR factory, its parameter object in the chosen languages, and the
  // converter's use of it; 0, else the exit status.
  int StartOcr() {
    run_.ocr = true;
    ocrFactory_ = PdfRef<IOcrFactory>(factory_->CreateOcrFactory());
    if (!ocrFactory_) return FailWithLastError("the OCR engine is not available in this build");
    ocrParams_ = PdfRef<IOcrParamsObject>(ocrFactory_->CreateParams());
    if (!ocrParams_) return FailWithLastError("the OCR engine could not be loaded: is Tesseract 5 (libtesseract.so.5) installed?");
    if (!line_.ocrLanguages.empty() &&
        !ocrParams_->SetLanguages(line_.ocrLanguages.data(), static_cast<uint32_t>(line_.ocrLanguages.size()))) {
      return Fail("the OCR engine cannot recognise the languages of --ocr-lang " + line_.ocrLanguageText +
                  ": is their Tesseract language data installed?");
    }
    size_t mark = log_->Count();
    if (!static_cast<IPdfDocumentConverter*>(converter_.Get())->SetOcrParams(ocrParams_.Get()))
      return FailWithConvertError(mark);
    return 0;
  }

  // Opens the input; 0, else the exit status.
  int Open() {
    PdfRef<IPdfWideString> input(new HostWideString(line_.input));
    PdfRef<IPdfWideString> password(new HostWideString(line_.password));
    size_t mark = log_->Count();
    if (converter_->Open(input.Get(), password.Get()) != 1) return FailWithConvertError(mark);
    return 0;
  }

  // The failure of a step that reported conversion errors since `mark`:
  // the first one is the cause (a failed page's own code, a folder that
  // could not be made); the codes after it sum it up (16, 2).
  int FailWithConvertError(size_t mark) {
    if (log_->Count() <= mark) return Fail(DescribeConvertError(16, run_));
    const ErrorLog::Entry& entry = log_->At(mark);
    return Fail(WithConvertError(DescribeConvertError(entry.code, run_), entry.code, entry.text));
  }

  // The failure of a creation step, with the code it left in the last error.
  int FailWithLastError(const std::string& sentence) {
    uint32_t code = library_.getLastError();
    return Fail(WithPdfError(sentence + " (" + DescribePdfError(code) + ")", code));
  }

  IPdfFactory* factory() const { return factory_.Get(); }
  IDocumentObjectFactory* objectFactory() const { return objectFactory_.Get(); }
  IPdfConverter* converter() const { return converter_.Get(); }
  const ErrorLog& log() const { return *log_.Get(); }
  const RunContext& run() const { return run_; }
  RunContext::Start* inputStart() { return &run_.inputStart; }

 private:
  const HostLibrary& library_;
  const CommandLine& line_;
  RunContext run_;
  PdfRef<ErrorLog> log_{new ErrorLog};
  PdfRef<IPdfFactory> factory_;
  PdfRef<IDocumentObjectFactory> objectFactory_;
  PdfRef<IConverterFactory> converterFactory_;
  PdfRef<IOcrFactory> ocrFactory_;
  PdfRef<IOcrParamsObject> ocrParams_;
  PdfRef<IPdfConverter> converter_;
};

std::string ReadFile(const std::string& path) {
  std::string text;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return text;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  std::fclose(file);
  return text;
}

// The pages of plain text output that hold no text: the text writer starts
// every page after the first with a form feed, and every page with a line
// of dashes around "Page N" (the file with a byte order mark).
std::vector<bool> PagesWithoutText(const std::string& text, size_t pageCount) {
  std::vector<bool> empty;
  size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  while (start <= text.size()) {
    size_t end = text.find('\f', start);
    if (end == std::string::npos) end = text.size();
    std::string page = text.substr(start, end - start);
    size_t header = page.find("----- Page ");
    if (header != std::string::npos) {
      size_t lineEnd = page.find('\n', header);
      header = page.rfind('\n', header);
      header = header == std::string::npos ? 0 : header + 1;
      page.erase(header, lineEnd == std::string::npos ? std::string::npos : lineEnd - header + 1);
    }
    bool blank = true;
    for (char c : page) blank = blank && static_cast<unsigned char>(c) <= ' ';
    empty.push_back(blank);
    start = end + 1;
  }
  if (empty.size() != pageCount) empty.clear();
  return empty;
}

// The public document of the input, loaded with the run's password; null
// when it does not load.
PdfRef<IPdfDocument> LoadDocument(IPdfFactory* factory, const std::string& input, const std::string& password,
                                  uint32_t* result) {
  *result = kPdfLoadFailed;
  PdfRef<IPdfDocument> document(factory->CreateDocument());
  PdfRef<HostFileStream> stream(new HostFileStream(input));
  if (!document || !stream->IsOpen()) return {};
  *result = document->Load(stream.Get(), password.c_str(), static_cast<uint32_t>(password.size()));
  if (*result != kPdfLoadSuccess) return {};
  return document;
}

// How many converted pages the image-only check looks at: it lays them out
// again, which must stay cheap next to the conversion.
constexpr size_t kImageOnlyCheckPages = 20;

// After a conversion without OCR: how many of `pages` hold images but no
// text. The text comes from the text output itself or from a text
// conversion into the scratch folder, the images from the page source; -1
// when that cannot be told.
int CountImageOnlyPages(const Session& session, const CommandLine& line, const OutputFormat& format,
                        const std::vector<uint32_t>& pages, bool wholeOutput, const std::string& scratch) {
  std::string text;
  if (format.documentObjectType == kDocumentObjectText && wholeOutput) {
    text = ReadFile(line.output);
  } else {
    PdfRef<IConverterFactory> converters(session.objectFactory()->CreateConverterFactory(kConverterEngineDefault));
    if (!converters) return -1;
    PdfRef<ITextConverter> converter(converters->CreateTextConverter());
    if (!converter) return -1;
    PdfRef<ErrorLog> quiet(new ErrorLog);
    converter->SetErrorSink(quiet.Get());
    PdfRef<IPdfWideString> input(new HostWideString(line.input));
    PdfRef<IPdfWideString> password(new HostWideString(line.password));
    std::string path = scratch + "/pages.txt";
    PdfRef<IPdfWideString> output(new HostWideString(path));
    // A progress sink that shows nothing keeps the library's page lines away.
    PdfRef<ProgressLine> silent(new ProgressLine(0, false));
    if (converter->Open(input.Get(), password.Get()) != 1 || !converter->SetPageList(pages.data(), pages.size()) ||
        !converter->Convert(output.Get(), silent.Get()))
      return -1;
    text = ReadFile(path);
  }
  std::vector<bool> empty = PagesWithoutText(text, pages.size());
  if (empty.empty()) return -1;
  bool any = false;
  for (bool blank : empty) any = any || blank;
  if (!any) return 0;
  uint32_t result = 0;
  PdfRef<IPdfDocument> document = LoadDocument(session.factory(), line.input, line.password, &result);
  PdfRef<IDocumentObject> object(session.objectFactory()->CreateDocumentObject(kDocumentObjectPdfPageSource));
  if (!document || !object || !object->QueryInterface(kPdfPageSourceId, nullptr)) return -1;
  auto* source = static_cast<IPdfPageSource*>(object.Get());
  std::string work = scratch + "/pages";
  mkdir(work.c_str(), 0700);
  PdfRef<IPdfWideString> folder(new HostWideString(work));
  // The Word layout keeps a page's pictures (the text layout drops them).
  if (!source->SetWorkFolder(folder.Get()) || !source->SetDocument(document.Get()) ||
      !source->SetOutputType(kDocumentObjectDocx))
    return -1;
  int count = 0;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (!empty[i]) continue;
    PdfRef<ILayoutPageObject> page(source->GetPage(static_cast<int32_t>(pages[i]) - 1, nullptr));
    if (page && page->GetImageCount() > 0) ++count;
  }
  source->Close(nullptr);
  return count;
}

std::string WideText(IPdfWideString* text) {
  PdfRef<IPdfWideString> owned(text);
  return owned ? HostUtf8FromWide(owned->GetString(), owned->GetLength()) : std::string();
}

// "D:20240102101112+01'00'" as "2024-01-02 10:11:12 +01:00"; other texts
// unchanged.
std::string ReadableDate(IPdfByteString* date) {
  PdfRef<IPdfByteString> owned(date);
  std::string text = owned && owned->GetString() ? std::string(owned->GetString(), owned->GetLength()) : "";
  std::string digits = text.rfind("D:", 0) == 0 ? text.substr(2) : text;
  size_t count = 0;
  while (count < digits.size() && count < 14 && digits[count] >= '0' && digits[count] <= '9') ++count;
  if (count < 4 || count % 2 != 0) return text;
  std::string readable = digits.substr(0, 4);
  const char* separators[] = {"-", "-", " ", ":", ":"};
  for (size_t at = 4, i = 0; at < count; at += 2, ++i) readable += separators[i] + digits.substr(at, 2);
  std::string zone = digits.substr(count);
  if (zone == "Z" || zone == "Z00'00'") return readable + " UTC";
  if (zone.size() >= 3 && (zone[0] == '+' || zone[0] == '-')) {
    readable += " " + zone.substr(0, 3);
    if (zone.size() >= 6 && zone[3] == '\'') readable += ":" + zone.substr(4, 2);
  }
  return readable;
}

// The English name of a security object's method code.
const char* EncryptionMethodName(uint32_t method) {
  switch (method) {
    case kPdfEncryptNone: return "none";
    case kPdfEncryptRc4_40: return "RC4 40-bit";
    case kPdfEncryptRc4_128: return "RC4 128-bit";
    case kPdfEncryptRc4Filter: return "RC4 128-bit (crypt filter)";
    case kPdfEncryptAes128: return "AES 128-bit";
    case kPdfEncryptAes256R5: return "AES 256-bit (revision 5)";
    case kPdfEncryptAes256R6: return "AES 256-bit";
    default: return "other";
  }
}

// The English names of the document's page layout and page mode codes.
const char* PageLayoutName(uint32_t layout) {
  static const char* const kNames[] = {"default", "single page", "one column", "two pages, odd on the left",
                                       "two columns, odd on the left", "two pages, odd on the right",
                                       "two columns, odd on the right"};
  return layout >= kPdfLayoutDefault && layout <= kPdfLayoutTwoColumnRight ? kNames[layout - 1] : "unknown";
}

const char* PageModeName(uint32_t mode) {
  static const char* const kNames[] = {"none", "outlines", "thumbnails", "full screen", "optional content",
                                       "attachments"};
  return mode >= kPdfModeUseNone && mode <= kPdfModeUseAttachments ? kNames[mode - 1] : "unknown";
}

// The document's page labels as "1: lower roman; 5: decimal, prefix "A-",
// from 3"; "none" when it has none.
std::string PageLabelsText(IPdfDocument* document) {
  static const char* const kStyles[] = {"no number", "decimal", "upper roman", "lower roman", "upper letters",
                                        "lower letters"};
  PdfRef<IPdfList> labels(document->GetPageLabels());
  PdfRef<IPdfListIterator> items(labels ? labels->GetEnumerator() : nullptr);
  std::string text;
  while (items && items->MoveNext()) {
    PdfRef<IPdfPageLabel> label(PdfListObject<IPdfPageLabel>(items->GetCurrent()));
    if (!label) continue;
    const uint32_t style = label->GetStyle();
    if (!text.empty()) text += "; ";
    text += std::to_string(uint64_t{label->GetStartPage()} + 1) + ": " + (style <= 5 ? kStyles[style] : "unknown");
    const std::string prefix = WideText(label->GetPrefix());
    if (!prefix.empty()) text += ", prefix \"" + prefix + "\"";
    if (label->GetStartNumber() > 1) text += ", from " + std::to_string(label->GetStartNumber());
  }
  return text.empty() ? "none" : text;
}

// The names of the document's Pages name tree with their page numbers, as
// "cover: 1; index: 12"; "none" when it has none.
std::string NamedPagesText(IPdfDocument* document) {
  PdfRef<IPdfDictionary> named(document->GetNamedPages());
  PdfRef<IPdfDictionaryEnumerator> entries(named ? named->GetEnumerator() : nullptr);
  std::string text;
  while (entries && entries->MoveNext()) {
    IPdfByteString* name = nullptr;
    PdfValue value{};
    if (entries->GetCurrent(&name, &value) != kPdfValueInteger) {
      if (name) name->Release();
      continue;
    }
    PdfRef<IPdfByteString> held(name);
    if (!text.empty()) text += "; ";
    text += (held ? std::string(held->GetString(), held->GetLength()) : std::string()) + ": " +
            std::to_string(int64_t{value.payload.integer} + 1);
  }
  return text.empty() ? "none" : text;
}

// The first string of the trailer's ID in hexadecimal; "none" without one.
std::string FileIdText(IPdfDocument* document) {
  PdfRef<IPdfDictionary> trailer(document->GetTrailer());
  PdfValue value{};
  if (!trailer || trailer->Lookup("ID", kPdfLengthToNul, &value) != kPdfValueArray) return "none";
  PdfRef<IPdfArray> id(value.payload.array);
  PdfValuePayload first{};
  if (id->GetAt(0, &first) != kPdfValueString) return "none";
  PdfRef<IPdfByteString> bytes(first.string);
  static const char kHex[] = "0123456789abcdef";
  std::string text;
  for (uint32_t i = 0; i < bytes->GetLength(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes->GetString()[i]);
    text += kHex[byte >> 4];
    text += kHex[byte & 15];
  }
  return text.empty() ? "none" : text;
}

int Info(const HostLibrary& library, const CommandLine& line) {
  Session session(library, line);
  // The OCR engine offers no page-image converter: its text converter
  // opens the input instead.
  if (int status = session.MakeConverter(line.engine == "ocr" ? FindFormatByName("txt") : nullptr)) return status;
  std::string error;
  if (!CheckInput(line.input, session.inputStart(), &error)) return Fail(error);
  if (int status = session.Open()) return status;
  uint32_t result = 0;
  PdfRef<IPdfDocument> document = LoadDocument(session.factory(), line.input, line.password, &result);
  PdfRef<IPdfPages> pages(document ? document->GetPages() : nullptr);
  std::printf("file: %s\npages: %d\n", line.input.c_str(),
              pages ? pages->GetCount() : session.converter()->GetPageCount());
  PdfRef<IPdfDocumentInfo> info(document ? document->GetInfo() : nullptr);
  if (info) {
    uint32_t version = info->GetFileVersion();
    std::printf("PDF version: %u.%u\n", version / 10, version % 10);
  }
  if (!line.password.empty()) {
    uint32_t withoutPassword = 0;
    LoadDocument(session.factory(), line.input, "", &withoutPassword);
    std::printf("user password: %s\n", withoutPassword == kPdfLoadPasswordRequired ? "required" : "none");
  } else {
    std::printf("user password: none\n");
  }
  if (info) {
    const struct {
      const char* label;
      std::string value;
    } fields[] = {
        {"title", WideText(info->GetTitle())},          {"author", WideText(info->GetAuthor())},
        {"subject", WideText(info->GetSubject())},      {"keywords", WideText(info->GetKeywords())},
        {"creator", WideText(info->GetCreator())},      {"producer", WideText(info->GetProducer())},
        {"created", ReadableDate(info->GetCreationDate())}, {"modified", ReadableDate(info->GetModDate())},
    };
    for (const auto& field : fields) std::printf("%s: %s\n", field.label, field.value.c_str());
  }
  PdfRef<IPdfSecurity> security(document ? document->GetSecurity() : nullptr);
  if (security) {
    std::printf("encryption: %s\n", EncryptionMethodName(security->GetEncryptionMethod()));
    PdfRef<IPdfPermissions> permissions(security->GetPermissionsEditor());
    if (permissions) {
      static const char* const kPrint[] = {"none", "low resolution", "full"};
      static const char* const kChange[] = {"none", "page assembly", "form filling",
                                            "comments and form filling", "any"};
      const uint32_t print = permissions->GetPrintLevel();
      const uint32_t change = permissions->GetChangeLevel();
      std::printf("printing: %s\nchanges: %s\ncopying: %s\n", print <= 2 ? kPrint[print] : "unknown",
                  change <= 4 ? kChange[change] : "unknown", permissions->CanCopy() ? "allowed" : "not allowed");
    }
  }
  if (document) {
    std::printf("page layout: %s\npage mode: %s\n", PageLayoutName(document->GetPageLayout()),
                PageModeName(document->GetPageMode()));
    std::printf("page labels: %s\n", PageLabelsText(document.Get()).c_str());
    std::printf("named pages: %s\n", NamedPagesText(document.Get()).c_str());
    std::printf("file ID: %s\n", FileIdText(document.Get()).c_str());
    std::printf("repaired: %s\n", document->WasRepaired() ? "yes" : "no");
  }
  PrintPageGeometry(document.Get(), stdout);
  return 0;
}

int Convert(const HostLibrary& library, const CommandLine& line, const OutputFormat& format,
            const std::vector<PageSpan>& spans, const std::string& scratch) {
  Session session(library, line);
  if (int status = session.MakeConverter(&format)) return status;
  std::string error;
  if (!CheckInput(line.input, session.inputStart(), &error)) return Fail(error);
  if (int status = OutputStaging::CheckTargetStatus(line.output, line.input, format.IsFolder(), line.force,
                                                    format.name, &error))
    return status;
  // Page images take no OCR parameters: they are the pages as drawn.
  if (line.WantsOcr() && format.call != ConvertCall::kImages) {
    if (int status = session.StartOcr()) return status;
  }
  if (int status = session.Open()) return status;
  IPdfConverter* converter = session.converter();
  int32_t pageCount = converter->GetPageCount();
  std::vector<uint32_t> pages;
  if (!spans.empty()) {
    const std::string past = PageRangePastTheEnd("--pages " + line.pages, spans, line.input, pageCount);
    if (!past.empty()) return Usage(past);
    pages = ExpandPageRange(spans, pageCount);
    size_t mark = session.log().Count();
    if (!converter->SetPageList(pages.data(), pages.size())) return session.FailWithConvertError(mark);
  } else {
    for (int32_t page = 1; page <= pageCount; ++page) pages.push_back(static_cast<uint32_t>(page));
  }
  if (format.call == ConvertCall::kImages) {
    // Whole pages, each one picture.
    auto* images = static_cast<IImageConverter*>(converter);
    const ImageFormatName* image = FindImageFormat(line.imageFormat.empty() ? "png" : line.imageFormat);
    size_t mark = session.log().Count();
    if (!images->SetConversionType(1) || !images->SetImageFormat(image->code, 0) ||
        (line.dpi > 0 && !images->SetPageDpi(line.dpi)))
      return session.FailWithConvertError(mark);
  }
  OutputStaging staging;
  if (!format.WritesNothing() && !staging.Prepare(line.output, format.IsFolder(), &error)) return Fail(error);
  PdfRef<ProgressLine> progress(new ProgressLine(static_cast<int32_t>(pages.size()), !line.quiet));
  size_t mark = session.log().Count();
  bool ok = RunConvert(converter, format.call, format.WritesNothing() ? line.output : staging.Path(), progress.Get());
  progress->Finish();
  if (SignalWatch::Interrupted() && (!ok || session.log().LastCode() == kConvertCancelled)) {
    staging.Discard();
    Say("cancelled; nothing was written");
    return kExitCancelled;
  }
  if (!ok) {
    staging.Discard();
    return session.FailWithConvertError(mark);
  }
  if (format.WritesNothing()) {
    if (!line.quiet) std::printf("converted %zu pages; --format %s writes no file\n", pages.size(), format.name);
    return 0;
  }
  if (!staging.Commit(&error)) return Fail(error);
  if (line.quiet) return 0;
  std::printf("wrote %s\n", line.output.c_str());
  std::fflush(stdout);
  if (!line.WantsOcr() && line.engine == "default" && format.call != ConvertCall::kImages) {
    std::vector<uint32_t> checked(pages.begin(), pages.begin() + std::min(pages.size(), kImageOnlyCheckPages));
    int imageOnly = CountImageOnlyPages(session, line, format, checked, checked.size() == pages.size(), scratch);
    if (imageOnly > 0) {
      Say(std::to_string(imageOnly) + " of " +
          (checked.size() == pages.size() ? std::to_string(pages.size()) : "the first " + std::to_string(checked.size())) +
          " pages hold only images: --ocr recognises their text");
    }
  }
  return 0;
}

// The document information of `document` (title, author, subject, keywords,
// creator, producer and the two dates) handed to `writer`; a value the
// document lacks stays unset.
void CopyDocumentInformation(IPdfDocument* document, IDocumentWriter* writer) {
  PdfRef<IPdfDocumentInfo> info(document->GetInfo());
  if (!info) return;
  writer->SetTitle(PdfRef<IPdfWideString>(info->GetTitle()).Get());
  writer->SetAuthor(PdfRef<IPdfWideString>(info->GetAuthor()).Get());
  writer->SetSubject(PdfRef<IPdfWideString>(info->GetSubject()).Get());
  writer->SetKeywords(PdfRef<IPdfWideString>(info->GetKeywords()).Get());
  writer->SetCreator(PdfRef<IPdfWideString>(info->GetCreator()).Get());
  writer->SetProducer(PdfRef<IPdfWideString>(info->GetProducer()).Get());
  writer->SetCreationDate(PdfRef<IPdfByteString>(info->GetCreationDate()).Get());
  writer->SetModDate(PdfRef<IPdfByteString>(info->GetModDate()).Get());
}

// convert --direct: the page source lays out each page of the loaded
// document for the output's writer object, which the host opens on a fresh
// folder, hands its output file and the document information, feeds page
// by page and saves.
int ConvertDirect(const HostLibrary& library, const CommandLine& line, const OutputFormat& format,
                  const std::vector<PageSpan>& spans, const std::string& scratch) {
  Session session(library, line);
  if (int status = session.MakeFactories(format)) return status;
  std::string error;
  if (!CheckInput(line.input, session.inputStart(), &error)) return Fail(error);
  if (int status = OutputStaging::CheckTargetStatus(line.output, line.input, format.IsFolder(), line.force,
                                                    format.name, &error))
    return status;
  if (format.IsFolder() || format.WritesNothing() || format.call != ConvertCall::kDocument || line.WantsOcr())
    return Fail("--direct writes document files only, without OCR: not " + std::string(format.name));
  uint32_t result = 0;
  PdfRef<IPdfDocument> document = LoadDocument(session.factory(), line.input, line.password, &result);
  if (!document) return Fail(DescribeLoadResult(result, line.input, !line.password.empty()));
  PdfRef<IPdfPages> pageList(document->GetPages());
  int32_t pageCount = pageList ? pageList->GetCount() : 0;
  std::vector<uint32_t> pages;
  if (!spans.empty()) {
    const std::string past = PageRangePastTheEnd("--pages " + line.pages, spans, line.input, pageCount);
    if (!past.empty()) return Usage(past);
    pages = ExpandPageRange(spans, pageCount);
  } else {
    for (int32_t page = 1; page <= pageCount; ++page) pages.push_back(static_cast<uint32_t>(page));
  }
  PdfRef<IDocumentObject> sourceObject(session.objectFactory()->CreateDocumentObject(kDocumentObjectPdfPageSource));
  PdfRef<IDocumentObject> writerObject(session.objectFactory()->CreateDocumentObject(format.documentObjectType));
  if (!sourceObject || !sourceObject->QueryInterface(kPdfPageSourceId, nullptr))
    return Fail(WithPdfError("the library gave no page source", library.getLastError()));
  if (!writerObject)
    return Fail(WithPdfError(std::string(format.name) + " has no writer object in this build", library.getLastError()));
  auto* source = static_cast<IPdfPageSource*>(sourceObject.Get());
  auto* writer = static_cast<IDocumentWriter*>(writerObject.Get());
  std::string work = scratch + "/direct-pages";
  std::string package = scratch + "/direct-writer";
  mkdir(work.c_str(), 0700);
  mkdir(package.c_str(), 0700);
  PdfRef<IPdfWideString> workFolder(new HostWideString(work));
  if (!source->SetWorkFolder(workFolder.Get()) || !source->SetDocument(document.Get()) ||
      !source->SetOutputType(format.documentObjectType))
    return Fail("the page source could not be set up for " + line.input);
  OutputStaging staging;
  if (!staging.Prepare(line.output, false, &error)) return Fail(error);
  PdfRef<IPdfWideString> packageFolder(new HostWideString(package));
  PdfRef<HostOutputStreamHolder> holder(new HostOutputStreamHolder(staging.Path()));
  if (!writer->Open(packageFolder.Get()) || !writer->SetOutputStream(holder.Get())) {
    staging.Discard();
    source->Close(nullptr);
    return Fail("the " + std::string(format.name) + " writer could not be opened");
  }
  CopyDocumentInformation(document.Get(), writer);
  PdfRef<ProgressLine> progress(new ProgressLine(static_cast<int32_t>(pages.size()), !line.quiet));
  size_t skipped = 0;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (SignalWatch::Interrupted()) break;
    PdfRef<ILayoutPageObject> page(source->GetPage(static_cast<int32_t>(pages[i]) - 1, nullptr));
    if (!page || !writer->WritePage(page.Get(), nullptr)) ++skipped;
    progress->SetPosition(100.0f * static_cast<float>(i + 1) / static_cast<float>(pages.size()));
  }
  progress->Finish();
  source->Close(nullptr);
  if (SignalWatch::Interrupted()) {
    staging.Discard();
    Say("cancelled; nothing was written");
    return kExitCancelled;
  }
  if (!writer->Save(nullptr)) {
    staging.Discard();
    return Fail("the " + std::string(format.name) + " writer could not save " + line.output);
  }
  writerObject.Reset();
  if (!staging.Commit(&error)) return Fail(error);
  if (skipped > 0) Say(std::to_string(skipped) + " of " + std::to_string(pages.size()) + " pages could not be laid out");
  if (line.quiet) return 0;
  std::printf("wrote %s\n", line.output.c_str());
  return 0;
}

// Sets the --set entries through the document's information object.
bool SetInformation(IPdfDocument* document, const CommandLine& line, const HostLibrary& library,
                    std::string* error) {
  PdfRef<IPdfDocumentInfo> info(document->GetInfo());
  if (!info) {
    *error = WithPdfError("the library gave no document information for " + line.input, library.getLastError());
    return false;
  }
  for (const auto& [key, value] : line.infoSets) {
    bool done = false;
    if (key == "CreationDate" || key == "ModDate") {
      PdfRef<HostByteString> date(new HostByteString(value));
      done = key == "CreationDate" ? info->SetCreationDate(date.Get()) : info->SetModDate(date.Get());
    } else {
      PdfRef<HostWideString> text(new HostWideString(value));
      if (key == "Title") done = info->SetTitle(text.Get());
      else if (key == "Author") done = info->SetAuthor(text.Get());
      else if (key == "Subject") done = info->SetSubject(text.Get());
      else if (key == "Keywords") done = info->SetKeywords(text.Get());
      else if (key == "Creator") done = info->SetCreator(text.Get());
      else done = info->SetProducer(text.Get());
    }
    if (!done) {
      *error = WithPdfError("the library could not set " + key + " of " + line.input, library.getLastError());
      return false;
    }
  }
  return true;
}

// vantrel save: loads INPUT through the public document and writes it
// anew through slot 44 (SaveWithWriter) with the host's save options, or
// with --engine through the document's save interface (SaveAsSecured; with
// --incremental SaveIncremental), into a staged file renamed onto OUTPUT
// once the save succeeded.
int Save(const HostLibrary& library, const CommandLine& line) {
  std::string error;
  RunContext::Start start = RunContext::Start::kPdfHeader;
  if (!CheckInput(line.input, &start, &error)) return Fail(error);
  if (int status = OutputStaging::CheckTargetStatus(line.output, line.input, false, line.force, "pdf", &error))
    return status;
  PdfRef<IPdfFactory> factory(library.createFactory());
  if (!factory) return Fail(WithPdfError("the library did not start", library.getLastError()));
  uint32_t result = kPdfLoadFailed;
  PdfRef<IPdfDocument> document = LoadDocument(factory.Get(), line.input, line.password, &result);
  if (!document) {
    const uint32_t code = library.getLastError();
    const std::string sentence = DescribeLoadResult(result, line.input, !line.password.empty());
    return Fail(code != 0 ? WithPdfError(sentence, code) : sentence);
  }
  if (line.xref == "stream" && line.pdfMinorVersion == 0) {
    PdfRef<IPdfDocumentInfo> info(document->GetInfo());
    const uint32_t version = info ? info->GetFileVersion() : 0;
    if (version >= 10 && version < 15) {
      Say(line.input + " is PDF " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
          ": a cross-reference stream needs --pdf-version 1.5 or later");
      return kExitUsage;
    }
  }
  PdfRef<HostSaveOptions> options(new HostSaveOptions);
  options->xrefStream = line.xref != "table";
  options->compress = !line.noCompress;
  options->renumber = !line.keepNumbers;
  if (line.objectsPerStream != 0) options->objectsPerStream = line.objectsPerStream;
  if (line.pdfMinorVersion != 0) {
    options->major = 1;
    options->minor = line.pdfMinorVersion;
  }
  if (!line.infoSets.empty() && !SetInformation(document.Get(), line, library, &error)) return Fail(error);
  PdfRef<IPdfSecurity> security = SaveSecurity(document.Get(), line, library, &error);
  if (!security) return Fail(error);
  OutputStaging staging;
  if (!staging.Prepare(line.output, false, &error)) return Fail(error);
  PdfRef<HostOutputFileStream> output(new HostOutputFileStream(staging.Path()));
  if (!output->IsOpen()) {
    staging.Discard();
    return Fail("cannot write " + line.output + ": " + std::strerror(errno));
  }
  PdfRef<SaveProgressLine> progress(new SaveProgressLine(!line.quiet && HostMessagesOnTerminal()));
  bool saved = false;
  bool writtenInFull = false;
  if (line.engineSave) {
    PdfRef<IPdfDocumentSave> saver(document->GetSaveInterface());
    // An update appends to the loaded file's bytes, whose offsets a
    // repaired file does not keep: such a file is written in full.
    writtenInFull = line.incremental && document->WasRepaired();
    if (!saver) saved = false;
    else if (line.incremental && !writtenInFull) saved = saver->SaveIncremental(output.Get(), progress.Get());
    else saved = saver->SaveAsSecured(output.Get(), security.Get(), progress.Get());
  } else {
    saved = document->SaveWithWriter(output.Get(), options.Get(), security.Get(), progress.Get());
  }
  const uint32_t code = library.getLastError();
  progress->Finish();
  const int writeError = output->Error();
  output.Reset();
  if (SignalWatch::Interrupted() && !saved) {
    staging.Discard();
    Say("cancelled; nothing was written");
    return kExitCancelled;
  }
  if (!saved || writeError != 0) {
    staging.Discard();
    if (writeError != 0) return Fail("cannot write " + line.output + ": " + std::strerror(writeError));
    return Fail(WithPdfError("the library could not save " + line.input, code));
  }
  if (!staging.Commit(&error)) return Fail(error);
  if (writtenInFull && !line.quiet) Say(line.input + " had to be repaired when loaded: written in full, not as an update");
  if (!line.quiet) std::printf("wrote %s\n", line.output.c_str());
  return 0;
}

// The private id under which the public combiner hands out the engine
// combiner.
constexpr PdfInterfaceId kEngineCombinerId = {
    0x28AE50E8, 0x3608, 0x4918, {0x84, 0xD1, 0x23, 0x9E, 0x0A, 0x18, 0xE2, 0x44}};

// A merge input INPUT[:PAGES] as the file and the page range (empty when
// none): a colon starts the range only when the whole argument names no
// file.
std::pair<std::string, std::string> SplitMergeInput(const std::string& argument) {
  const size_t colon = argument.rfind(':');
  if (colon == std::string::npos || access(argument.c_str(), F_OK) == 0) return {argument, std::string()};
  return {argument.substr(0, colon), argument.substr(colon + 1)};
}

// vantrel merge IN[:PAGES]... -o OUT [--password N=P | --password P]
// [--outline] [--fields grouped|flat] [--title T] [--author A] [--creator C]
// [--engine]: the pages of several documents in one new file, through the
// library's combiner (with --engine its in-memory engine combiner, which
// rewrites the file into a work file after each input). Only -o names the
// output: a bare name among the inputs is always an input.
int Merge(const HostLibrary& library, int argc, char** argv) {
  std::vector<std::string> inputs;
  std::map<size_t, std::string> passwords;
  std::string everyPassword;
  bool outline = false;
  bool engine = false;
  std::string fields = "grouped";
  std::string title;
  std::string author;
  std::string creator;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&](std::string* out) {
      if (i + 1 >= argc) return false;
      *out = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "--outline") {
      outline = true;
    } else if (arg == "--engine") {
      engine = true;
    } else if (arg == "--password") {
      if (!value(&text)) return Usage("--password needs a value: N=PASSWORD for the N-th input, or PASSWORD for all");
      const size_t equals = text.find('=');
      char* end = nullptr;
      const unsigned long place = equals == std::string::npos ? 0 : std::strtoul(text.c_str(), &end, 10);
      if (place == 0 || end != text.c_str() + equals) {
        everyPassword = text;
      } else {
        passwords[place] = text.substr(equals + 1);
      }
    } else if (arg == "--fields") {
      if (!value(&fields) || (fields != "grouped" && fields != "flat")) return Usage("--fields takes grouped or flat");
    } else if (arg == "--title" || arg == "--author" || arg == "--creator") {
      std::string* target = arg == "--title" ? &title : arg == "--author" ? &author : &creator;
      if (!value(target)) return Usage(arg + " needs a value");
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage("unknown merge option \"" + arg + "\"");
    } else {
      inputs.push_back(arg);
    }
  }
  PlaceOutput(&inputs);
  if (inputs.size() < 2) return Usage("merge needs at least one INPUT[:PAGES] and -o OUTPUT");
  const std::string output = inputs.front();
  inputs.erase(inputs.begin());
  for (const auto& [place, password] : passwords) {
    if (place > inputs.size())
      return Usage("--password " + std::to_string(place) + "=... names input " + std::to_string(place) + ", but there " +
                   (inputs.size() == 1 ? "is 1 input" : "are " + std::to_string(inputs.size()) + " inputs"));
  }
  std::string error;
  std::vector<std::string> paths;
  for (const std::string& input : inputs) paths.push_back(SplitMergeInput(input).first);
  if (int status = OutputStaging::CheckTargetStatus(output, paths.front(), false, false, "pdf", &error)) return status;
  if (OutputStaging::CheckNotAnInput(output, paths, &error) != OutputStaging::Check::kFine) {
    Say(error);
    return kExitUsage;
  }
  PdfRef<IPdfFactory> factory(library.createFactory());
  if (!factory) return Fail(WithPdfError("the library did not start", library.getLastError()));
  PdfRef<IPdfCombiner> combiner(factory->CreateCombiner());
  if (!combiner) return Fail(WithPdfError("the library has no combiner", library.getLastError()));
  if (engine) {
    void* other = nullptr;
    if (!combiner->QueryInterface(kEngineCombinerId, &other) || !other) {
      return Fail("the library has no engine combiner");
    }
    combiner = PdfRef<IPdfCombiner>(static_cast<IPdfCombiner*>(other));
  }
  // The engine combiner reads its document back from the work file of the
  // last input while it writes the next one, so two files take turns.
  PdfRef<HostWorkFile> work[2];
  if (engine) {
    for (auto& file : work) {
      file = PdfRef<HostWorkFile>(new HostWorkFile());
      if (!file->IsOpen()) return Fail(std::string("cannot make a work file: ") + std::strerror(errno));
    }
  }
  combiner->SetFieldGrouping(fields == "grouped" ? 1 : 0);
  // The input at `place` (from 1), loaded with its password; null after
  // the failure was said, with *status the exit status.
  const auto load = [&](size_t place, const std::string& path, int* status) {
    uint32_t result = kPdfLoadFailed;
    const auto password = passwords.find(place);
    PdfRef<IPdfDocument> document =
        LoadDocument(factory.Get(), path, password == passwords.end() ? everyPassword : password->second, &result);
    struct stat file {};
    if (!document && stat(path.c_str(), &file) == 0 && S_ISREG(file.st_mode) && file.st_size == 0) {
      *status = Fail(DescribeEmptyInput(path));
    } else if (!document) {
      *status = Fail(result == kPdfLoadPasswordRequired
                         ? path + " needs a password (--password " + std::to_string(place) + "=...)"
                         : "cannot load " + path);
    }
    return document;
  };
  // The merged file keeps the first input's security: its method,
  // permissions and passwords. Joining pages to it is assembling it.
  int status = 0;
  PdfRef<IPdfDocument> primary = load(1, paths.front(), &status);
  if (!primary) return status;
  if (int refused = RequireEditPermission(primary.Get(), EditPermission::kAssemble, "merging its pages")) return refused;
  PdfRef<IPdfSecurity> security(primary->GetSecurity());
  if (!security || !combiner->SetSecurity(security.Get())) {
    return Fail(WithPdfError("the library cannot write the security of " + paths.front(), library.getLastError()));
  }
  OutputStaging staging;
  if (!staging.Prepare(output, false, &error)) return Fail(error);
  PdfRef<HostOutputFileStream> stream(new HostOutputFileStream(staging.Path()));
  if (!stream->IsOpen() || !combiner->Open(stream.Get())) {
    staging.Discard();
    return Fail("cannot write " + output + ": " + std::strerror(errno));
  }
  for (size_t place = 1; place <= inputs.size(); ++place) {
    const auto [path, range] = SplitMergeInput(inputs[place - 1]);
    std::vector<PageSpan> spans;
    if (!range.empty() && !ParsePageRange(range, &spans)) {
      staging.Discard();
      return Usage("bad page range \"" + range + "\" in " + inputs[place - 1] + " (for example 1-3,5,8-,last)");
    }
    PdfRef<IPdfDocument> document = place == 1 ? primary : load(place, path, &status);
    if (!document) {
      staging.Discard();
      return status;
    }
    if (place > 1) {
      status = RequireFurtherInputMayJoin(document.Get(), path, paths.front(),
                                          "--password " + std::to_string(place) + "=...");
      if (status != 0) {
        staging.Discard();
        return status;
      }
    }
    std::vector<int32_t> pages;
    if (!spans.empty()) {
      PdfRef<IPdfPages> collection(document->GetPages());
      const int32_t count = collection ? collection->GetCount() : 0;
      const std::string past = PageRangePastTheEnd(inputs[place - 1], spans, path, count);
      if (!past.empty()) {
        staging.Discard();
        return Usage(past);
      }
      for (uint32_t number : ExpandPageRange(spans, count)) pages.push_back(static_cast<int32_t>(number));
      if (pages.empty()) {
        staging.Discard();
        return Fail("the range \"" + range + "\" names no page of " + path);
      }
    }
    const std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    PdfRef<HostWideString> itemTitle(outline ? new HostWideString(name) : nullptr);
    IPdfStream* workStream = engine ? work[place % 2].Get() : nullptr;
    if (combiner->AppendPages(document.Get(), pages.empty() ? nullptr : pages.data(), static_cast<int32_t>(pages.size()),
                              workStream, itemTitle.Get(), nullptr) == 0) {
      staging.Discard();
      return Fail(WithPdfError("the library could not append " + path + " (a page past its end, or a damaged file)",
                               library.getLastError()));
    }
    PdfRef<IPdfForm> form(document->GetForm());
    if (form && form->HasXfaForm()) Say(path + " has an XFA form: its AcroForm fields are merged, the XFA form is not");
  }
  const auto setText = [](IPdfCombiner* target, bool (IPdfCombiner::*setter)(IPdfWideString*), const std::string& text) {
    if (text.empty()) return true;
    PdfRef<HostWideString> value(new HostWideString(text));
    return (target->*setter)(value.Get());
  };
  if (!setText(combiner.Get(), &IPdfCombiner::SetTitle, title) ||
      !setText(combiner.Get(), &IPdfCombiner::SetAuthor, author) ||
      !setText(combiner.Get(), &IPdfCombiner::SetCreator, creator) || !combiner->Finish()) {
    staging.Discard();
    return Fail("the library could not finish " + output);
  }
  const int writeError = stream->Error();
  stream.Reset();
  if (writeError != 0) {
    staging.Discard();
    return Fail("cannot write " + output + ": " + std::strerror(writeError));
  }
  if (!staging.Commit(&error)) return Fail(error);
  std::printf("wrote %s\n", output.c_str());
  return 0;
}

int Version(const HostLibrary& library) {
  std::printf("vantrel %s\nlibvantrel %s (%s)\n", VANTREL_HOST_VERSION, library.Version().c_str(),
              library.FilePath().c_str());
  return 0;
}

// Ends the program once the command is done and has released every object
// of the library: output flushed, the scratch folder removed, and the
// process ended without stopping or unloading the library or destroying
// its process-wide state one object at a time (the worker threads kept
// idle, the installed-font catalogue, fontconfig's configuration, FreeType
// faces, the allocator's trim), which the end of the process frees at
// once. Under a sanitizer, and when VANTREL_FULL_EXIT is set (a leak check
// such as valgrind's, which cannot tell the one from the other), the
// library is stopped and unloaded and the statics destroyed as before, so
// that leak checks see everything.
int EndRun(int status, ScratchFolder* scratch) {
  const char* fullExit = std::getenv("VANTREL_FULL_EXIT");
  if (fullExit && *fullExit && std::strcmp(fullExit, "0") != 0) return status;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  (void)scratch;
  return status;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
  (void)scratch;
  return status;
#endif
#endif
  std::fflush(nullptr);
  scratch->Remove();
  _exit(status);
}

// The synopsis of `command` after a usage error, and where to read more.
void SaySynopsis(const HostCommand& command) {
  std::fputs(CommandSynopsis(command).c_str(), HostMessages());
  std::fprintf(HostMessages(), "(vantrel %s --help shows what it does and an example)\n", command.name.c_str());
}

// Says a usage error of `command` and its synopsis; kExitUsage.
int CommandUsage(const HostCommand& command, const std::string& error) {
  Say(error);
  SaySynopsis(command);
  return kExitUsage;
}

// The checks of a convert command line that need no library: the format
// and its options; 0, else the exit status.
int CheckConvertLine(const HostCommand& command, const CommandLine& line) {
  const OutputFormat* format =
      line.formatName.empty() ? FindFormatByOutputPath(line.output) : FindFormatByName(line.formatName);
  if (!format) {
    return CommandUsage(command, (line.formatName.empty() ? std::string("cannot tell the format from the output's name")
                                                          : "unknown format \"" + line.formatName + "\"") +
                                     "; use --format with one of: " + FormatNames());
  }
  if (line.engine == "iterator" && format->documentObjectType != kDocumentObjectHwpx && !format->WritesNothing()) {
    // none runs through the document iterator whatever the engine.
    return CommandUsage(command, "--engine iterator applies to hwpx and none only, not " + std::string(format->name));
  }
  if (format->call == ConvertCall::kPdf && line.engine != "ocr")
    return CommandUsage(command, "pdf output is a searchable PDF of a scan: it needs --engine ocr (or use vantrel ocr)");
  if (format->call != ConvertCall::kImages && (line.dpi > 0 || !line.imageFormat.empty()))
    return CommandUsage(command, "--dpi and --image-format are for the images format");
  if (format->call == ConvertCall::kImages && line.WantsOcr())
    return CommandUsage(command, "the images format takes neither --ocr nor --engine ocr");
  std::vector<PageSpan> spans;
  if (!line.pages.empty() && !ParsePageRange(line.pages, &spans))
    return CommandUsage(command, "bad page range \"" + line.pages + "\" (for example 1-3,5,8-,last)");
  return 0;
}

}  // namespace

int ConvertCommand(const CommandRun& run) {
  const CommandLine& line = run.line;
  const OutputFormat* format =
      line.formatName.empty() ? FindFormatByOutputPath(line.output) : FindFormatByName(line.formatName);
  std::vector<PageSpan> spans;
  if (!line.pages.empty()) ParsePageRange(line.pages, &spans);
  if (format->call == ConvertCall::kPdf) return RecognizeToPdf(run.library, line);
  // A .hwpx holds the document's content only through the writer object;
  // --engine iterator asks for the iterator package instead.
  if (line.direct || (format->documentObjectType == kDocumentObjectHwpx && line.engine == "default" && !line.WantsOcr()))
    return ConvertDirect(run.library, line, *format, spans, run.scratch);
  return Convert(run.library, line, *format, spans, run.scratch);
}

int InfoCommand(const CommandRun& run) { return Info(run.library, run.line); }

int SaveCommand(const CommandRun& run) { return Save(run.library, run.line); }

int MergeCommand(const CommandRun& run) { return Merge(run.library, run.argc, run.argv); }

int main(int argc, char** argv) {
  const std::string first = argc >= 2 ? argv[1] : "";
  if (argc == 2 && (first == "--help" || first == "-h")) {
    std::fputs(OverviewText().c_str(), stdout);
    return 0;
  }
  const bool version = argc == 2 && first == "--version";
  const HostCommand* command = version ? nullptr : FindHostCommand(first);
  if (!version && !command) {
    Say((argc < 2 ? std::string("missing command") : "unknown command \"" + first + "\"") +
        "; vantrel --help lists the commands");
    return kExitUsage;
  }
  std::string error;
  // The command's arguments as it reads them: the shared options taken off
  // and the output put where the command looks for it.
  std::vector<std::string> arguments;
  for (int i = 2; i < argc; ++i) arguments.emplace_back(argv[i]);
  if (command && !TakeCommonOptions(command->name, command->output, command->outputPlace, command->outputOption,
                                    &arguments, &error))
    return CommandUsage(*command, error);
  const HostOptions& options = CommonOptions();
  if (command && options.help) {
    std::fputs(CommandHelp(*command).c_str(), stdout);
    return 0;
  }
  arguments.insert(arguments.begin(), {argv[0], first});
  std::vector<char*> commandArgv;
  for (std::string& argument : arguments) commandArgv.push_back(argument.data());
  commandArgv.push_back(nullptr);
  const int commandArgc = static_cast<int>(arguments.size());
  CommandLine line;
  if (command && command->sharedLine) {
    if (!ParseCommandLine(commandArgc, commandArgv.data(), &line, &error)) return CommandUsage(*command, error);
    line.force = line.force || options.force;
    line.quiet = line.quiet || options.quiet;
    if (line.command == "convert") {
      if (int status = CheckConvertLine(*command, line)) return status;
    }
  }
  // The library reads its thread count from the environment.
  if (line.threads > 0) setenv("VANTREL_THREADS", std::to_string(line.threads).c_str(), 1);
  RouteConsole(options.quiet, command && RunLists(*command, arguments, options.output), options.verbose);
  // Before the library starts any thread of its own.
  SignalWatch::Start();
  ScratchFolder scratch;
  if (!version && !scratch.Make(&error)) return Fail(error);
  HostLibrary library;
  if (!library.Load(&error)) {
    Say(error);
    return kExitNoLibrary;
  }
  int status = 0;
  // The library stays started until the process ends: the command's own
  // references come and go without stopping it between sessions, and its
  // stop (ending the worker threads kept idle, one by one, and the platform)
  // is left to the end of the process, as EndRun leaves the rest of its
  // state. Under a sanitizer or with VANTREL_FULL_EXIT, EndRun returns and
  // this reference stops it.
  PdfRef<IPdfFactory> started;
  if (version) {
    status = Version(library);
  } else {
    started = PdfRef<IPdfFactory>(library.createFactory());
    status = command->run(CommandRun{library, line, scratch.Path(), commandArgc, commandArgv.data()});
    if (status == kExitUsage) SaySynopsis(*command);
  }
  return EndRun(status, &scratch);
}
