// Decodes every stream of some corpus files through the object model and
// compares the result with what qpdf gives for the same object.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "platform/pdf/codec/decode_stream.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

// Loads objects from the offsets of their "N 0 obj" lines (the last one of
// each number, as an incremental update leaves it).
class ScanLoader : public IPdfiumObjectLoader {
 public:
  ScanLoader(const std::vector<uint8_t>& file, CPdfiumObjectList* list) : file_(file), list_(list) {
    const std::string text(file.begin(), file.end());
    static const std::regex header(R"((\d+) 0 obj\b)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), header); it != std::sregex_iterator(); ++it) {
      offsets_[static_cast<uint32_t>(std::stoul((*it)[1]))] = it->position(0);
    }
  }
  std::unique_ptr<CPdfiumObject> LoadIndirectObject(uint32_t objNum) override {
    auto found = offsets_.find(objNum);
    if (found == offsets_.end()) return nullptr;
    CPdfiumSyntaxParser parser(file_.data(), file_.size());
    return std::move(parser.ParseIndirectObjectAt(found->second, list_).object);
  }
  uint32_t GetIndirectObjectKind(uint32_t objNum) override { return 0; }
  const std::map<uint32_t, int64_t>& Offsets() const { return offsets_; }

 private:
  const std::vector<uint8_t>& file_;
  CPdfiumObjectList* list_;
  std::map<uint32_t, int64_t> offsets_;
};

struct CorpusFile {
  const char* name;
  int streams;     // streams among the objects
  int filtered;    // of which carry a Filter
  int imageStops;  // of which end at an image filter
};

class CorpusStreams : public ::testing::TestWithParam<CorpusFile> {};

TEST_P(CorpusStreams, DecodedStreamsMatchQpdf) {
  const CorpusFile& param = GetParam();
  const std::string path = vantrel::testing::CorpusPath(param.name);
  const auto bytes = vantrel::testing::ReadFileBytes(path);
  ASSERT_FALSE(bytes.empty());
  CPdfiumObjectList list;
  ScanLoader loader(bytes, &list);
  list.SetLoader(&loader);
  int streams = 0, filtered = 0, imageStops = 0;
  for (const auto& [number, offset] : loader.Offsets()) {
    CPdfiumObject* object = list.GetOrParseIndirectObject(number);
    if (!object || !object->IsStream()) continue;
    SCOPED_TRACE(testing::Message() << param.name << " object " << number);
    const auto& stream = static_cast<const CPdfiumStream&>(*object);
    ++streams;
    filtered += stream.HasFilter();
    const auto result = PdfiumDecodeStream(stream);
    if (result.status == PdfiumDecodeStatus::kImageFilter) {
      // qpdf decodes the image itself; the bytes kept for the image decoder are a JPEG here.
      ++imageStops;
      EXPECT_EQ(result.imageFilter, "DCTDecode");
      ASSERT_GE(result.data.size(), 2u);
      EXPECT_EQ(result.data[0], 0xFF);
      EXPECT_EQ(result.data[1], 0xD8);
      continue;
    }
    ASSERT_EQ(result.status, PdfiumDecodeStatus::kOk);
    const auto qpdf = vantrel::testing::RunTool({"qpdf", "--show-object=" + std::to_string(number),
                                                 "--filtered-stream-data", "--decode-level=specialized", path});
    ASSERT_EQ(qpdf.exitCode, 0);
    EXPECT_EQ(std::string(result.data.begin(), result.data.end()), qpdf.output);
  }
  EXPECT_EQ(streams, param.streams);
  EXPECT_EQ(filtered, param.filtered);
  EXPECT_EQ(imageStops, param.imageStops);
}

INSTANTIATE_TEST_SUITE_P(QpdfFiles, CorpusStreams,
                         ::testing::Values(CorpusFile{"qpdf-uncompressed.pdf", 15, 0, 0},
                                           CorpusFile{"qpdf-objstm.pdf", 17, 17, 0},
                                           CorpusFile{"rl-images.pdf", 5, 5, 1},
                                           CorpusFile{"mu-annots.pdf", 19, 3, 0}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) c = isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
