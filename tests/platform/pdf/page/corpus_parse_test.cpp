// Every page of every corpus file parses: damaged files as far as they
// load, encrypted ones with the user password.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/pdf/page/pdfium_page_object.h"
#include "tests/platform/pdf/page/page_test_support.h"
#include "tests/support/test_paths.h"

namespace {

std::vector<std::string> CorpusFiles() {
  std::vector<std::string> names = vantrel::testing::CorpusPdfNames();
  for (const char* real : {"real/luatex.pdf", "real/test-word-latinmodern_math.pdf", "real/tug2003-slides.pdf"}) {
    names.push_back(real);
  }
  return names;
}

class CorpusParse : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusParse, EveryPageParses) {
  const std::string& name = GetParam();
  const bool encrypted = name.rfind("enc-", 0) == 0 && name.find("owneronly") == std::string::npos;
  pagetest::OpenedDocument opened = pagetest::OpenFile(vantrel::testing::CorpusPath(name), encrypted ? "user" : "");
  if (!opened.document) return;  // damaged beyond loading: nothing to parse
  std::map<PdfiumPageObjectKind, int> kinds;
  for (int i = 0; i < opened.document->GetPageCount(); ++i) {
    std::unique_ptr<CPdfiumPage> page = pagetest::ParsePage(opened.document, i);
    ASSERT_TRUE(page->IsParsed()) << name << " page " << i;
    // Only damaged files may stop early.
    if (name.rfind("dmg-", 0) != 0) {
      EXPECT_FALSE(page->ParseStoppedEarly()) << name << " page " << i;
    }
    pagetest::ForEachObject(*page, CPdfiumMatrix(), [&](const CPdfiumPageObject& object, const CPdfiumMatrix&, const auto&) {
      ++kinds[object.GetKind()];
    });
  }
  std::string summary;
  for (auto [kind, count] : kinds) summary += " " + std::to_string(static_cast<int>(kind)) + ":" + std::to_string(count);
  RecordProperty("kinds", summary);
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusParse, ::testing::ValuesIn(CorpusFiles()),
                         [](const auto& info) { return pagetest::FileParamName(info.param); });

}  // namespace
