#pragma once

// CSepx: the section property exception: a 16-bit count, then that many
// bytes of sprms. A new record's count is 0xFFFF, so that it is written
// with its sprms; a record whose count is 0 is written as 00 00 alone.

#include <cstdint>
#include <memory>

#include "api/binary_stream.h"
#include "writers/office97/doc/sprm/grpprl.h"

namespace doc97 {

class CSepx {
 public:
  uint16_t cb = 0xFFFF;
  Grpprl grpprl;

  // Reads cb, then ReadGrpprl over cb bytes. Nothing without a stream.
  void Read(const std::shared_ptr<IBinaryStream>& stream);
  // Writes cb as a placeholder, the sprms when cb is not 0, then the count
  // of bytes written over the placeholder. Sprms of more than 65535 bytes
  // are refused with the record format error before anything is written.
  // Nothing without a stream.
  void Write(const std::shared_ptr<IBinaryStream>& stream);
};

}  // namespace doc97
