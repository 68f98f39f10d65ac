#pragma once

// CTrueTypeFontEmbedder: the embedder of every font but CID fonts with CFF
// outlines. It writes an Identity Type0 font over a CIDFontType2 with an
// identity CID-to-glyph map, and embeds a TrueType subset made by
// CTrueTypeSubsetter as FontFile2; CIDs are the subset's glyph indices,
// which follow first use, so text written earlier keeps its CIDs as the
// subset grows. Each embedding rewrites the same FontFile2 and ToUnicode
// streams.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "fonts/embed/font_embedder.h"

class CPdfiumArray;

class CTrueTypeFontEmbedder : public CFontEmbedder {
 public:
  explicit CTrueTypeFontEmbedder(CPdfiumFont* sourceFont);
  ~CTrueTypeFontEmbedder() override;

  void CreateFontObjects() override;
  bool EmbedFontFile() override;

  // Subsets the program for all records, sets every record's CID and
  // leaves the subset in the font program buffer; false when the program
  // cannot be subset.
  bool BuildSubset();
  // BuildSubset, then stores the buffer as the descriptor's FontFile2
  // (the data of an existing stream replaced), with Length and Length1;
  // false when a step fails or FontFile2 is no stream.
  bool WriteFontFile2(CPdfiumDictionary* descriptor);

 protected:
  void FindCharacter(uint32_t character, uint32_t* fontCode, uint32_t* glyph) override;

  // The Identity Type0 dictionary over a new descendant of `subtype` named
  // `name`, both added to the document; *descendant gets the descendant.
  // Null when the document takes no objects.
  CPdfiumDictionary* NewType0Font(const CPdfiumByteString& name, const char* subtype, CPdfiumDictionary** descendant);
  // The descendant and its descriptor of the font dictionary; false when
  // either is missing.
  bool FindDescendant(CPdfiumDictionary** descendant, CPdfiumDictionary** descriptor) const;
  // The platform font of the font dictionary, loaded once through the
  // document's page data (one reference, kept for the embedder's life);
  // once loaded, read again whenever characters were added since, so that
  // its widths, Unicode and glyphs cover the grown subset.
  void LoadEmbeddedFont();

 private:
  // The glyph and character of each record the program buffer was last
  // subset for, and the CIDs that subset gave them: an embedding of the
  // same records takes the buffer and CIDs as they are.
  std::vector<std::pair<uint32_t, uint32_t>> subsetRecords_;
  std::vector<uint32_t> subsetCids_;
  bool subsetMade_ = false;
  // The number of records the loaded platform font was read with.
  size_t loadedRecords_ = 0;
};
