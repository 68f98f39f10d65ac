// Corpus files converted to EPUB by the example host, as a user converts
// them: Debian's epubcheck reports no error and no fatal error for any.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_corpus_conversion.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using namespace vantrel::testing;

// Tables, links and an outline, pictures, CJK text, slides, fonts of TeX
// and a manual page of several pages.
const char* const kFiles[] = {"lo-report.pdf", "rl-tables.pdf",  "rl-links-outline.pdf", "rl-images.pdf",
                              "rl-cjk.pdf",    "lo-slides.pdf", "tex-article.pdf",      "gs-manpage.pdf"};

class EpubCorpus : public ::testing::TestWithParam<const char*> {};

TEST_P(EpubCorpus, EpubcheckReportsNoError) {
  const std::string file = GetParam();
  const std::string output = FreshScratchFolder("epub-" + file.substr(0, file.size() - 4)) + "/book.epub";
  ToolResult converted = ConvertThroughHost(CorpusPath(file), output);
  ASSERT_EQ(converted.exitCode, 0) << converted.output;
  const ToolResult check =
      RunToolUncached({"sh", "-c", "java -jar /usr/share/java/epubcheck.jar \"$1\" 2>&1", "sh", output});
  ASSERT_NE(check.output.find("Validating using EPUB version"), std::string::npos) << check.output;
  EXPECT_EQ(check.output.find("ERROR("), std::string::npos) << check.output;
  EXPECT_EQ(check.output.find("FATAL("), std::string::npos) << check.output;
}

INSTANTIATE_TEST_SUITE_P(Corpus, EpubCorpus, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           name = name.substr(0, name.size() - 4);
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

}  // namespace
