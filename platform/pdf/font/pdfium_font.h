#pragma once

// CPdfiumFont: the font of one font dictionary of a document: a Type 1
// (also MMType1 and the standard 14), TrueType, Type 3 or Type 0 (CID)
// font. It reads shown strings as character codes and answers, per code,
// the CID, the glyph of its program, the Unicode text, the width and box;
// plus the font's identity (names, descriptor flags, standard-font and
// embedding tests) and metrics.
//
// Widths, boxes and metrics are in thousandths of text space (of the em).
// A font the document does not embed (or whose program does not load) is
// drawn with a substitute that the font manager finds; a font whose
// program and substitute both fail still answers codes, widths and
// Unicode, and gives glyph 0 for every code.
//
// Fonts are made by CPdfiumFont::Create and owned by the document's page
// data cache; the dictionary and the document must outlive the font.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_wide_string.h"
#include "platform/pdf/font/pdfium_font_file.h"
#include "platform/pdf/font/pdfium_glyph_outline.h"
#include "platform/pdf/font/pdfium_subst_font.h"

namespace sysfonts {
class Font;
}

class CPdfiumCIDFont;
class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumStream;
class CPdfiumToUnicodeMap;
class CPdfiumTrueTypeFont;
class CPdfiumType1Font;
class CPdfiumType3Font;

// The font kinds, with the platform's numbers.
enum class PdfiumFontType : int {
  kType1 = 1,     // Type1 and MMType1
  kTrueType = 2,
  kType3 = 3,
  kCID = 4,       // Type0 with its CIDFont
};

// The font program a font's descriptor embeds.
enum class PdfiumFontFileKind {
  kNone,
  kType1,          // FontFile
  kTrueType,       // FontFile2
  kType1C,         // FontFile3 /Type1C
  kCIDFontType0C,  // FontFile3 /CIDFontType0C
  kOpenType,       // FontFile3 /OpenType
};

class CPdfiumFont {
 public:
  // The code CharCodeFromUnicode answers when the font has none.
  static constexpr uint32_t kInvalidCharCode = 0xFFFFFFFF;

  // Loads the font of `fontDict` (Subtype Type1, MMType1, TrueType, Type3
  // or Type0) for `document` (may be null for a free-standing dictionary).
  // Null for a null dictionary or another Subtype; damaged entries are read
  // as far as they make sense.
  static std::unique_ptr<CPdfiumFont> Create(CPdfiumDocument* document, CPdfiumDictionary* fontDict);

  virtual ~CPdfiumFont();
  CPdfiumFont(const CPdfiumFont&) = delete;
  CPdfiumFont& operator=(const CPdfiumFont&) = delete;

  // Identity.
  PdfiumFontType GetFontType() const { return type_; }
  bool IsType1Font() const { return type_ == PdfiumFontType::kType1; }
  bool IsTrueTypeFont() const { return type_ == PdfiumFontType::kTrueType; }
  bool IsType3Font() const { return type_ == PdfiumFontType::kType3; }
  bool IsCIDFont() const { return type_ == PdfiumFontType::kCID; }
  // The typed view of this font; null for another kind.
  virtual CPdfiumType1Font* AsType1Font() { return nullptr; }
  virtual CPdfiumTrueTypeFont* AsTrueTypeFont() { return nullptr; }
  virtual CPdfiumType3Font* AsType3Font() { return nullptr; }
  virtual CPdfiumCIDFont* AsCIDFont() { return nullptr; }
  const CPdfiumCIDFont* AsCIDFont() const { return const_cast<CPdfiumFont*>(this)->AsCIDFont(); }

  CPdfiumDocument* GetDocument() const { return document_; }
  CPdfiumDictionary* GetFontDict() const { return fontDict_; }
  // The font dictionary's Subtype ("Type1", "MMType1", "TrueType", "Type3",
  // "Type0").
  const CPdfiumByteString& GetSubtype() const { return subtype_; }
  // BaseFont as the document writes it, subset tag included (compared byte
  // for byte); usually empty for Type 3 fonts.
  const CPdfiumByteString& GetBaseFontName() const { return baseFontName_; }
  // True when the base name starts with a subset tag ("ABCDEF+").
  bool IsSubsetFont() const;

