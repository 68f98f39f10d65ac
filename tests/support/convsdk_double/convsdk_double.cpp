// A scripted stand-in for the conversion SDK's native library, built under
// the SDK's file name beside a test program. It exports the entry points the
// library calls, journals every call, plays a progress script through the
// installed progress handler, fails named entry points on request and writes
// small output files. Test controls start with "FakeSdk_".
//
// Built with CONVSDK_DOUBLE_OMIT_DETECT_LISTS it lacks the entry point
// SolidFramework_Converters_PdfToWordConverter_DetectLists_set.

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#define SDK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using Handler = void (*)(void* context, void* args);

struct Step {
  std::wstring description;
  int progress;
  int maximum;
};

struct Converter {
  std::string className;
  std::map<std::string, int> properties;
  Handler handler = nullptr;
  void* context = nullptr;
  bool cancelled = false;
  std::wstring outputFolder;
};

struct Result {
  int status;
};

struct Results {
  std::vector<Result> items;
};

struct State {
  std::vector<std::string> journal;
  std::string taken;
  int status = 0;
  int resultCount = 1;
  bool initResult = true;
  std::map<std::string, std::string> failures;
  std::vector<Step> script;
};

State& Sdk() {
  static State state;
  return state;
}

std::string Narrow(const wchar_t* text) {
  std::string out;
  for (const wchar_t* c = text; c && *c; ++c) out += static_cast<char>(*c < 0x80 ? *c : '?');
  return out;
}

// Journals the call and throws when the test asked this entry point to fail.
void Enter(const std::string& entry, const std::string& args) {
  std::string name = entry;
  for (const char* prefix : {"SolidFramework_Converters_", "SolidFramework_"}) {
    size_t at = name.find(prefix);
    if (at != std::string::npos) name.erase(at, std::char_traits<char>::length(prefix));
  }
  Sdk().journal.push_back(name + "(" + args + ")");
  auto failure = Sdk().failures.find(entry);
  if (failure != Sdk().failures.end()) throw std::runtime_error(failure->second);
}

// The steps ConvertTo plays: the test's script, or one from the environment
// for the example host (VANTREL_FAKESDK_STEPS steps, VANTREL_FAKESDK_DELAY_MS
// apart; with VANTREL_FAKESDK_HOLD set the last step repeats until the host
// cancels).
std::vector<Step> Script() {
  if (!Sdk().script.empty()) return Sdk().script;
  std::vector<Step> steps;
  const char* count = std::getenv("VANTREL_FAKESDK_STEPS");
  int n = count ? std::atoi(count) : 0;
  for (int i = 1; i <= n; ++i) steps.push_back({L"converting", i, n});
  return steps;
}

// Plays the script through the handler; false when the converter was
// cancelled on the way.
bool Play(Converter* converter) {
  const char* delay = std::getenv("VANTREL_FAKESDK_DELAY_MS");
  for (const Step& step : Script()) {
    if (converter->cancelled) break;
    if (converter->handler) {
      Step args = step;
      converter->handler(converter->context, &args);
    }
    if (delay) std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(delay)));
  }
  // A run that waits for the host's cancel however slowly the host gets
  // there: the last step again, a millisecond apart, for ten minutes at most.
  if (std::getenv("VANTREL_FAKESDK_HOLD") && !Script().empty()) {
    Step last = Script().back();
    for (int i = 0; i < 600000 && !converter->cancelled; ++i) {
      if (converter->handler) {
        Step args = last;
        converter->handler(converter->context, &args);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  return !converter->cancelled;
}

void WriteFile(const std::string& path, const char* text) {
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fputs(text, file);
    std::fclose(file);
  }
}

int FinalStatus(Converter* converter) { return converter->cancelled ? 1 : Sdk().status; }

}  // namespace

// --- Test controls ---

