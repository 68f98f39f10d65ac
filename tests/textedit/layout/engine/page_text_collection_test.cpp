// Collecting the text of corpus pages into direction records, against
// pdftotext, the cut pages regenerated and saved against the originals,
// and the cuts on small pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <iterator>
#include <string>

#include "pdf/model/content/page_content_generator.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/textedit/layout/page_text_fixture.h"
#include "tests/textedit/layout/saved_page_check.h"

namespace textedit {
namespace {

using textedit_test::CollectCorpusPage;
using textedit_test::CorpusPath;
using textedit_test::RunCommand;

// The characters of a text without white space, sorted.
std::wstring SortedCharacters(const std::wstring& text) {
  std::wstring kept;
  for (wchar_t c : text) {
    // The no-break space and the ideographic space are named because iswspace depends on the
    // locale and may not report them.
    if (!std::iswspace(static_cast<wint_t>(c)) && c != 0xA0 && c != 0x3000) kept.push_back(c);
  }
  // Sorting takes reading order out of the comparison and is also what set_difference requires.
  std::sort(kept.begin(), kept.end());
  return kept;
}

// The number of characters in one sorted text but not the other.
size_t MultisetDifference(const std::wstring& a, const std::wstring& b) {
  std::wstring onlyA, onlyB;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
  std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
  // A character that the two sides map differently counts twice, once in each direction. Repeats
  // count too: "aab" against "abb" gives 2.
  return onlyA.size() + onlyB.size();
}

struct CorpusCase {
  const char* file;
  // Counted from 0; pdftotext counts from 1, hence the + 1 where its command is put together.
  int page;
  // Characters the two Unicode mappings give differently: pdftotext
  // prints TeX's accent codes (0x12, 0x13) raw and spells accented
  // letters as base letter and combining mark.
  size_t mappingDifferences;
};

class CollectionOnCorpus : public ::testing::TestWithParam<CorpusCase> {};

// Compares how often each character occurs in the collected entries and in pdftotext's output. A
// character lost in a cut, or held by two entries, changes the counts.
TEST_P(CollectionOnCorpus, EntriesHoldPdftotextsCharactersOnce) {
  const CorpusCase c = GetParam();
  auto collected = CollectCorpusPage(c.file, c.page);
  ASSERT_TRUE(collected.model);
  std::wstring ours;
  for (const auto& direction : collected.model->GetDirections()) {
    // The range 0 to -1 stands for the whole entry.
    for (const CTextObjectEntry& entry : direction->entries) ours += GetEntryText(entry, 0, -1).ToStdWString();
  }
  const std::string raw = RunCommand("pdftotext -raw -enc UTF-8 -f " + std::to_string(c.page + 1) + " -l " +
                                     std::to_string(c.page + 1) + " " + CorpusPath(c.file) + " -");
  const std::wstring theirs = CPdfiumWideString::FromUTF8(raw).ToStdWString();
  const std::wstring a = SortedCharacters(ours), b = SortedCharacters(theirs);
  EXPECT_LE(MultisetDifference(a, b), c.mappingDifferences) << c.file;
  EXPECT_NEAR(static_cast<double>(a.size()), static_cast<double>(b.size()), c.mappingDifferences) << c.file;
}

// Collecting changes the page itself by cutting text objects at wide gaps. This test writes the
// cut page back to a file and compares that with the original.
TEST_P(CollectionOnCorpus, CutPageRegeneratedAndSavedReadsAsTheOriginal) {
  const CorpusCase c = GetParam();
  auto loaded = model_test::LoadCorpusPage(c.file, c.page);
  CPdfiumPage* platform = loaded->Platform();
  ASSERT_TRUE(platform);
  // Taken before collecting, so that the growth in the object count gives the number of pieces cut
  // off, which the failure message reports.
  const size_t objectsBefore = platform->GetCount();
  auto model = CTextEditPage::Create(loaded->document.get(), platform, 1);
  textedit_test::CollectModel(model.get());
  const size_t pieces = platform->GetCount() - objectsBefore;
  // Must come after collecting and before saving: the page's objects reach the saved file only
  // through the regenerated content stream.
  ASSERT_TRUE(CPageContentGenerator(platform, false).GenerateContent()) << c.file;
  model.reset();
  std::string name = c.file;
  const std::string saved = textedit_test::SaveToScratch(loaded->document.get(), "cut-" + name);
  ASSERT_FALSE(saved.empty()) << c.file;
  // The comparison returns a description of what differs, so an empty string means the pages
  // agree.
  EXPECT_EQ(textedit_test::CompareSavedPage(CorpusPath(c.file), saved, c.page), "")
      << c.file << " with " << pieces << " pieces cut off";
}

INSTANTIATE_TEST_SUITE_P(Corpus, CollectionOnCorpus,
                         ::testing::Values(CorpusCase{"rl-text-lists.pdf", 0, 0}, CorpusCase{"lo-report.pdf", 0, 0},
                                           CorpusCase{"tex-article.pdf", 0, 6}, CorpusCase{"lo-cjk.pdf", 0, 0},
                                           CorpusCase{"rl-rotation.pdf", 0, 0}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "lo-cjk.pdf" becomes "lo_cjk". The page is not part of the
                           // name: a second case for the same file would need it, because names
                           // must be unique.
                           std::string name = info.param.file;
                           name = name.substr(0, name.find('.'));
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(PageTextCollection, EachTextRotationGetsItsOwnDirection) {
  auto collected = CollectCorpusPage("rl-rotation.pdf", 0);
  ASSERT_TRUE(collected.model);
  // Upright (with the title), 45, 90, 180 and 270 degrees.
  EXPECT_EQ(collected.model->GetDirections().size(), 5u);
  for (const auto& direction : collected.model->GetDirections()) {
    EXPECT_EQ(direction->page, collected.model.get());
    EXPECT_FALSE(direction->entries.empty());
  }
}

// A one-page model over `content` in Helvetica, collected.
textedit_test::CollectedPage CollectContent(const std::string& content) {
  textedit_test::CollectedPage page;
  // The page has to be loaded first, because the model is created over its document and platform
  // page.
  page.loaded = model_test::LoadPage(model_test::OnePagePdf(content, model_test::kHelveticaResources));
  page.model = CTextEditPage::Create(page.loaded->document.get(), page.loaded->Platform(), 1);
  textedit_test::CollectModel(page.model.get());
  return page;
}

TEST(PageTextCollection, WideGapsCutObjectsExactlyPastThreeDigitWidths) {
  // Helvetica's zero is 556 wide: 5.56 at size 10, threshold 16.68. "a"
  // is 5.56 wide too, so a kerning of -n thousandths adds n / 100.
  const struct {
    const char* content;
    size_t objects;
  } cases[] = {
      {"BT /F1 10 Tf 0 0 Td [(a) -1112 (b)] TJ ET", 1},    // origins 16.68 apart
      {"BT /F1 10 Tf 0 0 Td [(a) -1120 (b)] TJ ET", 2},    // a little more
      {"BT /F1 10 Tf 0 0 Td [(a) -2000 (b) -3000 (c)] TJ ET", 3},
      {"BT /F1 10 Tf 0 0 Td (a) Tj ET", 1},               // one character
  };
  for (const auto& c : cases) {
    auto page = CollectContent(c.content);
    EXPECT_EQ(page.loaded->Platform()->GetCount(), c.objects) << c.content;
    // Pieces cut from one object must all report the same draw order, 1, as the uncut text does.
    for (auto* object : page.loaded->Objects()) EXPECT_EQ(object->GetDrawOrder(), 1) << c.content;
  }
}

TEST(PageTextCollection, FiltersDropBlankTinyAndDegenerateText) {
  // Four texts, each in its own text object, of which one may remain. The last is drawn at 300,
  // 300 under a clip of 1 by 1 at the origin, so nothing of it can show.
  auto page = CollectContent(
      "BT /F1 10 Tf 0 0 Td (   ) Tj ET "              // blank
      "BT /F1 10 Tf 0 0 0 0 0 0 Tm (x) Tj ET "       // singular text matrix
      "BT /F1 10 Tf 20 20 Td (kept) Tj ET "
      "q 0 0 1 1 re W n BT /F1 10 Tf 300 300 Td (clipped) Tj ET Q");
  size_t entries = 0;
  for (const auto& d : page.model->GetDirections()) entries += d->entries.size();
  EXPECT_EQ(entries, 1u);
  // Dropped text must not leave a direction of its own behind either.
  ASSERT_EQ(page.model->GetDirections().size(), 1u);
}

// Both matrices have the same x axis, (1, 0), and differ only in the y axis, (0.3, 1) against (0,
// 1). The direction must report the upright y axis even though the slanted text comes first.
TEST(PageTextCollection, ItalicThenUprightShareADirection) {
  auto page = CollectContent(
      "BT /F1 10 Tf 1 0 0.3 1 10 10 Tm (slanted) Tj ET BT /F1 10 Tf 1 0 0 1 10 30 Tm (upright) Tj ET");
  ASSERT_EQ(page.model->GetDirections().size(), 1u);
  const CDirectionVectors& v = page.model->GetDirections()[0]->vectors;
  EXPECT_EQ(v.yAxis.x, 0.0f);
  EXPECT_EQ(v.yAxis.y, 1.0f);
}

TEST(PageTextCollection, HostileLongObjectAndNonFiniteMatricesStayBounded) {
  // 70,000 characters each 30 points apart: every gap is cut.
  std::string text(70000, 'a');
  // Each advance is the glyph's 5.56 plus 30 of Tc, 35.56 in all and well past the threshold of
  // 16.68. The second text scales size 10 by 1e38, and 1e39 is beyond the largest float.
  auto page = CollectContent("BT /F1 10 Tf 30 Tc 0 0 Td (" + text + ") Tj ET BT /F1 10 Tf 1e38 0 0 1e38 0 0 Tm (x) Tj ET");
  // 69,999 gaps turn the long text into 70,000 objects, and the huge "x" is one more.
  EXPECT_EQ(page.loaded->Platform()->GetCount(), 70001u);
  size_t entries = 0;
  for (const auto& d : page.model->GetDirections()) entries += d->entries.size();
  // An upper bound, so the test passes whether the oversized text is kept or dropped.
  EXPECT_LE(entries, 70001u);
}

}  // namespace
}  // namespace textedit
