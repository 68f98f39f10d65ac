/*
 * Reads, writes and builds a shape's anchor record, whose body is a byte vector interpreted only
 * through recLen. The setters replace body and recLen together, and the writer and
 * GetClientAnchorSmall check one against the other before touching the bytes.
 */
#include "writers/office97/officeart/client_anchor.h"

#include <algorithm>
#include <cstring>

namespace ppt97 {

namespace {
template <typename Body>
void SetBody(OfficeArtClientAnchor& anchor, const Body& body) {
  // A new vector is made each time because copies of the record share the old one; writing into it
  // would move their anchors too.
  auto bytes = std::make_shared<std::vector<uint8_t>>(sizeof(Body));
  std::memcpy(bytes->data(), &body, sizeof(Body));
  anchor.body = std::move(bytes);
  anchor.rh.recLen = sizeof(Body);
}
}  // namespace

void ReadClientAnchor(OfficeArtClientAnchor& anchor, const Stream& stream) {
  ReadRecord(stream, anchor.rh, kRecTypeClientAnchor, [&] {
    anchor.body = std::make_shared<std::vector<uint8_t>>(ReadBytes(*stream, anchor.rh.recLen));
  }, false);
}

void WriteClientAnchor(OfficeArtClientAnchor& anchor, const Stream& stream) {
  WriteRecord(stream, anchor.rh, kRecTypeClientAnchor, [&] {
    if (!anchor.body) return;
    // The smaller of the two lengths wins, so the write cannot run past the vector: recLen 16 with
    // an 8-byte body gives 8 bytes, recLen 4 gives 4.
    const size_t count = std::min<size_t>(anchor.rh.recLen, anchor.body->size());
    if (count) stream->Write(anchor.body->data(), static_cast<int64_t>(count));
  });
}

void InitClientAnchorHeader(OfficeArtClientAnchor& anchor) {
  anchor.rh.recType = kRecTypeClientAnchor;
  anchor.rh.recLen = 8;
}

void SetClientAnchorSmall(OfficeArtClientAnchor& anchor, int32_t top, int32_t left, int32_t right, int32_t bottom) {
  // Values outside -32768 to 32767 lose their high bits here: 70000 is stored as 4464.
  // SetClientAnchorRect keeps all 32 bits.
  SetBody(anchor, SmallRectStruct{static_cast<int16_t>(top), static_cast<int16_t>(left),
                                  static_cast<int16_t>(right), static_cast<int16_t>(bottom)});
}

void SetClientAnchorRect(OfficeArtClientAnchor& anchor, int32_t top, int32_t left, int32_t right, int32_t bottom) {
  SetBody(anchor, RectStruct{top, left, right, bottom});
}

void SetClientAnchorLarge(OfficeArtClientAnchor& anchor, int32_t a, int32_t b, int32_t c, int32_t d) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(a), static_cast<uint8_t>(b), static_cast<uint8_t>(c),
                            static_cast<uint8_t>(d)};
  auto body = std::make_shared<std::vector<uint8_t>>(bytes, bytes + 4);
  anchor.body = std::move(body);
  anchor.rh.recLen = 4;
}

bool GetClientAnchorSmall(const OfficeArtClientAnchor& anchor, SmallRectStruct& rect) {
  // The size is tested as well as recLen, since InitClientAnchorHeader sets recLen to 8 without
  // making a body.
  if (anchor.rh.recLen != 8 || !anchor.body || anchor.body->size() < 8) return false;
  std::memcpy(&rect, anchor.body->data(), 8);
  return true;
}

}  // namespace ppt97
