// The text model as a host reaches it (document, page, page slot 30,
// Build) against what pdftotext reads from the same pages: the paragraph
// texts, the units hit at each word's centre, the text and quads between
// a word's end carets, word moves, and a host's segmenter dictionary.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <string>
#include <vector>

#include "api/public/pdf_text_line.h"
#include "api/public/pdf_text_run.h"
#include "api/public/pdf_word_segmenter.h"
#include "tests/hostapi/text/ligature_expansion.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/hostapi/text/public_text_fixture.h"

namespace {

using public_text::HostPage;
using public_text::ToolWord;

std::u32string U32(const std::wstring& text) { return std::u32string(text.begin(), text.end()); }

std::u32string WithoutSpace(const std::u32string& text) {
  std::u32string out;
  for (char32_t c : text)
    if (c != U' ' && c != U'\n' && c != U'\r' && c != U'\t' && c != U'\f' && c != 0xA0) out += c;
  return out;
}

bool HasControlChar(const std::u32string& text) {
  for (char32_t c : text)
    if (c < 0x20) return true;
  return false;
}

// Words of lines stacked over other lines (a displayed formula's pieces):
// their lines overlap, so neither a line nor a paragraph is theirs alone.
std::vector<bool> StackedWords(const std::vector<ToolWord>& words) {
  std::vector<CPdfiumRect> lines;
  for (const ToolWord& w : words) {
    if (w.line >= lines.size()) lines.resize(w.line + 1, w.box);
    lines[w.line].Union(w.box);
  }
  auto stacked = [](const CPdfiumRect& a, const CPdfiumRect& b) {
    const bool sameLine = std::fabs(a.bottom - b.bottom) < 0.5f && std::fabs(a.top - b.top) < 0.5f;
    return !sameLine && a.bottom < b.top - 2 && b.bottom < a.top - 2 && a.left < b.right + 4 && b.left < a.right + 4;
  };
  std::vector<bool> out(words.size(), false);
  for (size_t i = 0; i < words.size(); ++i)
    for (size_t l = 0; l < lines.size(); ++l)
      if (l != words[i].line && stacked(lines[l], lines[words[i].line])) out[i] = true;
  return out;
}

// The page's pdftotext words a host can click on: no control characters
// (codes pdftotext prints for glyphs without Unicode), no stacked formula
// pieces, and none whose glyphs the font maps to no text at all (the
// range between its ends reads empty; pdftotext prints a letter of its
// own for them). Those last are few.
std::vector<ToolWord> ClickableWords(const std::string& file, IPdfTextPage* text) {
  const std::vector<ToolWord> all = textedit_test::ReadToolWords(textedit_test::CorpusPath(file), 0);
  const std::vector<bool> stacked = StackedWords(all);
  PdfRef<IPdfTextRangeGeometry> range(text->CreateRangeGeometry());
  std::vector<ToolWord> out;
  size_t unmapped = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    if (stacked[i] || HasControlChar(all[i].text)) continue;
    PdfRef<IPdfTextPosition> before, after;
    public_text::WordEnds(range.Get(), all[i], &before, &after);
    if (before && after && public_text::Str(range->GetText(before.Get(), after.Get())).empty()) {
      ++unmapped;
      continue;
    }
    out.push_back(all[i]);
  }
  EXPECT_LE(unmapped * 50, all.size()) << file;
  return out;
}

PdfPoint Centre(const ToolWord& w) { return {(w.box.left + w.box.right) / 2, (w.box.bottom + w.box.top) / 2}; }

