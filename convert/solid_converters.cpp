/*
 * Turns a PDF into Word, PowerPoint, Excel, HTML, text, data, image or PDF/A output by driving an
 * external conversion SDK. The factory starts the SDK once and builds converters, whose Initialize
 * must run first because it creates the SDK object and its progress adapter. A caller then opens a
 * source, which fixes the page count, sets options and pages, and converts. The result goes to a
 * staged place and is settled by the SDK's status. Once a converter is built, its SDK calls run
 * through one guard that turns exceptions into a false answer.
 */
#include "convert/solid_converters.h"

#include <cstdio>
#include <exception>
#include <new>

#include "api/directory_node.h"
#include "api/file_utils.h"
#include "api/last_error.h"
#include "api/utf8_conversion.h"
#include "convert/conversion_input.h"
#include "convert/convert_error_code.h"
#include "api/engine_staging.h"
#include "convert/limits.h"
#include "convert/sdk/solid_conversion_facade.h"
#include "api/public/pdf_document.h"
#include "api/std_wide_string.h"

namespace {

// The SDK's message, each byte widened to one character.
std::wstring WidenMessage(const char* message) {
  std::wstring text;
  // The step through unsigned char keeps bytes from 0x80 up positive where char is signed, so 0xE9
  // becomes character 0xE9 and not a sign-extended value. A null message gives an empty text.
  for (const char* c = message; c && *c; ++c) text += static_cast<wchar_t>(static_cast<unsigned char>(*c));
  return text;
}

}  // namespace

// The adapter is reference counted, so it is released, not deleted. It keeps a bare pointer to the
// SDK converter and therefore goes first. Either may still be null if Initialize threw part of the
// way.
template <class Interface>
CSolidConverterBase<Interface>::~CSolidConverterBase() {
  libraryFactory_.Reset();
  if (adapter_) adapter_->Release();
  adapter_ = nullptr;
  sdk_.reset();
  reporter_.SetSink(nullptr);
}

// The callable runs at once and hands results back through variables it captures by reference.
// Only an exception derived from std::exception has a message to report; anything else gives false
// without a report.
template <class Interface>
template <class Call>
bool CSolidConverterBase<Interface>::Sdk(Call call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    // Building the text allocates and reporting may throw too; a second exception must not escape
    // the guard.
    try {
      reporter_.ReportErrorText(ConvertErrorCode::kSdkException, WidenMessage(e.what()));
    } catch (...) {
    }
    return false;
  } catch (...) {
    return false;
  }
}

// The SDK converter has to exist before the adapter, which is bound to its address. Nothing here
// runs through Sdk, so a throw reaches MakeSolidConverter, which then gives the converter up.
template <class Interface>
void CSolidConverterBase<Interface>::Initialize() {
  sdk_ = std::make_unique<convsdk::SdkConverter>(sdkClass_);
  adapter_ = new CSolidProgressAdapter(sdk_.get());
  sdk_->SetNoRepairing(false);
}

template <class Interface>
bool CSolidConverterBase<Interface>::SetBool(const char* property, bool value) {
  return Sdk([&] { sdk_->SetBool(property, value); });
}

template <class Interface>
bool CSolidConverterBase<Interface>::SetInt(const char* property, int32_t value) {
  return Sdk([&] { sdk_->SetInt(property, value); });
}

// Switching on writes 0. Switching off changes only a current 0 to 1, so another value, say 2,
// stays as it is.
template <class Interface>
bool CSolidConverterBase<Interface>::SetMarkupAnnotations(bool convert) {
  return Sdk([&] {
    if (convert) {
      sdk_->SetInt("MarkupAnnotConversionType", 0);
    } else if (sdk_->GetInt("MarkupAnnotConversionType") == 0) {
      sdk_->SetInt("MarkupAnnotConversionType", 1);
    }
  });
}

