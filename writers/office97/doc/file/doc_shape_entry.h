#pragma once

// CDocShapeEntry: one floating object of a Word document: its shape
// container (also held by the main drawing), the FSPA that its anchor in
// the main story holds, and for a text box the text collected so far.

#include <memory>

#include "writers/office97/doc/file/story_entries.h"
#include "writers/office97/officeart/sp_container.h"

namespace doc97 {

struct CDocShapeEntry {
  std::shared_ptr<officeart::CSpContainerData> shape;
  std::shared_ptr<FspaRecord> anchor;
  WideText text;
};

}  // namespace doc97
