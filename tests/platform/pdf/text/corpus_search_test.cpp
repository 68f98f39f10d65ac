// Search on real pages: every match of a table of words taken from
// pdftotext's word boxes (-bbox) is covered by rectangles that lie inside
// the box pdftotext gives that word, and the links of rl-links-outline are
// found where its words stand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "platform/pdf/text/pdfium_link_extractor.h"
#include "platform/pdf/text/pdfium_text_find.h"
#include "platform/pdf/text/pdfium_text_page.h"
#include "tests/platform/pdf/text/drawn_chars.h"
#include "tests/platform/pdf/text/pdftotext_oracle.h"
#include "tests/platform/pdf/text/text_fixture.h"
#include "tests/support/test_paths.h"

namespace {

// Words searched per page.
constexpr size_t kWordsPerPage = 25;

// pdftotext's boxes span the font's ascent and descent; the text page's
// span the glyphs' ink, which may reach past them by a few hundredths of
// the em (descenders, accents).
double Tolerance(const CPdfiumRect& box) { return 0.5 + 0.05 * box.Height(); }

// A word box in page space.
struct WordBox {
  std::string text;     // as the tool gives it
  std::string letters;  // without trailing punctuation; empty unless letters and digits
  CPdfiumRect box;
};

// The word without the punctuation that follows it; empty unless the rest
// is letters and digits.
std::string Letters(std::string word) {
  while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.back()))) word.pop_back();
  for (char c : word)
    if (!std::isalnum(static_cast<unsigned char>(c))) return {};
  return word;
}

// pdftotext's words of one page as page-space boxes; `crop` is the page's
// crop box, whose top left corner the tool's coordinates start from.
std::vector<WordBox> PageSpaceWords(const texttest::BBoxPage& page, const CPdfiumRect& crop) {
  std::vector<WordBox> words;
  for (const texttest::BBoxWord& w : page.words) {
    WordBox word;
    word.text = w.text;
    word.letters = Letters(w.text);
    word.box = CPdfiumRect::FromLRBT(static_cast<float>(crop.left + w.xMin), static_cast<float>(crop.left + w.xMax),
                                     static_cast<float>(crop.top - w.yMax), static_cast<float>(crop.top - w.yMin));
    words.push_back(word);
  }
  return words;
}

bool Inside(const CPdfiumRect& rect, const CPdfiumRect& box) {
  double tolerance = Tolerance(box);
  return rect.left >= box.left - tolerance && rect.right <= box.right + tolerance &&
         rect.bottom >= box.bottom - tolerance && rect.top <= box.top + tolerance;
}

// True when `rect` lies inside the box of a word that holds `word`.
bool InsideWordBox(const CPdfiumRect& rect, const std::string& word, const std::vector<WordBox>& words) {
  for (const WordBox& w : words)
    if (w.text.find(word) != std::string::npos && Inside(rect, w.box)) return true;
  return false;
}

class CorpusSearchTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusSearchTest, MatchRectanglesLieInsideTheWords) {
  const std::string path = vantrel::testing::CorpusPath(GetParam());
  texttest::OpenedDocument opened = texttest::OpenFile(path);
  ASSERT_NE(opened.document, nullptr);
  std::vector<texttest::BBoxPage> pages = texttest::PdftotextBBoxes(texttest::WithoutAnnotations(path));
  ASSERT_EQ(static_cast<int>(pages.size()), opened.document->GetPageCount());
  size_t checked = 0;
  for (int index = 0; index < opened.document->GetPageCount(); ++index) {
    std::unique_ptr<CPdfiumPage> page = texttest::ParsePage(opened.document, index);
    if (page->GetRotation() != 0) continue;
    CPdfiumTextPage text(page.get(), PdfiumTextDirection::kLeftToRight);
    std::vector<WordBox> words = PageSpaceWords(pages[index], page->GetPageRect());
    std::set<std::string> searched;
    for (const WordBox& w : words) {
      if (w.letters.size() < 3 || !searched.insert(w.letters).second) continue;
      if (searched.size() > kWordsPerPage) break;
      CPdfiumTextFind find(&text);
      int matches = 0;
      for (bool found = find.FindFirst(CPdfiumWideString::FromUTF8(w.letters),
                                       CPdfiumTextFind::kMatchCase | CPdfiumTextFind::kMatchWholeWord, 0);
           found; found = find.FindNext()) {
        ++matches;
        std::vector<CPdfiumRect> rects = find.GetMatchRects();
        ASSERT_FALSE(rects.empty()) << w.letters;
        for (const CPdfiumRect& rect : rects) {
          EXPECT_TRUE(InsideWordBox(rect, w.letters, words))
              << GetParam() << " page " << index << " '" << w.letters << "' match " << matches << " at "
              << ::testing::PrintToString(rect);
          ++checked;
        }
      }
      EXPECT_GT(matches, 0) << GetParam() << " page " << index << " '" << w.letters << "' not found";
    }
  }
  EXPECT_GT(checked, 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, CorpusSearchTest,
                         ::testing::Values("rl-text-lists.pdf", "rl-links-outline.pdf", "rl-two-columns.pdf",
                                           "rl-truetype.pdf", "lo-report.pdf", "gs-manpage.pdf", "tex-article.pdf"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string id;
                           for (char c : info.param) id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return id;
                         });

// The box of pdftotext's word that is exactly `text` on page `index`.
std::vector<CPdfiumRect> BoxesOf(const std::string& text, const texttest::BBoxPage& page, const CPdfiumRect& crop) {
  std::vector<CPdfiumRect> boxes;
  for (const texttest::BBoxWord& w : page.words) {
    if (w.text != text) continue;
    boxes.push_back(CPdfiumRect::FromLRBT(static_cast<float>(crop.left + w.xMin), static_cast<float>(crop.left + w.xMax),
                                          static_cast<float>(crop.top - w.yMax), static_cast<float>(crop.top - w.yMin)));
  }
  return boxes;
}

TEST(CorpusLinksTest, LinksOfTheOutlineDocument) {
  const std::string path = vantrel::testing::CorpusPath("rl-links-outline.pdf");
  texttest::OpenedDocument opened = texttest::OpenFile(path);
  ASSERT_NE(opened.document, nullptr);
  std::vector<texttest::BBoxPage> pages = texttest::PdftotextBBoxes(path);
  int pagesWithLinks = 0;
  for (int index = 0; index < opened.document->GetPageCount(); ++index) {
    std::unique_ptr<CPdfiumPage> page = texttest::ParsePage(opened.document, index);
    CPdfiumTextPage text(page.get(), PdfiumTextDirection::kLeftToRight);
    CPdfiumLinkExtractor links;
    links.ExtractLinks(&text);
    std::vector<std::string> urls;
    for (int i = 0; i < links.CountLinks(); ++i) {
      urls.push_back(links.GetURL(i).ToUTF8().c_str());
      int start = 0;
      int count = 0;
      ASSERT_TRUE(links.GetTextRange(i, &start, &count));
      std::string written = text.GetPageText(start, count).ToUTF8().c_str();
      std::vector<CPdfiumRect> boxes = BoxesOf(written, pages[index], page->GetPageRect());
      ASSERT_EQ(boxes.size(), 1u) << written;
      ASSERT_EQ(links.CountRects(i), 1) << written;
      CPdfiumRect rect = links.GetRect(i, 0);
      EXPECT_TRUE(Inside(rect, boxes[0])) << written << " " << ::testing::PrintToString(rect);
      // The rectangle covers the word, not only a part of it.
      EXPECT_GT(rect.Width(), 0.9f * boxes[0].Width()) << written;
    }
    if (urls.empty()) continue;
    ++pagesWithLinks;
    EXPECT_EQ(urls, (std::vector<std::string>{"https://example.org/docs", "mailto:contact@example.org"}))
        << "page " << index;
  }
  EXPECT_GE(pagesWithLinks, 4);
}

}  // namespace
