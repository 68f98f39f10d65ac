#pragma once

// CChpx: the character property exception of a CHPX page: a count byte,
// then that many bytes of sprms.

#include <cstdint>
#include <memory>

#include "api/binary_stream.h"
#include "writers/office97/doc/sprm/grpprl.h"

namespace doc97 {

class CChpx {
 public:
  uint8_t cb = 0;
  Grpprl grpprl;

  // Reads cb, then ReadGrpprl over cb bytes. Nothing without a stream.
  void Read(const std::shared_ptr<IBinaryStream>& stream);
  // Writes a placeholder count, the sprms, then the count of bytes written
  // over the placeholder, and ends behind the sprms. Sprms of more than
  // 255 bytes are refused with the record format error before anything is
  // written. Nothing without a stream.
  void Write(const std::shared_ptr<IBinaryStream>& stream);
};

}  // namespace doc97
