#pragma once

// CPdfiumGlyphList: glyph names to Unicode and back, through the Adobe
// Glyph List and its naming rules: a name is cut at its first period and
// split at underscores, and each part is an AGL name, "uni" with groups of
// four uppercase hex digits, or "u" with four to six.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CPdfiumGlyphList {
 public:
  // The text a glyph name stands for; empty when it stands for none
  // (".notdef", unknown names). With zapfDingbats, the names a1 to a191
  // of the ZapfDingbats font map to its dingbats first.
  static std::u32string UnicodeFromName(std::string_view name, bool zapfDingbats = false);

  // The preferred glyph name of a code point: the AGL For New Fonts name,
  // else the first AGL name for it; null when the list has none.
  static const char* NameFromUnicode(char32_t unicode);

  // The number in a glyph name of the form "gNN" or "cidNN" (decimal),
  // which names a glyph index or CID rather than a character; nullopt for
  // other names and numbers above 65535.
  static std::optional<uint32_t> GlyphIndexFromName(std::string_view name);

  // The character code in a glyph name of the form "aNN", "gNN" or "cNN"
  // (one to three decimal digits, below 256), as producers of bitmap and
  // converted fonts name glyphs by their code; nullopt for other names.
  static std::optional<uint8_t> CodeFromName(std::string_view name);
};
