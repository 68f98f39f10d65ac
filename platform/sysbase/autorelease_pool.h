#pragma once

// A scope around calls that needed an autorelease pool on the original
// platform. Nothing on Linux is autoreleased, so it does nothing.

namespace sysbase {

class AutoreleasePool {
 public:
  AutoreleasePool() = default;
  AutoreleasePool(const AutoreleasePool&) = delete;
  AutoreleasePool& operator=(const AutoreleasePool&) = delete;
};

}  // namespace sysbase
