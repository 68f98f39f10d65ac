/*
 * Converts one font between record data and fields: fixed-size values first, then the name as a
 * character count, a width flag and the characters. Write must keep the order and sizes that
 * ParseFrom expects.
 */
#include "writers/office97/xls/biff_font.h"

#include <algorithm>
#include <cstring>

#include "writers/office97/xls/biff_bytes.h"

namespace xls97 {

void CBiffFont::ParseFrom(const CBiffRecord& generic) {
  const std::vector<uint8_t>& d = generic.data;
  dyHeight = static_cast<uint16_t>(GetU16(d, 0));
  grbit = static_cast<uint16_t>(GetU16(d, 2));
  icv = static_cast<uint16_t>(GetU16(d, 4));
  bls = static_cast<uint16_t>(GetU16(d, 6));
  sss = static_cast<uint16_t>(GetU16(d, 8));
  uls = static_cast<uint8_t>(GetU8(d, 10));
  bFamily = static_cast<uint8_t>(GetU8(d, 11));
  bCharSet = static_cast<uint8_t>(GetU8(d, 12));
  reserved = static_cast<uint8_t>(GetU8(d, 13));
  fontName.cch = static_cast<uint8_t>(GetU8(d, 14));
  // Only bit 0 tells whether characters take two bytes; the other bits are dropped and so not
  // written back.
  fontName.fHighByte = static_cast<uint8_t>(GetU8(d, 15) & 1);
  const size_t bytes = size_t{fontName.cch} * (fontName.fHighByte ? 2 : 1);
  // "Arial" in single bytes spans 16 to 21. Data shorter than 16 bytes leaves the characters as
  // they were.
  if (d.size() >= 16) fontName.characters.assign(d.begin() + 16, d.begin() + static_cast<long>(std::min(d.size(), 16 + bytes)));
}

void CBiffFont::Write(IBinaryStream* stream) {
  std::vector<uint8_t> body;
  PutU16(body, dyHeight);
  PutU16(body, grbit);
  PutU16(body, icv);
  PutU16(body, bls);
  PutU16(body, sss);
  PutU8(body, uls);
  PutU8(body, bFamily);
  PutU8(body, bCharSet);
  PutU8(body, reserved);
  // The count is written as it stands, so whoever changes the name must set cch and fHighByte to
  // match the characters.
  PutU8(body, fontName.cch);
  PutU8(body, fontName.fHighByte);
  PutBytes(body, fontName.characters);
  WriteWithBody(stream, body);
}

}  // namespace xls97
