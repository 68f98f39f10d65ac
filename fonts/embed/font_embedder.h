#pragma once

// CFontEmbedder: the interface of the font embedders. An embedder grows an
// embedded Type0 font for one platform PDF font of a document: an Identity
// font whose subset of the font program holds the glyphs of the characters
// added so far, with W and DW and a ToUnicode CMap, every character written
// as its two-byte CID. The TrueType and CFF embedders implement it; this
// class holds the state and the steps they share.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumFont;

// One character of the subset.
struct CEmbeddedChar {
  uint32_t unicode = 0;  // the character (any code point)
  uint32_t fontCode = 0;  // the code found for it (its use is the embedder's)
  uint32_t glyph = 0;    // its glyph in the source program
  uint32_t cid = 0;      // the CID it is written as
  uint32_t width = 0;    // its advance in 1/1000 em
};

// Records listed in one bfchar block of a ToUnicode CMap.
inline constexpr size_t kToUnicodeBlockSize = 100;

class CFontEmbedder {
 public:
  virtual ~CFontEmbedder() = default;
  CFontEmbedder(const CFontEmbedder&) = delete;
  CFontEmbedder& operator=(const CFontEmbedder&) = delete;

  // Makes the Type0 font dictionary, its descendant and descriptor in the
  // document, and keeps the Type0 dictionary.
  virtual void CreateFontObjects() = 0;
  // Appends a record for each character of the text that has none yet, in
  // the order of first use (FindCharacter gives its code and glyph).
  virtual void AddCharacters(const CPdfiumWideString& text);
  // Subsets the program for all records, stores it, writes ToUnicode, W
  // and DW, loads the embedded font; false when a step it needs is missing.
  virtual bool EmbedFontFile() = 0;
  // Rebuilds the CMap text from the records.
  virtual void BuildToUnicodeCMap();
  // Rebuilds the CMap text and stores it as the dictionary's ToUnicode
  // stream (replacing the data of one already there).
  virtual void WriteToUnicode(CPdfiumDictionary* fontDict);

  // The CID of the character; -1 when it was never added.
  int32_t GetCid(uint32_t character) const;
  // Writes W (CID CID width for every record not 1000 wide) and DW 1000
  // into the descendant font dictionary.
  void WriteCidWidths(CPdfiumDictionary* descendant) const;

  CPdfiumFont* GetSourceFont() const { return sourceFont_; }
  CPdfiumDictionary* GetFontDictionary() const { return fontDict_; }
  // The platform font loaded from the font dictionary by the last
  // successful EmbedFontFile; null before.
  CPdfiumFont* GetEmbeddedFont() const { return embeddedFont_; }
  CPdfiumDocument* GetDocument() const { return document_; }
  const std::vector<CEmbeddedChar>& GetCharacters() const { return characters_; }
  const CPdfiumByteString& GetCMapText() const { return cmapText_; }

 protected:
  // An embedder of `sourceFont` (whose document takes the new objects).
  explicit CFontEmbedder(CPdfiumFont* sourceFont);

  // The code and glyph of a character new to the subset; glyph 0 when the
  // program has none.
  virtual void FindCharacter(uint32_t character, uint32_t* fontCode, uint32_t* glyph) = 0;

  CPdfiumByteString cmapText_;
  std::vector<uint8_t> fontProgram_;
  CPdfiumFont* sourceFont_;
  CPdfiumDictionary* fontDict_ = nullptr;
  CPdfiumFont* embeddedFont_ = nullptr;
  CPdfiumDocument* document_ = nullptr;
  std::vector<CEmbeddedChar> characters_;

 private:
  // The character and CID of each record the CMap text was last built
  // for: a rebuild for the same records keeps the text.
  std::vector<std::pair<uint32_t, uint32_t>> cmapRecords_;
  bool cmapBuilt_ = false;
};

// The ToUnicode CMap text of records: an Identity-ordering CMap with one
// two-byte code space, the records as bfchar lines in blocks of at most
// kToUnicodeBlockSize (one empty block for no record), characters above
// U+FFFF as their UTF-16 pairs.
CPdfiumByteString BuildToUnicodeCMapText(const std::vector<CEmbeddedChar>& characters);

// The subset tag of an embedded subset of the font named `baseFont`: the
// six capital letters `baseFont` starts with when it has a tag (they are
// followed by "+"), otherwise six capital letters from the kernel's random
// source; empty when no random bytes can be had.
std::string SubsetTag(const std::string& baseFont);
// Whether `name` starts with a subset tag and "+".
bool HasSubsetTag(const std::string& name);
