// Slides, main masters and their drawings: a new slide's drawing, ids that
// do not fit, round-trip records kept, records out of place refused.

#include "writers/office97/ppt/records/slides.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/writers/office97/officeart/record_bytes.h"

using namespace office97_test;
using namespace ppt97;

namespace {

std::vector<uint8_t> WrittenSlide(SlideContainer& slide) {
  auto out = WriteStream();
  WriteSlideContainer(slide, out);
  return Written(out);
}

// A slide made by InitSlide with `extra` records after its program tags,
// counted in its recLen.
std::vector<uint8_t> SlideWith(const std::vector<uint8_t>& extra) {
  SlideContainer slide;
  InitSlide(slide, 3);
  std::vector<uint8_t> bytes = WrittenSlide(slide);
  Append(bytes, extra);
  const uint32_t length = static_cast<uint32_t>(bytes.size() - 8);
  std::memcpy(bytes.data() + 4, &length, 4);
  return bytes;
}

}  // namespace

TEST(SlideDrawing, Cases) {
  // InitSlideDrawing(1) written: 88 bytes, patriarch spid 1024 flags 5.
  CSlideData drawing;
  ASSERT_TRUE(InitSlideDrawing(drawing, 1));
  auto out = WriteStream();
  WriteDrawingContainer(drawing, out);
  const std::vector<uint8_t> bytes = Written(out);
  ASSERT_EQ(bytes.size(), 88u);
  EXPECT_EQ(ToHex({bytes.begin(), bytes.begin() + 8}), "0F 00 0C 04 50 00 00 00");
  EXPECT_EQ(ToHex({bytes.begin() + 8, bytes.begin() + 16}), "0F 00 02 F0 48 00 00 00");
  EXPECT_EQ(ToHex({bytes.begin() + 16, bytes.begin() + 32}), "10 00 08 F0 08 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(Word(bytes, 36), 48u);  // group container
  EXPECT_EQ(Word(bytes, 44), 40u);  // patriarch shape container
  EXPECT_EQ(ToHex({bytes.begin() + 72, bytes.begin() + 80}), "02 00 0A F0 08 00 00 00");
  EXPECT_EQ(Word(bytes, 80), 1024u);
  EXPECT_EQ(Word(bytes, 84), 5u);

  // Drawing ids from 4096 do not fit the 12-bit recInstance: refused, and
  // the drawing and slide stay untouched.
  for (uint32_t id : {4096u, 4097u, 0xFFFFFFFFu}) {
    CSlideData refused;
    EXPECT_FALSE(InitSlideDrawing(refused, id)) << id;
    EXPECT_TRUE(IsRecordAbsent(refused.rh)) << id;
    EXPECT_TRUE(refused.drawing.groupShape.members.empty()) << id;
    SlideContainer slide;
    EXPECT_FALSE(InitSlide(slide, id)) << id;
    EXPECT_TRUE(IsRecordAbsent(slide.rh)) << id;
  }
  CSlideData last;
  ASSERT_TRUE(InitSlideDrawing(last, 4095));
  EXPECT_EQ(GetRecordInstance(last.drawing.drawingData.header), 4095);

  // InitSlide(3): the slide atom, drawing, colour scheme of recLen 32 and
  // an empty 8-byte program tags container.
  SlideContainer slide;
  ASSERT_TRUE(InitSlide(slide, 3));
  const std::vector<uint8_t> written = WrittenSlide(slide);
  ASSERT_EQ(written.size(), 8u + 32 + 88 + 40 + 8);
  EXPECT_EQ(Word(written, 4), written.size() - 8);
  EXPECT_EQ(ToHex({written.begin() + 8, written.begin() + 16}), "02 00 EF 03 18 00 00 00");
  EXPECT_EQ(ToHex({written.begin() + 128, written.begin() + 136}), "10 00 F0 07 20 00 00 00");
  EXPECT_EQ(ToHex({written.end() - 8, written.end()}), "0F 00 88 13 00 00 00 00");
}

TEST(SlideRecords, RoundTripRecordsAreKeptAndStrangersRefused) {
  // A RoundTripContentMasterId12Atom after the program tags is kept byte
  // for byte; an interactive info container there fails the slide.
  std::vector<uint8_t> roundTrip;
  PutHeader(roundTrip, 0, 0x0422, 8);
  Append(roundTrip, Hex("01 00 00 80 02 00 00 00"));
  const std::vector<uint8_t> bytes = SlideWith(roundTrip);
  SlideContainer slide;
  ReadSlideContainer(slide, ReadStream(bytes));
  ASSERT_EQ(slide.rgRoundTripSlide.size(), 1u);
  EXPECT_EQ(slide.rgRoundTripSlide[0].data.size(), 8u);
  EXPECT_EQ(WrittenSlide(slide), bytes);

  std::vector<uint8_t> stranger;
  PutHeader(stranger, 0xF, 0x0FF2, 0);
  SlideContainer refused;
  EXPECT_THROW(ReadSlideContainer(refused, ReadStream(SlideWith(stranger))), CFormatError);

  // ReadSlideOrMainMaster at another record: the pointer and the position
  // stay.
  std::vector<uint8_t> notes;
  PutHeader(notes, 0xF, 0x03F0, 0);
  auto stream = ReadStream(notes);
  SlideOrMainMaster out = MakeSlideRecord(std::make_shared<SlideContainer>());
  const auto before = out;
  ReadSlideOrMainMaster(stream, out);
  EXPECT_EQ(out, before);
  EXPECT_EQ(stream->Tell(), 0);
  auto empty = WriteStream();
  WriteSlideOrMainMaster(empty, nullptr);
  EXPECT_TRUE(Written(empty).empty());
}

TEST(SlideRecords, ProgramTagsOfOtherTypesAreNotWritten) {
  ProgTagsContainer tags;
  InitProgTags(tags);
  AddProgTag(tags, kRecTypeProgStringTag, std::vector<uint8_t>(12, 7));
  AddProgTag(tags, kRecTypeCString, std::vector<uint8_t>(4, 1));
  auto out = WriteStream();
  WriteProgTagsContainer(tags, out);
  const std::vector<uint8_t> bytes = Written(out);
  ASSERT_EQ(bytes.size(), 28u);
  EXPECT_EQ(Word(bytes, 4), 20u);
  EXPECT_EQ(Word(bytes, 12), 12u);
  ProgTagsContainer reread;
  ReadProgTagsContainer(reread, ReadStream(bytes));
  ASSERT_EQ(reread.tags.size(), 1u);
  EXPECT_EQ(reread.tags[0].data, std::vector<uint8_t>(12, 7));
}

TEST(HostileSlideRecords, TruncatedAndOverlongSlidesFail) {
  SlideContainer slide;
  InitSlide(slide, 2);
  const std::vector<uint8_t> bytes = WrittenSlide(slide);
  for (size_t cut : {size_t{4}, size_t{20}, size_t{60}, bytes.size() - 1}) {
    SlideContainer truncated;
    EXPECT_THROW(ReadSlideContainer(truncated, ReadStream({bytes.begin(), bytes.begin() + cut})), CFormatError)
        << cut;
  }
  // recLen past the end of the stream: the round-trip loop runs out.
  std::vector<uint8_t> overlong = bytes;
  overlong[4] = 0xFF;
  overlong[5] = 0xFF;
  overlong[6] = 0xFF;
  overlong[7] = 0x7F;
  SlideContainer hostile;
  EXPECT_THROW(ReadSlideContainer(hostile, ReadStream(overlong)), CFormatError);
}
