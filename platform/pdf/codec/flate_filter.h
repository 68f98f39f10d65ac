#pragma once

#include <memory>

#include "platform/pdf/codec/stream_filter_base.h"

struct z_stream_s;

// FlateDecode: a zlib (RFC 1950) stream. Damaged or truncated data keep what
// decoded before the fault and stop with kDamaged; bytes after the end of the
// zlib stream are ignored.
class CPdfiumFlateFilter final : public CPdfiumStreamFilterBase {
 public:
  CPdfiumFlateFilter();
  ~CPdfiumFlateFilter() override;
  CPdfiumFlateFilter(const CPdfiumFlateFilter&) = delete;
  CPdfiumFlateFilter& operator=(const CPdfiumFlateFilter&) = delete;

  void FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) override;
  void FilterFinish(std::vector<uint8_t>& out) override;

 private:
  // Inflates a complete stream given whole to the first FilterIn in one
  // pass; false (nothing written) when it does not inflate cleanly that
  // way, and the sliced path then decodes it.
  bool InflateWhole(const uint8_t* data, size_t size, std::vector<uint8_t>& out);

  std::unique_ptr<z_stream_s> m_zstream;
  bool m_ready = false;    // inflateInit succeeded
  bool m_started = false;  // FilterIn has seen input
};
