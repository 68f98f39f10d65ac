// The text model of one rectangle of a page: text objects crossing its
// border cut there, only what lies inside in the model. Checked on
// rl-two-columns against pdftotext's crop of the same area, and on a
// small fixture with one- and three-character objects.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "pdf/model/text_object_ref.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/pdf/model/content_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/textedit/layout/page_build_fixture.h"
#include "textedit/layout/region_page/region_text_edit_page.h"

namespace textedit {
namespace {

// Splitting at white space drops spacing and line breaks, so that texts laid out differently can
// be compared by their words alone.
std::vector<std::wstring> Words(const std::wstring& text) {
  std::wistringstream in(text);
  std::vector<std::wstring> words;
  for (std::wstring w; in >> w;) words.push_back(w);
  return words;
}

// Sorted because the model and the tool may read the page in a different order. Repeated words are
// kept, so a lost or doubled word still shows.
std::vector<std::wstring> ModelWords(const CTextEditPage& model) {
  std::vector<std::wstring> words;
  for (const std::wstring& paragraph : textedit_test::ModelParagraphs(model)) {
    for (const std::wstring& w : Words(paragraph)) words.push_back(w);
  }
  std::sort(words.begin(), words.end());
  return words;
}

std::wstring ObjectText(CPdfiumPageObject* object) {
  // The range from 0 to -1 takes in the whole text of the object.
  CPdfiumWideString text;
  CTextObjectRef(object).GetText(&text, 0, -1);
  return text.ToStdWString();
}

CPdfiumPageObject* TextObjectStartingWith(CPdfiumPage* page, const std::wstring& start) {
  for (auto p = page->GetHeadPosition(); p; p = p->next) {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    if (p->object && p->object->IsText() && ObjectText(p->object).rfind(start, 0) == 0) return p->object;
  }
  return nullptr;
}

TEST(RegionTextEditPage, LeftColumnOfRlTwoColumnsHoldsOnlyItsWords) {
  auto loaded = model_test::LoadCorpusPage("rl-two-columns.pdf", 0);
  CPdfiumPage* page = loaded->Platform();
  ASSERT_TRUE(page);
  const float height = 841.8898f;
  // Below the title, left of the gutter, over the whole column.
  const CPdfiumRect region = CPdfiumRect::FromLRBT(50, 300, 55, 715);
  auto model = CRegionTextEditPage::Create(loaded->document.get(), page, region, 1);
  ASSERT_EQ(model->Build(), 1);

  // The same rectangle in the tool's terms: y is measured from the top of the page, so the top
  // edge 715 becomes 841.8898 - 715, cut to 126. The width is 300 - 50 = 250 and the height 715 -
  // 55 = 660.
  const std::string raw = vantrel::testing::RunToolUncached({"pdftotext", "-f", "1", "-l", "1", "-x", "50", "-y",
                                                             std::to_string(static_cast<int>(height - 715)), "-W", "250",
                                                             "-H", "660",
                                                             vantrel::testing::CorpusPath("rl-two-columns.pdf"), "-"})
                              .output;
  std::vector<std::wstring> theirs = Words(CPdfiumWideString::FromUTF8(raw).ToStdWString());
  std::sort(theirs.begin(), theirs.end());
  // Guards the comparison below, which an empty tool output and an empty model would also pass.
  ASSERT_GT(theirs.size(), 100u);
  EXPECT_EQ(ModelWords(*model), theirs);
  // Every text object of the model lies inside the region.
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      for (const auto& paragraph : block->paragraphs) {
        for (const auto& line : paragraph->lines) {
          for (const auto& item : line->items) {
            for (const CTextRunSegment& s : item->Segments()) EXPECT_TRUE(model->Contains(s.entry.object));
          }
        }
      }
    }
  }
}

