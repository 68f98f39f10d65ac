#pragma once

// CTrueTypeSubsetter: a small TrueType font holding only the glyphs a
// document uses. It reads the source through the FreeType stream of a
// platform font program (file offsets; for a collection, offsets in the
// whole collection), numbers glyphs in the order they are first asked for
// (.notdef first), follows composite glyphs to their components, and
// writes glyf, cmap, head, hhea, hmtx, loca, maxp, name, OS/2, post, cvt ,
// fpgm and prep (those the source has) with fresh checksums. Glyph and
// composite reads stay inside their glyph and the glyf table; a subset
// whose glyf outgrows the short loca form gets a long loca.

#include <cstddef>
#include <cstdint>
#include <vector>

class CFaceStreamReader;
class CPdfiumFontFile;

class CTrueTypeSubsetter {
 public:
  // A subsetter of `program` (not owned); nothing is read yet.
  explicit CTrueTypeSubsetter(CPdfiumFontFile* program);
  ~CTrueTypeSubsetter();
  CTrueTypeSubsetter(const CTrueTypeSubsetter&) = delete;
  CTrueTypeSubsetter& operator=(const CTrueTypeSubsetter&) = delete;

  // Reads the table directory, head, maxp, hhea, vhea and loca and enters
  // .notdef; false when the program has no face, is not TrueType-outlined
  // (no glyf or loca), lacks head or maxp, has a bad head magic number, or
  // a read fails.
  bool Open();
  // The subset index of source glyph `glyph` shown for character `code`
  // (0 for none): the index of its first use, or the next one; 0 for
  // glyph 0 and glyphs the source lacks.
  uint16_t AddGlyph(uint32_t glyph, uint32_t code);
  // Writes the subset and, on success, makes `target` hold it; false (and
  // `target` unchanged) when a table cannot be written.
  bool Write(std::vector<uint8_t>* target);

  // The subset's glyph count, .notdef included.
  uint32_t GetGlyphCount() const { return glyphCount_; }
  // The source glyph of subset index `index`.
  uint32_t GetSourceGlyph(uint32_t index) const { return index < glyphs_.size() ? glyphs_[index].source : 0; }

 private:
  struct TableRecord {
    uint32_t tag = 0;
    uint32_t checksum = 0;
    uint32_t offset = 0;
    uint32_t length = 0;
  };
  struct SubsetGlyph {
    uint32_t source = 0;
    uint32_t offset = 0;
  };
  // The outcome of one table writer.
  enum class TableResult { kSkipped, kWritten, kFailed };

  bool ReadDirectory();
  void Reset();
  // Reads `size` bytes at file offset `offset`; false for a short read.
  bool ReadAt(uint64_t offset, size_t size, uint8_t* out) const;
  // Appends `size` bytes of the source at `offset` to the output.
  bool CopyFromSource(uint64_t offset, size_t size);
  const TableRecord* FindTable(uint32_t tag) const;
  // The byte range of source glyph `glyph` inside glyf (empty when loca
  // does not give one inside the table).
  void GlyphRange(uint32_t glyph, uint32_t* start, uint32_t* length) const;

  TableResult WriteTable(uint32_t tag);
  TableResult WriteGlyf();
  TableResult WriteHead(const TableRecord& head);
  TableResult WriteHhea(const TableRecord& hhea);
  TableResult WriteHmtx();
  TableResult WriteLoca();
  TableResult WriteMaxp(const TableRecord& maxp);
  TableResult CopyTable(const TableRecord& table);

  // The cmap table (true_type_subsetter_cmap.cpp): 0 written, -1 failed.
  int WriteCmap();
  bool CollectCmapCodes(uint32_t n);
  bool BuildCmapSegments(uint32_t n, uint32_t* segCount, uint32_t* glyphIdCount);
  bool WriteCmapTable(uint32_t m, uint32_t segCount, uint32_t glyphIdCount);
  void FreeCmapArrays();

  CPdfiumFontFile* program_;
  // The reader of the source while Open or Write runs.
  const CFaceStreamReader* reader_ = nullptr;
  std::vector<SubsetGlyph> glyphs_;
  std::vector<uint32_t> codes_;
  uint32_t glyphCount_ = 0;
  uint16_t tableCount_ = 0;
  std::vector<TableRecord> tables_;
  uint16_t sourceGlyphCount_ = 0;
  std::vector<uint16_t> indexMap_;
  uint16_t locaFormat_ = 0;
  TableRecord glyf_, hhea_, hmtx_, vhea_, vmtx_;
  uint16_t horizontalMetrics_ = 0;
  uint16_t verticalMetrics_ = 0;
  // Glyph offsets in glyf, one per source glyph and one past the last.
  std::vector<uint32_t> loca_;
  uint16_t metricSwitches_ = 0;
  uint32_t adjustmentPosition_ = 0;
  uint32_t glyfLength_ = 0;
  bool longLoca_ = false;
  std::vector<uint8_t> output_;
  // Work arrays of the cmap, one entry per subset glyph.
  std::vector<uint16_t> cmapCodes_, cmapGlyphs_, cmapDeltas_;
  std::vector<uint16_t> startCodes_, endCodes_, idDeltas_, idRangeOffsets_, glyphIdArray_;
};
