// Object streams decoded ahead on several threads: a load walks the same
// page list and reads the same objects as a load that decodes each stream
// where it is first needed, on every corpus file (damaged and encrypted
// ones too), and batches of streams decoded ahead cover every object asked for.
// The loads that test the threads decode every batch ahead, whatever its
// size; by default a batch of small streams is left to the one-by-one decode.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <span>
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
  auto four = LoadCorpusFile(GetParam(), 4, 0);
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
  auto four = LoadCorpusFile("real/luatex.pdf", 4, 0);
  auto one = LoadCorpusFile("real/luatex.pdf", 1);
  ASSERT_TRUE(four->doc && one->doc);
  std::vector<uint32_t> members = CompressedObjects(four->parser);
  ASSERT_GT(members.size(), 1000u);
  // Hostile numbers among them are stepped over.
  members.insert(members.begin(), {0u, static_cast<uint32_t>(pdfium_limits::kMaxObjectNumber), 0xFFFFFFFFu});
  // Each member of a stream a batch decodes is visited once, with the
  // bytes the parser reads for it after; hostile numbers never are.
  size_t batches = 0;
  size_t visitedAll = 0;
  for (size_t next = 0; next < members.size(); ++batches) {
    std::mutex lock;
    std::map<size_t, std::vector<uint8_t>> visited;
    const size_t more = four->parser.DecodeObjectStreamsAhead(
        {members.data() + next, members.size() - next}, [&](size_t index, std::span<const uint8_t> bytes) {
          std::lock_guard<std::mutex> guard(lock);
          EXPECT_TRUE(visited.emplace(index, std::vector<uint8_t>(bytes.begin(), bytes.end())).second) << index;
        });
    ASSERT_GT(more, 0u);
    ASSERT_LE(more, members.size() - next);
    for (const auto& [index, bytes] : visited) {
      ASSERT_LT(index, more);
      const uint32_t member = members[next + index];
      const std::span<const uint8_t> read = four->parser.GetCompressedObjectData(member);
      EXPECT_EQ(bytes, std::vector<uint8_t>(read.begin(), read.end())) << member;
    }
    visitedAll += visited.size();
    next += more;
  }
  EXPECT_GE(batches, 1u);
  EXPECT_GT(visitedAll, 100u) << "streams the load left are decoded here";
  EXPECT_LT(visitedAll, members.size() - 3) << "streams the load decoded are not";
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

TEST(DecodeAhead, SmallStreamsAreLeftToTheDecodeWhereEachIsNeeded) {
  // luatex's object streams hold a few kilobytes each: a batch of them is
  // not worth the threads.
  auto four = LoadCorpusFile("real/luatex.pdf", 4);
  auto one = LoadCorpusFile("real/luatex.pdf", 1);
  ASSERT_TRUE(four->doc && one->doc);
  std::vector<uint32_t> members = CompressedObjects(four->parser);
  size_t visits = 0;
  for (size_t next = 0; next < members.size();) {
    const size_t more = four->parser.DecodeObjectStreamsAhead({members.data() + next, members.size() - next},
                                                              [&](size_t, std::span<const uint8_t>) { ++visits; });
    ASSERT_GT(more, 0u);
    next += more;
  }
  EXPECT_EQ(visits, 0u);
  std::vector<uint32_t> a, b;
  ASSERT_TRUE(one->doc->GetWalkedPageNumbers(&a));
  ASSERT_TRUE(four->doc->GetWalkedPageNumbers(&b));
  EXPECT_EQ(a, b);
  for (uint32_t objNum : members) ASSERT_EQ(Written(one->doc, objNum), Written(four->doc, objNum)) << objNum;
  // The same batches with no floor are decoded ahead.
  four->parser.SetDecodeAheadBytes(0);
  for (size_t next = 0; next < members.size();) {
    next += four->parser.DecodeObjectStreamsAhead({members.data() + next, members.size() - next},
                                                  [&](size_t, std::span<const uint8_t>) { ++visits; });
  }
  EXPECT_GT(visits, 100u);
}

}  // namespace