// Shared first half of both Open methods. A result of 1 means that the library loaded the file and
// the SDK took it as a source. The password text is filled in even when loading fails.
template <class Interface>
uint32_t CSolidConverterBase<Interface>::LoadSource(IPdfWideString* path, IPdfWideString* password,
                                                    std::wstring* passwordText) {
  std::wstring pathText = ReadWideArgument(path);
  *passwordText = ReadWideArgument(password);
  uint32_t count = 0;
  uint32_t result = 0;
  try {
    result = OpenAndCountPages(libraryFactory_.Get(), pathText, *passwordText, &count);
  } catch (...) {
    result = 0;
  }
  if (result != 1) {
    // -1 marks the page count as unknown, so a failed load leaves no count from an earlier
    // document behind.
    pageCount_ = -1;
    return result;
  }
  // The count is stored before the SDK is called. A 0 returned below therefore comes with a count
  // of 0 or more, which is how Open tells an SDK error from a load error.
  pageCount_ = static_cast<int32_t>(count);
  if (!Sdk([&] {
        // Clearing first leaves the new file as the only source when a converter is opened again.
        sdk_->ClearSourceFiles();
        sdk_->AddSourceFile(pathText);
      }))
    return 0;
  return 1;
}

template <class Interface>
uint32_t CSolidConverterBase<Interface>::Open(IPdfWideString* path, IPdfWideString* password) {
  if (!libraryFactory_) return 0;
  std::wstring passwordText;
  uint32_t result = LoadSource(path, password, &passwordText);
  // The password is set at every successful Open, so that one from an
  // earlier document is never reused.
  if (result == 1 && !Sdk([&] { sdk_->SetPassword(passwordText); })) return 0;
  // A failed load has set the count to -1 and goes on to ReportLoadResult; reporting here as well
  // would give two reports for one error.
  if (result == 0 && pageCount_ >= 0) return 0;  // an SDK error, reported already
  return reporter_.ReportLoadResult(result);
}

// A null list or a zero count is refused before the stored list is touched. A count above the
// limit is refused after the clear, so the next conversion then covers the whole document.
template <class Interface>
bool CSolidConverterBase<Interface>::SetPageList(const uint32_t* pages, uint64_t count) {
  if (!pages || count == 0) return reporter_.Report(ConvertErrorCode::kBadArgument);
  pages_.clear();
  int32_t signedCount = static_cast<int32_t>(count);
  if (signedCount < 1) return true;
  if (count > kMaxPageListEntries) return reporter_.Report(ConvertErrorCode::kBadArgument);
  pages_.assign(pages, pages + count);
  return true;
}

template <class Interface>
bool CSolidConverterBase<Interface>::SetWatermarkImage(IPdfWideString* path) {
  std::wstring text = ReadWideArgument(path);
  return Sdk([&] { sdk_->SetImageWatermark(text); });
}

// With 3 pages and no list the range becomes 1, 2, 3. With an unknown page count a list goes to
// the SDK uncut.
template <class Interface>
void CSolidConverterBase<Interface>::ApplyPageRange() {
  if (pageCount_ >= 1 && !pages_.empty()) FilterPageList(pages_, pageCount_, 1);
  std::vector<int32_t> range = pages_;
  // Every conversion sets its own range: an empty one means the whole
  // document, never the range of an earlier conversion.
  if (range.empty() && pageCount_ >= 1) {
    for (int32_t page = 1; page <= pageCount_; ++page) range.push_back(page);
  }
  // Reached with an empty range only when there is neither a usable list nor a page count of 1 or
  // more; the SDK's range is then left alone.
  if (range.empty()) return;
  Sdk([&] { sdk_->SetPageRange(range); });
}

// Common step of the document, HTML folder and image conversions, run after staging and before the
// SDK starts. The PDF/A kind takes no page list and attaches its progress itself.
template <class Interface>
void CSolidConverterBase<Interface>::PrepareConversion(IConvertProgress* progress) {
  if (progress) Sdk([&] { adapter_->Attach(progress); });
  ApplyPageRange();
}

template <class Interface>
bool CSolidDocumentConverter<Interface>::Convert(IPdfWideString* outputPath, IConvertProgress* progress) {
  // The engine writes into a staged folder beside the output, under the
  // output's name; what it wrote is moved into place after a whole
  // conversion.
  std::unique_ptr<CStagedOutput> staged = StageEngineFile(ReadWideArgument(outputPath));
  if (!staged) return this->reporter_.Report(ConvertErrorCode::kConvertFailed);
  const std::wstring output = EngineStagingPath(*staged);
  this->PrepareConversion(progress);
  // Stays false unless the SDK delivers a first result with status 0, so a run without any result
  // counts as failed.
  bool succeeded = false;
  if (!this->Sdk([&] {
        this->sdk_->ConvertTo(output);
        std::optional<int32_t> status = this->sdk_->FirstResultStatus();
        succeeded = status && *status == 0;
      }))
    return false;
  // Ownership of the staged output passes on for success and failure alike, and the flag tells
  // which it was. An output that cannot be settled is reported like a failed conversion.
  return SettleEngineOutput(std::move(staged), succeeded) || this->reporter_.Report(ConvertErrorCode::kConvertFailed);
}

