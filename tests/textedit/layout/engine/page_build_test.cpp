// The page build on corpus pages: spacing, indents, layout kinds, script
// positions and decoration lines, against what the sources and the
// content streams say; repeatability.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/textedit/layout/page_build_fixture.h"
#include "tests/textedit/layout/saved_page_check.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/text_object_entry.h"
#include "textedit/layout/engine/text_run.h"

namespace textedit {
namespace {

using textedit_test::BuildCorpusPage;

// Cuts the segment's own range, s.first to s.last, out of its text object entry. The return value
// is copied from the temporary UTF-8 string before that is destroyed, so no pointer into it
// survives.
std::string SegmentText(const CTextRunSegment& s) {
  CPdfiumWideString w;
  GetEntryText(s.entry, &w, s.first, s.last);
  return w.ToUTF8().c_str();
}

// The segments of the page's lines that hold `word`, with their block.
struct FoundSegment {
  // Both pointers lead into the model, so a result must not outlive the built page it was found
  // in.
  const CTextRunSegment* segment = nullptr;
  const CBaseBlock* block = nullptr;
};

// Compares the whole text of a segment, not a part of it: "sub" does not match a segment reading
// "sub and". Matches come in the model's own order, and a word that stands in several segments
// gives one result for each.
std::vector<FoundSegment> FindSegments(const CTextEditPage& model, const std::string& word) {
  std::vector<FoundSegment> out;
  for (const auto& direction : model.GetDirections())
    for (const auto& block : direction->blocks)
      for (const auto& paragraph : block->paragraphs)
        for (const auto& line : paragraph->lines)
          for (const auto& item : line->items)
            for (const CTextRunSegment& s : item->Segments())
              if (SegmentText(s) == word) out.push_back({&s, block.get()});
  return out;
}

// Checks lengths in two units: a decoration's width and offset are in points from the base line,
// while rise and shift are fractions of the segment's font size.
TEST(PageBuildOnCorpus, StyledParagraphGetsDecorationsAndScriptPositions) {
  // The content draws "underlined" over x 131.34 to 178.03 with a line at
  // y 24.75 below the base line 26 (in the paragraph's frame), "struck"
  // with one at 28.5 above it; "sup" is set with Ts 5 and "sub" with Ts -5
  // at size 8.
  auto built = BuildCorpusPage("rl-text-lists.pdf", 0);
  ASSERT_TRUE(built.model);
  const auto underlined = FindSegments(*built.model, "underlined");
  // The size must be asserted, not just expected, because the next line indexes the result.
  ASSERT_EQ(underlined.size(), 1u);
  const CTextRunSegment& u = *underlined[0].segment;
  EXPECT_EQ(u.underline.kind, 1);
  EXPECT_NEAR(u.underline.width, 1.0f, 1e-4f);
  // 24.75 - 26 = -1.25; an offset below the base line is negative.
  EXPECT_NEAR(u.underline.offset, -1.25f, 0.01f);
  EXPECT_EQ(u.strikeThrough.kind, 0);
  const auto struck = FindSegments(*built.model, "struck");
  ASSERT_EQ(struck.size(), 1u);
  const CTextRunSegment& k = *struck[0].segment;
  EXPECT_EQ(k.strikeThrough.kind, 1);
  EXPECT_NEAR(k.strikeThrough.width, 1.0f, 1e-4f);
  // 28.5 - 26 = 2.5, positive because the line runs above the base line.
  EXPECT_NEAR(k.strikeThrough.offset, 2.5f, 0.01f);
  EXPECT_EQ(k.underline.kind, 0);
  // Both path objects went to the paragraph's block, once each.
  EXPECT_EQ(underlined[0].block->linePatterns.size(), 2u);
  // With one block for both words, the two line patterns counted above are the underline and the
  // strike-through together.
  EXPECT_EQ(underlined[0].block, struck[0].block);
  for (PdfiumObjectPosition p : underlined[0].block->linePatterns) {
    EXPECT_TRUE(p->object->IsPath());
    EXPECT_EQ(built.model->GetLinePatternCounts()[p->object], 1);
  }
  // Nothing else on the page is decorated.
  int decorated = 0;
  // A word contributes through every segment that reads exactly so, and the kinds are summed, so a
  // single decorated segment makes the total differ from 0.
  for (const char* word : {"Bold", "italic", "red", "sup", "sub", "text", "and"}) {
    for (const auto& f : FindSegments(*built.model, word)) decorated += f.segment->underline.kind + f.segment->strikeThrough.kind;
  }
  EXPECT_EQ(decorated, 0);

  const auto sup = FindSegments(*built.model, "sup");
  const auto sub = FindSegments(*built.model, "sub");
  ASSERT_EQ(sup.size(), 1u);
  ASSERT_EQ(sub.size(), 1u);
  // Ts 5 at font size 8 gives 5 / 8 = 0.625, and the subscript gives the same with a minus sign.
  EXPECT_NEAR(sup[0].segment->rise, 5.0f / 8.0f, 0.01f);
  EXPECT_NEAR(sub[0].segment->rise, -5.0f / 8.0f, 0.01f);
  // Both start right after the ", " or " and " before them: a gap of about
  // one space of the size-10 text, in its font size.
  EXPECT_GT(sup[0].segment->shift, 0.0f);
  // A space a quarter of the size wide is 2.5 points at size 10. Divided by the superscript's size
  // 8 that is about 0.31, inside the bounds 0 and 0.5.
  EXPECT_LT(sup[0].segment->shift, 0.5f);
  for (const char* word : {"Bold", "italic", "underlined", "red", "text"}) {
    // Text on the base line must have a rise of exactly 0, so no tolerance is given here.
    for (const auto& f : FindSegments(*built.model, word)) EXPECT_EQ(f.segment->rise, 0.0f) << word;
  }
}

struct SourceAlignment {
  // The word the script prints in front of the tab; the test below handles "both", "left" and
  // "center".
  std::string align;
  std::wstring text;
};

// Runs a script over the source document and reads one paragraph per output line, the alignment
// and the text with a tab between them. No usable output gives an empty list, which the caller
// asserts against.
std::vector<SourceAlignment> DocxAlignments(const std::string& name) {
  const auto r = vantrel::testing::RunTool({"python3",
                                            vantrel::testing::SourcePath("tests/textedit/layout/tools/docx_paragraphs.py"),
                                            vantrel::testing::CorpusPath("sources/" + name)});
  std::vector<SourceAlignment> out;
  std::istringstream in(r.output);
  for (std::string line; std::getline(in, line);) {
    // Only the first tab separates, so further tabs stay in the paragraph's text. A line without
    // one carries no alignment and is skipped.
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    out.push_back({line.substr(0, tab), CPdfiumWideString::FromUTF8(line.substr(tab + 1)).ToStdWString()});
  }
  return out;
}

// Source and model paragraphs are joined by equal text alone. A paragraph that finds no partner is
// passed over in silence, so the totals at the end have to show that enough pairs were really
// compared.
TEST(PageBuildOnCorpus, LayoutKindsFollowTheDocumentsAlignments) {
  const auto sources = DocxAlignments("lo-report.docx");
  ASSERT_FALSE(sources.empty());
  int justified = 0, left = 0, centred = 0;
  for (int page = 0; page < 3; ++page) {
    auto built = BuildCorpusPage("lo-report.pdf", page);
    ASSERT_TRUE(built.model);
    for (const auto& direction : built.model->GetDirections())
      for (const auto& block : direction->blocks)
        for (const auto& paragraph : block->paragraphs) {
          const std::wstring text = textedit_test::ParagraphText(*paragraph);
          for (const auto& s : sources) {
            // There is no break after a match: a text that occurs twice in the source is checked
            // against both alignments and counted twice.
            if (s.text != text) continue;
            const uint32_t kind = paragraph->GetLayoutKind();
            const std::string what = CPdfiumWideString(text.substr(0, 40)).ToUTF8().c_str();
            // The last line of a justified paragraph is normally not stretched. With three lines
            // at least two full ones remain whose right edges can be compared.
            if (s.align == "both" && paragraph->lines.size() >= 3) {
              EXPECT_EQ(kind, 4u) << what;
              ++justified;
            } else if (s.align == "left" && paragraph->lines.size() >= 2) {
              EXPECT_EQ(kind, 1u) << what;
              ++left;
            } else if (s.align == "center") {
              EXPECT_EQ(kind, 3u) << what;
              ++centred;
            }
          }
        }
  }
  // These totals keep the test from passing when the texts stop matching and no kind is checked at
  // all.
  EXPECT_GE(justified, 3);
  EXPECT_GE(left, 5);
  EXPECT_EQ(centred, 1);
}

// Rulings are drawn paths close to text, much like an underline. The block's list of patterns and
// the segments' own kinds are checked separately, since either could be set without the other.
TEST(PageBuildOnCorpus, TableRulingsDecorateNothing) {
  for (int page = 0; page < 3; ++page) {
    auto built = BuildCorpusPage("lo-report.pdf", page);
    ASSERT_TRUE(built.model);
    for (const auto& direction : built.model->GetDirections())
      for (const auto& block : direction->blocks) {
        EXPECT_TRUE(block->linePatterns.empty()) << "page " << page;
        for (const auto& paragraph : block->paragraphs)
          for (const auto& line : paragraph->lines)
            for (const auto& item : line->items)
              for (const CTextRunSegment& s : item->Segments()) {
                EXPECT_EQ(s.underline.kind + s.strikeThrough.kind, 0) << SegmentText(s);
              }
      }
  }
}

// The build's records hang together: owners, spacing between neighbours,
// no trailing space item, indents by kind.
void ExpectConsistentModel(CTextEditPage& model, const std::string& what) {
  for (const auto& direction : model.GetDirections()) {
    // Collecting text fills a direction's entries; after the full build they must all have been
    // handed on to the blocks.
    EXPECT_TRUE(direction->entries.empty()) << what;
    for (const auto& block : direction->blocks) {
      EXPECT_EQ(block->owner, direction.get()) << what;
      // Starts afresh for each block, so the spacing rule ties neighbours within a block and not
      // across two blocks.
      const CEditParagraph* before = nullptr;
      for (const auto& paragraph : block->paragraphs) {
        EXPECT_EQ(paragraph->block, block.get()) << what;
        if (before) {
          // The same distance is held twice with opposite signs: a paragraph with spaceBefore 3
          // needs offsetToNext -3 in the one before it. Code that changes one must change the
          // other. Exact comparison is fine because negating a float does not round.
          EXPECT_EQ(before->offsetToNext, -paragraph->spaceBefore) << what;
        } else {
          EXPECT_EQ(paragraph->spaceBefore, 0.0f) << what;
        }
        before = paragraph.get();
        // Asserted because lines.back() is used below. On failure only this helper returns; the
        // calling test goes on with its next statement.
        ASSERT_FALSE(paragraph->lines.empty()) << what;
        const CEditLine* previous = nullptr;
        for (const auto& line : paragraph->lines) {
          EXPECT_EQ(line->paragraph, paragraph.get()) << what;
          if (previous) {
            // Lines keep the same pair of opposite values as paragraphs do.
            EXPECT_EQ(previous->offsetToNext, -line->spaceBefore) << what;
          }
          previous = line.get();
        }
        const auto& last = paragraph->lines.back()->items;
        // A last line without items is accepted; otherwise its last item must be a word.
        if (!last.empty()) {
          EXPECT_TRUE(last.back()->IsWord()) << what;
        }
        const uint32_t kind = paragraph->GetLayoutKind();
        EXPECT_GE(kind, 1u);
        EXPECT_LE(kind, 4u);
        // Kind 3 is the centred one, for which an indent on either side would have no meaning.
        if (kind == 3) {
          EXPECT_EQ(paragraph->firstLineIndent, 0.0f) << what;
          EXPECT_EQ(paragraph->leftIndent, 0.0f) << what;
          EXPECT_EQ(paragraph->rightIndent, 0.0f) << what;
        } else if (paragraph->lines.size() == 1) {
          EXPECT_EQ(paragraph->leftIndent, 0.0f) << what;
          if (kind == 2) {
            EXPECT_EQ(paragraph->firstLineIndent, 0.0f) << what;
          } else {
            EXPECT_EQ(paragraph->rightIndent, 0.0f) << what;
          }
        }
      }
    }
  }
}

// Loads and builds each page twice, independently. A result that hangs on memory addresses or on
// state left by the first build would show as a difference in the paragraphs' texts or their
// order.
TEST(PageBuildOnCorpus, RecordsHangTogetherAndBuildsRepeat) {
  const struct {
    const char* file;
    int page;
  } cases[] = {{"lo-report.pdf", 0}, {"rl-text-lists.pdf", 0}, {"tex-article.pdf", 0}, {"lo-cjk.pdf", 0},
               {"rl-rotation.pdf", 0}, {"rl-tables.pdf", 0}, {"rl-two-columns.pdf", 0}};
  for (const auto& c : cases) {
    auto first = BuildCorpusPage(c.file, c.page);
    auto second = BuildCorpusPage(c.file, c.page);
    ASSERT_TRUE(first.model && second.model) << c.file;
    ExpectConsistentModel(*first.model, c.file);
    // Two empty lists would compare equal, so the first one must be shown to hold something.
    EXPECT_FALSE(textedit_test::ModelParagraphs(*first.model).empty()) << c.file;
    EXPECT_EQ(textedit_test::ModelParagraphs(*first.model), textedit_test::ModelParagraphs(*second.model)) << c.file;
  }
}

}  // namespace
}  // namespace textedit

