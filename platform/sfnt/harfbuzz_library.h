#pragma once

// sfnt::HarfBuzzLibrary: HarfBuzz's hb-subset (and HarfBuzz with it),
// opened by its soname the first time a font program is subset or
// inspected, so that loading this library and conversions that embed no
// fonts do not load it and its GLib and Graphite dependencies. The HarfBuzz
// functions the library calls are defined in harfbuzz_library.cpp and
// forward to the opened library; without it they do nothing and answer
// null, false or 0, so subsetting fails cleanly.

namespace sysbase {
class SharedLibrary;
}

namespace sfnt {

class HarfBuzzLibrary {
 public:
  // Whether HarfBuzz opens (opening it on the first call).
  static bool Available();
  // Whether HarfBuzz has been opened yet, without opening it.
  static bool Opened();
  // The opened library, for the forwarding functions.
  static sysbase::SharedLibrary& Library();
};

}  // namespace sfnt
