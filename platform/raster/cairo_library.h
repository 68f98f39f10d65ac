#pragma once

// raster::CairoLibrary: cairo, opened by its soname the first time a
// drawing call needs it, so that programs that never draw (text, office
// and metadata conversions) do not load it and its X11 and pixman
// dependencies. The cairo functions the library calls are defined in
// cairo_library.cpp and forward to the opened library; without it they do
// nothing, answer null or zero, and the status calls answer
// CAIRO_STATUS_NO_MEMORY, so every drawing fails cleanly.

namespace raster {

class CairoLibrary {
 public:
  // Whether cairo is opened (opening it on the first call).
  static bool Available();
  // The address of cairo's function `name`; null when cairo or the
  // function is missing.
  static void* Function(const char* name);
  // Whether cairo has been opened yet, without opening it.
  static bool Opened();
};

}  // namespace raster
