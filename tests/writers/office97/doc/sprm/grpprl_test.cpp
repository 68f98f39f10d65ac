// Raw sprms and the records that carry grpprls.

#include <gtest/gtest.h>

#include <exception>
#include <memory>

#include "api/byte_vector_stream.h"
#include "tests/writers/office97/doc/sprm/sprm_test_helpers.h"
#include "writers/office97/doc/sprm/chpx.h"
#include "writers/office97/doc/sprm/grpprl.h"
#include "writers/office97/doc/sprm/papx_in_fkp.h"
#include "writers/office97/doc/sprm/raw_sprm.h"
#include "writers/office97/doc/sprm/sepx.h"

namespace {

using namespace doc97;
using sprmtest::Bytes;
using sprmtest::Hex;

// Feeds byte streams written as hex text to the raw sprm, grpprl, PrcData, CChpx, CPapxInFkp and
// CSepx readers, and compares what their writers produce with hex text. Over gives the input,
// Empty the output stream, and Written the bytes a writer left in it. Where a reader or a refused
// write stops is part of what is checked, so several tests ask Tell afterwards. ReadGrpprl ends a
// damaged list without an exception, while ReadSizedGrpprl throws.
std::shared_ptr<CByteVectorStream> Over(const std::string& hex) {
  return std::make_shared<CByteVectorStream>(Bytes(hex));
}
std::shared_ptr<CByteVectorStream> Empty() { return std::make_shared<CByteVectorStream>(uint32_t{0}); }
std::string Written(const std::shared_ptr<CByteVectorStream>& stream) { return Hex(ReadWrittenBytes(*stream)); }

TEST(RawSprm, OperandSizes) {
  struct Case {
    const char* bytes;
    uint16_t code;
    const char* operand;
  };
  // The code is stored low byte first and its top three bits (spra) choose the operand length:
  // 0x840F >> 13 is 4, so two bytes follow. With spra 6 the count is kept as part of the operand,
  // so the operand of "71 ca 02 aa bb" is "02 aa bb".
  const Case cases[] = {
      {"35 08 81", 0x0835, "81"},                      // spra 0
      {"33 2a 01", 0x2A33, "01"},                      // spra 1
      {"00 46 01 00", 0x4600, "01 00"},                // spra 2
      {"03 6a 00 10 00 00", 0x6A03, "00 10 00 00"},    // spra 3
      {"0f 84 1c 02", 0x840F, "1c 02"},                // spra 4
      {"13 a4 f0 00", 0xA413, "f0 00"},                // spra 5
      {"03 f2 02 d0 02", 0xF203, "02 d0 02"},          // spra 7
      {"71 ca 02 aa bb", 0xCA71, "02 aa bb"},          // spra 6: the count byte and as many bytes
      {"71 ca 00", 0xCA71, "00"},
      {"08 d6 04 00 01 02 03", 0xD608, "04 00 01 02 03"},  // sprmTDefTable: a 16-bit count, one more than the bytes
      {"08 d6 00 00 01", 0xD608, "00 00"},
      {"71 ca 05 aa", 0xCA71, "05 aa 00 00 00 00"},    // a short read leaves zeros
  };
  for (const Case& c : cases) {
    RawSprm sprm;
    ReadRawSprm(sprm, Over(c.bytes));
    EXPECT_EQ(sprm.code, c.code) << c.bytes;
    EXPECT_EQ(Hex(sprm.operand), c.operand) << c.bytes;
    auto out = Empty();
    WriteRawSprm({c.code, Bytes(c.operand)}, out);
    // The expected image is the code, low byte first, and then the operand unchanged. For the
    // short row it therefore holds the filled-in zeros and is longer than the input that was read.
    std::vector<uint8_t> image = {static_cast<uint8_t>(c.code), static_cast<uint8_t>(c.code >> 8)};
    for (uint8_t b : Bytes(c.operand)) image.push_back(b);
    EXPECT_EQ(Written(out), Hex(image));
  }
  RawSprm tabs;
  EXPECT_THROW(ReadRawSprm(tabs, Over("15 c6 ff 00 00")), std::exception) << "sprmPChgTabs with cb 255";
  RawSprm nothing{7, {1}};
  // With a null stream the sprm passed in keeps its earlier contents.
  ReadRawSprm(nothing, nullptr);
  EXPECT_EQ(nothing.code, 7);
}

TEST(Grpprl, ReadingStopsQuietly) {
  EXPECT_TRUE(ReadGrpprl(Over("35 08 81"), 0).empty());
  auto stream = Over("35 08 81 36 08 01 00 46 01 00 ff");
  // The count ends inside the third sprm: that sprm is kept, and the
  // stream is behind it.
  Grpprl read = ReadGrpprl(stream, 7);
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[2].code, 0x4600);
  // Two sprms of 3 bytes end at 6, still below the count of 7, so the third is begun and its 4
  // bytes are taken whole, up to 10. The last ff stays unread.
  EXPECT_EQ(stream->Tell(), 10);
  EXPECT_TRUE(ReadGrpprl(Over("15 c6 ff 00"), 4).empty()) << "a refused sprm ends the list";
  // The sprm read before the refused one is kept.
  EXPECT_EQ(ReadGrpprl(Over("35 08 81 15 c6 ff"), 6).size(), 1u);
  EXPECT_TRUE(ReadGrpprl(Over("35 08 81"), 0x80000000u).empty()) << "a count read as negative";
  EXPECT_TRUE(ReadGrpprl(nullptr, 3).empty());
}

