// Object streams collected by CObjectStreamWriter: the exact header and
// body, the dictionary, and a 20-member stream read back by the
// platform's object-stream reader.

#include "pdf/writer/object_stream_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pdf/writer/object_serializer.h"
#include "platform/pdf/object/pdfium_deep_equal.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/parser/pdfium_object_stream.h"
#include "tests/pdf/writer/recording_sink.h"

namespace {

std::string ReadAll(const DataSourceHandle& source) {
  ByteBufferHandle buffer = ReadAllFromSource(source, 0);
  if (!buffer) return "<none>";
  return std::string(reinterpret_cast<const char*>(CByteBuffer::GetData(buffer)), CByteBuffer::GetSize(buffer));
}

std::string Text(const CWriterObject& object) {
  CRecordingSink sink;
  EXPECT_TRUE(MakeObjectSerializer()->SerializeObject(&sink, object));
  return sink.Text();
}

TEST(ObjectStreamWriter, HeaderBodyAndDictionary) {
  auto serializer = MakeObjectSerializer();
  CObjectStreamWriter writer(8192);
  CWriterObject dict = CWriterObject::NewDictionary();
  ASSERT_TRUE(dict.SetDictElement("A", CWriterObject::NewInteger(1)));
  ASSERT_TRUE(writer.AddObject(serializer.get(), 12, CWriterObject::NewInteger(5)));
  ASSERT_TRUE(writer.AddObject(serializer.get(), 13, CWriterObject::NewName("Name")));
  ASSERT_TRUE(writer.AddObject(serializer.get(), 14, dict));
  EXPECT_EQ(writer.GetCount(), 3u);
  // The header "12 0 13 2 14 8 " takes 15 bytes and the body 18, together 33. Offsets count from
  // the start of the body: "5 " puts the name at 2, and "/Name " puts the dictionary at 8. First
  // is the header's 15 bytes and Length the total, so the size must be right before the stream is
  // built.
  EXPECT_EQ(writer.GetTotalSize(), 33u);

  CWriterObject streamDict;
  DataSourceHandle data;
  ASSERT_TRUE(writer.BuildObjectStream(&streamDict, &data));
  EXPECT_EQ(ReadAll(data), "12 0 13 2 14 8 5 /Name << /A 1 >>");
  EXPECT_EQ(Text(streamDict), "<< /Type /ObjStm /Length 33 /N 3 /First 15 >>");

  // Cleared, the next stream starts from offset 0 again.
  writer.Clear();
  ASSERT_TRUE(writer.AddObject(serializer.get(), 20, CWriterObject::NewString("(x)", 3)));
  ASSERT_TRUE(writer.BuildObjectStream(&streamDict, &data));
  EXPECT_EQ(ReadAll(data), "20 0 (\\(x\\))");
  // Five bytes of header and seven of escaped string; the count, the offsets and the size all
  // started over.
  EXPECT_EQ(Text(streamDict), "<< /Type /ObjStm /Length 12 /N 1 /First 5 >>");

  // A missing serializer and an empty object are both refused, and the count below shows that
  // neither left a header entry behind.
  EXPECT_FALSE(writer.AddObject(nullptr, 21, CWriterObject::NewInteger(1)));
  EXPECT_FALSE(writer.AddObject(serializer.get(), 21, CWriterObject()));
  EXPECT_EQ(writer.GetCount(), 1u);
}

// A writer without members still builds a valid, empty stream and reports success.
TEST(ObjectStreamWriter, EmptyStream) {
  CObjectStreamWriter writer(4096);
  CWriterObject dict;
  DataSourceHandle data;
  ASSERT_TRUE(writer.BuildObjectStream(&dict, &data));
  EXPECT_EQ(ReadAll(data), "");
  EXPECT_EQ(Text(dict), "<< /Type /ObjStm /Length 0 /N 0 /First 0 >>");
}

TEST(ObjectStreamWriter, MovedWriterLeavesAnEmptySource) {
  CObjectStreamWriter writer(64);
  ASSERT_TRUE(writer.AddObject(MakeObjectSerializer().get(), 1, CWriterObject::NewNull()));
  CObjectStreamWriter moved(std::move(writer));
  EXPECT_EQ(moved.GetCount(), 1u);
  EXPECT_EQ(writer.GetCount(), 0u);  // NOLINT(bugprone-use-after-move)
  CWriterObject dict;
  DataSourceHandle data;
  // Unlike a new writer without members, a moved-from one refuses to build; its count of 0 alone
  // does not tell the two apart.
  EXPECT_FALSE(writer.BuildObjectStream(&dict, &data));
  EXPECT_TRUE(moved.BuildObjectStream(&dict, &data));
}

// Twenty members of every kind, written as an object stream and read back
// member by member by the platform's reader.
TEST(ObjectStreamWriter, TwentyMembersReadBackThroughThePlatform) {
  auto serializer = MakeObjectSerializer();
  CObjectStreamWriter writer(8192);
  std::vector<CWriterObject> members;
  for (int i = 0; i < 20; ++i) {
    CWriterObject member;
    // Gives four members of each of five kinds, chosen for what reading back could lose: a
    // negative number, a string with parentheses, backslash and zero byte, a name that needs
    // escapes, fractions, and a nested dictionary.
    switch (i % 5) {
      case 0: member = CWriterObject::NewInteger(i * 1000 - 7); break;
      case 1: member = CWriterObject::NewString(std::string("s(\\)\0", 5).data(), 5); break;
      case 2: member = CWriterObject::NewName("N a#me"); break;
      // Values such as 8/3 have no finite decimal form, so the written digits must be enough to
      // read the same number back.
      case 3: member = CWriterObject::NewReal(i / 3.0f); break;
      default: {
        member = CWriterObject::NewDictionary();
        CWriterObject kids = CWriterObject::NewArray();
        EXPECT_TRUE(kids.AppendToArray(CWriterObject::NewReference(100 + i, nullptr)));
        EXPECT_TRUE(kids.AppendToArray(CWriterObject::NewBoolean(true)));
        EXPECT_TRUE(member.SetDictElement("Kids", kids));
        EXPECT_TRUE(member.SetDictElement("S", CWriterObject::NewString("\xfe\xff", 2)));
      }
    }
    ASSERT_TRUE(writer.AddObject(serializer.get(), 50 + i, member));
    members.push_back(member);
  }
  CWriterObject dict;
  DataSourceHandle data;
  ASSERT_TRUE(writer.BuildObjectStream(&dict, &data));
  const std::string bytes = ReadAll(data);
  // The stream takes ownership of its dictionary, so it gets a clone and the handle keeps its own
  // object.
  std::unique_ptr<CPdfiumObject> copy = dict.GetObject()->Clone();
  // Clone returns the base type, so ownership is released and taken up again as a dictionary; the
  // cast holds because the writer built one.
  auto stream = std::make_unique<CPdfiumStream>(
      std::unique_ptr<CPdfiumDictionary>(static_cast<CPdfiumDictionary*>(copy.release())));
  stream->SetData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), false);
  auto objectStream = CPdfiumObjectStream::Create(*stream);
  ASSERT_TRUE(objectStream);
  ASSERT_EQ(objectStream->GetObjects().size(), 20u);
  for (uint32_t i = 0; i < 20; ++i) {
    EXPECT_EQ(objectStream->GetObjects()[i].first, 50 + i);
    // Asks by object number and by index, which must name the same header entry: member i was
    // added as 50 + i.
    std::unique_ptr<CPdfiumObject> parsed = objectStream->ParseObject(50 + i, i, nullptr);
    ASSERT_TRUE(parsed) << i;
    EXPECT_TRUE(PdfiumDeepEqual(parsed.get(), members[i].GetObject())) << i << ": " << Text(members[i]);
  }
}

}  // namespace
