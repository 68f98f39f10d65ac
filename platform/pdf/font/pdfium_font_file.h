#pragma once

// CPdfiumFontFile: a font program opened with FreeType: a face over the
// bytes of an embedded program (FontFile, FontFile2, FontFile3), over a
// reader, or over a substitute that the font manager chose for a font the
// document does not embed. It answers names, style, metrics and glyph
// lookups of the face, and keeps the outlines it has built.
//
// Metrics are unhinted and given in thousandths of the em. Glyph numbers
// that FreeType refuses give 0 (.notdef) and empty metrics. Several font
// files may share one face (each holds its own FreeType reference); the
// face's state is never changed except for the character map selected for
// a lookup, so lookups set it each time.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/font/pdfium_freetype_types.h"
#include "platform/pdf/font/pdfium_glyph_outline.h"
#include "platform/pdf/font/pdfium_subst_font.h"

class IPdfiumFileRead;

// Character maps a glyph lookup can go through.
enum class PdfiumCharMap {
  kUnicode,        // (3,1), (3,10) or (0,x); FreeType's synthetic one for Type 1 and CFF
  kMsUnicode,      // (3,1) only
  kMsSymbol,       // (3,0)
  kMacRoman,       // (1,0)
  kAdobeStandard,  // a Type 1 or CFF program's StandardEncoding
  kAdobeCustom,    // a Type 1 or CFF program's own built-in encoding
};

// The outline format of a face.
enum class PdfiumFontFormat {
  kUnknown,
  kType1,     // Type 1 (also multiple master)
  kCff,       // bare CFF, or CFF outlines in an OpenType file
  kTrueType,  // glyf outlines
};

class CPdfiumFontFile {
 public:
  ~CPdfiumFontFile();
  CPdfiumFontFile(const CPdfiumFontFile&) = delete;
  CPdfiumFontFile& operator=(const CPdfiumFontFile&) = delete;

  // A face over a copy of `size` bytes of a font program (face `index` of
  // a collection); null when FreeType cannot open it.
  static std::unique_ptr<CPdfiumFontFile> LoadFromMemory(const uint8_t* data, size_t size, int index = 0);
  // The same over shared bytes, which are kept, not copied.
  static std::unique_ptr<CPdfiumFontFile> LoadFromMemory(std::shared_ptr<const std::vector<uint8_t>> data,
                                                         int index = 0);
  // A face over an installed font file, read by FreeType as needed; null
  // when it does not open.
  static std::unique_ptr<CPdfiumFontFile> LoadFromPath(const char* path, int index = 0);
  // A face read through `reader` as FreeType needs it; the reader is not
  // owned and must outlive the font file. *count (when not null) gets the
  // number of faces in the file, also when `index` is out of range, and 0
  // when the data is not a font. Null when the face does not open.
  static std::unique_ptr<CPdfiumFontFile> LoadFromReader(IPdfiumFileRead* reader, int index, int* count);
  // A font file over a face someone else opened (a mapper's), with a face
  // of its own over the same bytes, so that the two serve different
  // threads. `keepAlive` holds the bytes the face reads from, when they
  // are not static. Null for a null face and for a face whose bytes are
  // not in memory (one read through a stream).
  static std::unique_ptr<CPdfiumFontFile> CreateForFace(FT_Face face, const CPdfiumSubstFont* subst,
                                                        std::shared_ptr<const std::vector<uint8_t>> keepAlive = nullptr);
  // Another font file over the same bytes, with a face of its own and
  // `subst` (may be null) as its substitution record.
  std::unique_ptr<CPdfiumFontFile> Share(const CPdfiumSubstFont* subst) const;

  FT_Face GetFace() const { return face_; }
  // The substitution record; null for a font program of the document.
  const CPdfiumSubstFont* GetSubstFont() const { return subst_ ? &*subst_ : nullptr; }
  bool IsSubstitute() const { return subst_.has_value(); }
  // The bytes the face was opened from; empty for reader and mapper faces.
  const std::shared_ptr<const std::vector<uint8_t>>& GetData() const { return data_; }

  // Names. The family name is the substitution record's family when the
  // face has none; "Untitled" stands in for a missing family or PostScript
  // name in GetFaceName and GetPostScriptName.
  CPdfiumByteString GetFamilyName() const;
  CPdfiumByteString GetStyleName() const;
  // The family, then a space and the style unless the style is empty or
  // "Regular".
  CPdfiumByteString GetFaceName() const;
  CPdfiumByteString GetPostScriptName() const;

