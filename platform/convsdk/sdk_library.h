#pragma once

// The conversion SDK, reached as a native library loaded at run time. The
// library is looked for only under the absolute path
// <executable folder>/libSolidFramework.so, loaded once and never unloaded.
// Its entry points are looked up by name, once each, and called with the
// native handles of SDK objects; every failure (a missing entry point, a
// null handle, an error raised by the SDK) comes back as an SdkError.
//
// Entry-point names are "SolidFramework" followed by the namespace, the
// class and the member, joined by "_"; objects are made by "new_" and freed
// by "delete_" entry points of their class. Signatures (handles are void*,
// text is const wchar_t*):
//   new_<Class>() -> handle                 delete_<Class>(handle)
//   <Class>_<Property>_set(handle, bool|int32)
//   <Class>_<Property>_get(handle) -> int32
//   <Class>_<Member>(handle) / (handle, text) / (handle, handle)
//   <Converter>_ConvertTo(handle, text, bool) -> int32 status
//   Converter_GetResults(handle) -> results handle
//   Plumbing_ConversionResults_GetCount(results) -> int32        (project's)
//   Plumbing_ConversionResults_GetItem(results, int32) -> result (project's)
//   Plumbing_IConversionResult_GetStatus(result) -> int32
//   delete_..._Plumbing_ConversionResults(results)               (project's)
//   new_SolidFramework_PageRange__SWIG_3(const int32*, int32) -> range
//   delete_SolidFramework_PageRange(range)                        (project's)
//   Converter_SetProgressHandler(handle, handler, context)        (project's)
//   ProgressEventArgs_Progress_get / _MaxProgress_get(args) -> int32,
//   ProgressEventArgs_GetStatusDescription(args) -> text
//   Platform_Platform_Init(folder text) -> bool                   (project's)
// The calls marked "project's" are named by the same rule where the SDK's
// own binding leaves them unnamed.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace convsdk {

// An error of the SDK layer, with its message: "GetProcAddress failed for
// <name>", "HANDLE cannot be null", or the SDK's own text.
class SdkError : public std::runtime_error {
 public:
  explicit SdkError(const std::string& message) : std::runtime_error(message) {}
};

// The file name of the SDK's native library.
inline constexpr const char kSdkLibraryName[] = "libSolidFramework.so";

// Loads the library from `folder` (an absolute path; the first successful
// load stays for the process) and runs the SDK's initialisation with the
// folder. False when the folder is not absolute, the library is absent or
// the initialisation fails or raises an error.
bool InitializeSdk(const std::wstring& folder);

// The address of entry point `name`, looked up once; throws SdkError
// "GetProcAddress failed for <name>" when it is missing or no library is
// loaded.
void* ResolveEntryPoint(const std::string& name);

// Calls an entry point of signature `Signature`; a std::exception raised by
// the SDK becomes an SdkError with its message.
template <class Result, class... Args>
Result CallEntryPoint(const std::string& name, Args... args) {
  auto* function = reinterpret_cast<Result (*)(Args...)>(ResolveEntryPoint(name));
  try {
    return function(args...);
  } catch (const SdkError&) {
    throw;
  } catch (const std::exception& e) {
    throw SdkError(e.what());
  }
}

// One report of a running conversion.
struct ProgressReport {
  int32_t progress = 0;
  int32_t maxProgress = 0;
  std::wstring status;
};

using ProgressHandler = std::function<void(const ProgressReport&)>;

// One SDK converter object of a class ("PdfToWordConverter", ...) in the
// SolidFramework_Converters namespace, destroyed with this object.
class SdkConverter {
 public:
  // Makes the converter; throws SdkError ("HANDLE cannot be null" for a null
  // handle).
  explicit SdkConverter(std::string className);
  ~SdkConverter();
  SdkConverter(const SdkConverter&) = delete;
  SdkConverter& operator=(const SdkConverter&) = delete;

  const std::string& ClassName() const { return className_; }

  // Properties of the converter's own class.
  void SetBool(const std::string& property, bool value);
  void SetInt(const std::string& property, int32_t value);
  int32_t GetInt(const std::string& property);
  // A member of the converter's own class taking one number.
  void CallInt(const std::string& member, int32_t value);

  // Members of the SDK's base classes.
  void SetNoRepairing(bool value);
  void SetAutoRotate(bool value);
  void ClearSourceFiles();
  void AddSourceFile(const std::wstring& path);
  void SetPassword(const std::wstring& password);
  void SetPageRange(const std::vector<int32_t>& pages);
  // A new image watermark with the path; an empty path removes it.
  void SetImageWatermark(const std::wstring& path);
  // ConvertTo(path, true): the status (0 success).
  int32_t ConvertTo(const std::wstring& path);
  // The status of the first result; none for an empty result list.
  std::optional<int32_t> FirstResultStatus();
  void SetOverwriteMode(int32_t mode);
  void SetOutputDirectory(const std::wstring& folder);
  // The page-image converter's Convert.
  void Convert();
  void Cancel();
  // Replaces the converter's progress handler.
  void SetProgressHandler(ProgressHandler handler);

 private:
  static void OnProgress(void* context, void* args);
  std::string Name(const std::string& member) const;

  std::string className_;
  void* handle_ = nullptr;
  std::unique_ptr<ProgressHandler> handler_;
};

}  // namespace convsdk
