// The page text of every text-bearing corpus page against pdftotext: at
// least 98% of its words (NFC, as multisets; characters on CJK pages) and,
// on single-column pages, a longest common subsequence of at least 95%.
//
// The reference is read from a copy whose pages list no annotations, since
// a text page holds the page content alone. Where pdftotext and mutool
// disagree with each other on a page (math set from pieces, text at an
// angle, glyphs drawn over one another), mutool arbitrates: the page also
// passes when the text meets the threshold against mutool, or agrees with
// pdftotext at least as well as mutool does.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/pdf/text/pdfium_text_page.h"
#include "tests/platform/pdf/text/pdftotext_oracle.h"
#include "tests/platform/pdf/text/text_fixture.h"
#include "tests/platform/pdf/text/word_compare.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

constexpr double kWordThreshold = 0.98;
constexpr double kOrderThreshold = 0.95;

// Pages whose layout is not one column of text: tables, two columns,
// sheets, slides, forms and rotated text. Their reading order is not
// compared.
const std::set<std::pair<std::string, int>>& MultiColumnPages() {
  static const std::set<std::pair<std::string, int>> pages = {
      {"enc-aes-128.pdf", 0},  {"enc-aes-256.pdf", 0},    {"enc-rc4-128.pdf", 0},
      {"enc-rc4-40.pdf", 0},   {"gs-pdfa2.pdf", 0},       {"lo-report.pdf", 0},
      {"qpdf-linearized.pdf", 0}, {"qpdf-objstm.pdf", 0}, {"qpdf-uncompressed.pdf", 0},
      {"lo-landscape.pdf", 0}, {"lo-sheet.pdf", 0},       {"lo-sheet.pdf", 1},
      {"lo-slides.pdf", 0},    {"rl-form.pdf", 0},        {"rl-rotation.pdf", 0},
      {"rl-tables.pdf", 0},    {"rl-tables.pdf", 1},      {"rl-two-columns.pdf", 0},
      {"rl-two-columns.pdf", 1}, {"tex-article.pdf", 0},   {"tex-article-type3.pdf", 0},
  };
  return pages;
}

bool IsCjkFile(const std::string& name) { return name.find("cjk") != std::string::npos; }

bool IsRealDocument(const std::string& name) { return name.rfind("real/", 0) == 0; }

// Encrypted files open with the user password; "-owneronly" files have
// an empty one.
std::string PasswordOf(const std::string& name) {
  return name.rfind("enc-", 0) == 0 && name.find("owneronly") == std::string::npos ? "user" : "";
}

std::vector<std::string> TextFiles() {
  std::vector<std::string> names;
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    // Damaged files have their own tests.
    if (name.rfind("dmg-", 0) == 0) continue;
    names.push_back(name);
  }
  for (const char* real : {"real/luatex.pdf", "real/test-word-latinmodern_math.pdf", "real/tug2003-slides.pdf"})
    names.push_back(real);
  return names;
}

// The words mutool reads on page `index` (from 0) of `path`.
std::vector<std::string> MutoolWords(const std::string& path, int index, bool cjk) {
  vantrel::testing::ToolResult result =
      vantrel::testing::RunTool({"mutool", "draw", "-q", "-F", "txt", "-o", "-", path, std::to_string(index + 1)});
  return texttest::Words(result.output, cjk);
}

class CorpusTextTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusTextTest, PageTextMeetsTheWordThreshold) {
  const std::string& name = GetParam();
  const std::string path = vantrel::testing::CorpusPath(name);
  texttest::OpenedDocument opened = texttest::OpenFile(path, PasswordOf(name));
  ASSERT_NE(opened.document, nullptr) << name;
  const std::string reference = texttest::WithoutAnnotations(path, PasswordOf(name));
  std::vector<std::string> expected = texttest::PdftotextPages(reference);
  std::vector<std::string> ours = texttest::PageTexts(opened.document);
  ASSERT_EQ(ours.size(), expected.size()) << name;

