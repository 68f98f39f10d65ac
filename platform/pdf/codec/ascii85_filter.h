#pragma once

#include "platform/pdf/codec/stream_filter_base.h"

// ASCII85Decode: groups of five characters "!" to "u" give four bytes, "z"
// gives four zero bytes, white space is ignored and "~" ends the data (its
// ">" need not follow). A final group of n characters (2 to 4) gives n - 1
// bytes. A stray character, a "z" inside a group, a lone final character or
// a group above 2^32 - 1 stops the filter as damaged; the incomplete group is
// dropped and what decoded before it is kept.
class CPdfiumAscii85Filter final : public CPdfiumStreamFilterBase {
 public:
  void FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) override;
  void FilterFinish(std::vector<uint8_t>& out) override;

 private:
  void FlushPartialGroup(std::vector<uint8_t>& out);
  void EmitGroup(std::vector<uint8_t>& out, uint64_t value, int bytes);

  uint64_t m_value = 0;  // the group so far, in base 85
  int m_count = 0;       // characters in the group so far (0 to 4)
};