TEST(RegionTextEditPage, ARegionOverTheMiddleOfALineCutsItsObjectInThree) {
  auto loaded = model_test::LoadCorpusPage("rl-two-columns.pdf", 0);
  CPdfiumPage* page = loaded->Platform();
  ASSERT_TRUE(page);
  CPdfiumPageObject* line = TextObjectStartingWith(page, L"Paragraph merge picture");
  ASSERT_TRUE(line);
  const std::wstring whole = ObjectText(line);
  CPdfiumRect box = line->GetBBox();
  box.Normalize();
  // Full height, but only from 60 to 150 units into the line, so both the left and the right
  // border cross the object.
  const CPdfiumRect region = CPdfiumRect::FromLRBT(box.left + 60, box.left + 150, box.bottom, box.top);
  auto model = CRegionTextEditPage::Create(loaded->document.get(), page, region, 1);

  // Taken after the model is made, so the difference below comes from the split alone.
  const size_t count = page->GetCount();
  CRegionTextEditPage::SplitTextObjectsAtRegion(model.get());
  // Two cuts add two objects. The original object is not replaced but keeps the first piece.
  ASSERT_EQ(page->GetCount(), count + 2);
  // The new pieces must directly follow the original in the page's list, which keeps the text in
  // its order.
  PdfiumObjectPosition p = page->Find(line);
  CPdfiumPageObject* middle = p->next->object;
  CPdfiumPageObject* after = p->next->next->object;
  EXPECT_EQ(ObjectText(line) + ObjectText(middle) + ObjectText(after), whole);
  EXPECT_FALSE(model->Contains(line));
  EXPECT_TRUE(model->Contains(middle));
  EXPECT_FALSE(model->Contains(after));
  // Cutting again changes nothing: every object is now inside or outside.
  CRegionTextEditPage::SplitTextObjectsAtRegion(model.get());
  EXPECT_EQ(page->GetCount(), count + 2);

  ASSERT_EQ(model->Build(), 1);
  EXPECT_EQ(textedit_test::NormalizeSpaces(
                [&] {
                  std::wstring all;
                  // The space after each paragraph, including the last, is evened out by
                  // NormalizeSpaces.
                  for (const auto& t : textedit_test::ModelParagraphs(*model)) all += t + L" ";
                  return all;
                }()),
            textedit_test::NormalizeSpaces(ObjectText(middle)));
}

TEST(RegionTextEditPage, OneCharacterObjectsStayWholeAndBordersAreInside) {
  auto loaded = model_test::LoadPage(model_test::OnePagePdf(
      "BT /F1 12 Tf 100 100 Td (A) Tj ET BT /F1 12 Tf 100 200 Td (ABC) Tj ET", model_test::kHelveticaResources));
  CPdfiumPage* page = loaded->Platform();
  ASSERT_TRUE(page);
  ASSERT_EQ(page->GetCount(), 2u);
  // A at 100..108 and 100..108, B 108..116, C 116..124.7: the region
  // holds B alone, crosses the single A and both other letters.
  const CPdfiumRect region = CPdfiumRect::FromLRBT(105, 120, 90, 215);
  auto model = CRegionTextEditPage::Create(loaded->document.get(), page, region, 1);
  ASSERT_EQ(model->Build(), 1);
  // The border at 105 crosses the single A, which cannot be divided and stays one object. ABC is
  // cut at 108 and at 116 into three, so 2 objects become 4.
  ASSERT_EQ(page->GetCount(), 4u);
  std::vector<std::wstring> texts;
  for (auto p = page->GetHeadPosition(); p; p = p->next) texts.push_back(ObjectText(p->object));
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"A", L"A", L"B", L"C"}));
  // The objects left outside remain on the page, as the list above shows, but do not enter the
  // model.
  EXPECT_EQ(ModelWords(*model), (std::vector<std::wstring>{L"B"}));

  // The first model ends before another is made for the same page, because a dying model changes
  // the page's deletion setting.
  model.reset();
  // A region that is exactly the box of B's object holds it (edges count).
  CPdfiumRect b = page->GetObjectByIndex(2)->GetBBox();
  auto exact = CRegionTextEditPage::Create(loaded->document.get(), page, b, 1);
  ASSERT_EQ(exact->Build(), 1);
  // Both borders now fall between objects, so nothing is left to cut and the count stays at 4.
  EXPECT_EQ(page->GetCount(), 4u);
  EXPECT_EQ(ModelWords(*exact), (std::vector<std::wstring>{L"B"}));
}

}  // namespace
}  // namespace textedit