SDK_EXPORT const char* FakeSdk_TakeJournal() {
  std::string text;
  for (const std::string& line : Sdk().journal) text += line + "\n";
  Sdk().journal.clear();
  Sdk().taken = text;
  return Sdk().taken.c_str();
}
SDK_EXPORT void FakeSdk_SetStatus(int status) { Sdk().status = status; }
SDK_EXPORT void FakeSdk_SetResultCount(int count) { Sdk().resultCount = count; }
SDK_EXPORT void FakeSdk_SetInitResult(bool ready) { Sdk().initResult = ready; }
// A null entry clears every failure.
SDK_EXPORT void FakeSdk_FailOn(const char* entry, const char* message) {
  if (!entry) {
    Sdk().failures.clear();
    return;
  }
  Sdk().failures[entry] = message ? message : "";
}
SDK_EXPORT void FakeSdk_SetProgressScript(const wchar_t* const* descriptions, const int* progress, const int* maximum,
                                          int count) {
  Sdk().script.clear();
  for (int i = 0; i < count; ++i) Sdk().script.push_back({descriptions[i], progress[i], maximum[i]});
}

// --- Platform and progress ---

SDK_EXPORT bool SolidFramework_Platform_Platform_Init(const wchar_t* folder) {
  Enter("SolidFramework_Platform_Platform_Init", folder && *folder == L'/' ? "folder" : "?");
  return Sdk().initResult;
}
SDK_EXPORT int SolidFramework_ProgressEventArgs_Progress_get(void* args) { return static_cast<Step*>(args)->progress; }
SDK_EXPORT int SolidFramework_ProgressEventArgs_MaxProgress_get(void* args) {
  return static_cast<Step*>(args)->maximum;
}
SDK_EXPORT const wchar_t* SolidFramework_ProgressEventArgs_GetStatusDescription(void* args) {
  return static_cast<Step*>(args)->description.c_str();
}

// --- Members of the base classes ---

#define BASE(name) "SolidFramework_Converters_" name

