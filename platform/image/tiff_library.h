#pragma once

// image::TiffLibrary: libtiff, opened by its soname the first time a TIFF
// is read or written, so that loading this library and conversions without
// TIFF images do not load it and its WebP, LERC, JBIG and zstd
// dependencies. The libtiff functions the library calls are defined in
// tiff_library.cpp and forward to the opened library; without it they fail
// (null or 0), so every TIFF read or write fails cleanly.

namespace sysbase {
class SharedLibrary;
}

namespace image {

class TiffLibrary {
 public:
  // Whether libtiff opens (opening it on the first call).
  static bool Available();
  // Whether libtiff has been opened yet, without opening it.
  static bool Opened();
  // The opened library, for the forwarding functions.
  static sysbase::SharedLibrary& Library();
};

}  // namespace image
