/*
 * Moves a flat list of 32-bit CPs in and out of the stream; reading fills a separate vector that
 * replaces the old list at the end.
 */
#include "writers/office97/doc/tables/cp_array.h"

#include "writers/office97/officeart/record_framework.h"

namespace doc97 {

void ReadCpArray(CCpArray& array, const Stream& stream, uint32_t lcb) {
  if (!stream) return;
  ppt97::RequireBytes(*stream, lcb);
  std::vector<uint32_t> cps(lcb / 4);
  for (auto& cp : cps) cp = ReadU32(*stream);
  array.aCP = std::move(cps);
}

void WriteCpArray(CCpArray& array, const Stream& stream) {
  if (!stream) return;
  for (uint32_t cp : array.aCP) WriteU32(*stream, cp);
}

}  // namespace doc97
