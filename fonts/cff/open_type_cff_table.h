#pragma once

// The "CFF " table of an OpenType font (sfnt version "OTTO", or one font
// of a "ttcf" collection): found through the font's table directory and
// handed on in memory (CffMemorySource) or as a file stream positioned at
// the table; plus the font name stored first in CFF data and one string of
// the "name" table. Every offset and length read is checked against the
// data before it is used.

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

namespace cff {

// A font held in memory and, once found, its "CFF " table. The caller sets
// fontData to the font's table directory inside a file of fileSize bytes
// that starts collectionOffset bytes before it (0 for a plain OpenType
// font, the member's directory offset for a font of a collection), and
// cffData to null and cffLength to 0.
struct CffMemorySource {
  uint32_t collectionOffset = 0;
  const uint8_t* fontData = nullptr;
  const uint8_t* cffData = nullptr;
  uint32_t fontSize = 0;  // the size of the whole file
  uint32_t cffLength = 0;
};

// Fills cffData and cffLength with the first "CFF " table of the font
// (the tag exactly, so "CFF2" is not taken); leaves the record as it was
// when there is none or the table lies outside the file.
void ExtractCffTable(CffMemorySource& source);

// The file at `path` opened and positioned at its "CFF " table, and the
// table's length; (null, 0) when the file does not open or has no such
// table inside it. The caller closes the stream.
std::pair<FILE*, uint32_t> ExtractCffTableFromFile(const char* path);

// Copies the "CFF " table of the file at `path` into a file of its own:
// `outputPath`, or else the input's path with the file name's extension
// replaced by "bin" (appended when the name has none). Returns the output
// path; empty when the input does not open.
std::string ExtractCffTableToFile(const char* path, const char* outputPath);

// The first name of the Name INDEX of CFF data; empty when the data does
// not hold one.
std::string ReadCffFontName(const CffMemorySource& source);
// The same for the "CFF " table of an OpenType file read from `stream`
// (its position is restored), or of the file at `path`.
std::string ReadCffFontNameFromStream(FILE* stream);
std::string ReadCffFontNameFromPath(const char* path);

// The bytes of the fourth record of the "name" table of the OpenType
// ("OTTO") file at `path`; empty when the file or record is missing.
std::string ReadNameRecordString(const char* path);

}  // namespace cff
