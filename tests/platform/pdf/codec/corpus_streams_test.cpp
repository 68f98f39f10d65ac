// Decodes every stream of two simple corpus files and compares the result
// with what qpdf gives for the same object.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/pdf/codec/decode_filters.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

struct RawStream {
  int number = 0;
  std::string dictionary;
  std::vector<uint8_t> data;
};

int IntEntry(const std::string& dict, const char* key, int fallback) {
  std::smatch m;
  if (std::regex_search(dict, m, std::regex(std::string("/") + key + R"(\s+(-?\d+)(?!\s+\d+\s+R))"))) {
    return std::stoi(m[1]);
  }
  return fallback;
}

// Finds the objects "N 0 obj << ... >> stream" whose "stream" keyword comes
// before their "endobj", resolving an indirect Length through "M 0 obj L endobj".
std::vector<RawStream> ScanStreams(const std::string& file) {
  std::vector<RawStream> streams;
  static const std::regex header(R"((\d+) 0 obj\b)");
  for (auto it = std::sregex_iterator(file.begin(), file.end(), header); it != std::sregex_iterator(); ++it) {
    const size_t begin = static_cast<size_t>(it->position(0) + it->length(0));
    const size_t endobj = file.find("endobj", begin);
    size_t keyword = file.find("stream", begin);
    if (keyword == std::string::npos || keyword > endobj) continue;
    RawStream s;
    s.number = std::stoi((*it)[1]);
    s.dictionary = file.substr(begin, keyword - begin);
    size_t start = keyword + 6;
    if (file[start] == '\r') ++start;
    if (file[start] == '\n') ++start;
    int length = IntEntry(s.dictionary, "Length", -1);
    std::smatch ref;
    if (std::regex_search(s.dictionary, ref, std::regex(R"(/Length\s+(\d+)\s+0\s+R)"))) {
      std::smatch value;
      const std::regex target("\\b" + ref[1].str() + R"( 0 obj\s*(\d+)\s*endobj)");
      if (std::regex_search(file, value, target)) length = std::stoi(value[1]);
    }
    if (length < 0 || start + static_cast<size_t>(length) > file.size()) continue;
    s.data.assign(file.begin() + static_cast<ptrdiff_t>(start),
                  file.begin() + static_cast<ptrdiff_t>(start) + length);
    streams.push_back(std::move(s));
  }
  return streams;
}

std::vector<PdfiumFilterSpec> FiltersOf(const std::string& dict) {
  std::vector<PdfiumFilterSpec> filters;
  std::smatch m;
  std::string names;
  if (std::regex_search(dict, m, std::regex(R"(/Filter\s*\[([^\]]*)\])"))) {
    names = m[1];
  } else if (std::regex_search(dict, m, std::regex(R"(/Filter\s*(/\w+))"))) {
    names = m[1];
  }
  PdfiumDecodeParams params;
  if (std::regex_search(dict, m, std::regex(R"(/DecodeParms\s*(<<[^>]*>>))"))) {
    const std::string p = m[1];
    params.predictor = IntEntry(p, "Predictor", 1);
    params.colors = IntEntry(p, "Colors", 1);
    params.bitsPerComponent = IntEntry(p, "BitsPerComponent", 8);
    params.columns = IntEntry(p, "Columns", 1);
    params.earlyChange = IntEntry(p, "EarlyChange", 1);
  }
  const std::regex name(R"(/(\w+))");
  for (auto it = std::sregex_iterator(names.begin(), names.end(), name); it != std::sregex_iterator(); ++it) {
    filters.push_back({(*it)[1], params});
  }
  return filters;
}

struct CorpusFile {
  const char* name;
  size_t streams;   // streams the scan must find
  int filtered;     // of which carry a Filter
  int imageStops;   // of which end at an image filter
};

class CorpusStreams : public ::testing::TestWithParam<CorpusFile> {};

TEST_P(CorpusStreams, DecodedStreamsMatchQpdf) {
  const CorpusFile& param = GetParam();
  const std::string path = vantrel::testing::CorpusPath(param.name);
  const auto bytes = vantrel::testing::ReadFileBytes(path);
  ASSERT_FALSE(bytes.empty());
  const std::string file(bytes.begin(), bytes.end());
  const auto streams = ScanStreams(file);
  ASSERT_EQ(streams.size(), param.streams);
  int filtered = 0;
  int imageStops = 0;
  for (const RawStream& s : streams) {
    SCOPED_TRACE(testing::Message() << param.name << " object " << s.number);
    const auto filters = FiltersOf(s.dictionary);
    filtered += !filters.empty();
    const auto result = PdfiumDecodeFilters(s.data.data(), s.data.size(), filters);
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
    const auto qpdf = vantrel::testing::RunTool({"qpdf", "--show-object=" + std::to_string(s.number),
                                                 "--filtered-stream-data", "--decode-level=specialized", path});
    ASSERT_EQ(qpdf.exitCode, 0);
    EXPECT_EQ(std::string(result.data.begin(), result.data.end()), qpdf.output);
  }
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