SDK_EXPORT void SolidFramework_Converters_SolidConverterPdf_NoRepairing_set(void* h, bool v) {
  Enter(BASE("SolidConverterPdf_NoRepairing_set"), std::to_string(v));
}
SDK_EXPORT void SolidFramework_Converters_PdfToOfficeDocumentConverter_AutoRotate_set(void* h, bool v) {
  Enter(BASE("PdfToOfficeDocumentConverter_AutoRotate_set"), std::to_string(v));
}
SDK_EXPORT void SolidFramework_Converters_Converter_ClearSourceFiles(void* h) {
  Enter(BASE("Converter_ClearSourceFiles"), "");
}
SDK_EXPORT void SolidFramework_Converters_SolidConverterPdf_SetPassword(void* h, const wchar_t* password) {
  Enter(BASE("SolidConverterPdf_SetPassword"), Narrow(password));
}
SDK_EXPORT void* new_SolidFramework_PageRange__SWIG_3(const int* pages, int count) {
  std::string list;
  for (int i = 0; i < count; ++i) list += (i ? "," : "") + std::to_string(pages[i]);
  Enter("new_SolidFramework_PageRange__SWIG_3", list);
  return new std::vector<int>(pages, pages + count);
}
SDK_EXPORT void delete_SolidFramework_PageRange(void* range) { delete static_cast<std::vector<int>*>(range); }
SDK_EXPORT void SolidFramework_Converters_SolidConverterPdf_SetPageRange(void* h, void* range) {
  Enter(BASE("SolidConverterPdf_SetPageRange"), std::to_string(static_cast<std::vector<int>*>(range)->size()));
}
SDK_EXPORT void* new_SolidFramework_Converters_Plumbing_ImageWatermark() {
  Enter("new_SolidFramework_Converters_Plumbing_ImageWatermark", "");
  return new std::wstring;
}
SDK_EXPORT void delete_SolidFramework_Converters_Plumbing_ImageWatermark(void* w) {
  delete static_cast<std::wstring*>(w);
}
SDK_EXPORT void SolidFramework_Converters_Plumbing_ImageWatermark_SetPath(void* w, const wchar_t* path) {
  Enter(BASE("Plumbing_ImageWatermark_SetPath"), Narrow(path));
  *static_cast<std::wstring*>(w) = path;
}
SDK_EXPORT void SolidFramework_Converters_SolidConverterPdf_SetImageWatermark(void* h, void* w) {
  Enter(BASE("SolidConverterPdf_SetImageWatermark"), w ? Narrow(static_cast<std::wstring*>(w)->c_str()) : "none");
}
SDK_EXPORT void* SolidFramework_Converters_Converter_GetResults(void* h) {
  Enter(BASE("Converter_GetResults"), "");
  auto* results = new Results;
  for (int i = 0; i < Sdk().resultCount; ++i) results->items.push_back({FinalStatus(static_cast<Converter*>(h))});
  return results;
}
SDK_EXPORT int SolidFramework_Converters_Plumbing_ConversionResults_GetCount(void* r) {
  return static_cast<int>(static_cast<Results*>(r)->items.size());
}
SDK_EXPORT void* SolidFramework_Converters_Plumbing_ConversionResults_GetItem(void* r, int i) {
  return &static_cast<Results*>(r)->items.at(static_cast<size_t>(i));
}
SDK_EXPORT int SolidFramework_Converters_Plumbing_IConversionResult_GetStatus(void* result) {
  return static_cast<Result*>(result)->status;
}
SDK_EXPORT void delete_SolidFramework_Converters_Plumbing_ConversionResults(void* r) {
  delete static_cast<Results*>(r);
}
SDK_EXPORT void SolidFramework_Converters_Converter_OverwriteMode_set(void* h, int mode) {
  Enter(BASE("Converter_OverwriteMode_set"), std::to_string(mode));
}
SDK_EXPORT void SolidFramework_Converters_Converter_SetOutputDirectory(void* h, const wchar_t* folder) {
  Enter(BASE("Converter_SetOutputDirectory"), "folder");
  static_cast<Converter*>(h)->outputFolder = folder;
}
SDK_EXPORT void SolidFramework_Converters_Converter_Cancel(void* h) {
  Enter(BASE("Converter_Cancel"), "");
  static_cast<Converter*>(h)->cancelled = true;
}
SDK_EXPORT void SolidFramework_Converters_Converter_SetProgressHandler(void* h, Handler handler, void* context) {
  Enter(BASE("Converter_SetProgressHandler"), "");
  static_cast<Converter*>(h)->handler = handler;
  static_cast<Converter*>(h)->context = context;
}

// --- Members of each converter class ---

#define CLASS_ENTRIES(Class)                                                                          \
  SDK_EXPORT void* new_SolidFramework_Converters_##Class() {                                          \
    Enter("new_SolidFramework_Converters_" #Class, "");                                              \
    auto* converter = new Converter;                                                                  \
    converter->className = #Class;                                                                    \
    return converter;                                                                                 \
  }                                                                                                   \
  SDK_EXPORT void delete_SolidFramework_Converters_##Class(void* h) {                                 \
    Enter("delete_SolidFramework_Converters_" #Class, "");                                           \
    delete static_cast<Converter*>(h);                                                                \
  }                                                                                                   \
  SDK_EXPORT void SolidFramework_Converters_##Class##_AddSourceFile__SWIG_0(void* h, const wchar_t* p) { \
    Enter("SolidFramework_Converters_" #Class "_AddSourceFile__SWIG_0", Narrow(p));                  \
  }                                                                                                   \
  SDK_EXPORT int SolidFramework_Converters_##Class##_ConvertTo(void* h, const wchar_t* p, bool o) {   \
    Enter("SolidFramework_Converters_" #Class "_ConvertTo", Narrow(p) + ", " + std::to_string(o));   \
    auto* converter = static_cast<Converter*>(h);                                                     \
    converter->cancelled = false;                                                                     \
    if (Play(converter)) WriteFile(Narrow(p), "converted\n");                                         \
    return FinalStatus(converter);                                                                    \
  }

