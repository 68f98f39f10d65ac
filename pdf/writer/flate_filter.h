#pragma once

#include <memory>

#include "pdf/writer/stream_filter.h"

// The FlateDecode encoder at zlib's default level. The compression happens
// as the encoded source is read.
class CFlateFilter : public CStreamFilter {
 public:
  explicit CFlateFilter(bool allowOnFiltered);

  CEncodedStream Encode(const DataSourceHandle& source) const override;

 protected:
  // The encoding at a given zlib level.
  CEncodedStream EncodeAtLevel(const DataSourceHandle& source, int level) const;
};

// A Flate filter; every save of the library makes it with the flag clear.
std::shared_ptr<CFlateFilter> MakeFlateFilter(bool allowOnFiltered);
