/*
 * Reads and writes the drawing group followed by a run of labelled drawings. The group must come
 * first, since the space it takes determines how much of lcb is left for the drawings. Drawings
 * read are appended to those already in the content.
 */
#include "writers/office97/doc/tables/office_art_content.h"

#include "writers/office97/officeart/record_framework.h"

namespace doc97 {

void ReadOfficeArtDrawing(COfficeArtDrawing& drawing, const Stream& stream) {
  if (!stream) return;
  drawing.dgglbl = ReadU8(*stream);
  // A fresh container is made, so a copy of the drawing that shares the old one is not changed by
  // the read.
  drawing.container = std::make_shared<officeart::CDgContainerData>();
  officeart::ReadDgContainer(*drawing.container, stream);
}

void WriteOfficeArtDrawing(COfficeArtDrawing& drawing, const Stream& stream) {
  if (!stream) return;
  WriteU8(*stream, drawing.dgglbl);
  if (drawing.container) officeart::WriteDgContainer(*drawing.container, stream);
}

void ReadOfficeArtContent(COfficeArtContent& content, const Stream& stream, uint32_t lcb) {
  if (!stream) return;
  const int64_t start = stream->Tell();
  officeart::ReadDggContainer(content.drawingGroup, stream);
  // The group's size is measured from the stream: with lcb 1000 and 400 bytes used, the drawings
  // get the remaining 600.
  const int64_t used = stream->Tell() - start;
  ppt97::ReadItemsWithin(stream, static_cast<int32_t>(static_cast<int64_t>(lcb) - used), [&] {
    COfficeArtDrawing drawing;
    ReadOfficeArtDrawing(drawing, stream);
    content.drawings.push_back(std::move(drawing));
  });
}

void WriteOfficeArtContent(COfficeArtContent& content, const Stream& stream) {
  if (!stream) return;
  officeart::WriteDggContainer(content.drawingGroup, stream);
  for (COfficeArtDrawing& drawing : content.drawings) WriteOfficeArtDrawing(drawing, stream);
}

}  // namespace doc97