// The paragraphs joined hold pdftotext -raw's characters, white space
// aside, and each paragraph reads as one stretch of -raw's text. The
// order of whole paragraphs may differ: the model lists a table's cells
// column by column and a displayed formula's pieces by place, -raw in the
// order the content stream draws them.
TEST(PublicTextModel, ParagraphTextsJoinedReadAsPdftotextRaw) {
  struct Case {
    const char* file;
    // tex-article: pdftotext prints TeX's accent codes (0x12, 0x13) and the
    // letters of the sum and integral glyphs, which have no Unicode in the
    // font, and draws the displayed formula's pieces (index, exponent,
    // limits) between those of its main line.
    size_t mappingDifferences;
    size_t formulaPieces;
  };
  for (const Case c : {Case{"rl-text-lists.pdf", 0, 0}, Case{"lo-report.pdf", 0, 0}, Case{"lo-cjk.pdf", 0, 0},
                       Case{"tex-article.pdf", 6, 3}, Case{"rl-two-columns.pdf", 0, 0}}) {
    const char* file = c.file;
    HostPage h = public_text::Open(file);
    ASSERT_TRUE(h.text) << file;
    const std::string raw = vantrel::testing::RunTool(
                                {"pdftotext", "-raw", "-enc", "UTF-8", "-f", "1", "-l", "1",
                                 textedit_test::CorpusPath(file), "-"})
                                .output;
    const std::u32string theirs = WithoutSpace(ExpandLigatures(textedit_test::DecodeUtf8(raw)));
    std::u32string ours;
    size_t apart = 0;
    for (const auto& paragraph : public_text::Paragraphs(h.text.Get())) {
      const std::u32string text = WithoutSpace(ExpandLigatures(U32(public_text::ParagraphText(paragraph.Get()))));
      if (theirs.find(text) == std::u32string::npos) {
        ++apart;
        if (apart > c.formulaPieces) ADD_FAILURE() << file << " paragraph " << public_text::Narrow(text);
      }
      ours += text;
    }
    std::u32string a = ours, b = theirs;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::u32string onlyOurs, onlyTheirs;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyOurs));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyTheirs));
    EXPECT_LE(onlyOurs.size() + onlyTheirs.size(), c.mappingDifferences)
        << file << " ours alone: " << public_text::Narrow(onlyOurs) << " theirs alone: " << public_text::Narrow(onlyTheirs);
  }
}

// Every block's paragraphs, their lines and the lines' runs: the runs'
// texts spell the paragraph's text, each run lies in its line and each
// line in its paragraph, and the page's paragraph list is the blocks'
// lists in order.
TEST(PublicTextModel, BlocksParagraphsLinesAndRunsNestAndSpellTheText) {
  for (const char* file : public_text::kSourceFiles) {
    HostPage h = public_text::Open(file);
    ASSERT_TRUE(h.text) << file;
    const auto all = public_text::Paragraphs(h.text.Get());
    size_t next = 0, runs = 0;
    for (const auto& block : public_text::Blocks(h.text.Get())) {
      PdfRef<IPdfBlockParagraphCollection> inBlock(block->GetParagraphs());
      const public_text::Box blockBox = public_text::BoxOf({block->GetBounds()});
      for (const auto& paragraph : public_text::Elements<IPdfTextEditor>(inBlock.Get())) {
        ASSERT_LT(next, all.size()) << file;
        EXPECT_TRUE(all[next++]->IsSameParagraph(paragraph.Get())) << file;
        const public_text::Box paragraphBox = public_text::BoxOf({paragraph->GetBounds()});
        EXPECT_TRUE(blockBox.Holds(paragraphBox.left, paragraphBox.bottom, 1) && blockBox.Holds(paragraphBox.right, paragraphBox.top, 1)) << file;
        std::u32string spelled;
        PdfRef<IPdfTextLineList> lines(paragraph->GetLines());
        const auto lineList = public_text::Elements<IPdfTextLine>(lines.Get());
        EXPECT_EQ(static_cast<int64_t>(lineList.size()), paragraph->GetLineCount()) << file;
        for (const auto& line : lineList) {
          const public_text::Box lineBox = public_text::BoxOf({line->GetBounds()});
          const float cx = (lineBox.left + lineBox.right) / 2, cy = (lineBox.bottom + lineBox.top) / 2;
          EXPECT_TRUE(paragraphBox.Holds(cx, cy, 1)) << file;
          PdfRef<IPdfTextRunList> runList(line->GetRuns());
          for (const auto& run : public_text::Elements<IPdfTextRun>(runList.Get())) {
            ++runs;
            const public_text::Box runBox = public_text::BoxOf({run->GetBounds()});
            EXPECT_TRUE(lineBox.Holds((runBox.left + runBox.right) / 2, (runBox.bottom + runBox.top) / 2, 1)) << file;
            if (!run->IsObjectItem()) spelled += U32(public_text::Str(run->GetText()));
          }
        }
        EXPECT_EQ(WithoutSpace(spelled), WithoutSpace(U32(public_text::ParagraphText(paragraph.Get())))) << file;
      }
    }
    EXPECT_EQ(next, all.size()) << file;
    EXPECT_GT(runs, 10u) << file;
  }
}