  // Font descriptor values: Flags, FontWeight (0 when absent; 700 for
  // ForceBold fonts without one), ItalicAngle.
  uint32_t GetFlags() const { return flags_; }
  int GetFontWeight() const { return weight_; }
  int GetItalicAngle() const { return italicAngle_; }
  bool IsSymbolicFont() const;
  bool IsFixedWidth() const;
  bool IsForceBold() const;

  // True for a standard 14 font (or one of the names files use for them)
  // that the document does not embed.
  bool IsStandardFont() const { return standardFont_ >= 0 && !IsEmbedded(); }
  // The standard font number (0 to 13) of the base name; -1 when it names
  // none.
  int GetStandardFontNumber() const { return standardFont_; }
  // True for a Type 3 font and for a font whose descriptor names a program.
  bool IsEmbedded() const { return IsType3Font() || fileKind_ != PdfiumFontFileKind::kNone; }
  PdfiumFontFileKind GetFontFileKind() const { return fileKind_; }
  // The embedded program's stream; null when none.
  CPdfiumStream* GetFontFileStream() const { return fontFileStream_; }
  // True when the program in use has CFF outlines (Type1C, CIDFontType0C,
  // OpenType CFF).
  bool IsCffFont() const;
  // True when the font has a ToUnicode map that holds mappings.
  bool HasToUnicode() const;
  // True when the codes' Unicode is known without guessing: a ToUnicode
  // map, a simple font with a standard base encoding or Differences, or a
  // CID font with a Unicode CMap or a collection with a CID -> Unicode
  // table.
  virtual bool IsUnicodeCompatible() const;

  // Writing mode: true for a CID font with a vertical CMap.
  virtual bool IsVertWriting() const { return false; }
  // Vertical writing by CID, in thousandths of text space: the vertical
  // advance (negative: the pen moves down) and the position vector from
  // the horizontal to the vertical origin. Fonts that cannot write
  // vertically give the defaults, -1000 and (500, 880).
  virtual int GetVertWidth(uint16_t cid) const { return -1000; }
  virtual void GetVertOrigin(uint16_t cid, int* vx, int* vy) const;

  // Codes. GetNextChar reads the code at *offset and advances past it;
  // 0 at or past the end (offset unchanged).
  virtual uint32_t GetNextChar(std::span<const uint8_t> text, size_t* offset) const;
  // The number of codes in a shown string.
  size_t CountChar(std::span<const uint8_t> text) const;
  // The length of a code in bytes (1 for simple fonts).
  virtual int GetCharSize(uint32_t code) const { return 1; }
  // Appends the code's bytes as a shown string holds them.
  virtual void AppendChar(CPdfiumByteString* out, uint32_t code) const;
  // The CID of a code; the code itself for simple fonts.
  virtual uint32_t CIDFromCharCode(uint32_t code) const { return code; }
  // The glyph of a code in the program in use (embedded or substitute); 0
  // (.notdef) when there is none. *vertGlyph (when not null) is set when a
  // vertical variant was chosen.
  virtual uint32_t GlyphFromCharCode(uint32_t code, bool* vertGlyph = nullptr) = 0;
  // The Unicode text of a code, possibly several characters: the ToUnicode
  // map first, then the font kind's own rules; empty when unknown.
  virtual CPdfiumWideString UnicodeFromCharCode(uint32_t code) const;
  // The code that shows `unicode`: the ToUnicode map first, then the font
  // kind's rules; kInvalidCharCode when none does.
  virtual uint32_t CharCodeFromUnicode(wchar_t unicode) const;

  // Widths. GetCharWidthF gives the width of a code from the dictionary's
  // W or Widths, then MissingWidth, the standard font's metrics, the
  // program's advance, then 1000 (CID fonts) or 0. `level` is the Type 3
  // nesting depth of the caller.
  virtual int GetCharWidthF(uint32_t code, int level = 0) = 0;
  // The advance of the code's glyph in the program in use; 0 when there is
  // no program or glyph.
  virtual int GetCharTypeWidth(uint32_t code);
  // The box of the code's glyph (in a substitute, fitted to the PDF width);
  // all zeros when unknown.
  virtual CPdfiumIntRect GetCharBBox(uint32_t code, int level = 0);

