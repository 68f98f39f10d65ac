#pragma once

// One face of an installed font file, shared by every font object made from
// it: the fontconfig description, read at once, and the FreeType face,
// opened on first use. Internal to the installed-fonts layer.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/sysfonts/font.h"

namespace sysfonts {

// What fontconfig says about a face without opening its file.
struct FaceDescription {
  std::string file;
  int index = 0;                 // fontconfig's index: instance + 1 in the high 16 bits
  std::string postScriptName;
  std::vector<std::string> families;
  std::vector<std::string> fullNames;
  std::vector<std::string> styles;
  std::string fontFormat;        // "TrueType", "CFF", "Type 1", ...
  double fcWeight = 80;          // fontconfig's weight scale (80 = regular)
  int fcSlant = 0;               // 0 roman, 100 italic, 110 oblique
  int fcSpacing = 0;             // 0 proportional, 100 mono
  double pointSize = 0;          // FC_SIZE, 0 when absent
  bool variable = false;         // the whole-variable-font entry fontconfig adds
  bool scalable = true;
};

// What the FreeType face says, in font units. Filled once when it opens.
struct FaceMetrics {
  unsigned unitsPerEm = 0;
  bool sfnt = false;
  bool scalable = false;
  bool cffOutlines = false;      // an sfnt with a "CFF " or "CFF2" table
  std::string driverFormat;      // FreeType's format name
  long glyphCount = 0;
  double ascender = 0;           // hhea, or FreeType's values without one
  double descender = 0;          // negative below the baseline
  double lineGap = 0;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // head, or the font's box
  bool hasOs2 = false;
  int os2Version = 0;
  int weightClass = 0;
  int capHeight = 0;
  int familyClass = 0;
  uint32_t codePageRange1 = 0;
  std::string psFullName;        // a Type 1 font's FontInfo FullName
  std::string psWeightName;      // a Type 1 font's FontInfo Weight
  double italicAngle = 0;        // degrees, negative leaning right
  bool fixedPitch = false;
  bool hasH = false;             // the glyph for "H" exists and has an outline
  double topOfH = 0;
};

// A glyph's outline box in font units.
struct GlyphBox {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

class FaceEntry {
 public:
  // Wraps a fontconfig pattern (an FcPattern*), taking a reference on it.
  // Null for a null pattern or one that names no file.
  static std::shared_ptr<FaceEntry> FromPattern(void* pattern);

  ~FaceEntry();
  FaceEntry(const FaceEntry&) = delete;
  FaceEntry& operator=(const FaceEntry&) = delete;

  // The fontconfig facts.
  const FaceDescription& Description() const { return description_; }

  // fontconfig's language codes for the face, read on first use (most
  // faces of a catalogue are never asked).
  const std::vector<std::string>& Languages() const;

  // The FcPattern* this face was made from; the entry keeps it alive.
  void* Pattern() const { return pattern_; }

  // True when fontconfig's character set for the face holds the code point.
  bool HasCharacter(uint32_t codePoint) const;

  // The FreeType facts; null when the file does not open as a font.
  const FaceMetrics* Metrics() const;

  // Glyph of a code point in the Unicode character map; 0 when unmapped or
  // when the face does not open.
  uint32_t GlyphIndex(uint32_t codePoint) const;

  // Unhinted advance in font units; false for a glyph the face lacks.
  bool GlyphAdvance(uint32_t glyph, double* units) const;

  // Exact outline box in font units; false for a glyph the face lacks, and
  // an all-zero box for a glyph without outline.
  bool GlyphBounds(uint32_t glyph, GlyphBox* box) const;

  // Tags of the sfnt tables, in directory order; empty for other formats.
  std::vector<uint32_t> TableTags() const;

  // One sfnt table's bytes; nullopt when the face has no such table.
  std::optional<std::vector<uint8_t>> Table(uint32_t tag) const;

  // Axes of a variable face; empty otherwise.
  std::vector<VariationAxis> VariationAxes() const;

  // The face's coordinates on each axis, in axis order; empty otherwise.
  std::vector<double> VariationCoordinates() const;

 private:
  explicit FaceEntry(void* pattern);
  struct State;

  // Opens the FreeType face on first use; null when it does not open.
  // Call with the state's mutex held.
  void* OpenFaceLocked() const;
  // Counts an answer given under the lock, and once enough were given
  // makes the room for the answers read without it. Call with the
  // state's mutex held, the face open.
  void CountLockedAnswer() const;

  // Runs `use(FT_Face, FT_MM_Var*)` under the face's lock when the face
  // varies.
  template <typename Use>
  void WithVariations(Use use) const;

  void* pattern_;
  FaceDescription description_;
  mutable std::once_flag languagesRead_;
  mutable std::vector<std::string> languages_;
  std::unique_ptr<State> state_;
};

}  // namespace sysfonts
