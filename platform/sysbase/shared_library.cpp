#include "platform/sysbase/shared_library.h"

#include <dlfcn.h>

namespace sysbase {

void* SharedLibrary::Handle() {
  std::call_once(once_, [this] {
    handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    opened_.store(handle_ != nullptr, std::memory_order_release);
  });
  return handle_;
}

bool SharedLibrary::Available() { return Handle() != nullptr; }

void* SharedLibrary::Function(const char* name) {
  void* handle = Handle();
  return handle ? dlsym(handle, name) : nullptr;
}

}  // namespace sysbase