namespace textedit {
namespace {

// The words of a text, sorted.
std::vector<std::string> SortedWords(const std::string& text) {
  // Splits at white space and keeps repeated words, so that sorted lists can be compared by how
  // often each word occurs.
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  std::sort(words.begin(), words.end());
  return words;
}

// Only the words and their numbers are compared, not their order, since the two programs may read
// the parts of a page in a different sequence.
TEST(PageBuildOnCorpus, TheModelHoldsPdftotextsWordsOnce) {
  // pdftotext's words of the page (its -bbox-layout word list) against the
  // words of every paragraph of the model: nothing lost, nothing twice.
  const struct {
    const char* file;
    int page;
  } cases[] = {{"lo-report.pdf", 0}, {"lo-report.pdf", 2}, {"rl-text-lists.pdf", 0}, {"rl-two-columns.pdf", 0},
               {"lo-cjk.pdf", 0}};
  for (const auto& c : cases) {
    auto built = BuildCorpusPage(c.file, c.page);
    ASSERT_TRUE(built.model) << c.file;
    std::string ours;
    for (const auto& text : textedit_test::ModelParagraphs(*built.model)) {
      // The line break keeps the last word of one paragraph from joining the first word of the
      // next.
      ours += std::string(CPdfiumWideString(text).ToUTF8().c_str()) + "\n";
    }
    std::string theirs;
    for (const auto& w : textedit_test::PdftotextWordBoxes(vantrel::testing::CorpusPath(c.file), c.page)) {
      theirs += w.text + "\n";
    }
    const auto a = SortedWords(ours);
    const auto b = SortedWords(theirs);
    std::vector<std::string> onlyOurs, onlyTheirs;
    // set_difference needs sorted input and respects repeats: a word held three times here and
    // twice by pdftotext comes out once in onlyOurs. That is how text taken twice is noticed.
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyOurs));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyTheirs));
    EXPECT_TRUE(onlyOurs.empty() && onlyTheirs.empty())
        << c.file << " page " << c.page << ": " << onlyOurs.size() << " words only in the model (first "
        << (onlyOurs.empty() ? "" : onlyOurs[0]) << "), " << onlyTheirs.size() << " only in pdftotext (first "
        << (onlyTheirs.empty() ? "" : onlyTheirs[0]) << ")";
  }
}

}  // namespace
}  // namespace textedit
