/*
 * Reuses the Flate encoding with a stored level, which is handed on unchecked at each Encode; the
 * result then has empty data if zlib refuses it.
 */
#include "pdf/writer/flate_level_filter.h"

#include <new>

CFlateLevelFilter::CFlateLevelFilter(int32_t level, bool allowOnFiltered)
    : CFlateFilter(allowOnFiltered), m_level(level) {}

CEncodedStream CFlateLevelFilter::Encode(const DataSourceHandle& source) const {
  return EncodeAtLevel(source, m_level);
}

std::shared_ptr<CFlateLevelFilter> MakeFlateFilterWithLevel(int32_t level, bool allowOnFiltered) {
  try {
    return std::make_shared<CFlateLevelFilter>(level, allowOnFiltered);
  } catch (const std::bad_alloc&) {
    return {};
  }
}
