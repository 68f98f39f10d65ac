#pragma once

// A Word inline picture's shape container: one shape container followed,
// without a header or count, by the picture store blocks the shape uses.

#include <memory>
#include <vector>

#include "writers/office97/officeart/blip.h"
#include "writers/office97/officeart/sp_container.h"

namespace officeart {

struct CInlineSpContainerData {
  CSpContainerData shape;
  std::vector<std::shared_ptr<CBStoreFileBlock>> fileBlocks;
};

// The shape container (lenient), then every FBSE or BLIP that follows.
void ReadSpContainer(CInlineSpContainerData& record, const Stream& stream);
void WriteSpContainer(CInlineSpContainerData& record, const Stream& stream);

}  // namespace officeart