// The member templates are defined in this source file and only declared in the header, so each
// interface needs its instantiation here. A new converter kind without one fails to link.
template class CSolidConverterBase<IWordConverter>;
template class CSolidConverterBase<IPowerPointConverter>;
template class CSolidConverterBase<IExcelConverter>;
template class CSolidConverterBase<IHtmlConverter>;
template class CSolidConverterBase<ITextConverter>;
template class CSolidConverterBase<IDataConverter>;
template class CSolidConverterBase<IImageConverter>;
template class CSolidConverterBase<IPdfAConverter>;
// Image and PDF/A are absent because they derive from the base directly and bring their own
// Convert.
template class CSolidDocumentConverter<IWordConverter>;
template class CSolidDocumentConverter<IPowerPointConverter>;
template class CSolidDocumentConverter<IExcelConverter>;
template class CSolidDocumentConverter<IHtmlConverter>;
template class CSolidDocumentConverter<ITextConverter>;
template class CSolidDocumentConverter<IDataConverter>;

// The base call must come first, since it creates sdk_. The settings are starting values: tiled
// page detection, for one, can be switched off later through its setter. The adapter keeps its
// default stage limit of 4.
void CSolidWordConverter::Initialize() {
  CSolidConverterBase<IWordConverter>::Initialize();
  sdk_->SetAutoRotate(false);
  sdk_->SetBool("DetectTiledPages", true);
}

void CSolidPptxConverter::Initialize() {
  CSolidConverterBase::Initialize();
  sdk_->SetAutoRotate(false);
}

void CSolidExcelConverter::Initialize() {
  CSolidConverterBase<IExcelConverter>::Initialize();
  sdk_->SetAutoRotate(false);
  // The flag is fixed at construction by the factory method used, so one converter serves a single
  // Excel format.
  if (xlsx_) {
    sdk_->SetBool("PreserveColumnsInNonTableContent", true);
    sdk_->SetInt("OutputType", 1);
  } else {
    sdk_->SetInt("OutputType", 0);
  }
}

void CSolidHtmlConverter::Initialize() {
  CSolidConverterBase<IHtmlConverter>::Initialize();
  sdk_->SetAutoRotate(false);
  sdk_->SetBool("DetectTiledPages", true);
  // The argument has 3 added, so the limit becomes 3 in place of the default 4 and the SDK's own
  // progress values count one status change earlier.
  adapter_->SetStageLimit(0);
  sdk_->SetBool("KeepLineBreaks", true);
}

// The whole folder is staged, so files the SDK writes beside index.html move together with it.
// Success is judged by the value ConvertTo returns, not by the first result as in Convert.
bool CSolidHtmlConverter::ConvertToFolder(IPdfWideString* folder, IConvertProgress* progress) {
  std::unique_ptr<CStagedOutput> staged = StageEngineFolder(ReadWideArgument(folder));
  if (!staged) return reporter_.Report(ConvertErrorCode::kConvertFailed);
  const std::wstring output = EngineStagingPath(*staged) + L"/index.html";
  PrepareConversion(progress);
  // Starts at a value that does not count as success; only the SDK call can make it 0.
  int32_t status = -1;
  if (!Sdk([&] { status = sdk_->ConvertTo(output); })) return false;
  return SettleEngineOutput(std::move(staged), status == 0) || reporter_.Report(ConvertErrorCode::kConvertFailed);
}

void CSolidTextConverter::Initialize() {
  CSolidConverterBase::Initialize();
  sdk_->SetAutoRotate(false);
  adapter_->SetStageLimit(0);
}

// Encoding goes through CallInt, unlike the neighbouring options, which are set as properties.
bool CSolidTextConverter::SetEncoding(int32_t encoding) {
  return Sdk([&] { sdk_->CallInt("SetEncoding", encoding); });
}

void CSolidDataConverter::Initialize() {
  CSolidConverterBase<IDataConverter>::Initialize();
  sdk_->SetAutoRotate(false);
  adapter_->SetStageLimit(0);
}

