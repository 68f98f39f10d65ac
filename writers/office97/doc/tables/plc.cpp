/*
 * Splits a table into its CPs and its records using nothing but lcb and the record size, as no
 * count is stored.
 */
#include "writers/office97/doc/tables/plc.h"

#include "writers/office97/officeart/format_error.h"
#include "writers/office97/officeart/record_framework.h"

namespace doc97 {

void ReadPlcArrays(std::vector<uint32_t>& cps, std::vector<uint8_t>& records, uint32_t recordBytes,
                   const Stream& stream, uint32_t lcb) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  // This also keeps the subtraction below from wrapping.
  if (lcb < 4) throw ppt97::CFormatError(s.Tell());
  ppt97::RequireBytes(s, lcb);
  // With lcb 52 and 12-byte records, n = 48 / 16 = 3 and c = (52 - 36) / 4 = 4, one CP more than
  // records.
  const uint64_t n = (static_cast<uint64_t>(lcb) - 4) / (4 + recordBytes);
  const uint64_t c = (static_cast<uint64_t>(lcb) - n * recordBytes) / 4;
  std::vector<uint32_t> newCps(static_cast<size_t>(c));
  for (auto& cp : newCps) cp = ReadU32(s);
  std::vector<uint8_t> newRecords = ppt97::ReadBytes(s, static_cast<int64_t>(n * recordBytes));
  // Replacing the vectors last keeps the caller's data intact if a read throws.
  cps = std::move(newCps);
  records = std::move(newRecords);
}

void WritePlcArrays(const std::vector<uint32_t>& cps, const std::vector<uint8_t>& records,
                    const Stream& stream) {
  if (!stream) return;
  for (uint32_t cp : cps) WriteU32(*stream, cp);
  WriteBytes(*stream, records);
}

}  // namespace doc97
