#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pdf/io/pdfium_buffer_file_read.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_null.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_serializer.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

std::string Text(const CPdfiumObject& object) {
  std::string out;
  PdfiumSerializeObject(&object, &out);
  return out;
}

}  // namespace

TEST(SerializerTest, NamesEscapeDelimitersAndNonPrintables) {
  struct Row {
    std::string name;
    std::string text;
  };
  const Row rows[] = {{"Type", "/Type"}, {"A B#", "/A#20B#23"}, {"(x)/%", "/#28x#29#2F#25"},
                      {"\x7F\xE9", "/#7F#E9"}, {"", "/"}, {std::string("a\0b", 3), "/a#00b"}};
  for (const Row& row : rows) EXPECT_EQ(Text(CPdfiumName(CPdfiumByteString(row.name))), row.text);
}

TEST(SerializerTest, StringsAsLiteralOrHex) {
  EXPECT_EQ(Text(CPdfiumString("(x)\\")), "(\\(x\\)\\\\)");
  EXPECT_EQ(Text(CPdfiumString("a\nb\r\t\b\f")), "(a\\nb\\r\\t\\b\\f)");
  EXPECT_EQ(Text(CPdfiumString(CPdfiumByteString("\x01\xFF" "7", 3))), "(\\001\\3777)");
  EXPECT_EQ(Text(CPdfiumString("")), "()");
  EXPECT_EQ(Text(CPdfiumString("\x0B" "a", true)), "<0B61>");
  EXPECT_EQ(Text(CPdfiumString("", true)), "<>");
}

TEST(SerializerTest, NumbersContainersAndReferences) {
  CPdfiumObjectList list;
  CPdfiumDictionary* page = list.NewIndirect<CPdfiumDictionary>();
  CPdfiumDictionary dict;
  dict.SetNewFor<CPdfiumName>("Type", "Page");
  dict.SetFor("Parent", page, &list);
  CPdfiumArray* box = dict.SetNewFor<CPdfiumArray>("MediaBox");
  box->AppendNew<CPdfiumNumber>(0);
  box->AppendNew<CPdfiumNumber>(-0.5f);
  box->AppendNew<CPdfiumNumber>(612.25f);
  box->AppendNew<CPdfiumNumber>(123456.7f);
  dict.SetNewFor<CPdfiumBoolean>("Flag", false);
  dict.SetNewFor<CPdfiumArray>("Empty")->AppendNew<CPdfiumNull>();
  EXPECT_EQ(Text(dict), "<</Type /Page /Parent 1 0 R /MediaBox [0 -0.5 612.25 123456.7] /Flag false /Empty [null]>>");
  EXPECT_EQ(Text(CPdfiumReference(nullptr, 12, 3)), "12 3 R");
  std::string out;
  PdfiumSerializeObject(nullptr, &out);
  EXPECT_EQ(out, "null");
}

TEST(SerializerTest, IndirectObjectsAndStreamFraming) {
  std::string out;
  ASSERT_TRUE(PdfiumSerializeIndirectObject(CPdfiumNumber(42), 5, 0, &out));
  EXPECT_EQ(out, "5 0 obj\r\n42\r\nendobj\r\n");

  CPdfiumStream stream;
  stream.GetDict()->SetNewFor<CPdfiumName>("Type", "XObject");
  stream.SetData(std::vector<uint8_t>{'a', 'b', 'c'}, false);
  stream.GetDict()->SetNewFor<CPdfiumNumber>("Length", 99);  // stale: the real size is written
  out.clear();
  ASSERT_TRUE(PdfiumSerializeIndirectObject(stream, 6, 1, &out));
  EXPECT_EQ(out, "6 1 obj\r\n<</Type /XObject /Length 3>>\r\nstream\r\nabc\r\nendstream\r\nendobj\r\n");
  EXPECT_EQ(Text(stream), "<</Type /XObject /Length 99>>");  // the dictionary alone is left as it is

  CPdfiumStream noLength;
  out.clear();
  ASSERT_TRUE(PdfiumSerializeIndirectObject(noLength, 7, 0, &out));
  EXPECT_EQ(out, "7 0 obj\r\n<</Length 0>>\r\nstream\r\n\r\nendstream\r\nendobj\r\n");

  // Unreadable data fails and writes nothing.
  CPdfiumBufferFileRead reader("xy", 2);
  CPdfiumStream broken;
  broken.InitFileData(&reader, 0, 10);
  out.clear();
  EXPECT_FALSE(PdfiumSerializeIndirectObject(broken, 8, 0, &out));
  EXPECT_TRUE(out.empty());
}