// At every word's centre the page's paragraph hit test gives a paragraph
// whose text holds the word, and the block hit test gives the block that
// lists that paragraph.
TEST(PublicTextModel, WordCentresHitTheParagraphAndBlockHoldingThem) {
  for (const char* file : public_text::kSourceFiles) {
    HostPage h = public_text::Open(file);
    ASSERT_TRUE(h.text) << file;
    const std::vector<ToolWord> words = ClickableWords(file, h.text.Get());
    ASSERT_GT(words.size(), 10u) << file;
    for (const ToolWord& w : words) {
      const std::string where = public_text::Describe(file, w);
      const PdfPoint c = Centre(w);
      PdfRef<IPdfTextEditor> paragraph(h.text->GetParagraphAt(c.x, c.y));
      ASSERT_TRUE(paragraph) << where;
      const std::u32string text = ExpandLigatures(U32(public_text::ParagraphText(paragraph.Get())));
      EXPECT_NE(WithoutSpace(text).find(WithoutSpace(ExpandLigatures(w.text))), std::u32string::npos) << where;
      PdfRef<IPdfTextBlock> block(h.text->GetBlockAt(c.x, c.y));
      ASSERT_TRUE(block) << where;
      PdfRef<IPdfBlockParagraphCollection> inBlock(block->GetParagraphs());
      const auto listed = public_text::Elements<IPdfTextEditor>(inBlock.Get());
      EXPECT_TRUE(std::any_of(listed.begin(), listed.end(),
                              [&](const PdfRef<IPdfTextEditor>& p) { return p->IsSameParagraph(paragraph.Get()); }))
          << where;
    }
  }
}

// Between the carets at a word's two ends the range geometry and the
// paragraph both read the word, and the quads span its box along the line.
TEST(PublicTextModel, TextAndQuadsBetweenAWordsEndsAreTheWord) {
  for (const char* file : public_text::kSourceFiles) {
    HostPage h = public_text::Open(file);
    ASSERT_TRUE(h.text) << file;
    PdfRef<IPdfTextRangeGeometry> range(h.text->CreateRangeGeometry());
    ASSERT_TRUE(range) << file;
    const std::vector<ToolWord> words = ClickableWords(file, h.text.Get());
    size_t checked = 0;
    for (const ToolWord& w : words) {
      const std::string where = public_text::Describe(file, w);
      PdfRef<IPdfTextPosition> before, after;
      public_text::WordEnds(range.Get(), w, &before, &after);
      ASSERT_TRUE(before && after) << where;
      const std::wstring text = public_text::Str(range->GetText(before.Get(), after.Get()));
      // A glyph the font maps to no text: pdftotext prints one of its own.
      if (text.find(L'\xFFFD') != std::wstring::npos) continue;
      ++checked;
      EXPECT_EQ(ExpandLigatures(U32(text)), ExpandLigatures(w.text)) << where;
      PdfRef<IPdfTextEditor> paragraph(before->GetParagraph());
      ASSERT_TRUE(paragraph) << where;
      EXPECT_EQ(public_text::Str(paragraph->GetText(before.Get(), after.Get())), text) << where;

      const public_text::Box box = public_text::BoxOf(public_text::Quads(range->GetTextQuads(before.Get(), after.Get())));
      const public_text::Box own =
          public_text::BoxOf(public_text::Quads(paragraph->GetTextQuads(before.Get(), after.Get())));
      // Along the line the quads end at the word's box. Across it the
      // engine's selection band is a fixed share of the font size, set
      // from the size alone, while pdftotext measures from the font's own
      // ascent and descent: the bands sit a fixed fraction of the size
      // apart, so they are only asked to overlap over most of the word's
      // height (60 %) and be about as high.
      const float height = w.box.top - w.box.bottom;
      const float overlap = std::min(box.top, w.box.top) - std::max(box.bottom, w.box.bottom);
      EXPECT_NEAR(box.left, w.box.left, 0.5f) << where;
      EXPECT_NEAR(box.right, w.box.right, 0.5f) << where;
      EXPECT_GE(overlap, height * 0.6f) << where;
      EXPECT_LE(box.top - box.bottom, height * 1.4f) << where;
      EXPECT_NEAR(own.left, box.left, 0.01f) << where;
      EXPECT_NEAR(own.right, box.right, 0.01f) << where;
      EXPECT_NEAR(own.bottom, box.bottom, 0.01f) << where;
      EXPECT_NEAR(own.top, box.top, 0.01f) << where;
    }
    EXPECT_GT(checked, words.size() * 8 / 10) << file;
  }
}