// A grpprl whose count passes the end of the stream ends there, in bounded
// time, with what was read.
TEST(Grpprl, TruncatedStreamEnds) {
  // The second sprm is cut off after its code and still counts as an entry.
  EXPECT_EQ(ReadGrpprl(Over("35 08 81 36 08"), 1000).size(), 2u);
  EXPECT_EQ(ReadGrpprl(Over(""), 1000).size(), 0u);
}

TEST(PrcData, CountLimit) {
  PrcData record;
  ReadSizedGrpprl(record, Over("03 00 35 08 81"));
  EXPECT_EQ(record.cbGrpprl, 3);
  ASSERT_EQ(record.grpprl.size(), 1u);
  // The largest count accepted is 16290 (a2 3f). These are 16291, then 32768 and 65535, which
  // would be negative as signed 16-bit values; every one must be refused.
  for (const char* count : {"a3 3f", "00 80", "ff ff"}) {
    auto stream = Over(std::string(count) + " 35 08 81");
    EXPECT_THROW(ReadSizedGrpprl(record, stream), std::exception) << count;
    EXPECT_EQ(stream->Tell(), 2) << "before any sprm is read";
  }
  auto full = std::make_shared<CByteVectorStream>(std::vector<uint8_t>{0xA2, 0x3F});
  EXPECT_THROW(ReadSizedGrpprl(record, full), std::exception) << "16290 bytes promised, none there";
  // ReadGrpprl would keep a sprm that crosses the end of the count; here the 3-byte sprm against a
  // count of 2 is an error.
  EXPECT_THROW(ReadSizedGrpprl(record, Over("02 00 35 08 81")), std::exception) << "a sprm past the count";

  PrcData out;
  out.grpprl = {{0x0835, {0x81}}, {0x4600, {1, 0}}};
  auto stream = Empty();
  WriteSizedGrpprl(out, stream);
  // The write sets the count itself: 3 + 4 bytes.
  EXPECT_EQ(out.cbGrpprl, 7);
  EXPECT_EQ(Written(stream), "07 00 35 08 81 00 46 01 00");
  PrcData big;
  // 5431 sprms of 3 bytes make 16293, above the limit of 16290 that 5430 would meet exactly.
  big.grpprl.assign(16291 / 3 + 1, RawSprm{0x0835, {1}});
  EXPECT_THROW(WriteSizedGrpprl(big, Empty()), std::exception);
}

TEST(Chpx, ReadAndWrite) {
  CChpx chpx;
  chpx.Read(Over("07 35 08 81 00 46 01 00"));
  EXPECT_EQ(chpx.cb, 7);
  ASSERT_EQ(chpx.grpprl.size(), 2u);
  auto out = Empty();
  chpx.Write(out);
  EXPECT_EQ(Written(out), "07 35 08 81 00 46 01 00");
  // Without sprms the count byte alone is written.
  CChpx none;
  auto single = Empty();
  none.Write(single);
  EXPECT_EQ(Written(single), "00");
  CChpx over;
  over.grpprl.assign(86, RawSprm{0x0835, {1}});
  auto refused = Empty();
  EXPECT_THROW(over.Write(refused), std::exception) << "258 bytes cannot be counted in 8 bits";
  EXPECT_EQ(refused->Tell(), 0) << "nothing written";
  // 85 sprms of 3 bytes make 255, the most the count byte can hold.
  over.grpprl.resize(85);
  EXPECT_NO_THROW(over.Write(Empty()));
}

