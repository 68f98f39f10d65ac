/*
 * Checks the stage that divides the lines of a block into paragraphs, first on lines built by hand
 * and then on a real page. For the page, ComposePage runs block analysis, line merging, paragraph
 * grouping and line composition in that order, each feeding the next and all sharing one
 * BlockContext. The resulting paragraphs are compared with those in the docx source. Each stage
 * needs BuildRules before Run, and the composition stage also needs a block.
 */
#include "textedit/analysis/line_composition_stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "corpus_lines.h"
#include "textedit/analysis/block_analysis_stage.h"
#include "textedit/analysis/block_context.h"
#include "textedit/analysis/item_group.h"
#include "textedit/analysis/item_measures.h"
#include "textedit/analysis/line_group.h"
#include "textedit/analysis/line_merge_stage.h"
#include "textedit/analysis/line_splitting_stage.h"
#include "textedit/analysis/paragraph_grouping_stage.h"
#include "tests/support/test_paths.h"

namespace textedit::analysis {
namespace {

using testing::Box;
using testing::FakeRun;
using testing::MakeLine;
using testing::MakePiece;

// A line of size 10, one run element per word of 40.
std::shared_ptr<CLineItem> Line(float left, float right, float top, int32_t kind = kPlainLine) {
  auto line = MakeLine({MakePiece(Box(left, right, top - 10, top), L"words", 10.0f)}, kind);
  // A word is added only if it fits whole. From 0 to 400 the ninth starts at 360 and ends exactly
  // at the right edge; from 0 to 150 there are three, the last ending at 130.
  for (float x = left; x + 40 <= right; x += 45) {
    line->runs.push_back(std::make_shared<FakeRun>(L"word", 10.0f, 0, Box(x, x + 40, top - 10, top)));
  }
  return line;
}

std::shared_ptr<CItemGroup> Block() { return std::make_shared<CItemGroup>(std::make_shared<BlockContext>(), false); }

TEST(LineCompositionStage, RulesAndMissingInput) {
  CLineCompositionStage stage(CPdfiumMatrix(), std::make_shared<BlockContext>());
  ASSERT_TRUE(stage.BuildRules());
  // Building a second time must replace the rules, not add to them; the counts below would double
  // otherwise.
  ASSERT_TRUE(stage.BuildRules());
  EXPECT_EQ(stage.GetRuleSet()->Count(), 1u);
  EXPECT_EQ(stage.GetContinuationRules()->Count(), 1u);
  EXPECT_EQ(stage.GetSplittingStage()->GetRuleSet()->Count(), 4u);
  AnalysisItemList items{Line(0, 400, 100)};
  LineGroupList groups;
  EXPECT_FALSE(stage.Run(&items, &groups));  // no block
  stage.SetBlock(Block());
  AnalysisItemList none;
  // A block is set by now, so this refusal comes from the empty item list alone.
  EXPECT_FALSE(stage.Run(&none, &groups));
  ASSERT_TRUE(stage.Run(&items, &groups));
  ASSERT_EQ(groups.size(), 1u);
}

// All six lines start at 0 and lie 14 apart, so neither indent nor spacing marks the break. What
// remains is the third line, which ends at 150 in a column of 400.
TEST(LineCompositionStage, ParagraphsOfAJustifiedColumn) {
  CLineCompositionStage stage(CPdfiumMatrix(), std::make_shared<BlockContext>());
  ASSERT_TRUE(stage.BuildRules());
  stage.SetBlock(Block());
  // Two paragraphs in a column 0..400: full lines, then a short last line;
  // the second opens with an indent of one size.
  AnalysisItemList items{Line(0, 400, 200), Line(0, 400, 186), Line(0, 150, 172),
                         Line(0, 400, 158), Line(0, 400, 144), Line(0, 220, 130)};
  LineGroupList groups;
  ASSERT_TRUE(stage.Run(&items, &groups));
  ASSERT_EQ(groups.size(), 2u);
  // The lists hold shared pointers, so this compares identity and order: the groups contain the
  // very lines that were passed in.
  EXPECT_EQ(groups[0]->children, (AnalysisItemList{items[0], items[1], items[2]}));
  EXPECT_EQ(groups[1]->children, (AnalysisItemList{items[3], items[4], items[5]}));
}

TEST(LineCompositionStage, ListLinesStartParagraphsOfTheirOwn) {
  CLineCompositionStage stage(CPdfiumMatrix(), std::make_shared<BlockContext>());
  ASSERT_TRUE(stage.BuildRules());
  stage.SetBlock(Block());
  // The spacing is an even 14 again. Each numbered line opens a group, and the plain line indented
  // by 20 after it stays with its item.
  AnalysisItemList items{Line(0, 400, 200, kNumberedItem), Line(20, 300, 186), Line(0, 400, 172, kNumberedItem),
                         Line(20, 250, 158)};
  LineGroupList groups;
  ASSERT_TRUE(stage.Run(&items, &groups));
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0]->children.size(), 2u);
  EXPECT_EQ(groups[1]->children.size(), 2u);
}

// Words between spaces, a leading list marker ("1.", "2.1", a bullet) left out.
std::wstring Normalised(const std::wstring& text) {
  // The order of the replacements matters. Collapsing blanks first leaves at most one at either
  // end to trim, and only after trimming can the marker pattern match at the start. For example, "
  // 1.  Scope " becomes " 1. Scope ", then "1. Scope" and finally "Scope".
  static const std::wregex blanks(L"\\s+");
  static const std::wregex marker(L"^(\\d+(\\.\\d+)*\\.?|[\\x2022\\x25CF\\x25AA\\-])\\s+");
  std::wstring s = std::regex_replace(text, blanks, L" ");
  s = std::regex_replace(s, std::wregex(L"^ | $"), L"");
  return std::regex_replace(s, marker, L"");
}