// From the caret before each word, next-word moves reach the caret before
// the following word of its line without passing it, and previous-word
// moves come back the same way.
TEST(PublicTextModel, WordMovesStopAtPdftotextsWords) {
  for (const char* file : public_text::kSourceFiles) {
    HostPage h = public_text::Open(file);
    ASSERT_TRUE(h.text) << file;
    PdfRef<IPdfTextRangeGeometry> range(h.text->CreateRangeGeometry());
    const std::vector<ToolWord> words = ClickableWords(file, h.text.Get());
    size_t pairs = 0;
    for (size_t i = 0; i + 1 < words.size(); ++i) {
      if (words[i].line != words[i + 1].line) continue;
      PdfRef<IPdfTextPosition> from, unused, to;
      public_text::WordEnds(range.Get(), words[i], &from, &unused);
      public_text::WordEnds(range.Get(), words[i + 1], &to, &unused);
      ASSERT_TRUE(from && to);
      PdfRef<IPdfTextBlock> a(from->GetBlock()), b(to->GetBlock());
      if (!a || !b || !a->IsSameBlock(b.Get()) || !from->IsBefore(to.Get())) continue;
      const std::string where = public_text::Describe(file, words[i]);
      ++pairs;
      // CJK runs without a dictionary stop between characters.
      const int limit = static_cast<int>(words[i].text.size()) + 4;
      PdfRef<IPdfTextPosition> forward(from->Clone());
      for (int steps = 0; forward->IsBefore(to.Get()) && steps < limit; ++steps)
        ASSERT_TRUE(forward->MoveTo(kPdfTextMoveNextWord)) << where;
      EXPECT_TRUE(forward->IsSamePosition(to.Get())) << where;
      PdfRef<IPdfTextPosition> backward(to->Clone());
      for (int steps = 0; from->IsBefore(backward.Get()) && steps < limit; ++steps)
        ASSERT_TRUE(backward->MoveTo(kPdfTextMovePreviousWord)) << where;
      EXPECT_TRUE(backward->IsSamePosition(from.Get())) << where;
    }
    // pdftotext gives each CJK line of lo-cjk as one word: its moves are
    // seen with a segmenter below.
    if (std::string(file) != "lo-cjk.pdf") {
      EXPECT_GT(pairs, 10u) << file;
    }
  }
}

// The caret one item after 满 on lo-cjk, moved to the next word start:
// how many characters it passes, with a segmenter of the text page set,
// its dictionary loaded from a host stream of `dictionary` (none when
// empty).
int64_t CharactersPassedFromMan(const std::string& dictionary) {
  HostPage h = public_text::Open("lo-cjk.pdf");
  EXPECT_TRUE(h.text);
  if (!h.text) return -1;
  PdfRef<IWordSegmenter> segmenter(h.text->CreateWordSegmenter());
  EXPECT_TRUE(segmenter);
  if (!segmenter) return -1;
  if (!dictionary.empty()) {
    PdfRef<model_test::MemoryHostStream> stream(new model_test::MemoryHostStream(dictionary));
    EXPECT_TRUE(segmenter->AddDictionary(stream.Get()));
  }
  EXPECT_TRUE(h.text->SetWordSegmenter(segmenter.Get()));
  const std::vector<ToolWord> words = textedit_test::ReadToolWords(textedit_test::CorpusPath("lo-cjk.pdf"), 0);
  PdfRef<IPdfTextRangeGeometry> range(h.text->CreateRangeGeometry());
  for (const ToolWord& w : words) {
    const size_t at = w.text.find(U"满意度");
    if (at == std::u32string::npos) continue;
    const float width = (w.box.right - w.box.left) / static_cast<float>(w.text.size());
    const PdfPoint point{w.box.left + width * (static_cast<float>(at) + 0.1f), (w.box.bottom + w.box.top) / 2};
    PdfRef<IPdfTextPosition> start(range->GetPositionAtPoint(&point));
    EXPECT_TRUE(start);
    if (!start) return -1;
    PdfRef<IPdfTextPosition> moved(start->Clone());
    EXPECT_TRUE(moved->MoveTo(kPdfTextMoveNextWord));
    const std::wstring passed = public_text::Str(range->GetText(start.Get(), moved.Get()));
    EXPECT_EQ(passed.substr(0, 1), L"满");
    return moved->GetDistance(start.Get());
  }
  ADD_FAILURE() << "满意度 is not on lo-cjk's first page";
  return -1;
}

TEST(PublicTextModel, AHostDictionaryMakesNextWordMovesPassItsWordWhole) {
  EXPECT_EQ(CharactersPassedFromMan(""), 2) << "without the dictionary 满意|度 are two words";
  EXPECT_EQ(CharactersPassedFromMan("满意度\t10\tn\n季度报告\t12\tn\n"), 3);
}

}  // namespace