  const bool cjk = IsCjkFile(name);
  int compared = 0;
  for (size_t page = 0; page < ours.size(); ++page) {
    std::vector<std::string> theirs = texttest::Words(expected[page], cjk);
    if (theirs.empty()) continue;
    ++compared;
    std::vector<std::string> mine = texttest::Words(texttest::JoinHyphenatedLines(ours[page]), cjk);
    texttest::WordScore score = texttest::CompareWords(mine, theirs);
    if (score.FoundRatio() < kWordThreshold) {
      std::vector<std::string> mutool = MutoolWords(reference, static_cast<int>(page), cjk);
      double mutoolAgreement = texttest::CompareWords(mutool, theirs).FoundRatio();
      bool disputed = mutoolAgreement < kWordThreshold;
      bool arbitrated = disputed && (texttest::CompareWords(mine, mutool).FoundRatio() >= kWordThreshold ||
                                     score.FoundRatio() >= mutoolAgreement);
      EXPECT_TRUE(arbitrated) << name << " page " << page << ": " << score.found << " of " << score.reference
                              << " words (mutool " << mutoolAgreement << "); missing "
                              << texttest::MissingWords(mine, theirs);
    }
    if (!IsRealDocument(name) && !MultiColumnPages().count({name, static_cast<int>(page)})) {
      EXPECT_GE(score.OrderRatio(), kOrderThreshold) << name << " page " << page << " reading order";
    }
  }
  if (compared == 0) GTEST_SKIP() << name << " has no text-bearing page";
}

INSTANTIATE_TEST_SUITE_P(Files, CorpusTextTest, ::testing::ValuesIn(TextFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string id;
                           for (char c : info.param) id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return id;
                         });

TEST(CorpusTextType3, BitmapFontArticleReadsAsItsType1Twin) {
  // pdfTeX's Type 3 bitmap fonts name their glyphs /a28, /a40 ... and carry
  // no ToUnicode. The same article set in Type 1 fonts gives the text to
  // expect, and pdftotext and mutool must find the bitmap version as close
  // to theirs as the Type 1 one (the pages also pass the corpus threshold
  // above; both fall short of it against pdftotext alone where pdftotext
  // and mutool disagree on math and hyphenation).
  const std::string bitmapPath = vantrel::testing::CorpusPath("tex-article-type3.pdf");
  const std::string type1Path = vantrel::testing::CorpusPath("tex-article.pdf");
  texttest::OpenedDocument bitmap = texttest::OpenFile(bitmapPath, "");
  texttest::OpenedDocument type1 = texttest::OpenFile(type1Path, "");
  ASSERT_NE(bitmap.document, nullptr);
  ASSERT_NE(type1.document, nullptr);
  const std::vector<std::string> bitmapText = texttest::PageTexts(bitmap.document);
  const std::vector<std::string> type1Text = texttest::PageTexts(type1.document);
  ASSERT_EQ(bitmapText.size(), type1Text.size());
  const std::vector<std::string> bitmapReference = texttest::PdftotextPages(texttest::WithoutAnnotations(bitmapPath, ""));
  const std::vector<std::string> type1Reference = texttest::PdftotextPages(texttest::WithoutAnnotations(type1Path, ""));
  for (size_t page = 0; page < bitmapText.size(); ++page) {
    const std::vector<std::string> mine = texttest::Words(texttest::JoinHyphenatedLines(bitmapText[page]), false);
    const std::vector<std::string> twin = texttest::Words(texttest::JoinHyphenatedLines(type1Text[page]), false);
    const texttest::WordScore same = texttest::CompareWords(mine, twin);
    EXPECT_GE(same.FoundRatio(), kWordThreshold) << "page " << page << ": missing " << texttest::MissingWords(mine, twin);
    const double poppler = texttest::CompareWords(mine, texttest::Words(bitmapReference[page], false)).FoundRatio();
    const double popplerTwin = texttest::CompareWords(twin, texttest::Words(type1Reference[page], false)).FoundRatio();
    EXPECT_GE(poppler, popplerTwin - 0.005) << "against pdftotext";
    const double mutool = texttest::CompareWords(mine, MutoolWords(bitmapPath, static_cast<int>(page), false)).FoundRatio();
    const double mutoolTwin = texttest::CompareWords(twin, MutoolWords(type1Path, static_cast<int>(page), false)).FoundRatio();
    EXPECT_GE(mutool, mutoolTwin - 0.005) << "against mutool";
  }
}

}  // namespace
