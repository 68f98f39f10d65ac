// Object records: the byte layout of each kind, indirect objects written
// once, round trips through byte buffers of corpus objects, and damaged
// buffers that must read as nothing rather than crash.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/object_cloner.h"
#include "pdf/model/page_object_archive_reader.h"
#include "pdf/model/page_object_archive_writer.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_deep_equal.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/object_fixture.h"

namespace {

using model_test::ObjectText;
using model_test::ParseObject;
using model_test::PutObject;

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

std::vector<uint8_t> RecordOf(const std::string& text) {
  CPdfiumObjectList list;
  auto object = ParseObject(&list, text);
  CPageObjectArchiveWriter writer;
  writer.WriteObject(object.get());
  return writer.TakeBuffer();
}

TEST(ObjectRecordTest, ScalarLayouts) {
  struct Case {
    const char* text;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"5", Bytes({0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0})},
      {"0.5", Bytes({0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x3F})},
      {"/Type", Bytes({0, 0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 'T', 'y', 'p', 'e'})},
      {"<<>>", Bytes({0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0})},
      {"true", Bytes({0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0})},
      {"(ab)", Bytes({0, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 'a', 'b'})},
      {"null", Bytes({0, 0, 0, 0, 8, 0, 0, 0})},
      {"[1]", Bytes({0, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0})},
  };
  for (const Case& c : cases) EXPECT_EQ(RecordOf(c.text), c.bytes) << c.text;
  CPageObjectArchiveWriter writer;
  writer.WriteObject(nullptr);
  EXPECT_EQ(writer.GetBuffer(), Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(ObjectRecordTest, SharedFontIsWrittenOnceAndReadBackAsOne) {
  CPdfiumObjectList source;
  PutObject(&source, 4, "<< /Type /Font /BaseFont /Helvetica >>");
  CPdfiumObject* resources = PutObject(&source, 1, "<< /Font << /F1 4 0 R /F2 4 0 R >> /List [4 0 R] >>");
  CPageObjectArchiveWriter writer;
  writer.WriteObject(resources);
  const std::vector<uint8_t> record = writer.TakeBuffer();
  // "/BaseFont" appears once: the second and third uses are the number 4
  // alone.
  const std::string text(record.begin(), record.end());
  EXPECT_EQ(text.find("BaseFont"), text.rfind("BaseFont"));

  CPdfiumObjectList read;
  CPageObjectArchiveReader reader(&read, record.data(), record.size());
  PdfObjectPtr copy = reader.ReadObject();
  ASSERT_TRUE(copy);
  EXPECT_EQ(reader.GetRemaining(), 0u);
  const CPdfiumDictionary* fonts = copy->GetDict()->GetDictFor("Font");
  ASSERT_TRUE(fonts->GetDictFor("F1"));
  EXPECT_EQ(fonts->GetDictFor("F1"), fonts->GetDictFor("F2"));
  EXPECT_EQ(fonts->GetDictFor("F1"), copy->GetDict()->GetArrayFor("List")->GetDictAt(0));
  EXPECT_EQ(read.GetLoadedCount(), 2u);
}

TEST(ObjectRecordTest, CyclesAndStreamsRoundTripThroughBuffers) {
  CPdfiumObjectList source;
  CPdfiumObject* node = PutObject(&source, 3, "<< /Next 3 0 R /Data 5 0 R /Real 1.25 /Neg -7 /Str <00FF41> >>");
  auto stream = std::make_unique<CPdfiumStream>();
  const std::string payload = "x\x9c\x03\x00\x00\x00\x00\x01";
  stream->SetData(reinterpret_cast<const uint8_t*>(payload.data()), payload.size(), true);
  stream->GetDict()->SetNewFor<CPdfiumName>("Filter", "FlateDecode");
  source.InsertIndirectObject(5, std::move(stream));

  std::vector<uint8_t> buffer = {0xAA};  // records are appended
  ASSERT_TRUE(CObjectCloner(node).SaveToBuffer(&buffer, CloneOptions{}));
  buffer.erase(buffer.begin());

  CPdfiumObjectList target;
  PdfObjectPtr back;
  ASSERT_TRUE(CObjectCloner::LoadFromBuffer(&back, &target, buffer, CloneOptions{}));
  ASSERT_TRUE(back && !back->IsDirect());
  const CPdfiumDictionary* dict = back->GetDict();
  EXPECT_EQ(dict->GetDictFor("Next"), dict);
  EXPECT_FLOAT_EQ(dict->GetNumberFor("Real"), 1.25f);
  EXPECT_EQ(dict->GetIntegerFor("Neg"), -7);
  EXPECT_EQ(dict->GetStringFor("Str"), CPdfiumByteString("\x00\xFF\x41", 3));
  const CPdfiumStream* data = dict->GetStreamFor("Data");
  ASSERT_TRUE(data);
  std::vector<uint8_t> raw;
  ASSERT_TRUE(data->GetRawData(&raw));
  EXPECT_EQ(std::string(raw.begin(), raw.end()), payload);
  EXPECT_EQ(data->GetDict()->GetNameFor("Filter"), "FlateDecode");

  // Without a target list the record is read but no copy is handed out.
  PdfObjectPtr none;
  EXPECT_TRUE(CObjectCloner::LoadFromBuffer(&none, nullptr, buffer, CloneOptions{}));
  EXPECT_FALSE(none);
}

TEST(ObjectRecordTest, CorpusPageResourcesRoundTrip) {
  for (const char* file : {"rl-form.pdf", "rl-truetype.pdf", "tex-article.pdf", "rl-images.pdf"}) {
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadCorpus(document, file), 0) << file;
    std::shared_ptr<CEnginePage> page = document.GetPage(0);
    const CPdfiumObject* resources = page->GetPageDict()->GetDirectObjectFor("Resources");
    ASSERT_TRUE(resources) << file;
    std::vector<uint8_t> buffer;
    ASSERT_TRUE(CObjectCloner(resources).SaveToBuffer(&buffer, CloneOptions{})) << file;
    CPdfiumObjectList target;
    PdfObjectPtr back;
    ASSERT_TRUE(CObjectCloner::LoadFromBuffer(&back, &target, buffer, CloneOptions{})) << file;
    EXPECT_TRUE(PdfiumDeepEqual(back.get(), resources)) << file;
  }
}

TEST(ObjectRecordTest, DamagedBuffersReadAsNothingOrPartly) {
  const std::vector<uint8_t> whole = RecordOf("<< /A [1 2 (three) << /B /C >>] /D 4.5 >>");
  // Every truncation reads without running past the data.
  for (size_t size = 0; size < whole.size(); ++size) {
    CPdfiumObjectList list;
    CPageObjectArchiveReader reader(&list, whole.data(), size);
    reader.ReadObject();
    EXPECT_LE(reader.GetPosition(), size);
  }
  // Seeded random flips, hostile lengths and counts.
  std::mt19937 random(20240611);
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> bytes = whole;
    for (int flips = 1 + round % 4; flips > 0; --flips) bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
    CPdfiumObjectList list;
    PdfObjectPtr result;
    CObjectCloner::LoadFromBuffer(&result, &list, bytes, CloneOptions{});
  }
  const std::vector<uint8_t> hostile[] = {
      Bytes({0, 0, 0, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}),  // string longer than the data
      Bytes({0, 0, 0, 0, 5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}),       // array of 2^32 - 1 elements
      Bytes({0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}),
      Bytes({0, 0, 0, 0, 0x63, 0, 0, 0}),                            // kind outside 1 to 9
      Bytes({0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0, 1, 0, 0, 0}),       // object number past the limit
      Bytes({0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}),  // reference to a direct object
  };
  for (const auto& bytes : hostile) {
    CPdfiumObjectList list;
    CPageObjectArchiveReader reader(&list, bytes.data(), bytes.size());
    PdfObjectPtr object = reader.ReadObject();
    if (object && object->IsArray()) {
      EXPECT_EQ(object->AsArray()->GetCount(), 0u);
    }
    if (object && object->IsString()) ADD_FAILURE() << "a string longer than its data was read";
  }
  // Arrays nested past the limit end there.
  std::vector<uint8_t> deep;
  for (int i = 0; i < 100000; ++i) {
    for (int b : {0, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0}) deep.push_back(static_cast<uint8_t>(b));
  }
  CPdfiumObjectList list;
  CPageObjectArchiveReader reader(&list, deep.data(), deep.size());
  EXPECT_TRUE(reader.ReadObject());
}

TEST(ObjectRecordTest, DanglingReferenceIsWrittenAsNull) {
  CPdfiumObjectList source;
  CPdfiumObject* holder = PutObject(&source, 1, "<< /Gone 8 0 R /Kept [8 0 R 2] >>");
  CPageObjectArchiveWriter writer;
  writer.WriteObject(holder);
  CPdfiumObjectList read;
  CPageObjectArchiveReader reader(&read, writer.GetBuffer().data(), writer.GetBuffer().size());
  PdfObjectPtr back = reader.ReadObject();
  ASSERT_TRUE(back);
  EXPECT_EQ(ObjectText(back.get()), "<</Kept [null 2]>>");
}

}  // namespace
