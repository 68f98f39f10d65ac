// The cmap table of a TrueType subset: the source face's Unicode and
// symbol character maps, a format 4 subtable built from the characters
// that asked for the subset's glyphs under each Unicode map, a format 6
// subtable mapping codes 1 .. n-1 to the glyphs of the same index under
// each symbol map. Maps of other encodings have no subtable and are left
// out. Codes above U+FFFF are left out of format 4, and a format 4 table
// that would pass 65535 bytes keeps the lowest codes that fit.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "fonts/embed/limits.h"
#include "fonts/embed/true_type_subsetter.h"
#include "platform/pdf/font/pdfium_font_file.h"

namespace {

constexpr uint32_t kNoCode = 0xFFFF;
constexpr uint32_t kMaxTableLength = 0xFFFF;
// Entries of a format 6 subtable whose 16-bit length still holds.
constexpr uint32_t kMaxFormat6Entries = (kMaxTableLength - 10) / 2;

void Append16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

uint32_t Format4Length(uint32_t segCount, uint32_t glyphIdCount) { return 16 + 8 * segCount + 2 * glyphIdCount; }

}  // namespace

void CTrueTypeSubsetter::FreeCmapArrays() {
  for (std::vector<uint16_t>* array : {&cmapCodes_, &cmapGlyphs_, &cmapDeltas_, &startCodes_, &endCodes_, &idDeltas_,
                                       &idRangeOffsets_, &glyphIdArray_}) {
    array->clear();
    array->shrink_to_fit();
  }
}

int CTrueTypeSubsetter::WriteCmap() {
  const uint32_t n = glyphCount_;
  uint32_t segCount = 0;
  uint32_t glyphIdCount = 0;
  int result = -1;
  if (CollectCmapCodes(n) && BuildCmapSegments(n, &segCount, &glyphIdCount)) {
    WriteCmapTable(n - 1, segCount, glyphIdCount);
    result = 0;
  }
  FreeCmapArrays();
  return result;
}

bool CTrueTypeSubsetter::CollectCmapCodes(uint32_t n) {
  FT_Face face = program_ ? program_->GetFace() : nullptr;
  if (n == 0 || !face) return false;
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 && FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) != 0) {
    for (int i = 0; i < face->num_charmaps; ++i) {
      if (face->charmaps[i]->encoding == FT_ENCODING_NONE || FT_Set_Charmap(face, face->charmaps[i]) == 0) break;
    }
  }
  // Glyphs added without a character take the first code of the map that
  // shows them.
  std::unordered_map<uint32_t, uint32_t> firstCode;
  bool needed = false;
  for (uint32_t i = 1; i < n; ++i) needed |= codes_[i] == 0;
  if (needed && face->charmap) {
    FT_UInt glyph = 0;
    FT_ULong code = FT_Get_First_Char(face, &glyph);
    for (uint32_t steps = 0; glyph != 0 && steps < fonts_embed_limits::kMaxCharMapCodes; ++steps) {
      if (code < kNoCode) firstCode.emplace(glyph, static_cast<uint32_t>(code));
      code = FT_Get_Next_Char(face, code, &glyph);
    }
  }
  std::vector<std::pair<uint16_t, uint16_t>> entries(n);
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t code = codes_[i];
    if (code == 0) {
      auto it = firstCode.find(glyphs_[i].source);
      code = it != firstCode.end() ? it->second : kNoCode;
    }
    entries[i] = {static_cast<uint16_t>(code > kNoCode ? kNoCode : code), static_cast<uint16_t>(i)};
  }
  auto byCode = [](const auto& a, const auto& b) { return a.first < b.first; };
  std::stable_sort(entries.begin(), entries.end(), byCode);
  // A code stands for one glyph: later glyphs of the same code are left out.
  bool repeated = false;
  for (uint32_t i = 1; i < n; ++i) {
    if (entries[i].first != kNoCode && entries[i].first == entries[i - 1].first) {
      entries[i].first = kNoCode;
      repeated = true;
    }
  }
  if (repeated) std::stable_sort(entries.begin(), entries.end(), byCode);
  cmapCodes_.resize(n);
  cmapGlyphs_.resize(n);
  cmapDeltas_.resize(n);
  for (uint32_t i = 0; i < n; ++i) {
    cmapCodes_[i] = entries[i].first;
    cmapGlyphs_[i] = entries[i].second;
    cmapDeltas_[i] = static_cast<uint16_t>(entries[i].second - entries[i].first);
  }
  return true;
}