// Folder conversions of the classes other than page images write nothing.
#define CONVERT_ENTRY(Class)                                                \
  SDK_EXPORT void SolidFramework_Converters_##Class##_Convert(void* h) {    \
    Enter("SolidFramework_Converters_" #Class "_Convert", "");            \
    auto* converter = static_cast<Converter*>(h);                           \
    converter->cancelled = false;                                           \
    Play(converter);                                                        \
  }

#define SET_PROPERTY(Class, Property, Type)                                                             \
  SDK_EXPORT void SolidFramework_Converters_##Class##_##Property##_set(void* h, Type value) {            \
    Enter("SolidFramework_Converters_" #Class "_" #Property "_set", std::to_string(value));            \
    static_cast<Converter*>(h)->properties[#Property] = static_cast<int>(value);                       \
  }
#define GET_PROPERTY(Class, Property)                                                                   \
  SDK_EXPORT int SolidFramework_Converters_##Class##_##Property##_get(void* h) {                         \
    Enter("SolidFramework_Converters_" #Class "_" #Property "_get", "");                               \
    return static_cast<Converter*>(h)->properties[#Property];                                          \
  }
#define SET_ENCODING(Class)                                                                             \
  SDK_EXPORT void SolidFramework_Converters_##Class##_SetEncoding(void* h, int value) {                 \
    Enter("SolidFramework_Converters_" #Class "_SetEncoding", std::to_string(value));                  \
  }

CLASS_ENTRIES(PdfToWordConverter)
CLASS_ENTRIES(PdfToExcelConverter)
CLASS_ENTRIES(PdfToPowerPointConverter)
CLASS_ENTRIES(PdfToHtmlConverter)
CLASS_ENTRIES(PdfToTextConverter)
CLASS_ENTRIES(PdfToDataConverter)
CLASS_ENTRIES(PdfToImageConverter)
CLASS_ENTRIES(PdfToPdfAConverter)
CONVERT_ENTRY(PdfToWordConverter)
CONVERT_ENTRY(PdfToExcelConverter)
CONVERT_ENTRY(PdfToPowerPointConverter)
CONVERT_ENTRY(PdfToHtmlConverter)
CONVERT_ENTRY(PdfToTextConverter)
CONVERT_ENTRY(PdfToDataConverter)

#ifndef CONVSDK_DOUBLE_OMIT_DETECT_LISTS
SET_PROPERTY(PdfToWordConverter, DetectLists, bool)
#endif
SET_PROPERTY(PdfToWordConverter, DetectTiledPages, bool)
SET_PROPERTY(PdfToWordConverter, HeaderAndFooterMode, int)
SET_PROPERTY(PdfToWordConverter, DetectTables, bool)
SET_PROPERTY(PdfToWordConverter, DetectToc, bool)
SET_PROPERTY(PdfToWordConverter, MarkupAnnotConversionType, int)
GET_PROPERTY(PdfToWordConverter, MarkupAnnotConversionType)
SET_PROPERTY(PdfToWordConverter, ReconstructionMode, int)
SET_PROPERTY(PdfToWordConverter, SupportRightToLeftWritingDirection, bool)
SET_PROPERTY(PdfToWordConverter, ImageAnchoringMode, int)
SET_PROPERTY(PdfToWordConverter, OutputType, int)

SET_PROPERTY(PdfToPowerPointConverter, DetectLists, bool)
SET_PROPERTY(PdfToPowerPointConverter, MarkupAnnotConversionType, int)
GET_PROPERTY(PdfToPowerPointConverter, MarkupAnnotConversionType)
SET_PROPERTY(PdfToPowerPointConverter, EmbedFontsMode, int)
SET_PROPERTY(PdfToPowerPointConverter, TextAnnotationsAsSpeakerNotes, bool)

SET_PROPERTY(PdfToExcelConverter, AutoDetectSeparators, bool)
SET_PROPERTY(PdfToExcelConverter, DecimalSeparator, int)
SET_PROPERTY(PdfToExcelConverter, ThousandsSeparator, int)
SET_PROPERTY(PdfToExcelConverter, DetectTiledPages, bool)
SET_PROPERTY(PdfToExcelConverter, SingleTable, int)
SET_PROPERTY(PdfToExcelConverter, MarkupAnnotConversionType, int)
GET_PROPERTY(PdfToExcelConverter, MarkupAnnotConversionType)
SET_PROPERTY(PdfToExcelConverter, KeepNonTableContent, bool)
SET_PROPERTY(PdfToExcelConverter, TextAnnotationsAsContent, bool)
SET_PROPERTY(PdfToExcelConverter, PreserveColumnsInNonTableContent, bool)
SET_PROPERTY(PdfToExcelConverter, OutputType, int)

SET_PROPERTY(PdfToHtmlConverter, DetectLists, bool)
SET_PROPERTY(PdfToHtmlConverter, DetectTiledPages, bool)
SET_PROPERTY(PdfToHtmlConverter, HeaderAndFooterMode, int)
SET_PROPERTY(PdfToHtmlConverter, ImageType, int)
SET_PROPERTY(PdfToHtmlConverter, KeepLineBreaks, bool)
SET_PROPERTY(PdfToHtmlConverter, HtmlSplittingUsing, int)
SET_PROPERTY(PdfToHtmlConverter, HtmlNavigation, int)
SET_PROPERTY(PdfToHtmlConverter, Images, int)

SET_PROPERTY(PdfToTextConverter, DetectAndRemoveFootnotes, bool)
SET_PROPERTY(PdfToTextConverter, DetectAndRemoveHeadersAndFooters, bool)
SET_PROPERTY(PdfToTextConverter, KeepLineBreaks, bool)
SET_PROPERTY(PdfToTextConverter, TextAnnotationsAsContent, bool)
SET_ENCODING(PdfToTextConverter)

SET_PROPERTY(PdfToDataConverter, AutoDetectSeparators, bool)
SET_PROPERTY(PdfToDataConverter, DecimalSeparator, int)
SET_PROPERTY(PdfToDataConverter, ThousandsSeparator, int)
SET_PROPERTY(PdfToDataConverter, DetectTiledPages, bool)
SET_PROPERTY(PdfToDataConverter, SingleTable, int)
SET_PROPERTY(PdfToDataConverter, ExportFormat, int)
SET_ENCODING(PdfToDataConverter)

SET_PROPERTY(PdfToImageConverter, ConversionType, int)
SET_PROPERTY(PdfToImageConverter, OutputType, int)
GET_PROPERTY(PdfToImageConverter, OutputType)
SET_PROPERTY(PdfToImageConverter, PageDPI, int)

SET_PROPERTY(PdfToPdfAConverter, ValidationMode, int)

// The page images: .tif files at the top and in a subfolder, one in
// capitals, and one PNG.
SDK_EXPORT void SolidFramework_Converters_PdfToImageConverter_Convert(void* h) {
  Enter("SolidFramework_Converters_PdfToImageConverter_Convert", "");
  auto* converter = static_cast<Converter*>(h);
  converter->cancelled = false;
  if (!Play(converter)) return;
  std::string folder = Narrow(converter->outputFolder.c_str());
  mkdir(folder.c_str(), 0700);
  mkdir((folder + "/sub").c_str(), 0700);
  WriteFile(folder + "/page1.tif", "tif");
  WriteFile(folder + "/sub/page2.tif", "tif");
  WriteFile(folder + "/PAGE3.TIF", "tif");
  WriteFile(folder + "/page4.png", "png");
}
