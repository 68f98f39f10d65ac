/*
 * Exercises the record layer on small hex streams: a reader takes an eight-byte header, runs a
 * callback for the body and sets recLen to what was really consumed, and a writer does the same in
 * reverse. The tests check the stream position as closely as the values. A lenient read of another
 * type must leave the stream at that header, because the next reader, or the end of a list,
 * depends on it.
 */
#include "writers/office97/officeart/record_framework.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "tests/writers/office97/officeart/record_bytes.h"

using namespace office97_test;
using ppt97::CFormatError;
using ppt97::OfficeArtRecordHeader;

namespace {

// A container whose body reads child records as opaque records until its
// declared recLen is reached or a child of another type comes.
struct TestContainer {
  OfficeArtRecordHeader header;
  std::vector<ppt97::CRawRecord> children;
};

// The loop itself stops only at an absent child. The lenient read reports another type by a zeroed
// header and leaves those bytes unread for whoever comes next.
void ReadChildren(TestContainer& container, const ppt97::Stream& stream, uint16_t childType) {
  for (;;) {
    ppt97::CRawRecord child;
    officeart::ReadRawRecord(child, stream, childType, false);
    if (ppt97::IsRecordAbsent(child.rh)) return;
    container.children.push_back(child);
  }
}

}  // namespace

TEST(RecordFramework, ContainerRecLenBecomesTheBytesItsChildrenTook) {
  // Declared recLen 100, two children of 22 and 30 bytes (60 with headers
  // and a trailing record of another type that is not consumed).
  std::vector<uint8_t> bytes;
  PutHeader(bytes, 0xF, 0xF002, 100);
  PutHeader(bytes, 0, 0xF00A, 14);
  Append(bytes, std::vector<uint8_t>(14, 1));
  PutHeader(bytes, 0, 0xF00A, 30);
  Append(bytes, std::vector<uint8_t>(30, 2));
  PutHeader(bytes, 0, 0xF011, 4);
  Append(bytes, Hex("01 00 00 00"));
  auto stream = ReadStream(bytes);
  TestContainer container;
  ppt97::ReadRecord(stream, container.header, 0xF002, [&] { ReadChildren(container, stream, 0xF00A); }, true);
  EXPECT_EQ(container.header.recLen, 60u);
  // The children take 8 + 14 and 8 + 30 bytes, 60 in all. With the container's own header that is
  // 68, right before the 0xF011 record.
  EXPECT_EQ(stream->Tell(), 68);
  ASSERT_EQ(container.children.size(), 2u);

  // Written back, recLen is what the children wrote.
  auto out = WriteStream();
  // A wrong length on purpose: the writer has to replace it with the size of the body it wrote.
  container.header.recLen = 12345;
  ppt97::WriteRecord(out, container.header, 0xF002, [&] {
    for (auto& child : container.children) officeart::WriteRawRecord(child, out, 0xF00A);
  });
  EXPECT_EQ(container.header.recLen, 60u);
  std::vector<uint8_t> expected(bytes.begin(), bytes.begin() + 68);
  // Byte 4 is the low byte of recLen, 100 in the source. The upper three are zero in both.
  expected[4] = 60;
  EXPECT_EQ(ToHex(Written(out)), ToHex(expected));
}

TEST(RecordFramework, LenientMismatchIsAbsentAndStrictMismatchThrows) {
  const auto bytes = Hex("00 00 0B F0 00 00 00 00");
  auto stream = ReadStream(bytes);
  // Starts with non-zero fields, so the zeros checked below must come from the read.
  OfficeArtRecordHeader header{0x1234, 0xF00A, 99};
  bool bodyRan = false;
  ppt97::ReadRecord(stream, header, 0xF00A, [&] { bodyRan = true; }, false);
  EXPECT_FALSE(bodyRan);
  EXPECT_TRUE(ppt97::IsRecordAbsent(header));
  EXPECT_EQ(header.verInstance, 0u);
  EXPECT_EQ(header.recLen, 0u);
  EXPECT_EQ(stream->Tell(), 0);

  try {
    ppt97::ReadRecord(stream, header, 0xF00A, [] {}, true);
    FAIL() << "strict mismatch must throw";
  } catch (const CFormatError& error) {
    // The error names the start of the header, while the stream stays behind it at 8; unlike the
    // lenient read, a strict one does not go back.
    EXPECT_EQ(error.GetOffset(), 0);
  }
  EXPECT_EQ(stream->Tell(), 8);
}

TEST(RecordFramework, WritingAnAbsentRecordEmitsNothing) {
  auto out = WriteStream();
  OfficeArtRecordHeader absent;
  // A default header counts as absent, so the callback must not run and no "x" appears.
  ppt97::WriteRecord(out, absent, 0xF002, [&] { out->Write("x", 1); });
  EXPECT_EQ(out->Tell(), 0);
  // A record with an empty body is still present: its header is written, with 77 replaced by 0.
  OfficeArtRecordHeader empty{0xF, 0xF002, 77};
  ppt97::WriteRecord(out, empty, 0xF002, [] {});
  EXPECT_EQ(ToHex(Written(out)), "0F 00 02 F0 00 00 00 00");
}