bool CTrueTypeSubsetter::BuildCmapSegments(uint32_t n, uint32_t* segCount, uint32_t* glyphIdCount) {
  if (n == 0 || !program_) return false;
  *segCount = 0;
  *glyphIdCount = 0;
  if (n == 1) return true;
  uint32_t real = 0;
  while (real < n && cmapCodes_[real] != kNoCode) ++real;

  // The segments of the first `k` codes, with the closing 0xFFFF segment.
  auto build = [&](uint32_t k) {
    startCodes_.clear();
    endCodes_.clear();
    idDeltas_.clear();
    idRangeOffsets_.clear();
    glyphIdArray_.clear();
    if (k > 0) {
      uint16_t start = cmapCodes_[0];
      for (uint32_t i = 0; i + 1 < k; ++i) {
        const uint32_t cur = cmapCodes_[i];
        const uint32_t next = cmapCodes_[i + 1];
        bool split = next - cur >= 2;
        // A run of at least two codes with one delta ends where the delta
        // changes.
        if (!split && i > 0 && cmapDeltas_[i + 1] != cmapDeltas_[i] && cur - cmapCodes_[i - 1] == 1 &&
            cmapDeltas_[i] == cmapDeltas_[i - 1]) {
          split = true;
        }
        if (split) {
          startCodes_.push_back(start);
          endCodes_.push_back(static_cast<uint16_t>(cur));
          start = static_cast<uint16_t>(next);
        }
      }
      startCodes_.push_back(start);
      endCodes_.push_back(cmapCodes_[k - 1]);
    }
    startCodes_.push_back(static_cast<uint16_t>(kNoCode));
    endCodes_.push_back(static_cast<uint16_t>(kNoCode));
    const uint32_t segments = static_cast<uint32_t>(startCodes_.size());
    uint32_t first = 0;
    uint32_t arrayCount = 0;
    for (uint32_t j = 0; j + 1 < segments; ++j) {
      const uint32_t length = endCodes_[j] - startCodes_[j] + 1u;
      bool same = true;
      for (uint32_t e = first + 1; e < first + length; ++e) same &= cmapDeltas_[e] == cmapDeltas_[first];
      if (length == 1 || same) {
        idDeltas_.push_back(cmapDeltas_[first]);
        idRangeOffsets_.push_back(0);
      } else {
        idDeltas_.push_back(0);
        idRangeOffsets_.push_back(static_cast<uint16_t>(2 * (arrayCount - j + segments)));
        for (uint32_t e = first; e < first + length; ++e) glyphIdArray_.push_back(cmapGlyphs_[e]);
        arrayCount += length;
      }
      first += length;
    }
    idDeltas_.push_back(1);
    idRangeOffsets_.push_back(0);
    *segCount = segments;
    *glyphIdCount = arrayCount;
    return Format4Length(segments, arrayCount) <= kMaxTableLength;
  };
  if (build(real)) return true;
  // The longest run of lowest codes whose table fits.
  uint32_t low = 0;
  uint32_t high = real;
  while (low + 1 < high) {
    const uint32_t mid = low + (high - low) / 2;
    if (build(mid)) {
      low = mid;
    } else {
      high = mid;
    }
  }
  build(low);
  return true;
}

bool CTrueTypeSubsetter::WriteCmapTable(uint32_t m, uint32_t segCount, uint32_t glyphIdCount) {
  FT_Face face = program_ ? program_->GetFace() : nullptr;
  if (m == 0 || !face) return true;
  const uint32_t format6Entries = std::min(m, kMaxFormat6Entries);
  struct Record {
    uint16_t platform, encoding;
    bool unicode;
  };
  std::vector<Record> records;
  for (int i = 0; i < face->num_charmaps; ++i) {
    const FT_CharMap map = face->charmaps[i];
    if (map->encoding == FT_ENCODING_UNICODE || map->encoding == FT_ENCODING_MS_SYMBOL) {
      records.push_back({map->platform_id, map->encoding_id, map->encoding == FT_ENCODING_UNICODE});
    }
  }
  const uint32_t format4 = Format4Length(segCount, glyphIdCount);
  const uint32_t format6 = 10 + 2 * format6Entries;
  Append16(output_, 0);
  Append16(output_, static_cast<uint32_t>(records.size()));
  uint32_t offset = 4 + 8 * static_cast<uint32_t>(records.size());
  for (const Record& record : records) {
    Append16(output_, record.platform);
    Append16(output_, record.encoding);
    Append16(output_, offset >> 16);
    Append16(output_, offset & 0xFFFF);
    offset += record.unicode ? format4 : format6;
  }
  uint32_t log = 0;
  while ((2u << log) <= segCount) ++log;
  const uint32_t searchRange = segCount ? 2u << log : 0;
  for (const Record& record : records) {
    if (record.unicode) {
      Append16(output_, 4);
      Append16(output_, format4);
      Append16(output_, 0);
      Append16(output_, 2 * segCount);
      Append16(output_, searchRange);
      Append16(output_, segCount ? log : 0);
      Append16(output_, 2 * segCount - searchRange);
      for (uint16_t v : endCodes_) Append16(output_, v);
      Append16(output_, 0);
      for (uint16_t v : startCodes_) Append16(output_, v);
      for (uint16_t v : idDeltas_) Append16(output_, v);
      for (uint16_t v : idRangeOffsets_) Append16(output_, v);
      for (uint16_t v : glyphIdArray_) Append16(output_, v);
    } else {
      Append16(output_, 6);
      Append16(output_, format6);
      Append16(output_, 0);
      Append16(output_, 1);
      Append16(output_, format6Entries);
      for (uint32_t k = 1; k <= format6Entries; ++k) Append16(output_, k);
    }
  }
  return true;
}
