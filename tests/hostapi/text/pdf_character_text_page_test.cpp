// The character text page on real pages: its characters against the words
// `pdftotext -bbox` prints, a right-to-left document read right to left,
// the neutral answers outside the characters, page slot 31, and damaged
// files.

#include "hostapi/text/pdf_character_text_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_ref.h"
#include "lib/library_wiring.h"
#include "hostapi/document/pdf_document.h"
#include "pdf/model/text_page_ref.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/support/mutation.h"
#include "tests/support/test_paths.h"
#include "tests/textedit/layout/tool_words_fixture.h"

namespace {

using textedit_test::ToolWord;

struct Opened {
  PdfRef<IPdfDocument> document;
  PdfRef<IPdfPage> page;
  PdfRef<IPdfCharacterTextPage> text;
};

// The file through the public document, page `index`'s slot 31.
Opened Open(const std::string& path, int index = 0) {
  WireLibrary();
  Opened o;
  o.document = PdfRef<IPdfDocument>(NewPdfDocument());
  PdfRef<model_test::MemoryHostStream> stream(new model_test::MemoryHostStream(vantrel::testing::ReadFileBytes(path)));
  if (o.document->Load(stream.Get(), "", 0) != kPdfLoadSuccess) return o;
  PdfRef<IPdfPages> pages(o.document->GetPages());
  if (!pages) return o;
  o.page = PdfRef<IPdfPage>(pages->GetPage(index));
  if (o.page) o.text = PdfRef<IPdfCharacterTextPage>(static_cast<IPdfCharacterTextPage*>(o.page->GetTextExtractionPage()));
  return o;
}

// The words of `pdftotext -bbox`, boxes in PDF's upward coordinates.
std::vector<ToolWord> BboxWords(const std::string& path) {
  const std::string html = textedit_test::RunCommand("pdftotext -bbox -f 1 -l 1 " + path + " - 2>/dev/null");
  std::smatch m;
  double height = 0;
  if (std::regex_search(html, m, std::regex("<page width=\"[-0-9.]+\" height=\"([-0-9.]+)\"")))
    height = std::stod(m[1]);
  static const std::regex word(
      "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>");
  std::vector<ToolWord> words;
  for (auto w = std::sregex_iterator(html.begin(), html.end(), word); w != std::sregex_iterator(); ++w) {
    ToolWord t;
    t.box = CPdfiumRect::FromLRBT(std::stof((*w)[1]), std::stof((*w)[3]), static_cast<float>(height - std::stod((*w)[4])),
                                  static_cast<float>(height - std::stod((*w)[2])));
    t.text = textedit_test::DecodeUtf8(textedit_test::Unescape((*w)[5]));
    words.push_back(std::move(t));
  }
  return words;
}

bool IsSpace(uint32_t c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == 0xA0 || c == 0; }

TEST(CharacterTextPage, CharactersLieInsideTheWordsOfPdftotext) {
  for (const char* file : {"rl-text-lists.pdf", "lo-report.pdf", "lo-cjk.pdf", "tex-article.pdf", "rl-two-columns.pdf"}) {
    const std::string path = textedit_test::CorpusPath(file);
    Opened o = Open(path);
    ASSERT_TRUE(o.text) << file;
    const std::vector<ToolWord> words = BboxWords(path);
    ASSERT_FALSE(words.empty()) << file;
    size_t letters = 0, outside = 0, wordLetters = 0;
    for (const ToolWord& w : words) wordLetters += w.text.size();
    for (int32_t i = 0; i < o.text->CountChars(); ++i) {
      const uint32_t c = o.text->GetUnicode(i);
      if (IsSpace(c)) continue;
      ++letters;
      // A glyph without Unicode: pdftotext prints a letter of its own and
      // measures it its own way.
      if (c == 0xFFFD) continue;
      const PdfRect b = o.text->GetCharBox(i);
      const float x = (b.left + b.right) / 2, y = (b.bottom + b.top) / 2;
      const bool inside = std::any_of(words.begin(), words.end(), [&](const ToolWord& w) {
        return x >= w.box.left - 0.5f && x <= w.box.right + 0.5f && y >= w.box.bottom - 0.5f &&
               y <= w.box.top + 0.5f && w.text.find(static_cast<char32_t>(c)) != std::u32string::npos;
      });
      if (!inside) {
        ++outside;
        ADD_FAILURE() << file << " character " << i << " U+" << std::hex << c << std::dec << " at " << x << "," << y;
      }
      EXPECT_GT(o.text->GetFontSize(i), 0.0f) << file << " " << i;
    }
    EXPECT_EQ(outside, 0u) << file;
    // Every word's letter is one character (ligatures aside).
    EXPECT_GE(letters * 100, wordLetters * 97) << file;
    EXPECT_LE(letters * 100, wordLetters * 103) << file;
  }
}

// A document whose viewer preferences say R2L: each Hebrew line is read
// from its right end, so the text comes out in the words' logical order.
TEST(CharacterTextPage, RightToLeftDocumentsReadRightToLeft) {
  Opened o = Open(vantrel::testing::SourcePath("tests/textedit/data/r2l-hebrew.pdf"));
  ASSERT_TRUE(o.text);
  PdfRef<IPdfWideString> all(o.text->GetText(0, -1));
  ASSERT_TRUE(all);
  const std::wstring text(all->GetString(), all->GetLength());
  EXPECT_NE(text.find(L"שלום עולם"), std::wstring::npos);
  EXPECT_NE(text.find(L"ספר טוב מאוד"), std::wstring::npos);
  EXPECT_LT(text.find(L"שלום"), text.find(L"ספר"));
  // The mixed line, שלום left of abc, is one right-to-left paragraph:
  // abc, at its right end, comes first.
  EXPECT_NE(text.find(L"abc שלום"), std::wstring::npos);
  // Along a line the Hebrew letters step leftwards.
  auto hebrew = [](uint32_t c) { return c >= 0x5D0 && c <= 0x5EA; };
  int32_t steps = 0, leftwards = 0;
  for (int32_t i = 1; i < o.text->CountChars(); ++i) {
    if (!hebrew(o.text->GetUnicode(i)) || !hebrew(o.text->GetUnicode(i - 1))) continue;
    const PdfRect a = o.text->GetCharBox(i - 1), b = o.text->GetCharBox(i);
    if (std::abs(a.bottom - b.bottom) > 1.0f) continue;
    ++steps;
    if (b.left < a.left) ++leftwards;
  }
  EXPECT_GE(steps, 10);
  EXPECT_EQ(leftwards, steps);
}

TEST(CharacterTextPage, QueriesOutsideTheCharactersGiveNeutralAnswers) {
  Opened o = Open(textedit_test::CorpusPath("lo-report.pdf"));
  ASSERT_TRUE(o.text);
  const int32_t n = o.text->CountChars();
  ASSERT_GT(n, 100);
  // Before any area query the rectangle list is empty.
  const PdfRect none = o.text->GetRectInArea(0);
  EXPECT_TRUE(none.left == 0 && none.right == 0 && none.bottom == 0 && none.top == 0);
  for (int32_t index : {-1, n, n + 1000, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(o.text->GetUnicode(index), 0u) << index;
    EXPECT_EQ(o.text->GetFontSize(index), 0.0f) << index;
    const PdfRect box = o.text->GetCharBox(index);
    EXPECT_TRUE(box.left == 0 && box.right == 0 && box.bottom == 0 && box.top == 0) << index;
    EXPECT_EQ(o.text->GetCharIndex(index), -1) << index;
    const PdfRect rect = o.text->GetRectInArea(index);
    EXPECT_TRUE(rect.left == 0 && rect.right == 0) << index;
  }
  EXPECT_EQ(o.text->GetCharIndex(5), 5);
  const PdfPoint far{-500, -500};
  EXPECT_EQ(o.text->GetCharIndexAtPos(&far, 2, 2, false), -1);
  EXPECT_EQ(o.text->GetCharIndexAtPos(nullptr, 2, 2, false), -1);
  EXPECT_EQ(o.text->CountRectsInArea(nullptr), 0);
  EXPECT_EQ(o.text->GetTextInArea(nullptr), nullptr);
  // The character at its own box's centre, the rectangles of the whole
  // page and the text inside them.
  const PdfRect box = o.text->GetCharBox(3);
  const PdfPoint centre{(box.left + box.right) / 2, (box.bottom + box.top) / 2};
  EXPECT_EQ(o.text->GetCharIndexAtPos(&centre, 1, 1, true), 3);
  const PdfRect page{0, 612, 0, 792};
  const int32_t rects = o.text->CountRectsInArea(&page);
  EXPECT_GT(rects, 3);
  const PdfRect first = o.text->GetRectInArea(0);
  EXPECT_LT(first.left, first.right);
  EXPECT_EQ(o.text->GetRectInArea(rects).right, 0.0f);
  EXPECT_GT(o.text->CountRects(0, n), 0);
  EXPECT_EQ(o.text->CountRects(n + 5, 3), 0);
  PdfRef<IPdfWideString> inArea(o.text->GetTextInArea(&page));
  PdfRef<IPdfWideString> all(o.text->GetText(0, -1));
  ASSERT_TRUE(inArea && all);
  EXPECT_NE(std::wstring(all->GetString()).find(L"Annual report"), std::wstring::npos);
  EXPECT_NE(std::wstring(inArea->GetString()).find(L"Annual report"), std::wstring::npos);
  PdfRef<IPdfWideString> past(o.text->GetText(n + 10, 5));
  ASSERT_TRUE(past);
  EXPECT_EQ(past->GetLength(), 0u);
  // The private id hands out the engine's text page ref.
  CTextPageRef* ref = GetEngineTextPageRef(o.text.Get());
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->CountChars(), n);
  EXPECT_EQ(GetEngineTextPageRef(o.page.Get()), nullptr);
  EXPECT_EQ(GetEngineTextPageRef(nullptr), nullptr);
}

// Opens bytes through the public document, page 0's slot 31.
Opened OpenBytes(const std::vector<uint8_t>& bytes) {
  WireLibrary();
  Opened o;
  o.document = PdfRef<IPdfDocument>(NewPdfDocument());
  PdfRef<model_test::MemoryHostStream> stream(new model_test::MemoryHostStream(bytes));
  if (o.document->Load(stream.Get(), "user", 4) != kPdfLoadSuccess) return o;
  PdfRef<IPdfPages> pages(o.document->GetPages());
  if (pages) o.page = PdfRef<IPdfPage>(pages->GetPage(0));
  if (o.page) o.text = PdfRef<IPdfCharacterTextPage>(static_cast<IPdfCharacterTextPage*>(o.page->GetTextExtractionPage()));
  return o;
}

// Every query over a text page, each character and the whole page.
void QueryAll(IPdfCharacterTextPage* text) {
  const int32_t n = text->CountChars();
  for (int32_t i = -1; i <= n; ++i) {
    text->GetUnicode(i);
    text->GetFontSize(i);
    text->GetCharBox(i);
  }
  PdfRef<IPdfWideString> all(text->GetText(0, -1));
  const PdfRect page{0, 612, 0, 792};
  const int32_t rects = text->CountRectsInArea(&page);
  for (int32_t i = 0; i <= rects; ++i) text->GetRectInArea(i);
  PdfRef<IPdfWideString> inArea(text->GetTextInArea(&page));
  text->CountRects(0, n);
  const PdfPoint p{100, 100};
  text->GetCharIndexAtPos(&p, 5, 5, false);
}

// Damaged copies of the mutation corpus: a text page or none, queried
// whole without failing.
TEST(CharacterTextPage, HostileMutantsAnswerEveryQuery) {
  vantrel::testing::ForEachCorpusMutant(8, 4, [](const std::string&, const vantrel::testing::Mutant& m) {
    Opened o = OpenBytes(m.bytes);
    if (o.text) QueryAll(o.text.Get());
  });
}

// Damaged files: whatever page they give loads a text page or none, and
// its queries answer without failing; no page, no object.
TEST(CharacterTextPage, HostileDamagedFilesAndMissingPages) {
  for (const char* file : {"dmg-bad-length.pdf", "dmg-bad-xref.pdf", "dmg-empty.pdf", "dmg-junk-prefix.pdf",
                           "dmg-no-xref.pdf", "dmg-not-a-pdf.pdf", "dmg-truncated.pdf"}) {
    Opened o = Open(textedit_test::CorpusPath(file));
    if (!o.text) continue;
    QueryAll(o.text.Get());
    EXPECT_GT(o.text->CountChars(), 0) << file << " is repaired on loading";
  }
  IPdfCharacterTextPage* out = reinterpret_cast<IPdfCharacterTextPage*>(1);
  SetPdfLastError(0);
  EXPECT_EQ(CreateCharacterTextPage(&out, static_cast<IPdfUnknown*>(nullptr)), nullptr);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(CreateCharacterTextPage(nullptr, static_cast<CEnginePage*>(nullptr)), nullptr);
  EXPECT_EQ(GetPdfLastError(), 0u);
}

}  // namespace