TEST(RecordFramework, FixedAtoms) {
#pragma pack(push, 1)
  // Packed, so no padding can come between header and value and the atom is the 12 bytes it takes
  // in the stream.
  struct Atom {
    OfficeArtRecordHeader header;
    uint32_t value;
  };
#pragma pack(pop)
  // A stored recLen of 9 is neither consulted nor kept on writing.
  auto stream = ReadStream(Hex("00 00 11 F0 09 00 00 00 2A 00 00 00 FF"));
  Atom atom{};
  ppt97::ReadFixedAtom(stream, atom, 0xF011, false);
  EXPECT_EQ(atom.value, 42u);
  EXPECT_EQ(atom.header.recLen, 9u);
  // The size of the struct decides, 8 + 4 = 12. Going by recLen would have led to 17, and the
  // trailing FF stays unread.
  EXPECT_EQ(stream->Tell(), 12);
  auto out = WriteStream();
  ppt97::WriteFixedAtom(out, atom, 0xF011);
  EXPECT_EQ(ToHex(Written(out)), "00 00 11 F0 04 00 00 00 2A 00 00 00");

  // A lenient mismatch zeroes header and body together.
  stream->Seek(0, kBinarySeekStart);
  Atom other{{1, 2, 3}, 7};
  ppt97::ReadFixedAtom(stream, other, 0xF012, false);
  EXPECT_EQ(other.header.recType, 0u);
  EXPECT_EQ(other.value, 0u);
  // Back at the header, which is why the strict read below meets the same record.
  EXPECT_EQ(stream->Tell(), 0);
  EXPECT_THROW(ppt97::ReadFixedAtom(stream, other, 0xF012, true), CFormatError);
}

TEST(RecordFramework, ReadItemsWithinLengths) {
  // 24 bytes of 8-byte items.
  const std::vector<uint8_t> bytes(24, 0);
  struct Case {
    int32_t length;
    bool succeeds;
    int items;
  };
  // Items run until the length is reached and must end exactly on it. With 20, the third item ends
  // at 24 and the read fails after it; -1 fails before any item; 16 leaves the last eight bytes
  // alone.
  for (const Case& c : {Case{0, true, 0}, Case{-1, false, 0}, Case{20, false, 3}, Case{16, true, 2}}) {
    auto stream = ReadStream(bytes);
    int items = 0;
    auto item = [&] {
      uint8_t buffer[8];
      stream->Read(buffer, 8);
      ++items;
    };
    if (c.succeeds)
      EXPECT_NO_THROW(ppt97::ReadItemsWithin(stream, c.length, item)) << c.length;
    else
      EXPECT_THROW(ppt97::ReadItemsWithin(stream, c.length, item), CFormatError) << c.length;
    EXPECT_EQ(items, c.items) << c.length;
  }
}

TEST(RecordFramework, HostileReadItemsWithinItemThatConsumesNothing) {
  auto stream = ReadStream(std::vector<uint8_t>(16, 0));
  int calls = 0;
  // An item that does not move the stream would repeat for ever, so the first such call already
  // raises the error.
  EXPECT_THROW(ppt97::ReadItemsWithin(stream, 16, [&] { ++calls; }), CFormatError);
  EXPECT_EQ(calls, 1);
}

TEST(RecordFramework, ReadItemsWithinTurnsStandardExceptionsIntoTheFormatError) {
  auto stream = ReadStream(std::vector<uint8_t>(16, 0));
  // Only errors that speak of bad data are turned into the format error. Running out of memory
  // passes through unchanged, and so does a thrown value that is no std::exception.
  EXPECT_THROW(ppt97::ReadItemsWithin(stream, 8, [] { throw std::out_of_range("x"); }), CFormatError);
  EXPECT_THROW(ppt97::ReadItemsWithin(stream, 8, [] { throw std::bad_alloc(); }), std::bad_alloc);
  EXPECT_THROW(ppt97::ReadItemsWithin(stream, 8, [] { throw 5; }), int);
}