bool CSolidDataConverter::SetEncoding(int32_t encoding) {
  return Sdk([&] { sdk_->CallInt("SetEncoding", encoding); });
}

void CSolidImageConverter::Initialize() {
  CSolidConverterBase::Initialize();
  adapter_->SetStageLimit(0);
  conversionType_ = 0;
}

bool CSolidImageConverter::SetConversionType(int32_t type) {
  // SetPageDpi checks this copy and does not ask the SDK, so the type has to be chosen before the
  // resolution.
  conversionType_ = type;
  return SetInt("ConversionType", type);
}

bool CSolidImageConverter::SetPageDpi(int32_t dpi) {
  // With type 0 even 150 dpi is refused; with type 1, 2 dpi is refused and 3 is accepted.
  if (dpi < 3 || conversionType_ == 0) return reporter_.Report(ConvertErrorCode::kBadArgument);
  return SetInt("PageDPI", dpi);
}

namespace {

// Renames every file under `folder` whose name ends with ".tif" (exactly;
// capitals do not match) to the same name with "f" appended.
void RenameTifFiles(const std::wstring& folder) {
  std::string path;
  WideToUtf8(folder.data(), folder.size(), &path);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.empty()) return;
  // Names are gathered first and renamed after the walk, so the folder does not change while it is
  // being read.
  std::vector<std::string> found;
  CDirectoryNode node;
  WalkDirectory(
      path.c_str(), path.size(), &node,
      [&](const std::string& file) {
        // The length test must come first: for a name shorter than 4 bytes the subtraction would
        // wrap round and compare would throw. "page1.tif" matches and becomes "page1.tiff".
        if (file.size() >= 4 && file.compare(file.size() - 4, 4, ".tif") == 0) found.push_back(file);
        return false;
      },
      -1);
  for (const std::string& file : found) std::rename(file.c_str(), (file + "f").c_str());
}

}  // namespace

// The SDK gets a directory instead of a file name, and the outcome is read from the first result.
bool CSolidImageConverter::Convert(IPdfWideString* outputFolder, IConvertProgress* progress) {
  std::unique_ptr<CStagedOutput> staged = StageEngineFolder(ReadWideArgument(outputFolder));
  if (!staged) return reporter_.Report(ConvertErrorCode::kConvertFailed);
  const std::wstring folder = EngineStagingPath(*staged);
  PrepareConversion(progress);
  bool succeeded = false;
  if (!Sdk([&] {
        sdk_->SetOverwriteMode(1);
        sdk_->SetOutputDirectory(folder);
        sdk_->Convert();
        std::optional<int32_t> status = sdk_->FirstResultStatus();
        succeeded = status && *status == 0;
        // Renaming happens inside the staged folder before it is settled, so the output folder
        // receives the final names. An exception here makes the conversion fail.
        if (succeeded && sdk_->GetInt("OutputType") == 4) RenameTifFiles(folder);
      }))
    return false;
  return SettleEngineOutput(std::move(staged), succeeded) || reporter_.Report(ConvertErrorCode::kConvertFailed);
}

// Does not call the base version, so the no-repairing setting is left untouched for this kind.
void CSolidPdfAConverter::Initialize() {
  sdk_ = std::make_unique<convsdk::SdkConverter>(sdkClass_);
  adapter_ = new CSolidProgressAdapter(sdk_.get());
}

uint32_t CSolidPdfAConverter::Open(IPdfWideString* path, IPdfWideString* password) {
  if (!libraryFactory_) return 0;
  std::wstring passwordText;
  uint32_t result = LoadSource(path, password, &passwordText);
  if (result == 0 && pageCount_ >= 0) return 0;
  // The file loaded, but a password was given. This kind does not pass one to the SDK, so the
  // answer is code 3 instead of success.
  if (result == 1 && !passwordText.empty()) return reporter_.ReportLoadResult(3);
  return reporter_.ReportLoadResult(result);
}

