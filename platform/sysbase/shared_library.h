#pragma once

// sysbase::SharedLibrary: a Debian library opened by its soname the first
// time one of its functions is needed, and kept open to the end of the
// process. Libraries that only some conversions use (drawing, font
// subsetting, TIFF) are opened this way, so that loading this library and
// conversions that never call them pay nothing for them.

#include <atomic>
#include <mutex>
#include <type_traits>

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
  // The same address as a pointer to the function's own type.
  template <typename Pointer>
  Pointer Lookup(const char* name) {
    return reinterpret_cast<Pointer>(Function(name));
  }
  // Whether the library has been opened yet, without opening it.
  bool Opened() const { return opened_.load(std::memory_order_acquire); }

 private:
  void* Handle();

  const char* soname_;
  std::once_flag once_;
  void* handle_ = nullptr;
  std::atomic<bool> opened_{false};
};

// What a forwarded call answers when its library or function is missing:
// zero, false or null (nothing for a void call).
template <typename Result>
Result MissingResult() {
  if constexpr (!std::is_void_v<Result>) return Result{};
}

}  // namespace sysbase