TEST(PapxInFkp, CountRules) {
  struct Case {
    Grpprl grpprl;
    const char* image;
  };
  // L is the 2 bytes of istd plus the sprms. An odd L is written as one byte (L + 1) / 2, so 5
  // gives 03. An even L is written as a zero byte and then L / 2, so 6 gives 00 03.
  const Case cases[] = {
      {{}, "00 01 0f 00"},                                   // L 2
      {{{0x2403, {1}}}, "03 0f 00 03 24 01"},                // L 5
      {{{0x4600, {1, 0}}}, "00 03 0f 00 00 46 01 00"},       // L 6
  };
  for (const Case& c : cases) {
    CPapxInFkp papx;
    papx.istd = 15;
    papx.grpprl = c.grpprl;
    auto out = Empty();
    papx.Write(out);
    EXPECT_EQ(Written(out), c.image);
    CPapxInFkp back;
    back.Read(Over(c.image), nullptr);
    EXPECT_EQ(back.istd, 15);
    EXPECT_EQ(back.grpprl.size(), c.grpprl.size());
  }
  CPapxInFkp shortBody;
  // In the odd form cb 1 stands for 2 * 1 - 1 = 1 byte, less than istd alone needs.
  shortBody.Read(Over("01 0f 00 35 08"), nullptr);
  EXPECT_TRUE(shortBody.grpprl.empty()) << "cb 1 leaves no room for sprms";
  CPapxInFkp over;
  over.grpprl.assign(170, RawSprm{0x2403, {1}});
  EXPECT_THROW(over.Write(Empty()), std::exception) << "a body of 512 bytes";
  // 169 * 3 + 2 = 509 is odd and gives (509 + 1) / 2 = 255, which still fits in a byte. One sprm
  // more makes 512, whose half, 256, does not.
  over.grpprl.resize(169);
  EXPECT_NO_THROW(over.Write(Empty())) << "509 bytes";
}

// [A, sprmPHugePapx(X), B] with [C, D] at X in the Data stream reads as
// [A, B, C, D].
TEST(PapxInFkp, HugePapxComesFromTheDataStream) {
  // Four filler bytes put the record at offset 4, the value in the operand of 0x6646 below. A
  // 16-bit count of 7 comes first there, covering a 3-byte and a 4-byte sprm.
  auto data = Over("ff ff ff ff 07 00 33 2a 01 00 46 02 00");
  CPapxInFkp papx;
  papx.Read(Over("07 00 00 03 24 01 46 66 04 00 00 00 16 24 01"), data);
  ASSERT_EQ(papx.grpprl.size(), 4u);
  EXPECT_EQ(papx.grpprl[0].code, 0x2403);
  EXPECT_EQ(papx.grpprl[1].code, 0x2416);
  EXPECT_EQ(papx.grpprl[2].code, 0x2A33);
  EXPECT_EQ(papx.grpprl[3].code, 0x4600);
  CPapxInFkp without;
  without.Read(Over("07 00 00 03 24 01 46 66 04 00 00 00 16 24 01"), nullptr);
  EXPECT_EQ(without.grpprl.size(), 3u) << "without a Data stream the sprm stays";
  CPapxInFkp far;
  // The offset is 0x70000000. Unlike the case with no Data stream, the 0x6646 sprm itself does not
  // stay in the list either.
  far.Read(Over("04 00 00 46 66 00 00 00 70"), data);
  EXPECT_TRUE(far.grpprl.empty()) << "an offset past the Data stream gives nothing";
}

TEST(Sepx, ReadAndWrite) {
  CSepx sepx;
  // The initial cb is not zero, which matters on writing: a cb of 0 makes Write put out an empty
  // record whatever grpprl holds, and another value is replaced by the real size.
  EXPECT_EQ(sepx.cb, 0xFFFF);
  sepx.grpprl = {{0x3009, {2}}, {0xB01F, {0x82, 0x2E}}, {0x703A, {0x92, 0x66, 0x30, 0x00}}};
  auto out = Empty();
  sepx.Write(out);
  // 3 + 4 + 6 bytes, the two bytes of the count itself left out.
  EXPECT_EQ(sepx.cb, 13);
  EXPECT_EQ(Written(out), "0d 00 09 30 02 1f b0 82 2e 3a 70 92 66 30 00");
  CSepx back;
  back.Read(Over(Written(out)));
  EXPECT_EQ(back.grpprl.size(), 3u);
  CSepx zero;
  zero.cb = 0;
  zero.grpprl = sepx.grpprl;
  auto empty = Empty();
  zero.Write(empty);
  EXPECT_EQ(Written(empty), "00 00");
}

}  // namespace
