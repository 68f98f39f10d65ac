#pragma once

#include <memory>

#include "pdf/writer/stream_filter.h"

// The ASCIIHexDecode encoder: two upper-case hexadecimal digits per byte, a
// line feed after every 48 bytes, and ">" at the end. It reads the source
// whole when Encode is called; the data are empty when the source fails or
// the text cannot be held.
class CAsciiHexFilter final : public CStreamFilter {
 public:
  explicit CAsciiHexFilter(bool allowOnFiltered);

  CEncodedStream Encode(const DataSourceHandle& source) const override;
};

std::shared_ptr<CAsciiHexFilter> MakeAsciiHexFilter(bool allowOnFiltered);
