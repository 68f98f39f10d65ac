#pragma once

// CPdfiumCIDFont: a Type 0 font with its CIDFont (CIDFontType0 with CFF or
// Type 1 outlines, or CIDFontType2 with TrueType outlines). Its encoding
// CMap reads shown strings as codes of 1 to 4 bytes and maps them to CIDs;
// CIDs reach glyphs through CIDToGIDMap (TrueType), the CFF's own CID table
// (CID-keyed CFF), or, in a substitute, through their Unicode.
//
// Unicode comes from ToUnicode, else from a Unicode CMap's code itself,
// else from the collection's CID -> Unicode table, else from the embedded
// program's Unicode map.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pdf/font/pdfium_cid_collection.h"
#include "platform/pdf/font/pdfium_cid_metrics.h"
#include "platform/pdf/font/pdfium_font.h"

class CPdfiumCMap;

class CPdfiumCIDFont final : public CPdfiumFont {
 public:
  CPdfiumCIDFont(CPdfiumDocument* document, CPdfiumDictionary* fontDict);
  ~CPdfiumCIDFont() override;

  CPdfiumCIDFont* AsCIDFont() override { return this; }

  // The descendant CIDFont dictionary; null when the font has none.
  CPdfiumDictionary* GetCIDFontDict() const { return cidFontDict_; }
  // True for a CIDFontType0 descendant (CFF or Type 1 outlines).
  bool IsCIDFontType0() const { return cidFontType0_; }
  // The character collection: the descendant's CIDSystemInfo ordering,
  // else the CMap's; kUnknown when neither names a known one.
  PdfiumCidCollection GetCollection() const { return collection_; }
  // CIDSystemInfo's Registry and Ordering and Supplement of the descendant.
  const CPdfiumByteString& GetRegistry() const { return registry_; }
  const CPdfiumByteString& GetOrdering() const { return ordering_; }
  int GetSupplement() const { return supplement_; }
  // The encoding CMap; never null after loading (Identity-H when the
  // Encoding is missing or unknown).
  const CPdfiumCMap* GetCMap() const { return cmap_.get(); }
  // True when the CMap's codes are Unicode (the Uni...-UCS2 and -UTF16
  // CMaps).
  bool IsUnicodeCMap() const { return unicodeCMap_ != UnicodeForm::kNone; }

  bool IsVertWriting() const override;
  bool IsUnicodeCompatible() const override;

  uint32_t GetNextChar(std::span<const uint8_t> text, size_t* offset) const override;
  int GetCharSize(uint32_t code) const override;
  void AppendChar(CPdfiumByteString* out, uint32_t code) const override;
  uint32_t CIDFromCharCode(uint32_t code) const override;
  uint32_t GlyphFromCharCode(uint32_t code, bool* vertGlyph = nullptr) override;
  CPdfiumWideString UnicodeFromCharCode(uint32_t code) const override;
  uint32_t CharCodeFromUnicode(wchar_t unicode) const override;
  // W, else DW (1000 by default).
  int GetCharWidthF(uint32_t code, int level = 0) override;

  // Vertical writing, by CID: the vertical advance (W2, else DW2's second
  // number, -1000 by default) and the position vector from the horizontal
  // to the vertical origin (W2, else half the width and DW2's first
  // number, 880 by default), in thousandths of text space.
  int GetVertWidth(uint16_t cid) const override;
  void GetVertOrigin(uint16_t cid, int* vx, int* vy) const override;
  const CPdfiumCidMetrics& GetMetrics() const { return metrics_; }

  // Reads W, DW, W2, DW2, the ToUnicode map and the embedded program of
  // the dictionary again, after a writer of the document grew them (an
  // embedder adding characters to its subset). Codes keep their CIDs. The
  // program opened before stays alive beside the new one, so outlines and
  // program pointers handed out earlier stay valid. False, the font as it
  // was, when the new program does not open.
  bool ReloadEmbeddedData();

 private:
  enum class UnicodeForm { kNone, kUcs2, kUtf16, kUtf32 };

  bool Load() override;
  // Reads the Encoding entry into cmap_.
  void LoadCMap();
  // The glyph of a CID in the embedded program.
  uint32_t GlyphFromCid(uint16_t cid) const;
  // The Unicode of a code without the ToUnicode map.
  CPdfiumWideString UnicodeWithoutToUnicode(uint32_t code) const;
  // The collection whose CID numbering the CMap's CIDs follow.
  PdfiumCidCollection CidCollection() const;

  CPdfiumDictionary* cidFontDict_ = nullptr;
  bool cidFontType0_ = false;
  PdfiumCidCollection collection_ = PdfiumCidCollection::kUnknown;
  CPdfiumByteString registry_;
  CPdfiumByteString ordering_;
  int supplement_ = 0;
  std::shared_ptr<const CPdfiumCMap> cmap_;
  UnicodeForm unicodeCMap_ = UnicodeForm::kNone;
  // The ToUnicode entry is the name Identity-H or Identity-V: the codes
  // are their own Unicode where nothing else gives a character.
  bool identityToUnicode_ = false;
  CPdfiumCidMetrics metrics_;
  // CIDToGIDMap stream contents (glyph per CID); empty for Identity.
  std::vector<uint16_t> cidToGid_;
  bool hasCidToGidMap_ = false;
  // Programs replaced by ReloadEmbeddedData, kept for the font's life.
  std::vector<std::unique_ptr<CPdfiumFontFile>> replacedPrograms_;
};
