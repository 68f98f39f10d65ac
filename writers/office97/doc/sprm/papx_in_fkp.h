#pragma once

// CPapxInFkp: the paragraph property exception of a PAPX page: a size
// byte cb, the style index istd and the sprms. With cb non-zero, istd and
// the sprms take 2 * cb - 1 bytes; with cb 0 a second size byte cb'
// follows and they take 2 * cb' bytes.

#include <cstdint>
#include <memory>

#include "api/binary_stream.h"
#include "writers/office97/doc/sprm/grpprl.h"

namespace doc97 {

class CPapxInFkp {
 public:
  uint8_t cb = 0;
  uint16_t istd = 0;
  Grpprl grpprl;

  // Reads the size byte(s), istd and the sprms (ReadPapxGrpprl, so that
  // sprmPHugePapx is resolved through `data` when given). Nothing without
  // a stream.
  void Read(const std::shared_ptr<IBinaryStream>& stream, const std::shared_ptr<IBinaryStream>& data);
  // Writes cb, istd and the sprms by the two size rules. A body (istd and
  // sprms) of more than 510 bytes is refused with the record format error
  // before anything is written. Nothing without a stream.
  void Write(const std::shared_ptr<IBinaryStream>& stream);
};

}  // namespace doc97