  // Metrics from the descriptor, else from the program.
  int GetTypeAscent() const { return ascent_; }
  int GetTypeDescent() const { return descent_; }
  const CPdfiumIntRect& GetFontBBox() const { return fontBBox_; }
  // The program's embedding licence bits; 0 without a program.
  uint16_t GetFsType() const;

  // The program in use (embedded or substitute); null when none opened.
  CPdfiumFontFile* GetFontFile() const { return fontFile_.get(); }
  // The substitution record; null when the font's own program is in use.
  const CPdfiumSubstFont* GetSubstFont() const;
  // The horizontal scale that fits a substitute's glyph for the code to
  // the document's width (1 when they differ by at most 1%; clamped to 0.5
  // to 2); 1 for embedded programs.
  float GetGlyphWidthScale(uint32_t code);
  // The outline of the code's glyph, fitted as GetGlyphWidthScale says;
  // null for Type 3 fonts and fonts without program.
  virtual const CPdfiumGlyphOutline* LoadGlyphOutline(uint32_t code);

  // The installed font that a new font resource was made from, kept with
  // the font so that its program can be embedded later; null for the fonts
  // of a document's own dictionaries.
  void AttachSystemFont(std::shared_ptr<const sysfonts::Font> font) { systemFont_ = std::move(font); }
  const std::shared_ptr<const sysfonts::Font>& GetAttachedSystemFont() const { return systemFont_; }

 protected:
  CPdfiumFont(CPdfiumDocument* document, CPdfiumDictionary* fontDict, PdfiumFontType type);

  // Reads the font; false when the dictionary cannot make this kind of font.
  virtual bool Load() = 0;
  // Reads a font descriptor: flags, weight, angle, metrics, MissingWidth and
  // the embedded program's stream and kind.
  void LoadFontDescriptor(const CPdfiumDictionary* descriptor);
  // Opens the embedded program; false when there is none or it does not
  // open. In a copy of a seeded file an unmodified stream's program comes
  // from the copies' shared store unless `mayShare` is false (a program
  // read again after it changed).
  bool LoadEmbeddedProgram(bool mayShare = true);
  // Asks the font manager for a substitute; false when there is no running
  // font manager or no face.
  bool LoadSubstitute(const CPdfiumByteString& name, bool trueType, uint32_t extraFlags, int codePage);
  // Reads the ToUnicode map of `dict` (the font dictionary); in a copy of
  // a seeded file the map of an unmodified stream comes from the copies'
  // shared store unless `mayShare` is false (a map read again after it
  // changed).
  void LoadToUnicode(const CPdfiumDictionary* dict, bool mayShare = true);
  // Fills ascent, descent and bbox the descriptor did not give from the
  // program.
  void FinishMetrics();
  // The Unicode of a code through the ToUnicode map; nullopt when the map
  // has no entry for it.
  std::optional<CPdfiumWideString> UnicodeFromToUnicode(uint32_t code) const;
  // The code of `unicode` through the ToUnicode map; nullopt when none.
  std::optional<uint32_t> CodeFromToUnicode(wchar_t unicode) const;

  CPdfiumDocument* document_;
  CPdfiumDictionary* fontDict_;
  PdfiumFontType type_;
  CPdfiumByteString subtype_;
  CPdfiumByteString baseFontName_;
  uint32_t flags_ = 0;
  int weight_ = 0;
  int italicAngle_ = 0;
  int ascent_ = 0;
  int descent_ = 0;
  bool hasAscent_ = false;
  bool hasDescent_ = false;
  CPdfiumIntRect fontBBox_;
  bool hasFontBBox_ = false;
  std::optional<int> missingWidth_;
  int standardFont_ = -1;
  PdfiumFontFileKind fileKind_ = PdfiumFontFileKind::kNone;
  CPdfiumStream* fontFileStream_ = nullptr;
  std::unique_ptr<CPdfiumFontFile> fontFile_;
  std::shared_ptr<const CPdfiumToUnicodeMap> toUnicode_;
  // What the ToUnicode map gave for codes looked up before (none included),
  // up to a bound: a page's text looks up the same few codes again and
  // again. Guarded, as pages on other threads may share the font.
  mutable std::mutex unicodeLock_;
  mutable std::unordered_map<uint32_t, std::optional<CPdfiumWideString>> unicodeLookups_;
  std::shared_ptr<const sysfonts::Font> systemFont_;
};
