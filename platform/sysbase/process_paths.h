#pragma once

// Where the running program and this library live.

#include <string>

namespace sysbase {

// The folder of the running executable (the host application), without a
// trailing slash; empty when it cannot be found.
std::string ExecutableDirectory();

// The folder of the binary that contains this code (libvantrel.so when
// loaded as a library, else the executable), without a trailing slash;
// empty when it cannot be found.
std::string LibraryDirectory();

}  // namespace sysbase
