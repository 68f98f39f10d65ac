/*
 * Turns a JPEG stream into a store entry with the picture embedded, and separately sets up a shape
 * to show a stored picture, which it refers to by the number the caller passes in. Shape options
 * are set through small helpers that work on a property list by id.
 */
#include "writers/office97/doc/file/picture_store.h"

#include <vector>

#include "writers/office97/officeart/blip.h"
#include "writers/office97/officeart/fopt_property.h"
#include "writers/office97/officeart/md4.h"
#include "writers/office97/officeart/record_header.h"
#include "writers/office97/officeart/record_init.h"

namespace doc97 {

using namespace officeart;

std::shared_ptr<CFbse> MakeJpegFbse(const std::shared_ptr<IBinaryStream>& picture) {
  if (!picture) return nullptr;
  const int64_t size = picture->GetSize();
  // The FBSE's size field is 32-bit and counts 25 bytes of BLIP header.
  if (size <= 0 || size > 0x7FFFFFFF - 25) return nullptr;
  std::vector<uint8_t> bytes(static_cast<size_t>(size), 0);
  picture->Seek(0, kBinarySeekStart);
  if (picture->Read(bytes.data(), size) != size) return nullptr;
  uint8_t digest[16];
  Md4Context context;
  Md4Init(context);
  Md4Update(context, bytes.data(), bytes.size());
  Md4Final(context, digest);
  auto fbse = std::make_shared<CFbse>();
  // Has to come before the next call, which reads the version bits and the length back from this
  // header.
  InitFbseHeader(fbse->header);
  ppt97::SetRecordHeader(fbse->header, fbse->header.verInstance & 0xF, 5, 0xF007, fbse->header.recLen);
  fbse->btWin32 = 5;
  fbse->btMacOS = 5;
  std::copy(digest, digest + 16, fbse->rgbUid);
  fbse->tag = 0x00FF;
  // The 25 bytes are the record header (8), the digest (16) and the tag (1), so a 1000-byte JPEG
  // gives 1025.
  fbse->size = static_cast<uint32_t>(size) + 25;
  fbse->cRef = 1;
  fbse->foDelay = 0x44;
  auto blip = std::make_shared<CBlipJpeg>();
  InitBlipJpegHeader(blip->header);
  ppt97::SetRecordHeader(blip->header, blip->header.verInstance & 0xF, 0x46A, 0xF01D, blip->header.recLen);
  std::copy(digest, digest + 16, blip->rgbUid1);
  blip->tag = 0xFF;
  blip->data = std::move(bytes);
  fbse->embeddedBlip = blip;
  return fbse;
}

void SetPlainProperty(CFoptPropertyList& list, uint16_t id, uint32_t value) { EnsureFoptProperty(list, id)->value = value; }

// Bits below 16 survive the clearing. With lastBit 21 and set 0x00080000, an old value of
// 0x00190010 is cleared to 0x00000010 and becomes 0x00080010.
void SetBooleanProperties(CFoptPropertyList& list, uint16_t id, int lastBit, uint32_t set) {
  auto property = EnsureFoptProperty(list, id);
  uint32_t value = property->value;
  for (int bit = 16; bit <= lastBit; ++bit) value &= ~(1u << bit);
  property->value = value | set;
}

std::shared_ptr<CFoptUnicodeStringPart> EnsureFoptUnicodeStringProperty(CFoptPropertyList& list, uint16_t id) {
  auto part = std::make_shared<CFoptUnicodeStringPart>();
  for (size_t k = list.entries.size(); k-- > 0;) {
    if (list.entries[k] && list.entries[k]->GetId() == id) {
      if (k < list.complexParts.size()) list.complexParts[k] = part;
      return part;
    }
  }
  auto entry = std::make_shared<CFoptProperty>();
  entry->opid = static_cast<uint16_t>(id | 0xC000);
  entry->value = 0;
  list.entries.push_back(entry);
  // Parts are matched to entries by index, so the list is padded with empty parts up to the new
  // entry. With three entries and no parts before, the new part lands at index 3, beside the
  // fourth entry.
  list.complexParts.resize(list.entries.size() - 1);
  list.complexParts.push_back(part);
  return part;
}

void SetPictureShapeProperties(CSpContainerData& shape, const CDocPictureInfo& picture, uint32_t pib) {
  // The version bits, type and length are passed back as read, so only the instance gets a new
  // value.
  ppt97::SetRecordHeader(shape.shapeProp.header, shape.shapeProp.header.verInstance & 0xF, 0x4B,
                         shape.shapeProp.header.recType, shape.shapeProp.header.recLen);
  shape.shapeProp.flags |= 0x0A00;
  auto& primary = shape.shapePrimaryOptions.properties;
  auto pibProperty = EnsureFoptProperty(primary, 0x0104);
  pibProperty->opid |= 0x4000;
  pibProperty->value = pib;
  SetPlainProperty(primary, 0x0106, 2);
  EnsureFoptUnicodeStringProperty(primary, 0x0105)->text = picture.name;
  SetBooleanProperties(primary, 0x01FF, 21, 0x00080000);
  InitTertiaryFoptHeader(shape.shapeTertiaryOptions1.header);
  SetPlainProperty(shape.shapeTertiaryOptions1.properties, 0x03AA, picture.zOrder);
}

}  // namespace doc97
