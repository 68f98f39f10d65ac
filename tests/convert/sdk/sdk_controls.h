#pragma once

// The test controls of the scripted conversion SDK that sits beside the
// running test program, reached by dlopen of the same file the library
// loads.

#include <dlfcn.h>

#include <string>
#include <vector>

#include "api/file_utils.h"

namespace sdk_test {

class SdkControls {
 public:
  SdkControls() {
    handle_ = dlopen((GetExecutableDirectory() + "/libSolidFramework.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  bool Loaded() const { return handle_ != nullptr; }

  // The calls since the last take, one per line.
  std::vector<std::string> TakeJournal() {
    std::vector<std::string> lines;
    std::string text = Call<const char*>("FakeSdk_TakeJournal");
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }
  void SetStatus(int status) { Call<void>("FakeSdk_SetStatus", status); }
  void SetResultCount(int count) { Call<void>("FakeSdk_SetResultCount", count); }
  void FailOn(const char* entry, const char* message) { Call<void>("FakeSdk_FailOn", entry, message); }
  void Script(const std::vector<const wchar_t*>& descriptions, const std::vector<int>& progress,
              const std::vector<int>& maximum) {
    Call<void>("FakeSdk_SetProgressScript", descriptions.data(), progress.data(), maximum.data(),
               static_cast<int>(descriptions.size()));
  }
  void Reset() {
    SetStatus(0);
    SetResultCount(1);
    FailOn(nullptr, nullptr);
    Script({}, {}, {});
    TakeJournal();
  }

 private:
  template <class Result, class... Args>
  Result Call(const char* name, Args... args) {
    auto* function = reinterpret_cast<Result (*)(Args...)>(dlsym(handle_, name));
    return function(args...);
  }

  void* handle_ = nullptr;
};

}  // namespace sdk_test
