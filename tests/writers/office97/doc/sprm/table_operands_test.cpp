// The readers and writers of the variable table operands.

#include <gtest/gtest.h>

#include <exception>
#include <memory>

#include "api/byte_vector_stream.h"
#include "tests/writers/office97/doc/sprm/sprm_test_helpers.h"
#include "writers/office97/doc/sprm/sprm_classes.h"
#include "writers/office97/doc/sprm/table_operands.h"

namespace {

using namespace doc97;
using sprmtest::Bytes;
using sprmtest::Hex;

// Reads variable table operands from byte streams into their structs, writes them back, and checks
// the counts, the limits and the bytes left unread. Over supplies the input and Empty the output
// stream. The last test goes through CSprmTDefTable, whose size and operand must agree with what
// WriteTDefTableOperand puts out for the same value.
std::shared_ptr<CByteVectorStream> Over(const std::vector<uint8_t>& bytes) {
  return std::make_shared<CByteVectorStream>(bytes);
}
std::shared_ptr<CByteVectorStream> Empty() { return std::make_shared<CByteVectorStream>(uint32_t{0}); }

TEST(TableOperands, TDefTableRoundTrip) {
  // Two columns, two cell descriptors: cb 48 = 1 + 3 * 2 + 2 * 20, plus 1.
  std::vector<uint8_t> operand = Bytes("30 00 02 00 00 d0 02 a0 05");
  for (int k = 0; k < 40; ++k) operand.push_back(static_cast<uint8_t>(k));
  TDefTableOperand value;
  auto in = Over(operand);
  ReadTDefTableOperand(value, in);
  // The count of 48 is one more than the 47 bytes behind it, and the reader takes exactly those: 1
  // + 6 + 40.
  EXPECT_TRUE(in->IsEnd());
  EXPECT_EQ(value.itcMac, 2);
  // Two columns have three edges, one more than itcMac; d0 02 is 0x02D0, or 720.
  EXPECT_EQ(value.rgdxaCenter, (std::vector<int16_t>{0, 720, 1440}));
  EXPECT_EQ(value.rgTc80.size(), 2u);
  EXPECT_TRUE(value.rest.empty());
  auto out = Empty();
  WriteTDefTableOperand(value, out);
  EXPECT_EQ(ReadWrittenBytes(*out), operand);

  // Three bytes beyond the last descriptor are kept and written back.
  std::vector<uint8_t> longer = operand;
  // 48 + 3. The low byte alone is changed, as the count stays below 256.
  longer[0] = 51;
  longer.insert(longer.end(), {0xAA, 0xBB, 0xCC});
  ReadTDefTableOperand(value, Over(longer));
  EXPECT_EQ(Hex(value.rest), "aa bb cc");
  auto again = Empty();
  WriteTDefTableOperand(value, again);
  EXPECT_EQ(ReadWrittenBytes(*again), longer);

  // A cb smaller than the edges: no descriptors, no remainder.
  ReadTDefTableOperand(value, Over(Bytes("02 00 02 00 00 d0 02 a0 05")));
  // The same value still held two descriptors and three remaining bytes from the read before, so
  // the reader has to clear both lists.
  EXPECT_TRUE(value.rgTc80.empty());
  EXPECT_TRUE(value.rest.empty());
}

TEST(TableOperands, ListsReadAndWrite) {
  Shd80Operand shd80;
  auto odd = Over(Bytes("05 01 02 03 04 05"));
  ReadShd80Operand(shd80, odd);
  // Five bytes hold two entries of 2 bytes, and the fifth is not consumed.
  EXPECT_EQ(shd80.rgShd80.size(), 2u);
  EXPECT_FALSE(odd->IsEnd()) << "one byte left for the class to refuse";
  DefTableShdOperand shd;
  auto nine = Over(Bytes("09 01 02 03 04 05 06 07 08 09"));
  ReadDefTableShdOperand(shd, nine);
  // An SHD takes 10 bytes, so a count of 9 holds none and the stream stays just behind the count
  // byte.
  EXPECT_TRUE(shd.rgShd.empty());
  EXPECT_EQ(nine->Tell(), 1);
  BrcCvOperand colours;
  colours.rgCv = {1, 2, 3};
  auto out = Empty();
  WriteBrcCvOperand(colours, out);
  // Three colours of 4 bytes give the count 12, and each is written low byte first.
  EXPECT_EQ(Hex(ReadWrittenBytes(*out)), "0c 01 00 00 00 02 00 00 00 03 00 00 00");
  colours.rgCv.clear();
  auto none = Empty();
  WriteBrcCvOperand(colours, none);
  EXPECT_EQ(Hex(ReadWrittenBytes(*none)), "00");
}

// A list the count byte cannot express is refused, never wrapped.
TEST(TableOperands, ListsLongerThanTheirCountAreRefused) {
  struct Case {
    const char* name;
    std::function<void(const Stream&)> write;
  };
  Shd80Operand shd80;
  shd80.rgShd80.assign(128, 0);
  DefTableShdOperand shd;
  shd.rgShd.assign(26, SHD());
  BrcCvOperand colours;
  colours.rgCv.assign(64, 0);
  CellBrcTypeOperand types;
  types.bytes.assign(256, 0);
  TDefTableOperand edges;
  // The number just has to differ from 0, since a cb of 0 is written as an empty operand of two
  // zero bytes. The write works out the real count.
  edges.cb = 1;
  edges.rgdxaCenter.assign(258, 0);
  TDefTableOperand cells;
  cells.cb = 1;
  cells.rgdxaCenter.assign(2, 0);
  cells.rgTc80.resize(3300);
  // The first four lists need 256, 260, 256 and 256 bytes, above the 255 a count byte can hold.
  // 258 edges mean 257 columns, too many for the one-byte itcMac. The last needs 1 + 2 * 2 + 3300
  // * 20 = 66,005 bytes, above 65,535.
  const Case cases[] = {{"128 Shd80", [&](const Stream& s) { WriteShd80Operand(shd80, s); }},
                        {"26 SHD", [&](const Stream& s) { WriteDefTableShdOperand(shd, s); }},
                        {"64 colours", [&](const Stream& s) { WriteBrcCvOperand(colours, s); }},
                        {"256 border types", [&](const Stream& s) { WriteCellBrcTypeOperand(types, s); }},
                        {"258 cell edges", [&](const Stream& s) { WriteTDefTableOperand(edges, s); }},
                        {"66,005 definition bytes", [&](const Stream& s) { WriteTDefTableOperand(cells, s); }}};
  for (const Case& c : cases) {
    auto out = Empty();
    EXPECT_THROW(c.write(out), std::exception) << c.name;
    // The limit is checked before the first byte goes out, so a refused write leaves no partial
    // operand.
    EXPECT_EQ(out->Tell(), 0) << c.name;
  }
  // The longest lists accepted: 254, 250, 252 and 255 bytes, and 256 edges for 255 columns.
  shd80.rgShd80.resize(127);
  shd.rgShd.resize(25);
  colours.rgCv.resize(63);
  types.bytes.resize(255);
  edges.rgdxaCenter.resize(256);
  EXPECT_NO_THROW(WriteShd80Operand(shd80, Empty()));
  EXPECT_NO_THROW(WriteDefTableShdOperand(shd, Empty()));
  EXPECT_NO_THROW(WriteBrcCvOperand(colours, Empty()));
  EXPECT_NO_THROW(WriteCellBrcTypeOperand(types, Empty()));
  EXPECT_NO_THROW(WriteTDefTableOperand(edges, Empty()));
}

TEST(TableOperands, TableSprmSizeAndOperandFollowTheValueSetInPlace) {
  // The size and operand are asked after each change of the public value;
  // both follow it, and asking the size sets cb and itcMac as a write does.
  CSprmTDefTable table;
  // Two bytes of code and the two zero count bytes of an empty definition.
  EXPECT_EQ(table.GetSize(), 4u);
  EXPECT_EQ(Hex(table.GetOperand().operand), "00 00");
  table.value.cb = 1;
  table.value.rgdxaCenter = {0, 720, 1440};
  table.value.rgTc80.resize(2);
  table.value.rgTc80[1].fill(0x11);
  // 49 is the 2-byte count with the 47 bytes behind it; cb becomes 48.
  EXPECT_EQ(table.GetSize(), 2u + 49u);
  EXPECT_EQ(table.value.cb, 48);
  EXPECT_EQ(table.value.itcMac, 2);
  // A third column is added without a third descriptor, and the two lists need not match. The
  // operand is 2 + 1 + 4 * 2 + 2 * 20 + 1 = 52 bytes, with a cb of 51, or 0x33.
  table.value.rgdxaCenter.push_back(2160);
  table.value.rest = {0xAA};
  EXPECT_EQ(table.GetSize(), 2u + 52u);
  const std::vector<uint8_t> operand = table.GetOperand().operand;
  auto written = Empty();
  WriteTDefTableOperand(table.value, written);
  EXPECT_EQ(operand, ReadWrittenBytes(*written));
  EXPECT_EQ(Hex(std::vector<uint8_t>(operand.begin(), operand.begin() + 3)), "33 00 03");
  EXPECT_EQ(operand.back(), 0xAA);
  // A value that cannot be written is refused by the size as by the write.
  table.value.rgdxaCenter.clear();
  EXPECT_THROW(table.GetSize(), std::exception);
}

}  // namespace
