// The exact bytes of every object kind, the indirect and stream framing,
// and sinks that fail or stand far into a large file.

#include "pdf/writer/object_serializer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "pdf/writer/buffer_sink.h"
#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/file_sink.h"
#include "pdf/writer/memory_source.h"
#include "pdf/writer/pdf_syntax_writer.h"
#include "tests/pdf/writer/recording_sink.h"

namespace {

// EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
// function that returns one. After a failure the text written so far is still returned and
// compared.
std::string Text(const CWriterObject& object) {
  CRecordingSink sink;
  EXPECT_TRUE(MakeObjectSerializer()->SerializeObject(&sink, object));
  return sink.Text();
}

// Passes the size explicitly, so zero bytes inside the string are kept.
CWriterObject Bytes(const std::string& bytes) {
  return CWriterObject::NewString(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

CWriterObject ArrayOf(std::initializer_list<CWriterObject> elements) {
  CWriterObject array = CWriterObject::NewArray();
  for (const CWriterObject& e : elements) EXPECT_TRUE(array.AppendToArray(e));
  return array;
}

// PDF numbers have no exponent form, so very large and very small values are spelled out in
// digits: 1e-9 becomes 0.000000001. Infinity and NaN have no PDF spelling at all and come out as
// 0.
TEST(ObjectSerializer, RealNumbers) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      // The shortest text that reads back to the same float: what a file
      // held comes back as it was written there.
      {0.1f, "0.1"},           {1e9f, "1000000000"},     {-2e-6f, "-0.000002"},
      {3.14159f, "3.14159"},   {612.0f, "612"},          {0.5f, "0.5"},
      {1e10f, "10000000000"},  {1e-5f, "0.00001"},       {1.5e-7f, "0.00000015"},
      {1e-9f, "0.000000001"},  {-1e9f, "-1000000000"},   {0.0f, "0"},
      {595.2756f, "595.2756"}, {0.123456f, "0.123456"},  {841.8898f, "841.8898"},
      {std::numeric_limits<float>::infinity(), "0"},     {std::numeric_limits<float>::quiet_NaN(), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(CWriterObject::NewReal(c.value)), c.text) << c.value;
}

// A string is written in parentheses as long as its bytes are printable, zero, or have a short
// escape. One other byte, such as 0x0B, 0x80 or 0x7F, turns the whole string into hex, including
// its plain letters. In the 0x0B case the C++ literal is split because the following "b" would
// otherwise be read as part of the hex escape.
TEST(ObjectSerializer, Strings) {
  struct Case {
    std::string bytes;
    const char* text;
  } cases[] = {
      {"(x)\\", "(\\(x\\)\\\\)"},
      {std::string("a\0b", 3), "(a\\000b)"},
      {"", "()"},
      {"a\nb\rc\td\be\ff", "(a\\nb\\rc\\td\\be\\ff)"},
      {"a\x0b" "b", "<610B62>"},
      {"plain\x80text", "<706C61696E8074657874>"},
      {std::string("\x01", 1), "<01>"},
      {"~ \x7f", "<7E207F>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(Bytes(c.bytes)), c.text) << c.bytes;

  // The octal form, reached only through the helper for other bytes.
  CRecordingSink sink;
  // The range is half open: `bytes + 2` points past the last byte. 0x80 is 200 in octal.
  const uint8_t bytes[] = {0x80, 'a'};
  ASSERT_TRUE(WriteLiteralString(&sink, bytes, bytes + 2));
  EXPECT_EQ(sink.Text(), "(\\200a)");
}

// Delimiters, '#', the space and bytes outside printable ASCII become '#' and two uppercase hex
// digits. In "A B#" the space (0x20) gives #20 and the '#' (0x23) gives #23, so a reader can tell
// a literal '#' from an escape. The empty name is a lone slash.
TEST(ObjectSerializer, Names) {
  struct Case {
    const char* name;
    const char* text;
  } cases[] = {
      {"Type", "/Type"}, {"A B#", "/A#20B#23"}, {"\xe9", "/#E9"},
      {"", "/"},         {"#/% \x7f", "/#23#2F#25#20#7F"}, {"()<>[]{}", "/#28#29#3C#3E#5B#5D#7B#7D"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(CWriterObject::NewName(c.name)), c.text) << c.name;
}

TEST(ObjectSerializer, ContainersAndScalars) {
  CWriterObject page = CWriterObject::NewDictionary();
  ASSERT_TRUE(page.SetDictElement("Type", CWriterObject::NewName("Page")));
  ASSERT_TRUE(page.SetDictElement("Parent", CWriterObject::NewReference(3, nullptr)));
  ASSERT_TRUE(page.SetDictElement("Type", CWriterObject::NewName("Page")));  // keeps its place

  EXPECT_EQ(Text(CWriterObject::NewArray()), "[ ]");
  EXPECT_EQ(Text(CWriterObject::NewDictionary()), "<< >>");
  EXPECT_EQ(Text(ArrayOf({CWriterObject::NewInteger(1), CWriterObject::NewInteger(2)})), "[ 1 2 ]");
  EXPECT_EQ(Text(ArrayOf({ArrayOf({CWriterObject::NewInteger(1), CWriterObject::NewInteger(2)}),
                          CWriterObject::NewName("N")})),
            "[ [ 1 2 ] /N ]");
  // Entries come out in the order they were first set, and setting Type again added no second
  // entry.
  EXPECT_EQ(Text(page), "<< /Type /Page /Parent 3 0 R >>");
  EXPECT_EQ(Text(CWriterObject::NewBoolean(true)), "true");
  EXPECT_EQ(Text(CWriterObject::NewBoolean(false)), "false");
  EXPECT_EQ(Text(CWriterObject::NewNull()), "null");
  // Written as a subtraction because 2147483648 does not fit in an int, so its negation would not
  // be an int constant.
  EXPECT_EQ(Text(CWriterObject::NewInteger(-2147483647 - 1)), "-2147483648");

  // The top-level reference carries its handle's generation; nested ones
  // reach the serializer through fresh handles with generation 0.
  CWriterObject ref = CWriterObject::NewReference(7, nullptr, 3);
  EXPECT_EQ(Text(ref), "7 3 R");
  CWriterObject holder = CWriterObject::NewArray();
  ASSERT_TRUE(holder.AppendToArray(ref));
  EXPECT_EQ(Text(holder), "[ 7 0 R ]");
  // Object numbers are written unsigned.
  EXPECT_EQ(Text(CWriterObject::NewReference(0x80000001u, nullptr)), "2147483649 0 R");

  // Refused are an empty handle, a handle around a null object, and a null sink. The first two
  // share this sink, which must stay empty.
  CRecordingSink sink;
  EXPECT_FALSE(MakeObjectSerializer()->SerializeObject(&sink, CWriterObject()));
  EXPECT_FALSE(MakeObjectSerializer()->SerializeObject(&sink, MakeWriterObject(nullptr, false)));
  EXPECT_FALSE(MakeObjectSerializer()->SerializeObject(nullptr, CWriterObject::NewNull()));
  EXPECT_EQ(sink.Text(), "");
}

TEST(ObjectSerializer, IndirectAndStreamFraming) {
  auto serializer = MakeObjectSerializer();
  CRecordingSink sink;
  ASSERT_TRUE(serializer->WriteIndirectObject(&sink, 5, 0, CWriterObject::NewInteger(42)));
  EXPECT_EQ(sink.Text(), std::string("5 0 obj\n42\nendobj\n\n"));
  // Eight bytes for "5 0 obj" with its newline, three for "42" with its newline, and eight for
  // "endobj" with its two.
  EXPECT_EQ(sink.Text().size(), 19u);
  EXPECT_FALSE(serializer->WriteIndirectObject(&sink, 6, 0, CWriterObject()));

  CWriterObject dict = CWriterObject::NewDictionary();
  ASSERT_TRUE(dict.SetDictElement("Length", CWriterObject::NewInteger(5)));
  ByteBufferHandle data = CByteBuffer::CreateFrom("hello", 5);
  // The sink starts at position 1000, so the reported offset has to be a position in the whole
  // file and not a count of bytes written by this call: the head is 31 bytes long, which gives
  // 1031.
  CRecordingSink streamSink(1000);
  uint64_t offset = 0;
  uint64_t length = 0;
  ASSERT_TRUE(serializer->WriteStreamObject(&streamSink, 8, 1, dict, data, &offset, &length));
  const std::string head = "8 1 obj\n<< /Length 5 >>\nstream\n";
  EXPECT_EQ(streamSink.Text(), head + "hello\nendstream\nendobj\n\n");
  EXPECT_EQ(offset, 1000 + head.size());
  EXPECT_EQ(length, 5u);

  // No data; and a non-dictionary is refused before anything is written.
  CRecordingSink emptySink;
  // The dictionary is written as it was passed in: it still says Length 5 while the stream is
  // empty and the reported length is 0. Keeping Length right is up to the caller.
  ASSERT_TRUE(serializer->WriteStreamObject(&emptySink, 9, 0, dict, nullptr, nullptr, &length));
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(emptySink.Text(), "9 0 obj\n<< /Length 5 >>\nstream\n\nendstream\nendobj\n\n");
  CRecordingSink refused;
  EXPECT_FALSE(serializer->WriteStreamObject(&refused, 9, 0, CWriterObject::NewInteger(1), data));
  // A reference without a document has no dictionary behind it, so it is refused like the integer.
  EXPECT_FALSE(serializer->WriteStreamObject(&refused, 9, 0, CWriterObject::NewReference(2, nullptr), data));
  EXPECT_EQ(refused.Text(), "");
}

TEST(ObjectSerializer, StreamFromSourceCopiesEveryChunk) {
  std::vector<uint8_t> bytes(10000);
  // Multiplying by 7 steps through all 256 byte values before repeating, so neighbouring bytes
  // differ and a byte lost or doubled between two chunks shows in the comparison.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  CWriterObject dict = CWriterObject::NewDictionary();
  CRecordingSink sink;
  uint64_t offset = 0;
  uint64_t length = 0;
  ASSERT_TRUE(MakeObjectSerializer()->WriteStreamObjectFromSource(
      &sink, 4, 0, dict, MakeMemorySource(bytes.data(), bytes.size()), &offset, &length));
  EXPECT_EQ(length, bytes.size());
  // This sink starts at position 0, so the reported offset can be used as an index into its text.
  EXPECT_EQ(sink.Text().substr(offset, bytes.size()), std::string(bytes.begin(), bytes.end()));
  // Comparing everything after the data also shows that nothing extra follows the end of the
  // object.
  EXPECT_EQ(sink.Text().substr(offset + bytes.size()), "\nendstream\nendobj\n\n");

  CRecordingSink none;
  EXPECT_FALSE(MakeObjectSerializer()->WriteStreamObjectFromSource(&none, 4, 0, dict, nullptr));
}

TEST(ObjectSerializer, BufferSinkMatchesTheRecordingSink) {
  CWriterObject dict = CWriterObject::NewDictionary();
  ASSERT_TRUE(dict.SetDictElement("A", ArrayOf({CWriterObject::NewReal(0.25f), Bytes(std::string("x\0", 2))})));
  ByteBufferHandle buffer = CByteBuffer::Create(16);
  auto sink = MakeBufferSink(buffer);
  ASSERT_TRUE(sink);
  ASSERT_TRUE(MakeObjectSerializer()->WriteIndirectObject(sink.get(), 12, 0, dict));
  const std::string expected = "12 0 obj\n<< /A [ 0.25 (x\\000) ] >>\nendobj\n\n";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(CByteBuffer::GetData(buffer)), CByteBuffer::GetSize(buffer)),
            expected);
  // The sink began with an empty buffer, so its position equals the number of bytes in it.
  EXPECT_EQ(sink->Tell(), static_cast<int64_t>(expected.size()));
  EXPECT_FALSE(MakeBufferSink(nullptr));
}

TEST(ObjectSerializer, FileSinkWritesTheSameBytes) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  auto sink = MakeFileSink(file);
  ASSERT_TRUE(sink);
  ASSERT_TRUE(MakeObjectSerializer()->WriteIndirectObject(sink.get(), 5, 0, Bytes(std::string("a\0b", 3))));
  // Flushed before the file is read back through the same FILE; the rewind below then allows
  // switching from writing to reading.
  EXPECT_EQ(sink->Flush(), 0);
  const std::string expected = "5 0 obj\n(a\\000b)\nendobj\n\n";
  EXPECT_EQ(sink->Tell(), static_cast<int64_t>(expected.size()));
  std::rewind(file);
  char text[64] = {};
  // Asks for 64 bytes where 25 are expected, so surplus output would raise the count and be
  // noticed.
  EXPECT_EQ(std::fread(text, 1, sizeof text, file), expected.size());
  EXPECT_EQ(std::string(text, expected.size()), expected);
  EXPECT_FALSE(MakeFileSink(nullptr));
}

// The objects of the failing-sink test: one of every kind, nested, with
// escapes, and a stream.
CWriterObject RichDictionary() {
  CWriterObject dict = CWriterObject::NewDictionary();
  EXPECT_TRUE(dict.SetDictElement("Type", CWriterObject::NewName("A B")));
  EXPECT_TRUE(dict.SetDictElement("Kids", ArrayOf({CWriterObject::NewReference(4, nullptr),
                                                   CWriterObject::NewBoolean(true), CWriterObject::NewNull()})));
  // This string takes the escaped form and the next one the hex form, so a sink can stop inside
  // either.
  EXPECT_TRUE(dict.SetDictElement("S", Bytes(std::string("(a)\0\n", 5))));
  EXPECT_TRUE(dict.SetDictElement("H", Bytes("\xff\xfe")));
  EXPECT_TRUE(dict.SetDictElement("R", CWriterObject::NewReal(0.1f)));
  EXPECT_TRUE(dict.SetDictElement("I", CWriterObject::NewInteger(-17)));
  return dict;
}

// A sink that stops taking bytes at every possible point: the write
// answers false, what was taken is a prefix of the whole text, and nothing
// is written after the failure.
TEST(ObjectSerializer, MutationSinkFailsMidObject) {
  auto serializer = MakeObjectSerializer();
  const CWriterObject dict = RichDictionary();
  ByteBufferHandle data = CByteBuffer::CreateFrom("stream data", 11);
  CRecordingSink whole;
  ASSERT_TRUE(serializer->WriteStreamObject(&whole, 3, 0, dict, data));
  const std::string full = whole.Text();
  // Every budget from 0 to one byte short of the full text must fail. The sink with exactly the
  // full size below succeeds, which shows that the missing byte is the cause.
  for (size_t budget = 0; budget < full.size(); ++budget) {
    CRecordingSink sink(0, budget);
    EXPECT_FALSE(serializer->WriteStreamObject(&sink, 3, 0, dict, data)) << budget;
    // The recording sink fills up to its budget even in the middle of a write, so the text taken
    // is exactly `budget` bytes long.
    EXPECT_EQ(sink.Text(), full.substr(0, budget));
  }
  CRecordingSink exact(0, full.size());
  EXPECT_TRUE(serializer->WriteStreamObject(&exact, 3, 0, dict, data));

  std::vector<uint8_t> bytes(9000, 'x');
  CRecordingSink sourceWhole;
  ASSERT_TRUE(serializer->WriteStreamObjectFromSource(&sourceWhole, 3, 0, dict,
                                                      MakeMemorySource(bytes.data(), bytes.size())));
  // Picked points instead of every byte: nothing at all, inside the head, twice inside the 9000
  // data bytes, and one byte before the end.
  for (size_t budget : {size_t{0}, size_t{10}, size_t{200}, size_t{5000}, sourceWhole.Text().size() - 1}) {
    CRecordingSink sink(0, budget);
    EXPECT_FALSE(serializer->WriteStreamObjectFromSource(&sink, 3, 0, dict,
                                                         MakeMemorySource(bytes.data(), bytes.size())))
        << budget;
  }
}

// A sink already past 4 GiB reports full 64-bit data offsets; one past
// what ten digits can hold fails the stream instead of wrapping.
TEST(ObjectSerializer, HostileSinkPositionBeyond4GiB) {
  auto serializer = MakeObjectSerializer();
  CWriterObject dict = CWriterObject::NewDictionary();
  ByteBufferHandle data = CByteBuffer::CreateFrom(std::string(100, 'd').data(), 100);
  // Starts 64 bytes below 4 GiB. The first object takes 21 bytes of head, 100 of data and 19 of
  // tail, 140 in all, so its data begin below the limit and run across it, and the second object
  // starts 76 bytes above.
  const int64_t start = (int64_t{1} << 32) - 64;
  CRecordingSink sink(start);
  uint64_t first = 0;
  uint64_t second = 0;
  uint64_t length = 0;
  ASSERT_TRUE(serializer->WriteStreamObject(&sink, 1, 0, dict, data, &first, &length));
  EXPECT_EQ(first, static_cast<uint64_t>(start) + std::strlen("1 0 obj\n<< >>\nstream\n"));
  // The next object starts past 4 GiB, and its data offset is reported
  // as it is.
  const uint64_t secondStart = static_cast<uint64_t>(sink.Tell());
  EXPECT_GT(secondStart, uint64_t{1} << 32);
  ASSERT_TRUE(serializer->WriteStreamObject(&sink, 2, 0, dict, data, &second, &length));
  EXPECT_EQ(second, secondStart + std::strlen("2 0 obj\n<< >>\nstream\n"));
  // One whole object lies between the two data offsets: 100 + 19 + 21 = 140. An offset cut to 32
  // bits would break this difference.
  EXPECT_EQ(second - first, 100 + std::strlen("\nendstream\nendobj\n\n") + std::strlen("2 0 obj\n<< >>\nstream\n"));

  uint64_t offset = 0;
  // The head is 21 bytes long, so the data would start at 10000000010, which has eleven digits,
  // while a cross-reference table entry has room for ten.
  CRecordingSink tooFar(9999999999 - 10);
  EXPECT_FALSE(serializer->WriteStreamObject(&tooFar, 1, 0, dict, data, &offset));
  // A negative position cannot be a file offset; after the 21 bytes of head it is still negative.
  CRecordingSink unknown(-100);
  EXPECT_FALSE(serializer->WriteStreamObject(&unknown, 1, 0, dict, data, &offset));
  // Without a requested offset nothing asks for the position.
  CRecordingSink unasked(9999999999 - 10);
  EXPECT_TRUE(serializer->WriteStreamObject(&unasked, 1, 0, dict, data));
}

TEST(ObjectSerializer, WhitespaceBytes) {
  // The counter is an int because a uint8_t could never reach 256 and the loop would not end. Of
  // the control bytes from 9 to 13 only 11, the vertical tab, is not PDF whitespace.
  for (int b = 0; b < 256; ++b) {
    const bool expected = b == 0 || b == 9 || b == 10 || b == 12 || b == 13 || b == 32;
    EXPECT_EQ(IsPdfWhitespace(static_cast<uint8_t>(b)), expected) << b;
  }
}

}  // namespace
