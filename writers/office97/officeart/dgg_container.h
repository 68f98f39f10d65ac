#pragma once

// The drawing group (0xF000): the document-wide drawing data with the
// picture store, held as one fixed slot per child, and its child records:
// the FDGG with its identifier clusters, the picture store with its FBSEs
// and BLIPs, the default property tables and the two colour lists.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "writers/office97/officeart/blip.h"
#include "writers/office97/officeart/fopt_property.h"
#include "writers/office97/officeart/record_framework.h"

namespace officeart {

inline constexpr uint16_t kRecTypeDggContainer = 0xF000;
inline constexpr uint16_t kRecTypeBStoreContainer = 0xF001;
inline constexpr uint16_t kRecTypeFdgg = 0xF006;
inline constexpr uint16_t kRecTypeColorMru = 0xF11A;
inline constexpr uint16_t kRecTypeSplitMenuColors = 0xF11E;

// One identifier cluster: the owning drawing and the identifiers used in it.
struct OfficeArtIDCL {
  uint32_t dgid = 0;
  uint32_t cspidCur = 0;
};

struct CFdggData {
  OfficeArtRecordHeader header;
  uint32_t spidMax = 0;
  // Clusters + 1; rewritten from rgidcl on writing.
  uint32_t cidcl = 0;
  uint32_t cspSaved = 0;
  uint32_t cdgSaved = 0;
  std::vector<OfficeArtIDCL> rgidcl;
};

// A picture store entry, optionally embedding the BLIP that follows its
// fields.
class CFbse final : public CBStoreFileBlock {
 public:
  void Read(const Stream& stream) override;
  void Write(const Stream& stream) override;
  uint64_t GetRecordSize() const override;

  uint8_t btWin32 = 0;
  uint8_t btMacOS = 0;
  uint8_t rgbUid[16] = {};
  uint16_t tag = 0;
  uint32_t size = 0;
  uint32_t cRef = 0;
  uint32_t foDelay = 0;
  uint8_t unused1 = 0;
  // Bytes of the name; whoever sets a name sets it to twice its characters.
  // An odd count keeps its last byte as a character of its own.
  uint8_t cbName = 0;
  uint8_t unused2 = 0;
  uint8_t unused3 = 0;
  std::wstring nameData;
  std::shared_ptr<CBStoreFileBlock> embeddedBlip;
};

// The picture store; recInstance is the number of file blocks.
struct CBStoreContainerData {
  OfficeArtRecordHeader header;
  std::vector<std::shared_ptr<CBStoreFileBlock>> fileBlocks;
};

// A list of 32-bit colours (MRU colours 0xF11A, split menu colours 0xF11E).
struct CColorListRecord {
  OfficeArtRecordHeader header;
  std::vector<uint32_t> colors;
};

struct CDggContainerData {
  OfficeArtRecordHeader header;
  CFdggData drawingGroup;
  CBStoreContainerData blipStore;
  CFoptRecord drawingPrimaryOptions;
  CFoptRecord drawingTertiaryOptions;
  CColorListRecord colorMRU;
  CColorListRecord splitColors;
};

// Strict: CFormatError unless the next record is a drawing group whose
// first child is an FDGG.
void ReadDggContainer(CDggContainerData& record, const Stream& stream);
// Sets the picture store's and property tables' recInstance to their counts
// and writes the present children. CFormatError, before anything is
// written, for a picture store of more file blocks than its count can hold.
void WriteDggContainer(CDggContainerData& record, const Stream& stream);

void ReadFdgg(CFdggData& record, const Stream& stream);
void WriteFdgg(CFdggData& record, const Stream& stream);
// Lenient. CFormatError when the blocks that follow differ in number from
// recInstance.
void ReadBStoreContainer(CBStoreContainerData& record, const Stream& stream);
void WriteBStoreContainer(CBStoreContainerData& record, const Stream& stream);
void ReadColorMruContainer(CColorListRecord& record, const Stream& stream);
void WriteColorMruContainer(CColorListRecord& record, const Stream& stream);
void ReadSplitMenuColorContainer(CColorListRecord& record, const Stream& stream);
void WriteSplitMenuColorContainer(CColorListRecord& record, const Stream& stream);

// The FBSE or BLIP at the position, or null (nothing consumed) at any other
// record.
std::shared_ptr<CBStoreFileBlock> ReadBStoreFileBlock(const Stream& stream);
void WriteBStoreFileBlock(const Stream& stream, const std::shared_ptr<CBStoreFileBlock>& block);
// Appends a block unless the store already holds the most its count can
// hold; false then.
bool AddBStoreFileBlock(CBStoreContainerData& store, std::shared_ptr<CBStoreFileBlock> block);

}  // namespace officeart