TEST(RecordFramework, CStrings) {
  ppt97::CString text;
  // The type must be set first, as a header left at its default would write nothing. The length of
  // 0 is replaced by 3 * 2 = 6, with no terminator stored.
  ppt97::SetRecordHeader(text.header, 0, 0, ppt97::kRecTypeCString, 0);
  text.text = L"abc";
  auto out = WriteStream();
  ppt97::WriteCString(text, out);
  EXPECT_EQ(text.header.recLen, 6u);
  EXPECT_EQ(ToHex(Written(out)), "00 00 BA 0F 06 00 00 00 61 00 62 00 63 00");

  // An odd recLen leaves its last byte unread.
  auto stream = ReadStream(Hex("10 00 BA 0F 07 00 00 00 61 00 62 00 63 00 64"));
  ppt97::CString read;
  ppt97::ReadCString(read, stream, true);
  EXPECT_EQ(read.text, L"abc");
  // recLen becomes the bytes really used, three whole characters, and the position is 8 + 6 = 14.
  EXPECT_EQ(read.header.recLen, 6u);
  EXPECT_EQ(ppt97::GetRecordInstance(read.header), 1u);
  EXPECT_EQ(stream->Tell(), 14);
}

TEST(RecordFramework, SetRecordHeaderKeepsTwelveInstanceBits) {
  OfficeArtRecordHeader header;
  // Version and instance share 16 bits, four and twelve, so 0x1234 loses its top digit and the
  // field holds 0x234F.
  ppt97::SetRecordHeader(header, 0xF, 0x1234, 0xF004, 3);
  EXPECT_EQ(ppt97::GetRecordInstance(header), 0x234u);
  EXPECT_EQ(ppt97::GetRecordVersion(header), 0xFu);
  EXPECT_EQ(header.recType, 0xF004u);
  EXPECT_EQ(header.recLen, 3u);
}

TEST(RecordFramework, HostileOpaqueRecordLengths) {
  // recLen with the top bit set reads no body; a recLen past the end of the
  // stream fails before anything is sized from it.
  ppt97::CRawRecord record;
  auto negative = ReadStream(Hex("00 00 21 F1 00 00 00 80 01 02"));
  officeart::ReadRawRecord(record, negative, 0xF121, true);
  EXPECT_TRUE(record.data.empty());
  EXPECT_EQ(record.rh.recLen, 0u);
  auto huge = ReadStream(Hex("00 00 21 F1 FF FF FF 7F 01 02"));
  EXPECT_THROW(officeart::ReadRawRecord(record, huge, 0xF121, true), CFormatError);
  // The top bit that leaves an opaque record empty is an error for a string.
  auto text = ReadStream(Hex("00 00 BA 0F FE FF FF FF 41 00"));
  ppt97::CString cstring;
  EXPECT_THROW(ppt97::ReadCString(cstring, text, true), CFormatError);
}

TEST(RecordFramework, ReadXszStopsAfterTheTerminator) {
  auto stream = ReadStream(Hex("41 00 42 00 00 00 43 00"));
  EXPECT_EQ(ppt97::ReadXsz(stream), L"AB");
  // The terminator is consumed but not returned: three units of two bytes give 6.
  EXPECT_EQ(stream->Tell(), 6);
  auto open = ReadStream(Hex("41 00 42"));
  // Without a terminator the text ends at the last whole character. The odd byte is dropped and
  // nothing is thrown.
  EXPECT_EQ(ppt97::ReadXsz(open), L"A");
}

TEST(RecordFramework, RecordListsStopAtAnotherTypeAndAtTheEnd) {
  auto stream = ReadStream(Hex("00 00 07 F0 00 00 00 00 00 00 07 F0 01 00 00 00 AA 00 00 0B F0 00 00 00 00"));
  std::vector<std::shared_ptr<ppt97::CRawRecord>> list;
  auto reader = [](const ppt97::Stream& s) {
    auto record = std::make_shared<ppt97::CRawRecord>();
    officeart::ReadRawRecord(*record, s, 0xF007, true);
    return record;
  };
  ppt97::ReadRecordList(stream, list, [](uint16_t type) { return type == 0xF007; }, reader);
  EXPECT_EQ(list.size(), 2u);
  // The records take 8 and 9 bytes. The predicate is asked about the type ahead before the reader
  // runs, so the 0xF00B header at 17 is not consumed.
  EXPECT_EQ(stream->Tell(), 17);
  stream->Seek(0, kBinarySeekEnd);
  const int64_t end = stream->Tell();
  // At the end there is no further header to look at. The call returns quietly and keeps the
  // entries already in the list.
  ppt97::ReadRecordList(stream, list, [](uint16_t type) { return type == 0xF007; }, reader);
  EXPECT_EQ(stream->Tell(), end);
  EXPECT_EQ(list.size(), 2u);
}

TEST(RecordFramework, EmptyStreamHolderDoesNothing) {
  ppt97::Stream none;
  OfficeArtRecordHeader header{1, 2, 3};
  ppt97::ReadRecord(none, header, 2, [] { FAIL(); }, true);
  ppt97::WriteRecord(none, header, 2, [] { FAIL(); });
  // A length of -1 is an error on a real stream, so the check for an empty holder has to come
  // first.
  ppt97::ReadItemsWithin(none, -1, [] { FAIL(); });
  ppt97::CString text;
  ppt97::ReadCString(text, none, true);
  EXPECT_EQ(header.recLen, 3u);
}
