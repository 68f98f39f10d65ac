/*
 * Reads the name records and the mapped characters of one font face through its file entry. Create
 * loads the names at once, which opens the face, while the character runs are computed on the
 * first request and then kept. When the face does not open, the reader still exists but has no
 * name records from it.
 */
#include "fonts/system/font_file_reader.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H

#include "fonts/system/limits.h"

namespace {

// Name ids kept: 1, 2, 4, 6, 16, 17, 20, 21 and 22.
constexpr uint32_t kKeptNameIds = 0x730056;

bool IsHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::wstring DecodeNameRecordText(uint16_t platformId, const uint8_t* bytes, size_t length) {
  std::wstring text;
  const size_t cap = fonts_system_limits::kMaxNameRecordChars;
  if (platformId == 1 || platformId == 2) {
    for (size_t i = 0; i < length && text.size() < cap; ++i) text.push_back(static_cast<wchar_t>(bytes[i]));
    return text;
  }
  // Other platforms store big-endian 16-bit units; an odd last byte is left out.
  const size_t units = length / 2;
  for (size_t i = 0; i < units && text.size() < cap; ++i) {
    uint32_t unit = (static_cast<uint32_t>(bytes[2 * i]) << 8) | bytes[2 * i + 1];
    if (IsHighSurrogate(unit) && i + 1 < units) {
      uint32_t next = (static_cast<uint32_t>(bytes[2 * i + 2]) << 8) | bytes[2 * i + 3];
      if (IsLowSurrogate(next)) {
        // A pair becomes one character, which needs a 32-bit wchar_t: D83D DE00 gives 0x10000 +
        // 0xF400 + 0x200 = 0x1F600.
        text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00)));
        ++i;
        continue;
      }
    }
    if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) unit = 0xFFFD;
    text.push_back(static_cast<wchar_t>(unit));
  }
  return text;
}

std::shared_ptr<CFontFileReader> CFontFileReader::Create(std::shared_ptr<CFontFileEntry> entry) {
  std::shared_ptr<CFontFileReader> reader(new CFontFileReader(std::move(entry)));
  reader->LoadNameRecords();
  return reader;
}

FT_FaceRec_* CFontFileReader::GetFaceHandle() { return entry_ ? entry_->GetFace() : nullptr; }

void CFontFileReader::LoadNameRecords() {
  FT_Face face = GetFaceHandle();
  if (!face) return;
  const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name;
    if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.string_len == 0 || !name.string) continue;
    // The range test comes first so that the shift stays below the mask's 32 bits.
    if (name.name_id > 22 || !((kKeptNameIds >> name.name_id) & 1) || name.platform_id > 3) continue;
    CSfntNameRecord record;
    record.platformId = name.platform_id;
    record.encodingId = name.encoding_id;
    record.languageId = name.language_id;
    record.nameId = name.name_id;
    record.text = DecodeNameRecordText(name.platform_id, name.string, name.string_len);
    AddRecord(std::move(record));
  }
}

std::vector<uint64_t> CFontFileReader::GetCharacterRuns() {
  // A face that failed to open leaves runsComputed_ false, so a later call tries again.
  if (runsComputed_ || !entry_) return runs_;
  FT_Face face = entry_->GetFace();
  if (!face) return runs_;
  // The face may be shared with other users that select other maps.
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  FT_UInt glyph = 0;
  FT_ULong code = FT_Get_First_Char(face, &glyph);
  uint32_t start = 0, runCount = 0;
  bool first = true;
  while (glyph != 0) {
    // Codes arrive in ascending order and extend the run while they are consecutive: 65, 66, 67,
    // 97 give a run of 3 from 65 and a run of 1 from 97. A run at the length limit is closed and
    // the next code starts a new one.
    const uint32_t point = static_cast<uint32_t>(code);
    if (first) {
      start = point;
      runCount = 1;
      first = false;
    } else if (point == start + runCount && runCount < fonts_system_limits::kMaxRunLength) {
      ++runCount;
    } else {
      runs_.push_back(MakeCharacterRun(start, runCount));
      start = point;
      runCount = 1;
    }
    FT_ULong next = FT_Get_Next_Char(face, code, &glyph);
    // A damaged map must move forward.
    if (glyph != 0 && next <= code) break;
    code = next;
  }
  // The loop stores a run only when the next one starts, so the last is still open here.
  runs_.push_back(MakeCharacterRun(start, runCount));
  runsComputed_ = true;
  return runs_;
}
