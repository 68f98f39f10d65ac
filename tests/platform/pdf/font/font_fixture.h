#pragma once

// Helpers for the font class tests: a running platform (codecs, graphics
// with the font manager, CJK CMaps), hand-built font dictionaries in an
// object list, and the pinned installed fonts whose programs the fixtures
// embed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/base/pdfium_module_manager.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_stream.h"

namespace fonttest {

// Starts the platform modules the font classes use and stops them when
// destroyed.
class PlatformScope {
 public:
  PlatformScope();
  ~PlatformScope();

 private:
  std::unique_ptr<CPdfiumModuleManager> manager_;
};

// A new document to which tests add objects written in PDF syntax.
class ObjectFixture {
 public:
  // Parses `text` (one object, references resolved against the list);
  // fails the running test and returns null when it does not parse.
  std::unique_ptr<CPdfiumObject> Parse(std::string_view text);
  // Parses a dictionary and keeps it as indirect object `number`.
  CPdfiumDictionary* AddDict(uint32_t number, std::string_view text);
  // A stream with the dictionary `dictText` and `data`, as indirect object
  // `number`; with `compressed` the data keeps the dictionary's Filter.
  CPdfiumStream* AddStream(uint32_t number, std::string_view dictText, const std::vector<uint8_t>& data,
                           bool compressed = false);
  CPdfiumDocument* list() { return &document_; }

 private:
  CPdfiumDocument document_{nullptr};
};

// The bytes of a string, for stream data.
std::vector<uint8_t> Bytes(std::string_view text);

// An installed font file of the pinned set (tests/fonts/pinned.txt), by
// path; fails the running test when it is missing or its hash differs.
std::vector<uint8_t> PinnedFontBytes(const std::string& path);

// What fontTools reads for one code point of a face (tests/fonts/font_facts.py),
// in font units.
struct FontToolsGlyph {
  uint32_t glyph = 0;
  double advance = 0;
  bool hasBox = false;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
struct FontToolsFacts {
  int unitsPerEm = 0;
  std::vector<FontToolsGlyph> glyphs;  // in the order asked for
};
// Runs the oracle for the code points; fails the running test when it
// cannot.
FontToolsFacts ReadFontToolsFacts(const std::string& path, int index, const std::vector<uint32_t>& codePoints);

inline constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDejaVuSansMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
inline constexpr const char* kLiberationSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
inline constexpr const char* kNimbusSansOtf = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";

}  // namespace fonttest
