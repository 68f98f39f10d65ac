// A bounded part of the recovery mutation set (bench/recovery_bench.sh runs
// it whole): seeded damaged copies of corpus files, opened here and in
// qpdf, poppler and mutool. This library must open at least as many with
// pages as mutool, give the page count on which mutool and qpdf agree,
// and never open pages the undamaged file does not have.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/platform/pdf/parser/recovery_mutants.h"
#include "tests/platform/pdf/parser/recovery_reference.h"
#include "tests/support/test_paths.h"

namespace {

constexpr int kPerKind = 6;

TEST(RecoveryMutation, OpensAsManyAsMutoolWithoutInventingPages) {
  const char* const files[] = {"gs-manpage.pdf", "qpdf-objstm.pdf", "lo-report.pdf",
                               "rl-text-lists.pdf", "tex-article.pdf", "enc-aes-128.pdf"};
  int ours = 0, mutool = 0, agreed = 0, same = 0;
  uint32_t seed = 18;
  for (const char* name : files) {
    const std::vector<uint8_t> original = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name));
    ASSERT_FALSE(original.empty()) << name;
    const bool encrypted = std::string(name).rfind("enc-", 0) == 0;
    const std::string password = encrypted ? "user" : "";
    const std::vector<uint32_t> originalPages = recoverytest::OpenedPageNumbers(original, password);
    int index = 0;
    for (const recoverytest::RecoveryMutant& m : recoverytest::MakeRecoveryMutants(original, seed++, kPerKind)) {
      SCOPED_TRACE(std::string(name) + ": " + m.description);
      const std::string path = recoverytest::WriteMutant("mutant-" + std::to_string(index++) + "-" + name,
                                                         std::string(m.bytes.begin(), m.bytes.end()));
      const std::vector<uint32_t> pages = recoverytest::OpenedPageNumbers(m.bytes, password);
      const int theirs = recoverytest::MutoolPages(path, password);
      const int qpdf = recoverytest::QpdfPages(path, password);
      ours += !pages.empty();
      mutool += theirs > 0;
      // Never more pages than the file has, and only its own page objects.
      EXPECT_LE(pages.size(), originalPages.size());
      for (uint32_t page : pages) {
        EXPECT_NE(page, recoverytest::kNoPageDictionary) << "a page without a dictionary";
        EXPECT_TRUE(page == 0 || std::count(originalPages.begin(), originalPages.end(), page) == 1)
            << "page object " << page << " is none of the file's pages";
      }
      if (theirs > 0 && theirs == qpdf) {
        ++agreed;
        same += static_cast<int>(pages.size()) == theirs;
        // Damage to an encrypted file's Encrypt dictionary or identifier is
        // refused as a wrong password here; mutool reads such a file
        // without decrypting it.
        if (!encrypted) {
          EXPECT_EQ(static_cast<int>(pages.size()), theirs) << "qpdf and mutool agree on " << theirs;
        }
      }
    }
  }
  EXPECT_GE(ours, mutool);
  std::printf("recovery: %d opened here, %d by mutool; %d of %d counts where mutool and qpdf agree\n", ours, mutool,
              same, agreed);
}

}  // namespace