  // Style flags of the face (italic also from a style name containing
  // "italic" in any case).
  bool IsBold() const;
  bool IsItalic() const;
  bool IsFixedWidth() const;
  // True for an sfnt (TrueType or OpenType) file.
  bool IsSfnt() const;
  PdfiumFontFormat GetFormat() const { return format_; }
  bool IsCff() const { return format_ == PdfiumFontFormat::kCff; }
  // True for a CID-keyed CFF or Type 1 program.
  bool IsCidKeyed() const;
  bool HasGlyphNames() const;
  // The embedding licence bits (OS/2 or PostScript fsType); 0 when absent.
  uint16_t GetFsType() const;

  int GetUnitsPerEm() const;
  uint32_t GetGlyphCount() const;
  // Ascender and descender (negative below the baseline) and the face's
  // box, in thousandths of the em, rounded half up.
  int GetAscent() const;
  int GetDescent() const;
  CPdfiumIntRect GetBBox() const;

  // The glyph of `code` in one of the face's character maps; 0 when the
  // face has no such map or the map has no glyph for the code.
  uint32_t GlyphFromCharMap(PdfiumCharMap map, uint32_t code) const;
  bool HasCharMap(PdfiumCharMap map) const;
  // The glyph of a glyph name; 0 when the face has no names or no such
  // glyph.
  uint32_t GlyphFromName(std::string_view name) const;
  // The name of a glyph; empty when the face has none.
  CPdfiumByteString GetGlyphName(uint32_t glyph) const;
  // The glyph of a CID in a CID-keyed face (FreeType reads bare CID-keyed
  // CFF by CID; for OpenType ones the CID is looked up); the CID itself
  // for faces that are not CID-keyed; 0 when the face lacks it.
  uint32_t GlyphFromCid(uint32_t cid) const;
  // The Unicode character a glyph shows, from the face's Unicode map; 0
  // when none.
  char32_t UnicodeFromGlyph(uint32_t glyph) const;

  // The advance of a glyph in thousandths of the em (rounded half up); 0
  // when the glyph does not load. Kept per glyph after the first call.
  int GetGlyphWidth(uint32_t glyph) const;
  // The vertical advance in thousandths of the em (positive downwards); 0
  // when the face has no vertical metrics or the glyph does not load.
  int GetGlyphVertAdvance(uint32_t glyph) const;
  // The glyph's outline box in thousandths of the em, its top and bottom
  // kept within the ascender and descender of a scalable face; nullopt
  // when the glyph does not load. An empty glyph has an all-zero box. Kept
  // per glyph after the first call.
  std::optional<CPdfiumIntRect> GetGlyphBBox(uint32_t glyph) const;

  // The glyph's outline in em units, its x coordinates multiplied by
  // `widthScale` (a substitute fitted to the document's widths), with the
  // bold and italic the substitution record asks to simulate. The outline
  // is kept and stays valid while the font file lives; a glyph that does
  // not load gives an empty outline.
  const CPdfiumGlyphOutline* LoadGlyphOutline(uint32_t glyph, float widthScale = 1.0f);

 private:
  struct StreamState;
  CPdfiumFontFile(FT_Face face, std::shared_ptr<const std::vector<uint8_t>> data, std::unique_ptr<StreamState> stream,
                  const CPdfiumSubstFont* subst);
  // Reads the face's format and the CID table it needs once.
  void Classify();
  bool UseCharMap(PdfiumCharMap map) const;
  // Loads the glyph for GetGlyphBBox.
  std::optional<CPdfiumIntRect> LoadGlyphBBox(uint32_t glyph) const;

  FT_Face face_ = nullptr;
  // The face whose mapped bytes face_ reads in place (CreateForFace of a
  // large file), held while face_ lives; null otherwise.
  FT_Face source_ = nullptr;
  std::shared_ptr<const std::vector<uint8_t>> data_;
  std::unique_ptr<StreamState> stream_;
  std::optional<CPdfiumSubstFont> subst_;
  PdfiumFontFormat format_ = PdfiumFontFormat::kUnknown;
  bool cidKeyed_ = false;
  // OpenType CID-keyed CFF: CID -> glyph, built on first use.
  mutable std::unordered_map<uint32_t, uint32_t> cidToGlyph_;
  mutable bool cidTableBuilt_ = false;
  // Glyph -> Unicode of the face's Unicode map, built on first use.
  mutable std::unordered_map<uint32_t, char32_t> glyphToUnicode_;
  mutable bool unicodeTableBuilt_ = false;
  std::unordered_map<uint64_t, std::unique_ptr<CPdfiumGlyphOutline>> outlines_;
  // Advances and boxes by glyph, kept because loading a glyph for its box
  // costs far more than the lookup; bounded as the outlines are.
  mutable std::unordered_map<uint32_t, int> glyphWidths_;
  mutable std::unordered_map<uint32_t, std::optional<CPdfiumIntRect>> glyphBoxes_;
};
