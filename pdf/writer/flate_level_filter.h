#pragma once

#include <cstdint>
#include <memory>

#include "pdf/writer/flate_filter.h"

// The FlateDecode encoder at a chosen zlib level (0 to 9, -1 for zlib's
// default); a level zlib refuses gives empty encoded data.
class CFlateLevelFilter final : public CFlateFilter {
 public:
  CFlateLevelFilter(int32_t level, bool allowOnFiltered);

  CEncodedStream Encode(const DataSourceHandle& source) const override;

  int32_t GetLevel() const { return m_level; }

 private:
  int32_t m_level;
};

std::shared_ptr<CFlateLevelFilter> MakeFlateFilterWithLevel(int32_t level, bool allowOnFiltered);
