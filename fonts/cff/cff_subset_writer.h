#pragma once

// CCffSubsetWriter: builds, from a parsed CFF font and the glyphs a
// document uses, a second font that holds what the subset needs and
// nothing that refers to data the subset drops. Every kept charstring
// (glyph 0 included) is flattened, so the subset has no subroutines and
// its Private DICTs no Subrs; the Name INDEX holds the caller's font name;
// a Top DICT without "PostScript" gets "/FSType 8 def"; strings are never
// renumbered.
//
// The name-keyed writer keeps every glyph index (unused glyphs draw
// nothing). The CID-keyed writer renumbers the kept glyphs densely after
// glyph 0 and records each one's CID in the charset and its font DICT in
// a new FDSelect.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fonts/cff/cff_font.h"

namespace cff {

class CCffSubsetWriter {
 public:
  // A writer over `source`, which it reads only and must outlive it.
  explicit CCffSubsetWriter(CCffFont* source);
  ~CCffSubsetWriter();
  CCffSubsetWriter(const CCffSubsetWriter&) = delete;
  CCffSubsetWriter& operator=(const CCffSubsetWriter&) = delete;

  // The subset of a name-keyed source holding the listed glyph indexes.
  // The list is sorted, freed of repeats, of glyph 0 and of indexes past
  // the last glyph, in place. 0; -1 without a source with glyphs.
  int WriteNameKeyedSubset(std::vector<uint16_t>& glyphs, const std::string& subsetName);
  // The subset of a CID-keyed source holding the glyphs of the listed
  // CIDs. The list is sorted, freed of repeats, of CID 0 and of CIDs the
  // charset gives no glyph, in place, so that the charset, the CharStrings
  // and the FDSelect agree. 0; -1 when the source is no CID-keyed font
  // with font DICTs.
  int WriteCidSubset(std::vector<uint16_t>& glyphs, const std::string& subsetName);

  // The font built by the last Write (owned by the writer until the next
  // Write or its destruction); null before.
  CCffFont* GetResult() const { return result_.get(); }
  CCffFont* GetSource() const { return source_; }

 private:
  CCffFont* source_;
  std::string subsetName_;
  std::unique_ptr<CCffFont> result_;
};

// The parts of `source` both writers keep: DICT values and operator
// tables, header, the Name, Top DICT, String and FDArray INDEXes, the
// charset (unless the source is CID-keyed), the Encoding, the Private
// DICTs and the CID answer.
void CopyFontForSubset(CCffFont& destination, const CCffFont& source, bool sourceIsCid);

// The DICT bytes without the entries of `op` (one or two bytes); other
// entries keep their bytes, reserved bytes and trailing operands go.
std::vector<uint8_t> RemoveDictOperator(const std::vector<uint8_t>& dict, const std::vector<uint8_t>& op);

// The font DICT of `glyph` in format-3 FDSelect ranges; 255 when no range
// holds it.
uint8_t FdOfGlyph(const std::vector<FdSelectRange3>& ranges, uint16_t sentinel, uint32_t glyph);

// The Local Subrs INDEX of each Private DICT of `source` (null where it
// has none), in the order of its Private DICTs.
std::vector<std::shared_ptr<CffIndex>> BuildLocalSubrTable(const CCffFont& source);

// The string "/FSType 8 def", appended as a Top DICT "PostScript" entry.
inline constexpr char kFsTypeString[] = "/FSType 8 def";

}  // namespace cff
