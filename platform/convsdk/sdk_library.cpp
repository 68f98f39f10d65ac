#include "platform/convsdk/sdk_library.h"

#include <dlfcn.h>

#include <mutex>
#include <unordered_map>

#include "platform/sysbase/utf_codec.h"

namespace convsdk {

namespace {

const std::string kPrefix = "SolidFramework_Converters_";

struct SdkLibrary {
  std::mutex mutex;
  void* handle = nullptr;
  std::unordered_map<std::string, void*> entryPoints;
};

SdkLibrary& Library() {
  static SdkLibrary library;
  return library;
}

bool LoadLibrary(const std::wstring& folder) {
  SdkLibrary& library = Library();
  std::lock_guard<std::mutex> lock(library.mutex);
  if (library.handle) return true;
  if (folder.empty() || folder[0] != L'/') return false;
  std::string path;
  if (!sysbase::Utf32ToUtf8(folder.data(), folder.size(), &path)) return false;
  path += std::string("/") + kSdkLibraryName;
  library.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  return library.handle != nullptr;
}

}  // namespace

void* ResolveEntryPoint(const std::string& name) {
  SdkLibrary& library = Library();
  std::lock_guard<std::mutex> lock(library.mutex);
  auto found = library.entryPoints.find(name);
  if (found != library.entryPoints.end()) return found->second;
  void* address = library.handle ? dlsym(library.handle, name.c_str()) : nullptr;
  if (!address) throw SdkError("GetProcAddress failed for " + name);
  library.entryPoints.emplace(name, address);
  return address;
}

bool InitializeSdk(const std::wstring& folder) {
  if (!LoadLibrary(folder)) return false;
  try {
    return CallEntryPoint<bool>("SolidFramework_Platform_Platform_Init", folder.c_str());
  } catch (const std::exception&) {
    return false;
  }
}

SdkConverter::SdkConverter(std::string className) : className_(std::move(className)) {
  handle_ = CallEntryPoint<void*>("new_" + kPrefix + className_);
  if (!handle_) throw SdkError("HANDLE cannot be null");
}

SdkConverter::~SdkConverter() {
  try {
    CallEntryPoint<void>("delete_" + kPrefix + className_, handle_);
  } catch (const std::exception&) {
    // A converter the SDK cannot delete stays with the SDK.
  }
}

std::string SdkConverter::Name(const std::string& member) const { return kPrefix + className_ + "_" + member; }

void SdkConverter::SetBool(const std::string& property, bool value) {
  CallEntryPoint<void>(Name(property + "_set"), handle_, value);
}

void SdkConverter::SetInt(const std::string& property, int32_t value) {
  CallEntryPoint<void>(Name(property + "_set"), handle_, value);
}

int32_t SdkConverter::GetInt(const std::string& property) {
  return CallEntryPoint<int32_t>(Name(property + "_get"), handle_);
}

void SdkConverter::CallInt(const std::string& member, int32_t value) {
  CallEntryPoint<void>(Name(member), handle_, value);
}

void SdkConverter::SetNoRepairing(bool value) {
  CallEntryPoint<void>(kPrefix + "SolidConverterPdf_NoRepairing_set", handle_, value);
}

void SdkConverter::SetAutoRotate(bool value) {
  CallEntryPoint<void>(kPrefix + "PdfToOfficeDocumentConverter_AutoRotate_set", handle_, value);
}

void SdkConverter::ClearSourceFiles() { CallEntryPoint<void>(kPrefix + "Converter_ClearSourceFiles", handle_); }

void SdkConverter::AddSourceFile(const std::wstring& path) {
  CallEntryPoint<void>(Name("AddSourceFile__SWIG_0"), handle_, path.c_str());
}

void SdkConverter::SetPassword(const std::wstring& password) {
  CallEntryPoint<void>(kPrefix + "SolidConverterPdf_SetPassword", handle_, password.c_str());
}

void SdkConverter::SetPageRange(const std::vector<int32_t>& pages) {
  void* range = CallEntryPoint<void*>("new_SolidFramework_PageRange__SWIG_3", pages.data(),
                                      static_cast<int32_t>(pages.size()));
  if (!range) throw SdkError("HANDLE cannot be null");
  struct RangeDeleter {
    void* range;
    ~RangeDeleter() {
      try {
        CallEntryPoint<void>("delete_SolidFramework_PageRange", range);
      } catch (const std::exception&) {
      }
    }
  } deleter{range};
  CallEntryPoint<void>(kPrefix + "SolidConverterPdf_SetPageRange", handle_, range);
}

void SdkConverter::SetImageWatermark(const std::wstring& path) {
  if (path.empty()) {
    CallEntryPoint<void>(kPrefix + "SolidConverterPdf_SetImageWatermark", handle_, static_cast<void*>(nullptr));
    return;
  }
  void* watermark = CallEntryPoint<void*>("new_" + kPrefix + "Plumbing_ImageWatermark");
  if (!watermark) throw SdkError("HANDLE cannot be null");
  struct WatermarkDeleter {
    void* watermark;
    ~WatermarkDeleter() {
      try {
        CallEntryPoint<void>("delete_" + kPrefix + "Plumbing_ImageWatermark", watermark);
      } catch (const std::exception&) {
      }
    }
  } deleter{watermark};
  CallEntryPoint<void>(kPrefix + "Plumbing_ImageWatermark_SetPath", watermark, path.c_str());
  // The converter shares the watermark's ownership.
  CallEntryPoint<void>(kPrefix + "SolidConverterPdf_SetImageWatermark", handle_, watermark);
}

int32_t SdkConverter::ConvertTo(const std::wstring& path) {
  return CallEntryPoint<int32_t>(Name("ConvertTo"), handle_, path.c_str(), true);
}

std::optional<int32_t> SdkConverter::FirstResultStatus() {
  void* results = CallEntryPoint<void*>(kPrefix + "Converter_GetResults", handle_);
  if (!results) throw SdkError("HANDLE cannot be null");
  struct ResultsDeleter {
    void* results;
    ~ResultsDeleter() {
      try {
        CallEntryPoint<void>("delete_" + kPrefix + "Plumbing_ConversionResults", results);
      } catch (const std::exception&) {
      }
    }
  } deleter{results};
  int32_t count = CallEntryPoint<int32_t>(kPrefix + "Plumbing_ConversionResults_GetCount", results);
  if (count < 1) return std::nullopt;
  void* first = CallEntryPoint<void*>(kPrefix + "Plumbing_ConversionResults_GetItem", results, int32_t{0});
  if (!first) throw SdkError("HANDLE cannot be null");
  return CallEntryPoint<int32_t>(kPrefix + "Plumbing_IConversionResult_GetStatus", first);
}

void SdkConverter::SetOverwriteMode(int32_t mode) {
  CallEntryPoint<void>(kPrefix + "Converter_OverwriteMode_set", handle_, mode);
}

void SdkConverter::SetOutputDirectory(const std::wstring& folder) {
  CallEntryPoint<void>(kPrefix + "Converter_SetOutputDirectory", handle_, folder.c_str());
}

void SdkConverter::Convert() { CallEntryPoint<void>(Name("Convert"), handle_); }

void SdkConverter::Cancel() { CallEntryPoint<void>(kPrefix + "Converter_Cancel", handle_); }

void SdkConverter::OnProgress(void* context, void* args) {
  auto* handler = static_cast<ProgressHandler*>(context);
  if (!handler || !*handler) return;
  ProgressReport report;
  report.progress = CallEntryPoint<int32_t>("SolidFramework_ProgressEventArgs_Progress_get", args);
  report.maxProgress = CallEntryPoint<int32_t>("SolidFramework_ProgressEventArgs_MaxProgress_get", args);
  const wchar_t* status =
      CallEntryPoint<const wchar_t*>("SolidFramework_ProgressEventArgs_GetStatusDescription", args);
  if (status) report.status = status;
  (*handler)(report);
}

void SdkConverter::SetProgressHandler(ProgressHandler handler) {
  auto installed = std::make_unique<ProgressHandler>(std::move(handler));
  using Callback = void (*)(void*, void*);
  CallEntryPoint<void>(kPrefix + "Converter_SetProgressHandler", handle_, static_cast<Callback>(&OnProgress),
                       static_cast<void*>(installed.get()));
  handler_ = std::move(installed);
}

}  // namespace convsdk
