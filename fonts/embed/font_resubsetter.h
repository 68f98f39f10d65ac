#pragma once

// CFontResubsetter: the font pass of the optimiser's resource clean-up.
// It takes the font resources the clean-up found with the character codes
// their content shows, groups the usages of one font (one font
// dictionary, or font dictionaries that share one embedded FontFile2
// program), removes from the resources the fonts no content shows, and
// can cut the embedded TrueType program of each CID font down to the
// glyphs shown. Glyphs keep their indices, so the CIDs and CID-to-glyph
// maps of the content stay valid; a new program replaces the old one only
// when it is smaller.

#include <map>
#include <vector>

#include "pdf/model/font_usage.h"

class CPdfiumDictionary;
class CPdfiumDocument;

namespace sfnt {
class Font;
}

class CFontResubsetter {
 public:
  explicit CFontResubsetter(CPdfiumDocument* document);
  ~CFontResubsetter();
  CFontResubsetter(const CFontResubsetter&) = delete;
  CFontResubsetter& operator=(const CFontResubsetter&) = delete;

  // Adds each usage: merged into the entry of the same font when there is
  // one (MergeUsage), else entered under its font dictionary.
  void AddUsages(const std::vector<CFontUsage>& usages);
  // Merges the usage into the entry of the same font dictionary or of a
  // font dictionary with the same FontFile2 program; false when no entry
  // matches or the usage has no font dictionary.
  bool MergeUsage(const CFontUsage& usage);
  // Removes the resource name of every entry no content shows from its
  // resources, and the entry.
  void DropUnusedFonts();
  // Re-subsets the program of every entry (ResubsetFont).
  void ResubsetAll();
  // Cuts the entry's embedded TrueType program down to the glyphs its
  // codes show; any failed step leaves the font as it is.
  void ResubsetFont(const CFontUsage& usage);

  // The entries, by font dictionary.
  const std::map<CPdfiumDictionary*, CFontUsage>& GetEntries() const { return entries_; }

 private:
  CPdfiumDocument* document_;
  std::map<CPdfiumDictionary*, CFontUsage> entries_;
};

// The descriptor of a TrueType font, or of the CIDFontType2 descendant of
// a Type0 font; null for any other font.
CPdfiumDictionary* FindTrueTypeFontDescriptor(CPdfiumDictionary* fontDict);
// The only descendant of a Type0 font when it is a CIDFontType2; null
// otherwise (no array, other than one element, another subtype).
CPdfiumDictionary* FindCidFontType2Descendant(CPdfiumDictionary* fontDict);
// Stores the program's bytes as the descriptor's FontFile2 data (Flate
// compressed, Length1 their number) when they are fewer than
// `currentSize` (the decoded size of the current program) and take less
// room than the stream's stored data; false, the stream unchanged,
// otherwise or when the descriptor has no FontFile2 stream with a
// dictionary.
bool ReplaceFontFile2(CPdfiumDictionary* descriptor, const sfnt::Font& font, size_t currentSize);

// The whole pass as the optimiser runs it: the usages added, unused fonts
// dropped, and the programs re-subset when `subsetGlyphs`. The optimiser's
// font pass (CPdfOptimizer::SetFontPass) for whoever drives it from above.
void ResubsetDocumentFonts(CPdfiumDocument* document, const std::vector<CFontUsage>& usages, bool subsetGlyphs);
