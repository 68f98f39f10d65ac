#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/pdf/io/pdfium_buffer_file_read.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/platform/pdf/object/object_test_util.h"

namespace {

std::string Raw(const CPdfiumStream& stream) {
  std::vector<uint8_t> data;
  if (!stream.GetRawData(&data)) return "<unreadable>";
  return std::string(data.begin(), data.end());
}

// Adds 1 to every byte and records the numbers it was called with.
class ShiftDecryptor : public IPdfiumStreamDecryptor {
 public:
  bool DecryptStream(const CPdfiumStream&, uint32_t objNum, uint32_t genNum, const uint8_t* data, size_t size,
                     std::vector<uint8_t>* out) const override {
    lastObjNum = objNum;
    lastGenNum = genNum;
    out->assign(data, data + size);
    for (uint8_t& b : *out) ++b;
    return true;
  }
  mutable uint32_t lastObjNum = 0;
  mutable uint32_t lastGenNum = 0;
};

// A decoder standing in for the codec layer: upper-cases the raw bytes.
bool UpperCaseDecoder(const CPdfiumStream& stream, size_t limit, std::vector<uint8_t>* out) {
  if (!stream.GetRawData(out) || out->size() > limit) return false;
  for (uint8_t& b : *out) b = static_cast<uint8_t>(std::toupper(b));
  return true;
}

}  // namespace

TEST(StreamTest, FileRangeDataIsReadAndDecryptedOnDemand) {
  const std::string file = "....abcdef....";
  CPdfiumBufferFileRead reader(file.data(), file.size());
  CPdfiumStream stream;
  stream.InitFileData(&reader, 4, 6);
  EXPECT_EQ(stream.GetDataKind(), PdfiumStreamDataKind::kFile);
  EXPECT_EQ(stream.GetRawSize(), 6);
  EXPECT_EQ(Raw(stream), "abcdef");
  EXPECT_EQ(stream.GetModified(), 0u);

  ShiftDecryptor decryptor;
  stream.InitFileData(&reader, 4, 3, &decryptor, 12, 3);
  EXPECT_EQ(Raw(stream), "bcd");
  EXPECT_EQ(decryptor.lastObjNum, 12u);
  EXPECT_EQ(decryptor.lastGenNum, 3u);

  stream.InitFileData(&reader, 10, 100);  // past the end of the file
  EXPECT_EQ(Raw(stream), "<unreadable>");
}

TEST(StreamTest, SetDataUpdatesLengthAndFilters) {
  CPdfiumStream stream;
  stream.GetDict()->SetNewFor<CPdfiumName>("Filter", "FlateDecode");
  stream.GetDict()->SetNewFor<CPdfiumNumber>("DecodeParms", 1);
  stream.SetModified(0);
  const uint8_t bytes[] = {1, 2, 3};
  stream.SetData(bytes, 3, true);
  EXPECT_TRUE(stream.HasFilter());
  EXPECT_EQ(stream.GetDict()->GetIntegerFor("Length"), 3);
  EXPECT_EQ(stream.GetModified(), 1u);
  stream.SetData(std::vector<uint8_t>{'p', 'l', 'a', 'i', 'n'}, false);
  EXPECT_FALSE(stream.HasFilter());
  EXPECT_FALSE(stream.GetDict()->KeyExist("DecodeParms"));
  EXPECT_EQ(stream.GetDict()->GetIntegerFor("Length"), 5);
  EXPECT_EQ(Raw(stream), "plain");
}

TEST(StreamTest, ReaderDataIsReadWhenNeeded) {
  std::string text = "first";
  CPdfiumStream stream;
  stream.SetDataFromReader(PdfiumFileReadPtr(new CPdfiumBufferFileRead(text.data(), text.size())));
  EXPECT_EQ(stream.GetDict()->GetIntegerFor("Length"), 5);
  text = "later";  // same size, read at the time of use
  EXPECT_EQ(Raw(stream), "later");
  bool destroyed = false;
  {
    auto tracked = pdfium_test::TrackedValue(&destroyed);
    EXPECT_EQ(Raw(*tracked), "data");
  }
  EXPECT_TRUE(destroyed);  // the stream owned its reader
}

TEST(StreamTest, DecodingGoesThroughTheInstalledDecoder) {
  CPdfiumStream stream;
  stream.SetData(std::vector<uint8_t>{'a', 'b'}, false);
  std::vector<uint8_t> out;
  ASSERT_EQ(CPdfiumStream::GetDecoder(), nullptr);
  EXPECT_TRUE(stream.GetDecodedData(10, &out));  // no filter, no decoder needed
  EXPECT_EQ(std::string(out.begin(), out.end()), "ab");
  EXPECT_FALSE(stream.GetDecodedData(1, &out));  // above the limit
  stream.GetDict()->SetNewFor<CPdfiumName>("Filter", "FlateDecode");
  EXPECT_FALSE(stream.GetDecodedData(10, &out));  // a filter and no decoder

  CPdfiumStream::SetDecoder(&UpperCaseDecoder);
  EXPECT_TRUE(stream.GetDecodedData(10, &out));
  EXPECT_EQ(std::string(out.begin(), out.end()), "AB");
  CPdfiumStream::SetDecoder(nullptr);
}

TEST(StreamTest, ClonesHoldTheirOwnBytes) {
  std::vector<uint8_t> file = {'x', 'y', 'z'};
  auto reader = std::make_unique<CPdfiumBufferFileRead>(file.data(), file.size());
  CPdfiumStream stream;
  stream.GetDict()->SetNewFor<CPdfiumNumber>("Length", 3);
  stream.InitFileData(reader.get(), 0, 3);
  std::unique_ptr<CPdfiumObject> copy = stream.Clone();
  reader.reset();
  file.assign(3, 0);
  ASSERT_TRUE(copy && copy->IsStream());
  EXPECT_EQ(copy->AsStream()->GetDataKind(), PdfiumStreamDataKind::kMemory);
  EXPECT_EQ(Raw(*copy->AsStream()), "xyz");
  EXPECT_EQ(copy->AsStream()->GetDict()->GetIntegerFor("Length"), 3);
  EXPECT_EQ(copy->AsStream()->GetDict()->GetParent(), copy.get());
}
