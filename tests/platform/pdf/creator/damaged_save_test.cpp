// Saves of damaged files: files the parser repaired are written as sound
// files (wrong stream lengths corrected rather than copied), and seeded
// mutants never crash or hang the writer.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "tests/platform/pdf/creator/creator_fixture.h"
#include "tests/support/mutation.h"
#include "tests/support/test_paths.h"

namespace {

class RepairedSave : public ::testing::TestWithParam<std::tuple<const char*, uint32_t>> {};

TEST_P(RepairedSave, WritesAFileQpdfChecksClean) {
  const auto& [name, flags] = GetParam();
  const std::string original = vantrel::testing::CorpusPath(name);
  creator_test::LoadedPdf loaded = creator_test::LoadFile(original);
  ASSERT_EQ(loaded.status, kPdfiumParseSuccess);
  ASSERT_TRUE(loaded.parser->IsRebuilt());
  const std::vector<uint8_t> saved = creator_test::Save(loaded.document(), flags);
  ASSERT_FALSE(saved.empty());
  const std::string path = creator_test::WriteScratch(std::to_string(flags) + "-" + name, saved);
  std::string report;
  EXPECT_TRUE(creator_test::QpdfCheckClean(path, {}, &report)) << report;
  EXPECT_EQ(creator_test::QpdfPageCount(path), 3);
}

INSTANTIATE_TEST_SUITE_P(Files, RepairedSave,
                         ::testing::Combine(::testing::Values("dmg-bad-xref.pdf", "dmg-bad-length.pdf",
                                                              "dmg-junk-prefix.pdf"),
                                            ::testing::Values(0u, kPdfiumCreatorNoSourceCopy,
                                                              kPdfiumCreatorObjectStreams)),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, uint32_t>>& info) {
                           return creator_test::TestName(std::get<0>(info.param)) + "_flags" +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST(RepairedSave, UpdatesOfRepairedFilesAreWrittenInFull) {
  // Offsets appended to a repaired file would point into the wrong bytes:
  // an update that adds encryption there read back in qpdf as "not
  // encrypted" with scrambled strings.
  struct Case {
    const char* name;
    bool inFull;
  };
  for (const Case c : {Case{"dmg-bad-xref.pdf", true}, Case{"dmg-junk-prefix.pdf", true},
                       Case{"dmg-bad-length.pdf", true}, Case{"qpdf-uncompressed.pdf", false}}) {
    SCOPED_TRACE(c.name);
    const std::string original = vantrel::testing::CorpusPath(c.name);
    creator_test::LoadedPdf loaded = creator_test::LoadFile(original);
    ASSERT_EQ(loaded.status, kPdfiumParseSuccess);
    CPdfiumCreator creator(loaded.document());
    const uint8_t user[] = {'u', 's', 'e', 'r'};
    ASSERT_TRUE(creator.SetStandardSecurity(user, 4, user, 4, 2, 16, 0xFFFFFFFC, 1));
    std::vector<uint8_t> saved;
    ASSERT_EQ(creator_test::RunSave(&creator, kPdfiumCreatorIncremental, &saved), 0);
    EXPECT_EQ(creator.IsUpdateWrittenInFull(), c.inFull);
    const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(original);
    EXPECT_EQ(saved.size() > bytes.size() && std::equal(bytes.begin(), bytes.end(), saved.begin()), !c.inFull)
        << "the original bytes start the output only for an update";
    const std::string path = creator_test::WriteScratch(std::string("update-") + c.name, saved);
    std::string report;
    EXPECT_TRUE(creator_test::QpdfCheckClean(path, "user", &report)) << report;
    EXPECT_EQ(creator_test::FieldOf(creator_test::QpdfOutput({"--show-encryption"}, path, "user"), "R = "), "4");
    EXPECT_EQ(creator_test::GraphDifference(original, {}, path, "user"), "");
  }
}

TEST(DamagedSave, MutantsSaveOrFailCleanly) {
  vantrel::testing::ForEachCorpusMutant(12, 6, [](const std::string& file, const vantrel::testing::Mutant& mutant) {
    creator_test::LoadedPdf loaded = creator_test::LoadBytes(mutant.bytes, "user");
    CPdfiumDocument* document = loaded.document();
    if (!document || !document->GetRoot()) return;
    if (CPdfiumDictionary* page = document->GetPageDictionary(0)) page->SetNewFor<CPdfiumNumber>("Rotate", 90);
    for (uint32_t flags : {kPdfiumCreatorNoSourceCopy | kPdfiumCreatorObjectStreams, kPdfiumCreatorIncremental}) {
      CPdfiumCreator creator(document);
      std::vector<uint8_t> saved;
      const int result = creator_test::RunSave(&creator, flags | kPdfiumCreatorProgressive, &saved);
      EXPECT_TRUE(result == 0 || result == -1 || result == -2) << file << ": " << mutant.description;
      if (result != 0 || (flags & kPdfiumCreatorIncremental) || loaded.status != kPdfiumParseSuccess) continue;
      // What was written from a file that loaded reads back.
      creator_test::LoadedPdf again = creator_test::LoadBytes(saved, "user");
      EXPECT_EQ(again.status, kPdfiumParseSuccess) << file << ": " << mutant.description;
    }
  });
}

}  // namespace
