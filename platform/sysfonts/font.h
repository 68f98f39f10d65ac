#pragma once

// An installed font at a size: the project's stand-in for a CoreText font.
// Every measurement is unhinted and given in points at the font's size
// (font units × size / units per em).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sysfonts {

class FaceEntry;

// Symbolic trait bits of `Font::SymbolicTraits`.
inline constexpr uint32_t kTraitItalic = 0x1;
inline constexpr uint32_t kTraitBold = 0x2;
inline constexpr uint32_t kTraitMonoSpace = 0x400;
inline constexpr uint32_t kTraitVertical = 0x800;
// The font class (the high byte of OS/2 sFamilyClass) sits in bits 28 to 31.
inline constexpr uint32_t kTraitClassMask = 0xF0000000u;
inline constexpr int kTraitClassShift = 28;

// Font format codes of `Font::Format`.
inline constexpr int kFormatUnrecognized = 0;
inline constexpr int kFormatOpenTypePostScript = 1;  // CFF outlines in an sfnt
inline constexpr int kFormatTrueType = 3;
inline constexpr int kFormatPostScript = 4;          // Type 1 or bare CFF
inline constexpr int kFormatBitmap = 5;

// String encodings of `Font::StringEncoding`.
inline constexpr uint32_t kEncodingRoman = 0;
inline constexpr uint32_t kEncodingJapanese = 1;
inline constexpr uint32_t kEncodingChineseTraditional = 2;
inline constexpr uint32_t kEncodingKorean = 3;
inline constexpr uint32_t kEncodingChineseSimplified = 25;

// A rectangle by origin and extent, in points; y grows upwards.
struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// One axis of a variable font, in design units.
struct VariationAxis {
  uint32_t tag = 0;        // four characters, first in the high byte ('wght')
  double minimum = 0;
  double defaultValue = 0;
  double maximum = 0;
  std::string name;
};

// A coordinate of the font on one axis.
struct VariationValue {
  uint32_t tag = 0;
  double value = 0;
};

// The macOS names of the face a font stands in for, when it was found by
// one of them (the name "ArialMT" finds Liberation Sans).
struct StandInNames {
  std::string postScriptName;
  std::string familyName;
  std::string fullName;
};

class Font {
 public:
  // A font over a shared face at a size; a size of 0 or less (or not a
  // number) means 12 points. Made by the lookup functions of font_lookup.h.
  Font(std::shared_ptr<FaceEntry> face, double size, std::shared_ptr<const StandInNames> standIn = nullptr);

  // The size in points.
  double Size() const { return size_; }

  // The same face at another size.
  std::shared_ptr<Font> CopyWithSize(double size) const;

  // The macOS face this font stands in for; null for a font found by its
  // own names. Every other fact is the installed face's own.
  const StandInNames* StandsInFor() const { return standIn_.get(); }

  // Names, as fontconfig reports them (UTF-8); empty when unknown.
  std::string PostScriptName() const;
  std::string FamilyName() const;
  std::string FullName() const;   // the display name
  std::string StyleName() const;

  // The string encoding that suits the font's CJK language (the
  // kEncoding* values), kEncodingRoman for every other font.
  uint32_t StringEncoding() const;

  // kTrait* bits: italic from the slant, bold at weight 600 and above,
  // monospace from spacing or isFixedPitch, never vertical, and the class.
  uint32_t SymbolicTraits() const;

  // Weight on the -1..1 scale: -0.8 at 100, 0 at 400, 0.4 at 700, 0.62 at
  // 900, linear between the listed weights.
  double WeightTrait() const;

  // The OpenType weight class (100 to 900 and between).
  int Weight() const;

  // Italic angle in degrees, negative when the glyphs lean right.
  double SlantAngle() const;

  // Vertical metrics in points; the descent is positive below the baseline.
  // All answer 0 when the file does not open.
  double Ascent() const;
  double Descent() const;
  double Leading() const;
  double CapHeight() const;

  // Units per em of the font's design grid; 0 when the file does not open.
  unsigned UnitsPerEm() const;

  // Number of glyphs; 0 when the file does not open.
  size_t GlyphCount() const;

  // The font's box (head table, or the Type 1 FontBBox), in points.
  Rect BoundingBox() const;

  // The languages the font supports, restricted to the codes the PDF font
  // resources know (zh-Hans and zh-Hant for Chinese), sorted.
  std::vector<std::string> Languages() const;

  // Glyphs for UTF-16 code units from the Unicode character map: a
  // surrogate pair's glyph goes to its first unit and 0 to its second.
  // True when every character maps; unmapped ones get glyph 0.
  bool GlyphsForCharacters(const char16_t* units, size_t count, uint16_t* glyphs) const;

  // Unhinted advances in points (written to `advances` when it is not
  // null); answers their sum. Glyphs the font lacks advance 0.
  double AdvancesForGlyphs(const uint16_t* glyphs, size_t count, double* advances) const;

  // Outline boxes in points (written to `boxes` when it is not null);
  // answers their union. Glyphs without outline get an empty box.
  Rect BoundingRectsForGlyphs(const uint16_t* glyphs, size_t count, Rect* boxes) const;

  // Tags of the font's sfnt tables; empty for Type 1 and other formats.
  std::vector<uint32_t> TableTags() const;

  // The bytes of one table of this face (a collection member's own table);
  // nullopt when the font has no such table.
  std::optional<std::vector<uint8_t>> CopyTable(uint32_t tag) const;

  // Path of the font file.
  std::string FilePath() const;

  // Size of the whole font file; 0 when it cannot be read or is larger
  // than kMaxFontFileBytes.
  uint64_t FileLength() const;

  // The whole font file; empty when it cannot be read or is too large.
  std::vector<uint8_t> FileBytes() const;

  // One of the kFormat* codes; kFormatUnrecognized when the file does not
  // open.
  int Format() const;
  // Whether the outlines are PostScript ones (Type 1, CFF in any
  // container), from fontconfig's font format when it gives one, so that
  // the file need not be opened; else from Format().
  bool HasPostScriptOutlines() const;

  // Axes of a variable font; empty for other fonts.
  std::vector<VariationAxis> VariationAxes() const;

  // The font's coordinate on each axis (a named instance's own values);
  // empty for fonts that do not vary.
  std::vector<VariationValue> Variation() const;

  // fontconfig's face index: the face in its file, plus (instance + 1) × 65536
  // for a named instance of a variable font.
  int FaceIndex() const;

  // The host handle of this font: its FcPattern*, kept alive by the font.
  void* HostHandle() const;

  // The shared face; for the layer's own use.
  const FaceEntry& Face() const { return *face_; }

 private:
  // Points per font unit at this size; 0 when the file does not open.
  double Scale() const;

  std::shared_ptr<FaceEntry> face_;
  double size_;
  std::shared_ptr<const StandInNames> standIn_;
};

}  // namespace sysfonts