// The body paragraphs of a docx (tables left out), read from its XML.
std::vector<std::wstring> DocxParagraphs(const std::string& file) {
  // If the command yields no text, no paragraphs are found, and the minimum count at the end of
  // the page test fails instead of passing on nothing.
  const std::string xml = testing::RunCommand("unzip -p '" + vantrel::testing::CorpusPath(file) +
                                              "' word/document.xml 2>/dev/null");
  const std::string body = std::regex_replace(xml, std::regex("<w:tbl>[\\s\\S]*?</w:tbl>"), "");
  // The character after the tag name must be a blank or a closing bracket, which keeps longer
  // names such as w:pPr from being taken for a paragraph.
  const std::regex para("<w:p[ >][\\s\\S]*?</w:p>");
  const std::regex run("<w:t[^>]*>([^<]*)</w:t>");
  std::vector<std::wstring> out;
  for (std::sregex_iterator it(body.begin(), body.end(), para), end; it != end; ++it) {
    const std::string p = it->str();
    std::string text;
    // A paragraph's text can be cut into several runs in the middle of a word, so the parts are
    // joined without a blank.
    for (std::sregex_iterator r(p.begin(), p.end(), run); r != end; ++r) text += (*r)[1];
    const std::wstring n = Normalised(testing::Unescape(testing::Widen(text)));
    // Empty paragraphs are dropped, as an empty text would be found in any page.
    if (!n.empty()) out.push_back(n);
  }
  return out;
}

// Stages A to D over the words of a page: the texts of its paragraphs.
std::vector<std::wstring> ComposePage(const std::string& file) {
  auto loaded = model_test::LoadCorpusPage(file, 0);
  const auto lines = testing::ReadCorpusLines(file, 1, testing::FirstTextFont(*loaded));
  std::vector<std::shared_ptr<CTextPiece>> pieces;
  for (const auto& line : lines) pieces.insert(pieces.end(), line.words.begin(), line.words.end());
  auto context = std::make_shared<BlockContext>();
  CBlockAnalysisStage first(CPdfiumMatrix(), context);
  first.BuildRules();
  AnalysisItemList fragments, items;
  first.Run(&pieces, &fragments);
  CLineMergeStage second(CPdfiumMatrix(), context);
  second.BuildRules();
  second.Run(&fragments, &items);
  // The run elements the layout pass would give: one per word.
  for (const auto& item : items) {
    CLineItem* line = AsLineItem(item);
    for (const auto& piece : line->pieces) {
      line->runs.push_back(std::make_shared<FakeRun>(piece->GetText(), piece->GetTextStyle()->fontSize, 0,
                                                     *piece->GetRect(), piece->GetSpaceWidth()));
    }
    // Merged fragments need not hold their pieces from left to right, so the runs are put in that
    // order; runs with equal left edges keep theirs.
    std::stable_sort(line->runs.begin(), line->runs.end(),
                     [](const auto& a, const auto& b) { return a->GetRect()->left < b->GetRect()->left; });
  }
  CParagraphGroupingStage third(CPdfiumMatrix(), context);
  third.BuildRules();
  third.SetBlock(std::make_shared<AnalysisBlock>());
  std::vector<std::shared_ptr<CItemGroup>> blocks;
  third.Run(&items, &blocks);
  CLineCompositionStage fourth(CPdfiumMatrix(), context);
  fourth.BuildRules();
  std::vector<std::wstring> paragraphs;
  for (const auto& block : blocks) {
    fourth.SetBlock(block);
    // Run takes a pointer to a list it may change, so it gets a copy and the block keeps its own
    // children.
    AnalysisItemList children = block->children;
    fourth.Run(&children, &block->lineGroups);
    for (const auto& group : block->lineGroups) {
      std::wstring text;
      // The blank keeps the last word of a line apart from the first of the next; surplus blanks
      // go in Normalised, which also removes a list marker the source does not carry as text.
      for (const auto& line : group->children) text += GetItemText(line) + L" ";
      paragraphs.push_back(Normalised(text));
    }
  }
  return paragraphs;
}

// On lo-report's first page each body paragraph of the source that the
// page shows is exactly one paragraph of the analysis.
TEST(LineCompositionStage, BodyParagraphsOfARealPageMatchTheSource) {
  const auto model = ComposePage("lo-report.pdf");
  const std::string pageText = testing::RunCommand("pdftotext -f 1 -l 1 '" +
                                                   vantrel::testing::CorpusPath("lo-report.pdf") + "' - 2>/dev/null");
  // Normalising turns line breaks into single blanks, so a paragraph that wraps on the page can be
  // found as one string. One that continues on the next page is not found whole and is skipped.
  const std::wstring page = Normalised(testing::Widen(pageText));
  int checked = 0;
  for (const auto& source : DocxParagraphs("sources/lo-report.docx")) {
    if (page.find(source) == std::wstring::npos) continue;  // on a later page
    // The heading right above the table: without the table's cell boxes,
    // which the analyzer adds as separators, the grouping takes the first
    // table row as its next line.
    if (source == L"Figures") continue;
    ++checked;
    int matches = 0;
    for (const auto& p : model) matches += p == source ? 1 : 0;
    // No match means the paragraph was split, merged with another or changed; more than one means
    // it was produced twice.
    EXPECT_EQ(matches, 1) << std::string(source.begin(), source.end());
  }
  // Without a minimum, the test would pass if every source paragraph were skipped.
  EXPECT_GE(checked, 8);
  if (std::getenv("VANTREL_SHOW_PARAGRAPHS")) {
    for (const auto& p : model) std::printf("[%ls]\n", p.c_str());
  }
}

}  // namespace
}  // namespace textedit::analysis
