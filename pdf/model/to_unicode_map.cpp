/*
 * Parses a decoded ToUnicode stream into a platform map and answers code lookups from it; before a
 * successful Load the queries see an empty map.
 */
#include "pdf/model/to_unicode_map.h"

#include <algorithm>

#include "pdf/model/model_limits.h"
#include "platform/pdf/font/pdfium_to_unicode_map.h"
#include "platform/pdf/object/pdfium_stream.h"

CToUnicodeMap::CToUnicodeMap() = default;

CToUnicodeMap::~CToUnicodeMap() = default;

bool CToUnicodeMap::Load(const CPdfiumStream* stream) {
  map_.reset();
  std::vector<uint8_t> program;
  if (!stream || !stream->GetDecodedData(kModelMaxToUnicodeSize, &program)) return false;
  map_ = std::make_unique<CPdfiumToUnicodeMap>(program);
  // A program that decodes but maps nothing still leaves map_ set, which is why IsEmpty tests both
  // the pointer and the map.
  return !map_->IsEmpty();
}

bool CToUnicodeMap::IsEmpty() const { return !map_ || map_->IsEmpty(); }

std::vector<uint32_t> CToUnicodeMap::GetCodes(uint32_t maxCode) const {
  std::vector<uint32_t> codes;
  if (!map_) return codes;
  for (const PdfiumCodeRange& range : map_->GetRanges()) {
    // Stopping here relies on the ranges being in ascending order.
    if (range.low > maxCode) break;
    const uint32_t high = std::min(range.high, maxCode);
    // The end test follows the push because ++code would wrap if high were the largest uint32_t.
    // Range 5 to 9 with maxCode 7 gives 5, 6, 7.
    for (uint32_t code = range.low;; ++code) {
      codes.push_back(code);
      if (code == high) break;
    }
  }
  return codes;
}

bool CToUnicodeMap::Contains(uint32_t code) const { return map_ && !map_->Lookup(code).empty(); }

std::u32string CToUnicodeMap::Lookup(uint32_t code) const { return map_ ? map_->Lookup(code) : std::u32string(); }
