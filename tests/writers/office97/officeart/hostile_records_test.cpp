// Damaged and hostile drawing records: each gives the format error quickly
// and without sizing anything from the counts it claims.

#include <gtest/gtest.h>

#include "tests/writers/office97/officeart/record_bytes.h"
#include "writers/office97/officeart/dg_container.h"
#include "writers/office97/officeart/dgg_container.h"

using namespace office97_test;
using namespace officeart;

namespace {

std::vector<uint8_t> Drawing(const std::vector<uint8_t>& groupBody, const std::vector<uint8_t>& after = {}) {
  std::vector<uint8_t> body = Record(0xF, kRecTypeSpgrContainer, groupBody);
  Append(body, after);
  return Record(0xF, kRecTypeDgContainer, body);
}

template <typename Read>
void ExpectFormatError(const std::vector<uint8_t>& bytes, Read read) {
  auto stream = ReadStream(bytes);
  EXPECT_THROW(read(stream), CFormatError);
}

}  // namespace

TEST(HostileDrawing, GroupsNestedTenThousandDeep) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 10000; ++i) PutHeader(bytes, 0xF, kRecTypeSpgrContainer, 0xFFFFFFFF);
  ExpectFormatError(Drawing({}, bytes), [](const Stream& s) {
    CDgContainerData drawing;
    ReadDgContainer(drawing, s);
  });
}

TEST(HostileDrawing, LengthsOfAllOnes) {
  // A client anchor, client data, client text box and a picture store
  // entry's name each declaring more bytes than are left.
  std::vector<uint8_t> fsp = Record(2, kRecTypeFsp, std::vector<uint8_t>(8, 0));
  for (uint16_t type : {uint16_t{0xF010}, uint16_t{0xF011}, uint16_t{0xF00D}}) {
    std::vector<uint8_t> shape = fsp;
    PutHeader(shape, 0, type, 0xFFFFFFFF);
    Append(shape, std::vector<uint8_t>(16, 0));
    ExpectFormatError(Drawing(Record(0xF, kRecTypeSpContainer, shape)), [](const Stream& s) {
      CDgContainerData drawing;
      ReadDgContainer(drawing, s);
    });
  }
  std::vector<uint8_t> fbse;
  PutHeader(fbse, 2, kRecTypeFbse, 36);
  Append(fbse, std::vector<uint8_t>(36, 0));
  fbse[8 + 33] = 0xFF;  // cbName beyond the data
  std::vector<uint8_t> fdgg = Record(0, 0xF006, std::vector<uint8_t>(16, 0xFF));
  std::vector<uint8_t> body = fdgg;
  Append(body, Record(0xF | (1 << 4), kRecTypeBStoreContainer, fbse));
  ExpectFormatError(Record(0xF, kRecTypeDggContainer, body), [](const Stream& s) {
    CDggContainerData dgg;
    ReadDggContainer(dgg, s);
  });
}

TEST(HostileDrawing, SolverHoldingForeignRecords) {
  std::vector<uint8_t> shape = Record(0xF, kRecTypeSpContainer, Record(2, kRecTypeFsp, std::vector<uint8_t>(8, 0)));
  std::vector<uint8_t> rules = Record(0, 0xF012, std::vector<uint8_t>(24, 0));
  Append(rules, Record(0, kRecTypeFopt, {}));
  ExpectFormatError(Drawing(shape, Record(0xF, kRecTypeSolverContainer, rules)), [](const Stream& s) {
    CDgContainerData drawing;
    ReadDgContainer(drawing, s);
  });
}

TEST(HostileDrawing, ArraysClaimingMoreElementsThanTheyHold) {
  // 65,535 points claimed in a 6-byte array, in both forms and with an op
  // that agrees with the claim.
  for (const char* entry : {"45 C1 06 00 00 00", "45 C1 FE FF 07 00"}) {
    for (const char* head : {"FF FF FF FF 08 00", "FF FF FF FF F0 FF"}) {
      std::vector<uint8_t> body = Hex(entry);
      Append(body, Hex(head));
      std::vector<uint8_t> shape = Record(2, kRecTypeFsp, std::vector<uint8_t>(8, 0));
      Append(shape, Record(3 | (1 << 4), kRecTypeFopt, body));
      ExpectFormatError(Drawing(Record(0xF, kRecTypeSpContainer, shape)), [](const Stream& s) {
        CDgContainerData drawing;
        ReadDgContainer(drawing, s);
      });
    }
  }
  // A table claiming 4095 entries in 12 bytes.
  std::vector<uint8_t> shape = Record(2, kRecTypeFsp, std::vector<uint8_t>(8, 0));
  Append(shape, Record(3 | (0xFFF << 4), kRecTypeFopt, std::vector<uint8_t>(12, 0)));
  ExpectFormatError(Drawing(Record(0xF, kRecTypeSpContainer, shape)), [](const Stream& s) {
    CDgContainerData drawing;
    ReadDgContainer(drawing, s);
  });
}

TEST(HostileDrawing, MembersRunningPastTheirGroup) {
  // The group declares 10 bytes; its shape member takes 24.
  std::vector<uint8_t> member = Record(0xF, kRecTypeSpContainer, Record(2, kRecTypeFsp, std::vector<uint8_t>(8, 0)));
  std::vector<uint8_t> group;
  PutHeader(group, 0xF, kRecTypeSpgrContainer, 10);
  Append(group, member);
  ExpectFormatError(Record(0xF, kRecTypeDgContainer, group), [](const Stream& s) {
    CDgContainerData drawing;
    ReadDgContainer(drawing, s);
  });
}

TEST(HostileDrawing, TruncatedDrawingsAtEveryLength) {
  // A well-formed drawing cut at every byte: each prefix reads or fails
  // with the format error, never anything else.
  std::vector<uint8_t> shape = Record(2, kRecTypeFsp, std::vector<uint8_t>(8, 0));
  Append(shape, Record(3 | (2 << 4), kRecTypeFopt,
                       Hex("45 C1 16 00 00 00 80 00 01 00 00 00 02 00 02 00 08 00 01 00 00 00 02 00 00 00 03 00 00 00 "
                           "04 00 00 00")));
  Append(shape, Record(0xF, 0xF00D, Hex("00 00 A0 0F 02 00 00 00 2A 00")));
  const auto bytes = Drawing(Record(0xF, kRecTypeSpContainer, shape));
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    auto stream = ReadStream(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
    CDgContainerData drawing;
    try {
      ReadDgContainer(drawing, stream);
    } catch (const CFormatError&) {
    }
  }
  CDgContainerData whole;
  EXPECT_NO_THROW(ReadDgContainer(whole, ReadStream(bytes)));
}
