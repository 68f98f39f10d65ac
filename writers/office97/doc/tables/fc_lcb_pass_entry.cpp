/*
 * Holds on to a pair as given, except that an lcb of 0 leaves a new entry unloaded.
 */
#include "writers/office97/doc/tables/fc_lcb_pass_entry.h"

namespace doc97 {

void CFcLcbPassEntry::Read(const Stream& table, FcLcb pair) {
  if (!table || pair.lcb == 0) return;
  data = std::make_shared<FcLcb>(pair);
  loaded = true;
}

FcLcb CFcLcbPassEntry::Write(const Stream& table) {
  if (!table || !data) return {};
  return *data;
}

}  // namespace doc97
