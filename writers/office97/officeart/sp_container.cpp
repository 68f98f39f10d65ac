/*
 * Moves one shape container between the stream and CSpContainerData, and prepares headers and
 * rectangles for shapes built in memory. The record functions deal with the 0xF004 header and pass
 * the children to the content functions, whose calls must stay in the same order on both sides.
 * The Init and Set functions touch no stream.
 */
#include "writers/office97/officeart/sp_container.h"

namespace officeart {

using ppt97::ReadFixedAtom;
using ppt97::WriteFixedAtom;

void ReadSecondaryFopt(CRawRecord& record, const Stream& stream) {
  ReadRawRecord(record, stream, kRecTypeSecondaryFopt, false);
}

void WriteSecondaryFopt(CRawRecord& record, const Stream& stream) {
  WriteRawRecord(record, stream, kRecTypeSecondaryFopt);
}

void ReadSpContainerContent(CSpContainerData& record, const Stream& stream) {
  ReadFixedAtom(stream, record.shapeGroup, kRecTypeFspgr, false);
  // The only atom here read with true: a shape group may precede it, but the container cannot do
  // without it.
  ReadFixedAtom(stream, record.shapeProp, kRecTypeFsp, true);
  ReadFixedAtom(stream, record.deletedShape, kRecTypeFpspl, false);
  ReadFopt(record.shapePrimaryOptions, stream);
  ReadSecondaryFopt(record.shapeSecondaryOptions1, stream);
  ReadTertiaryFopt(record.shapeTertiaryOptions1, stream);
  ReadFixedAtom(stream, record.childAnchor, kRecTypeChildAnchor, false);
  ppt97::ReadClientAnchor(record.clientAnchor, stream);
  ppt97::ReadClientData(record.clientData, stream);
  ppt97::ReadClientTextbox(record.clientTextbox, stream);
  // The two option types are tried a second time, so tables placed after the textbox land in their
  // own slots and are written back to that place.
  ReadSecondaryFopt(record.shapeSecondaryOptions2, stream);
  ReadTertiaryFopt(record.shapeTertiaryOptions2, stream);
}

void WriteSpContainerContent(CSpContainerData& record, const Stream& stream) {
  WriteFixedAtom(stream, record.shapeGroup, kRecTypeFspgr);
  WriteFixedAtom(stream, record.shapeProp, kRecTypeFsp);
  WriteFixedAtom(stream, record.deletedShape, kRecTypeFpspl);
  // The table's instance holds its property count, so it is refreshed before the header goes out:
  // five properties give instance 5. The raw secondary tables get no such step.
  SetFoptInstanceToCount(record.shapePrimaryOptions);
  WriteFopt(record.shapePrimaryOptions, stream);
  WriteSecondaryFopt(record.shapeSecondaryOptions1, stream);
  SetFoptInstanceToCount(record.shapeTertiaryOptions1);
  WriteTertiaryFopt(record.shapeTertiaryOptions1, stream);
  WriteFixedAtom(stream, record.childAnchor, kRecTypeChildAnchor);
  ppt97::WriteClientAnchor(record.clientAnchor, stream);
  ppt97::WriteClientData(record.clientData, stream);
  ppt97::WriteClientTextbox(record.clientTextbox, stream);
  WriteSecondaryFopt(record.shapeSecondaryOptions2, stream);
  SetFoptInstanceToCount(record.shapeTertiaryOptions2);
  WriteTertiaryFopt(record.shapeTertiaryOptions2, stream);
}

void ReadSpContainerRecord(CSpContainerData& record, const Stream& stream) {
  ReadOfficeArtContainer(stream, record.header, kRecTypeSpContainer,
                         [&] { ReadSpContainerContent(record, stream); }, false);
}

void WriteSpContainerRecord(CSpContainerData& record, const Stream& stream) {
  WriteOfficeArtContainer(stream, record.header, kRecTypeSpContainer,
                          [&] { WriteSpContainerContent(record, stream); });
}

void InitSpContainerHeaders(CSpContainerData& record) {
  record.header.verInstance = 0xF;
  record.header.recType = kRecTypeSpContainer;
  InitFspHeader(record.shapeProp);
}

// Length 8 covers spid and flags. Call this before setting the shape type, id or flags, since it
// resets all three to 0.
void InitFspHeader(OfficeArtFSP& fsp) {
  ppt97::SetRecordHeader(fsp.header, 2, 0, kRecTypeFsp, 8);
  fsp.spid = 0;
  fsp.flags = 0;
}

void InitFspgr(OfficeArtFSPGR& fspgr) {
  fspgr = OfficeArtFSPGR{};
  ppt97::SetRecordHeader(fspgr.header, 1, 0, kRecTypeFspgr, 16);
}

// Takes top before left, unlike SetChildAnchorRect. All four are int32_t, so swapped arguments
// compile without complaint.
void SetFspgrRect(OfficeArtFSPGR& fspgr, int32_t top, int32_t left, int32_t right, int32_t bottom) {
  fspgr.xLeft = left;
  fspgr.yTop = top;
  fspgr.xRight = right;
  fspgr.yBottom = bottom;
}

void InitChildAnchor(OfficeArtChildAnchor& anchor) {
  // Clearing first also leaves version and instance at 0; the length 16 is four 4-byte
  // coordinates.
  anchor = OfficeArtChildAnchor{};
  anchor.header.recType = kRecTypeChildAnchor;
  anchor.header.recLen = 16;
}

void SetChildAnchorRect(OfficeArtChildAnchor& anchor, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  anchor.xLeft = left;
  anchor.yTop = top;
  anchor.xRight = right;
  anchor.yBottom = bottom;
}

}  // namespace officeart
