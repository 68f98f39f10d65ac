#pragma once

// One shape container (0xF004) with one fixed slot per child record it may
// hold. Reading fills the slots in a fixed order, never by searching
// children by type; writing emits the present slots in the same order with
// fresh lengths.

#include <cstdint>
#include <type_traits>

#include "writers/office97/officeart/client_anchor.h"
#include "writers/office97/officeart/client_data.h"
#include "writers/office97/officeart/client_textbox.h"
#include "writers/office97/officeart/fopt_property.h"
#include "writers/office97/officeart/record_framework.h"

namespace officeart {

inline constexpr uint16_t kRecTypeSpContainer = 0xF004;
inline constexpr uint16_t kRecTypeFspgr = 0xF009;
inline constexpr uint16_t kRecTypeFsp = 0xF00A;
inline constexpr uint16_t kRecTypeFpspl = 0xF11D;
inline constexpr uint16_t kRecTypeChildAnchor = 0xF00F;

// FSP flags.
inline constexpr uint32_t kFspGroup = 0x0001;
inline constexpr uint32_t kFspChild = 0x0002;
inline constexpr uint32_t kFspPatriarch = 0x0004;
inline constexpr uint32_t kFspHaveAnchor = 0x0200;
inline constexpr uint32_t kFspHaveSpt = 0x0800;

#pragma pack(push, 1)
struct OfficeArtFSPGR {
  OfficeArtRecordHeader header;
  int32_t xLeft;
  int32_t yTop;
  int32_t xRight;
  int32_t yBottom;
};
// recInstance of the header is the shape type.
struct OfficeArtFSP {
  OfficeArtRecordHeader header;
  uint32_t spid;
  uint32_t flags;
};
struct OfficeArtFPSPL {
  OfficeArtRecordHeader header;
  uint32_t value;
};
struct OfficeArtChildAnchor {
  OfficeArtRecordHeader header;
  int32_t xLeft;
  int32_t yTop;
  int32_t xRight;
  int32_t yBottom;
};
#pragma pack(pop)

struct CSpContainerData {
  OfficeArtRecordHeader header;
  OfficeArtFSPGR shapeGroup{};
  OfficeArtFSP shapeProp{};
  OfficeArtFPSPL deletedShape{};
  CFoptRecord shapePrimaryOptions;
  CRawRecord shapeSecondaryOptions1;
  CFoptRecord shapeTertiaryOptions1;
  OfficeArtChildAnchor childAnchor{};
  ppt97::OfficeArtClientAnchor clientAnchor;
  ppt97::OfficeArtClientData clientData;
  ppt97::OfficeArtClientTextbox clientTextbox;
  CRawRecord shapeSecondaryOptions2;
  CFoptRecord shapeTertiaryOptions2;
};
static_assert(std::is_standard_layout_v<CSpContainerData>);

// Lenient.
void ReadSpContainerRecord(CSpContainerData& record, const Stream& stream);
void WriteSpContainerRecord(CSpContainerData& record, const Stream& stream);
// The content reader and writer, after the 0xF004 header. CFormatError when
// the first child, or the second after an FSPGR, is not an FSP.
void ReadSpContainerContent(CSpContainerData& record, const Stream& stream);
void WriteSpContainerContent(CSpContainerData& record, const Stream& stream);

void ReadSecondaryFopt(CRawRecord& record, const Stream& stream);
void WriteSecondaryFopt(CRawRecord& record, const Stream& stream);

// Initialisers; each touches only what it names.
void InitSpContainerHeaders(CSpContainerData& record);
void InitFspHeader(OfficeArtFSP& fsp);
void InitFspgr(OfficeArtFSPGR& fspgr);
void SetFspgrRect(OfficeArtFSPGR& fspgr, int32_t top, int32_t left, int32_t right, int32_t bottom);
void InitChildAnchor(OfficeArtChildAnchor& anchor);
void SetChildAnchorRect(OfficeArtChildAnchor& anchor, int32_t left, int32_t top, int32_t right, int32_t bottom);

}  // namespace officeart
