#pragma once

// Helpers over the installed fonts that the font layer shares: the names on
// offer, fonts by name (also in DOS code pages), the names a font reports,
// its tables and file, the outline-format test and the FreeType face index
// of a font inside its file.
//
// A font here is a sysfonts::Font (the stand-in for a CoreText font). A
// stand-in found by a macOS name ("ArialMT") reports that name, family and
// display name; its file, tables and face are the installed stand-in's.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sysfonts/font.h"

using CTFontRef = std::shared_ptr<const sysfonts::Font>;

// The PostScript names of the installed fonts and of the macOS faces whose
// stand-in is installed, sorted, each once.
std::vector<std::string> CopyAvailablePostScriptNames();

// The font a name names: bytes in DOS code page 932, 936, 949 or 950, else
// UTF-8, up to the first NUL. Null when the bytes do not decode or no font
// has that name. `size` 0 means the default size.
CTFontRef CreateCTFontFromName(const char* name, int32_t codePage, double size = 0.0);
// The same for a UTF-8 name.
CTFontRef CreateCTFontFromName(const std::string& utf8Name, double size = 0.0);

// The string encoding of a DOS code page: 932 -> 0x0420, 936 -> 0x0421,
// 949 -> 0x0422, 950 -> 0x0423; 0 for every other code page.
uint32_t CodePageToStringEncoding(int32_t codePage);

// The names a font reports (UTF-8): a stand-in's macOS names, else the
// installed face's own. Empty for a null font.
std::string CopyPostScriptName(const CTFontRef& font);
std::string CopyFamilyName(const CTFontRef& font);
std::string CopyDisplayName(const CTFontRef& font);

// The PostScript name of the installed face itself, which names it inside
// its file; empty for a null font.
std::string CopyFacePostScriptName(const CTFontRef& font);

// Size of the whole font file; 0 when it cannot be read.
uint64_t GetFontFileLength(const CTFontRef& font);

// The table with that tag (a four-character code, first character in the
// high byte), or with tag 0 the whole font file; nullopt when the font has
// no such table, or the file cannot be read.
std::optional<std::vector<uint8_t>> CopyFontData(const CTFontRef& font, uint32_t tag);

// The path of the font's file; empty when it has none.
std::string CopyFontFilePath(const CTFontRef& font);

// True for OpenType fonts with PostScript (CFF) outlines and for PostScript
// (Type 1, bare CFF) fonts; false for null and for other formats.
bool HasPostScriptOutlines(const CTFontRef& font);

// The FreeType face index that opens this font from its file: the face
// whose PostScript name is the font's, or a named instance of a face of
// the font's family whose coordinates are the font's ((instance + 1) x
// 65536 OR face). -1 when the file does not open or no face fits.
int32_t FindFreeTypeFaceIndex(const CTFontRef& font);
