// Full saves of every loadable corpus file under each combination of the
// no-source-copy and object-stream flags: qpdf checks the result without a
// warning, finds the same page count and the same object graph from the
// catalog down, and the header carries the version the save needs.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "tests/platform/pdf/creator/creator_fixture.h"
#include "tests/platform/pdf/parser/corpus_files.h"
#include "tests/support/test_paths.h"

namespace {

using creator_test::LoadFile;

class FullSaveCorpus : public ::testing::TestWithParam<std::tuple<std::string, uint32_t>> {};

TEST_P(FullSaveCorpus, QpdfChecksPagesAndGraph) {
  const auto& [name, flags] = GetParam();
  const std::string original = vantrel::testing::CorpusPath(name);
  creator_test::LoadedPdf loaded = LoadFile(original);
  ASSERT_EQ(loaded.status, kPdfiumParseSuccess);

  const std::vector<uint8_t> saved = creator_test::Save(loaded.document(), flags | kPdfiumCreatorProgressive);
  ASSERT_FALSE(saved.empty());
  const std::string path = creator_test::WriteScratch(std::to_string(flags) + "-" + creator_test::TestName(name), saved);

  std::string report;
  EXPECT_TRUE(creator_test::QpdfCheckClean(path, {}, &report)) << report;
  EXPECT_EQ(creator_test::QpdfPageCount(path), creator_test::QpdfPageCount(original));
  EXPECT_EQ(creator_test::GraphDifference(original, {}, path, {}), "");

  const std::string header(saved.begin(), saved.begin() + 8);
  if (flags & kPdfiumCreatorObjectStreams) {
    EXPECT_GE(header, "%PDF-1.5");
    EXPECT_NE(std::string(saved.begin(), saved.end()).find("/ObjStm"), std::string::npos);
  } else {
    EXPECT_EQ(header.substr(0, 5), "%PDF-");
  }
}

std::vector<std::string> PlainFiles() {
  std::vector<std::string> names;
  for (const std::string& name : parser_test::LoadableCorpusFiles()) {
    if (name.rfind("dmg-", 0) != 0) names.push_back(name);
  }
  return names;
}

INSTANTIATE_TEST_SUITE_P(Files, FullSaveCorpus,
                         ::testing::Combine(::testing::ValuesIn(PlainFiles()),
                                            ::testing::Values(0u, kPdfiumCreatorNoSourceCopy,
                                                              kPdfiumCreatorObjectStreams,
                                                              kPdfiumCreatorNoSourceCopy | kPdfiumCreatorObjectStreams)),
                         [](const ::testing::TestParamInfo<std::tuple<std::string, uint32_t>>& info) {
                           return creator_test::TestName(std::get<0>(info.param)) + "_flags" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
