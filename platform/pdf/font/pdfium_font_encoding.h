#pragma once

// CPdfiumFontEncoding: the code -> glyph name table of a simple font: a
// base encoding with the Differences of the font's encoding dictionary
// laid over it, and the glyph names' Unicode through the glyph list.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The base encodings. kBuiltin stands for the font program's own encoding,
// which this table does not know: all its codes start without a name.
enum class PdfiumBaseEncoding : uint8_t {
  kBuiltin = 0,
  kStandard,
  kMacRoman,
  kWinAnsi,
  kMacExpert,
  kSymbol,        // the Symbol font's built-in encoding
  kZapfDingbats,  // the ZapfDingbats font's built-in encoding
};

// The base encoding of an /Encoding or /BaseEncoding name
// ("WinAnsiEncoding", "MacRomanEncoding", "MacExpertEncoding", and
// "StandardEncoding", which files use although it is not a PDF name);
// nullopt for any other name.
std::optional<PdfiumBaseEncoding> PdfiumBaseEncodingFromName(std::string_view name);

// The glyph name of a code in a base encoding; null where it has none (and
// for every code of kBuiltin).
const char* PdfiumGlyphNameFromCode(PdfiumBaseEncoding encoding, uint8_t code);

// One element of a Differences array: a code, or a glyph name.
struct PdfiumDifferencesItem {
  bool isCode = false;
  int64_t code = 0;       // when isCode
  std::string_view name;  // otherwise
};

class CPdfiumFontEncoding {
 public:
  explicit CPdfiumFontEncoding(PdfiumBaseEncoding base = PdfiumBaseEncoding::kStandard);

  // Applies a Differences array: each code sets the position of the names
  // after it, each name takes the current position, which then advances.
  // Names at positions outside 0..255 are dropped.
  void ApplyDifferences(std::span<const PdfiumDifferencesItem> items);
  // Gives a code a glyph name (an empty name clears it).
  void SetGlyphName(uint8_t code, std::string_view name);

  PdfiumBaseEncoding GetBaseEncoding() const { return base_; }
  // The glyph name of a code; empty when it has none.
  const std::string& GetGlyphName(uint8_t code) const { return names_[code]; }
  // The Unicode text of a code's glyph name; empty when it has none. Names
  // of a ZapfDingbats base encoding map to the dingbats.
  std::u32string UnicodeFromCode(uint8_t code) const;
  // The lowest code with this glyph name; nullopt when none has it.
  std::optional<uint8_t> CodeFromGlyphName(std::string_view name) const;
  // The lowest code whose glyph name's text is exactly this character;
  // nullopt when none.
  std::optional<uint8_t> CodeFromUnicode(char32_t unicode) const;

 private:
  PdfiumBaseEncoding base_;
  std::array<std::string, 256> names_;
};
