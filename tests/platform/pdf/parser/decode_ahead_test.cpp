// Object streams decoded ahead on several threads: a load walks the same
// page list and reads the same objects as a load that decodes each stream
// where it is first needed, on every corpus file (damaged and encrypted
// ones too), and batches of streams decoded ahead cover every object asked for.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/platform/pdf/parser/corpus_files.h"
#include "tests/platform/pdf/parser/corpus_load.h"

namespace {

using parser_test::LoadCorpusFile;

std::string Written(CPdfiumDocument* doc, uint32_t objNum) { return parser_test::WrittenObject(doc, objNum); }

// The compressed objects of a load, in number order.
std::vector<uint32_t> CompressedObjects(const CPdfiumParser& parser) {
  std::vector<uint32_t> numbers;
  parser.GetCrossRef().ForEach([&](uint32_t objNum, const PdfiumXRefEntry& entry) {
    if (entry.type == PdfiumXRefType::kCompressed) numbers.push_back(objNum);
  });
  return numbers;
}

class DecodeAheadCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(DecodeAheadCorpus, PagesAndObjectsReadAsWithOneThread) {
  auto one = LoadCorpusFile(GetParam(), 1);
  auto four = LoadCorpusFile(GetParam(), 4);
  ASSERT_EQ(one->status, four->status);
  ASSERT_EQ(one->doc == nullptr, four->doc == nullptr);
  if (!one->doc) return;
  ASSERT_EQ(one->doc->GetPageCount(), four->doc->GetPageCount());
  std::vector<uint32_t> a, b;
  EXPECT_EQ(one->doc->GetWalkedPageNumbers(&a), four->doc->GetWalkedPageNumbers(&b));
  EXPECT_EQ(a, b);
  for (uint32_t objNum : a) EXPECT_EQ(Written(one->doc, objNum), Written(four->doc, objNum)) << objNum;
  for (uint32_t objNum : CompressedObjects(one->parser)) {
    ASSERT_EQ(Written(one->doc, objNum), Written(four->doc, objNum)) << objNum;
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, DecodeAheadCorpus, ::testing::ValuesIn(parser_test::AllCorpusFiles()),
                         parser_test::CorpusTestName);

TEST(DecodeAhead, BatchesCoverEveryMemberAndOneThreadDecodesNothingAhead) {
  auto four = LoadCorpusFile("real/luatex.pdf", 4);
  auto one = LoadCorpusFile("real/luatex.pdf", 1);
  ASSERT_TRUE(four->doc && one->doc);
  std::vector<uint32_t> members = CompressedObjects(four->parser);
  ASSERT_GT(members.size(), 1000u);
  // Hostile numbers among them are stepped over.
  members.insert(members.begin(), {0u, static_cast<uint32_t>(pdfium_limits::kMaxObjectNumber), 0xFFFFFFFFu});
  size_t batches = 0;
  for (size_t next = 0; next < members.size(); ++batches) {
    const size_t more = four->parser.DecodeObjectStreamsAhead({members.data() + next, members.size() - next});
    ASSERT_GT(more, 0u);
    ASSERT_LE(more, members.size() - next);
    next += more;
  }
  EXPECT_GE(batches, 1u);
  EXPECT_EQ(one->parser.DecodeObjectStreamsAhead(members), members.size());
  // The pages, all in object streams, read the same bytes on both.
  std::vector<uint32_t> pages;
  ASSERT_TRUE(one->doc->GetWalkedPageNumbers(&pages));
  ASSERT_EQ(pages.size(), 324u);
  for (uint32_t objNum : pages) {
    const std::span<const uint8_t> x = one->parser.GetCompressedObjectData(objNum);
    const std::vector<uint8_t> fromOne(x.begin(), x.end());
    const std::span<const uint8_t> y = four->parser.GetCompressedObjectData(objNum);
    const std::vector<uint8_t> fromFour(y.begin(), y.end());
    ASSERT_FALSE(fromOne.empty()) << objNum;
    ASSERT_EQ(fromOne, fromFour) << objNum;
  }
}

}  // namespace
