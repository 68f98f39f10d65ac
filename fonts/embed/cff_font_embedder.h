#pragma once

// CCffFontEmbedder: the embedder of CID fonts with CFF outlines. It takes
// the "CFF " table of the OpenType font (or collection member) behind the
// font's FreeType face, writes an Identity Type0 font over a CIDFontType0,
// and embeds a CFF subset as FontFile3 of Subtype CIDFontType0C. CIDs are
// not renumbered: for a name-keyed program they are the source's glyph
// indices, for a CID-keyed one each glyph's CID in the program's charset,
// so text written earlier stays valid as the subset grows.

#include <memory>
#include <string>

#include "fonts/embed/true_type_font_embedder.h"

namespace cff {
class CCffFont;
}

class CCffFontEmbedder final : public CTrueTypeFontEmbedder {
 public:
  explicit CCffFontEmbedder(CPdfiumFont* sourceFont);
  ~CCffFontEmbedder() override;

  void CreateFontObjects() override;
  bool EmbedFontFile() override;

  // Reads the CFF table of the source's font file into the CFF font and
  // the face's PostScript name into the font name; false when the file is
  // neither "OTTO" nor "ttcf", has no readable CFF table, or the program
  // breaks the format.
  bool LoadCffData();
  // The CFF subset of all records (empty without records or when it
  // cannot be written).
  std::vector<uint8_t> SubsetCidKeyed();
  std::vector<uint8_t> SubsetNameKeyed();
  // Stores the bytes as the descriptor's FontFile3 (CIDFontType0C); false
  // for no bytes.
  bool WriteFontFile3(CPdfiumDictionary* descriptor, const std::vector<uint8_t>& bytes);

  const std::string& GetFontName() const { return fontName_; }
  const cff::CCffFont* GetCffFont() const { return cffFont_.get(); }

 protected:
  void FindCharacter(uint32_t character, uint32_t* fontCode, uint32_t* glyph) override;

 private:
  // The CIDs of the records, in record order (repeats kept).
  std::vector<uint16_t> RecordCids() const;

  std::string fontName_;
  std::unique_ptr<cff::CCffFont> cffFont_;
  // The last subset written and the CIDs and keying it was made for: an
  // embedding whose records gave the same CIDs writes these bytes again
  // without subsetting the program anew.
  std::vector<uint8_t> subsetBytes_;
  std::vector<uint16_t> subsetCids_;
  bool subsetCidKeyed_ = false;
};
