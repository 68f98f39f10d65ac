#pragma once

// COfficeArtContent: the document's drawing content behind fcDggInfo: the
// drawing group container, then drawings, each a dgglbl byte (0 main
// document, 1 headers) and a drawing container.

#include <cstdint>
#include <memory>
#include <vector>

#include "writers/office97/doc/tables/stream_io.h"
#include "writers/office97/officeart/dg_container.h"
#include "writers/office97/officeart/dgg_container.h"

namespace doc97 {

struct COfficeArtDrawing {
  uint8_t dgglbl = 0;
  std::shared_ptr<officeart::CDgContainerData> container;
};

struct COfficeArtContent {
  officeart::CDggContainerData drawingGroup;
  std::vector<COfficeArtDrawing> drawings;
};

// The drawing group, then drawings over the rest of lcb; errors of the
// record readers (ppt97::CFormatError) pass on.
void ReadOfficeArtContent(COfficeArtContent& content, const Stream& stream, uint32_t lcb);
void WriteOfficeArtContent(COfficeArtContent& content, const Stream& stream);
void ReadOfficeArtDrawing(COfficeArtDrawing& drawing, const Stream& stream);
void WriteOfficeArtDrawing(COfficeArtDrawing& drawing, const Stream& stream);

}  // namespace doc97