bool CSolidPdfAConverter::Convert(IPdfWideString* outputPath, IConvertProgress* progress) {
  std::unique_ptr<CStagedOutput> staged = StageEngineFile(ReadWideArgument(outputPath));
  if (!staged) return reporter_.Report(ConvertErrorCode::kConvertFailed);
  const std::wstring output = EngineStagingPath(*staged);
  if (progress) Sdk([&] { adapter_->Attach(progress); });
  int32_t status = -1;
  if (!Sdk([&] { status = sdk_->ConvertTo(output); })) return false;
  // Of the statuses ConvertTo may return, 20 is accepted beside 0 for this kind only.
  return SettleEngineOutput(std::move(staged), status == 0 || status == 20) ||
         reporter_.Report(ConvertErrorCode::kConvertFailed);
}

// --- The converter factory ---

namespace {

// Builds, initialises and connects a converter, and returns it only when all three worked. The
// extra arguments go to the constructor; only the Excel kind has one.
template <class Converter, class... Args>
Converter* MakeSolidConverter(bool ready, IPdfFactory* libraryFactory, Args... args) {
  // The factory's constructor has already set the last error for this case.
  if (!ready) return nullptr;
  auto* converter = new (std::nothrow) Converter(args...);
  if (!converter) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    SetPdfLastError(PdfErrorCode::kCreationFailed);
    return nullptr;
  }
  bool made = false;
  try {
    converter->Initialize();
    converter->SetLibraryFactory(libraryFactory);
    // A null library factory ends here as a failed creation, because Open could not load anything
    // without one.
    made = converter->HasLibraryFactory();
  } catch (...) {
    made = false;
  }
  if (made) return converter;
  // Release also disposes of a half-initialised converter, whose destructor copes with missing
  // members.
  converter->Release();
  SetPdfLastError(PdfErrorCode::kCreationFailed);
  return nullptr;
}

}  // namespace

CSolidConverterFactory::CSolidConverterFactory(IPdfFactory* libraryFactory)
    : CConverterFactoryBase(libraryFactory), ready_(InitConversionSdk()) {
  if (!ready_) SetPdfLastError(PdfErrorCode::kCreationFailed);
}

// docx, doc and RTF get the same class with the same settings; nothing set at creation tells them
// apart.
IWordConverter* CSolidConverterFactory::CreateDocxConverter() {
  return MakeSolidConverter<CSolidWordConverter>(ready_, libraryFactory_.Get());
}
IWordConverter* CSolidConverterFactory::CreateDocConverter() {
  return MakeSolidConverter<CSolidWordConverter>(ready_, libraryFactory_.Get());
}
IPowerPointConverter* CSolidConverterFactory::CreatePptxConverter() {
  return MakeSolidConverter<CSolidPptxConverter>(ready_, libraryFactory_.Get());
}
// True selects output type 1 in Initialize; the xls method passes false for type 0.
IExcelConverter* CSolidConverterFactory::CreateXlsxConverter() {
  return MakeSolidConverter<CSolidExcelConverter>(ready_, libraryFactory_.Get(), true);
}
IExcelConverter* CSolidConverterFactory::CreateXlsConverter() {
  return MakeSolidConverter<CSolidExcelConverter>(ready_, libraryFactory_.Get(), false);
}
IHtmlConverter* CSolidConverterFactory::CreateHtmlConverter() {
  return MakeSolidConverter<CSolidHtmlConverter>(ready_, libraryFactory_.Get());
}
ITextConverter* CSolidConverterFactory::CreateTextConverter() {
  return MakeSolidConverter<CSolidTextConverter>(ready_, libraryFactory_.Get());
}
IDataConverter* CSolidConverterFactory::CreateDataConverter() {
  return MakeSolidConverter<CSolidDataConverter>(ready_, libraryFactory_.Get());
}
IImageConverter* CSolidConverterFactory::CreateImageConverter() {
  return MakeSolidConverter<CSolidImageConverter>(ready_, libraryFactory_.Get());
}
IWordConverter* CSolidConverterFactory::CreateRtfConverter() {
  return MakeSolidConverter<CSolidWordConverter>(ready_, libraryFactory_.Get());
}
IPdfAConverter* CSolidConverterFactory::CreatePdfAConverter() {
  return MakeSolidConverter<CSolidPdfAConverter>(ready_, libraryFactory_.Get());
}

IConverterFactory* NewSolidConverterFactory(IPdfFactory* libraryFactory) {
  auto* factory = new (std::nothrow) CSolidConverterFactory(libraryFactory);
  if (!factory) {
    // The caller gives up its reference in either case. With no factory object to take it over, it
    // has to be released here.
    if (libraryFactory) libraryFactory->Release();
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  return factory;
}
