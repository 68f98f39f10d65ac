#pragma once

// sysbase::SharedLibrary: a Debian library opened by its soname the first
// time one of its functions is needed, and kept open to the end of the
// process. Libraries that only some conversions use (drawing, font
// subsetting, TIFF) are opened this way, so that loading this library and
// conversions that never call them pay nothing for them.

#include <atomic>
#include <mutex>

namespace sysbase {

class SharedLibrary {
 public:
  explicit SharedLibrary(const char* soname) : soname_(soname) {}
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Whether the library opens (opening it on the first call).
  bool Available();
  // The address of function `name` in the library or the libraries it
  // needs; null when the library or the function is missing.
  void* Function(const char* name);
  // Whether the library has been opened yet, without opening it.
  bool Opened() const { return opened_.load(std::memory_order_acquire); }

 private:
  void* Handle();

  const char* soname_;
  std::once_flag once_;
  void* handle_ = nullptr;
  std::atomic<bool> opened_{false};
};

}  // namespace sysbase
