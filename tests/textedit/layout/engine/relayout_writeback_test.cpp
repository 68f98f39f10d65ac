// Edits re-laid out as a host's edit does (the block from the edit on,
// its decoration paths rebuilt), regenerated, saved and read back with
// pdftotext, pdftoppm and the model; undo back to the build's bytes.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_color_space.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "tests/support/raster_compare.h"
#include "tests/textedit/layout/edit_fixture.h"
#include "tests/textedit/layout/saved_page_check.h"
#include "textedit/layout/engine/run_attribute_setters.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {
namespace {

using textedit_test::Caret;

// These tests edit text by word number on corpus pages: a search picks a paragraph with enough
// long words, helpers turn word numbers into carets, and the block is changed and then laid out
// again from the edit on. The page is generated, saved to a scratch file and read by outside
// tools, whose text, word boxes and pixels are compared with what the words should have become.
// The edit and its relayout share one undo group, and its revert must return the bytes of the
// first build. Word numbers count only items that pass this check, in the search as well as in the
// caret helper.
bool IsTextWord(const CTextRun& item) { return item.IsWord() && item.GetCharCount() > 0 && !item.IsBlank(); }

// Reads the first line without a check, so the paragraph must have one. An index into the result
// is also the word number that InWord takes.
std::vector<std::wstring> FirstLineWords(const CEditParagraph& paragraph) {
  std::vector<std::wstring> out;
  for (const auto& item : paragraph.lines[0]->items) {
    if (IsTextWord(*item)) out.push_back(textedit_test::ItemText(*item));
  }
  return out;
}

// A paragraph (and the one after it when `pair`) whose first line holds
// four words, the second to the fourth of four letters or more.
CBaseBlock* FindParagraphs(CTextEditPage* model, bool pair, int32_t* first) {
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      // Writing the bound as a sum keeps it correct for short blocks: with one paragraph and a
      // pair wanted, 0 + 2 <= 1 is false, whereas size minus 2 would wrap around.
      for (size_t k = 0; k + (pair ? 2 : 1) <= block->paragraphs.size(); ++k) {
        bool fits = true;
        for (size_t p = k; p < k + (pair ? 2 : 1) && fits; ++p) {
          const auto words = FirstLineWords(*block->paragraphs[p]);
          // The word count is tested first, and the inner loop stops once it fails, so words[w] is
          // never read past the end. The first word may be of any length, since no test cuts into
          // it.
          fits = words.size() >= 4;
          for (size_t w = 1; w < 4 && fits; ++w) {
            fits = words[w].size() >= 4 && std::iswalpha(static_cast<wint_t>(words[w][0]));
          }
        }
        if (fits) {
          *first = static_cast<int32_t>(k);
          return block.get();
        }
      }
    }
  }
  // Nothing fits, and *first is left as it was; callers must check the pointer before using the
  // index.
  return nullptr;
}

CPagePosition InWord(CBaseBlock* block, int32_t p, int n, int32_t c) {
  const auto& items = block->paragraphs[static_cast<size_t>(p)]->lines[0]->items;
  for (size_t i = 0; i < items.size(); ++i) {
    // The count goes down only at text words, because && skips the decrement for spaces. With n =
    // 2, two words are passed and the third is taken. A negative c puts the caret behind the
    // word's last character.
    if (IsTextWord(*items[i]) && n-- == 0) {
      return Caret(block, p, 0, static_cast<int32_t>(i), c < 0 ? items[i]->GetCharCount() - 1 : c);
    }
  }
  // Too few words give a default position. Callers avoid this by asking only for words 0 to 3 of a
  // paragraph that the search has accepted.
  return {};
}

// Each wide character is cut to one byte, which is right only for ASCII words.
std::string Narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

std::vector<std::string> PdftotextLines(const std::string& path) {
  const std::string raw = vantrel::testing::RunToolUncached({"pdftotext", "-f", "1", "-l", "1", path, "-"}).output;
  std::vector<std::string> lines;
  std::istringstream in(raw);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class RelayoutOnCorpus : public ::testing::TestWithParam<const char*> {};

TEST_P(RelayoutOnCorpus, DeleteIntoTheNextParagraphReadsAsOneParagraph) {
  const std::string file = GetParam();
  auto page = textedit_test::BuildCorpusPage(file, 0);
  ASSERT_TRUE(page.model);
  int32_t k = 0;
  CBaseBlock* block = FindParagraphs(page.model.get(), true, &k);
  ASSERT_TRUE(block) << file;
  CPdfiumPage* platform = page.loaded->Platform();
  const std::string built = textedit_test::Generate(platform);
  const auto first = FirstLineWords(*block->paragraphs[static_cast<size_t>(k)]);
  const auto second = FirstLineWords(*block->paragraphs[static_cast<size_t>(k) + 1]);
  const size_t paragraphs = block->paragraphs.size();
  CUndoGroup group;
  const CPagePosition s = InWord(block, k, 1, -1);
  // The range goes from the end of word 1 to behind the second letter of word 2 in the next
  // paragraph. It takes in the paragraph end, so the two become one and the count drops by one.
  block->DeleteRange(&group, s, InWord(block, k + 1, 2, 1));
  // The start caret is still good after the deletion, because everything removed lies behind it.
  block->RelayoutFrom(s, &group);
  EXPECT_EQ(block->paragraphs.size(), paragraphs - 1);
  const std::string edited = textedit_test::Generate(platform);
  const std::string saved = textedit_test::SaveToScratch(page.loaded->document.get(), "joined-" + file);
  ASSERT_FALSE(saved.empty());
  // The seam's words meet as one word on one line.
  const std::string text = textedit_test::PdftotextPage(saved, 0);
  // What is left of word 2 is its text from the third letter on, joined to word 1 without a space.
  // If word 1 were "alpha" and word 2 "report", the seam would read "alphaport".
  const std::string seam = Narrow(first[0] + L" " + first[1] + second[2].substr(2) + L" " + second[3]);
  EXPECT_NE(text.find(seam), std::string::npos) << seam << "\n" << text.substr(0, 400);

  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(textedit_test::Generate(platform), built);
  EXPECT_EQ(block->paragraphs.size(), paragraphs);
  ASSERT_EQ(group.Apply(), 1);
  EXPECT_EQ(textedit_test::Generate(platform), edited);
}

TEST_P(RelayoutOnCorpus, BreakInsideALineStartsTheRestOnANewLine) {
  const std::string file = GetParam();
  auto page = textedit_test::BuildCorpusPage(file, 0);
  ASSERT_TRUE(page.model);
  int32_t k = 0;
  CBaseBlock* block = FindParagraphs(page.model.get(), false, &k);
  ASSERT_TRUE(block) << file;
  CPdfiumPage* platform = page.loaded->Platform();
  const std::string built = textedit_test::Generate(platform);
  const auto words = FirstLineWords(*block->paragraphs[static_cast<size_t>(k)]);
  CUndoGroup group;
  // The caret stands behind the third word, so words 1 and 2 must end one line and word 3 must
  // begin another.
  const CPagePosition caret = InWord(block, k, 2, -1);
  block->InsertParagraphBreak(caret, &group);
  block->RelayoutFrom(caret, &group);
  textedit_test::Generate(platform);
  const std::string saved = textedit_test::SaveToScratch(page.loaded->document.get(), "broken-" + file);
  ASSERT_FALSE(saved.empty());
  const auto lines = PdftotextLines(saved);
  const std::string head = Narrow(words[1] + L" " + words[2]);
  const std::string rest = Narrow(words[3]);
  bool headEnds = false, restStarts = false;
  for (const std::string& line : lines) {
    // Trailing spaces would spoil the comparison at the line's end. For a line of spaces alone the
    // search gives npos, and npos + 1 is 0, so an empty string remains.
    const std::string trimmed = line.substr(0, line.find_last_not_of(' ') + 1);
    if (trimmed.size() >= head.size() && trimmed.compare(trimmed.size() - head.size(), head.size(), head) == 0) {
      headEnds = true;
    }
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // a prefix.
    if (trimmed.rfind(rest, 0) == 0) restStarts = true;
  }
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  EXPECT_TRUE(headEnds) << head << "\n" << all.substr(0, 600);
  EXPECT_TRUE(restStarts) << rest;
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(textedit_test::Generate(platform), built);
}

TEST_P(RelayoutOnCorpus, OneWordAtFourteenPointsRedAndUnderlined) {
  const std::string file = GetParam();
  auto page = textedit_test::BuildCorpusPage(file, 0);
  ASSERT_TRUE(page.model);
  int32_t k = 0;
  CBaseBlock* block = FindParagraphs(page.model.get(), false, &k);
  ASSERT_TRUE(block) << file;
  CPdfiumPage* platform = page.loaded->Platform();
  const std::string built = textedit_test::Generate(platform);
  const std::wstring word = FirstLineWords(*block->paragraphs[static_cast<size_t>(k)])[2];
  // From the end of word 1 to the end of word 2, the range holds the space between them and the
  // whole of word 2.
  const CPagePosition s = InWord(block, k, 1, -1), e = InWord(block, k, 2, -1);
  const auto before = textedit_test::PdftotextWordBoxes(vantrel::testing::CorpusPath(file), 0);
  double oldHeight = 0;
  for (const auto& w : before) {
    // If the word occurs more than once, the last box counts. Box values 1 and 3 are the upper and
    // lower edge, with y growing downwards.
    if (w.text == Narrow(word)) oldHeight = w.box[3] - w.box[1];
  }
  ASSERT_GT(oldHeight, 0);

  CPdfiumColor red(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceRGB));
  const float rgb[3] = {1, 0, 0};
  red.SetValue(rgb);
  CUndoGroup group;
  block->SetRangeFontSize(14.0f, &group, s, e);
  block->SetRangeColor(&red, nullptr, &group, s, e);
  block->SetRangeDecoration(1, &group, s, e);
  // All three changes come before the relayout, which has to work with the new size. It starts at
  // s, ahead of the first restyled character.
  block->RelayoutFrom(s, &group);
  textedit_test::Generate(platform);
  const std::string saved = textedit_test::SaveToScratch(page.loaded->document.get(), "red14-" + file);
  ASSERT_FALSE(saved.empty());

  // The restyled run of the model, on the page.
  CPdfiumRect runBox;
  for (const auto& paragraph : block->paragraphs) {
    for (const auto& line : paragraph->lines) {
      for (const auto& item : line->items) {
        // The same word may stand elsewhere in the block, so its size tells the restyled one
        // apart; 13.9 leaves room for rounding.
        if (IsTextWord(*item) && textedit_test::ItemText(*item) == word && item->GetMaxFontSize() > 13.9f) {
          runBox = item->GetPageBox();
        }
      }
    }
  }
  ASSERT_TRUE(runBox.right > runBox.left);
  // At 72 dots per inch a pixel is one point, so pdftotext boxes can be used as pixel positions
  // without scaling.
  const auto image = vantrel::testing::PdftoppmPage(saved, 1, 72);
  ASSERT_FALSE(image.rgb.empty());
  const auto after = textedit_test::PdftotextWordBoxes(saved, 0);
  const textedit_test::ToolWordBox* found = nullptr;
  for (const auto& w : after) {
    // The model's y grows upwards and the tool's downwards, so the middle is flipped with the
    // image height before it is compared with the run's box.
    const double cx = (w.box[0] + w.box[2]) / 2, cy = image.height - (w.box[1] + w.box[3]) / 2;
    if (w.text == Narrow(word) && cx > runBox.left && cx < runBox.right && cy > runBox.bottom - 4 &&
        cy < runBox.top + 4 && w.box[3] - w.box[1] > oldHeight * 1.15) {
      found = &w;
    }
  }
  std::string boxes;
  for (const auto& w : after) {
    if (w.text == Narrow(word)) boxes += std::to_string(w.box[1]) + " " + std::to_string(w.box[3]) + "; ";
  }
  ASSERT_TRUE(found) << Narrow(word) << " " << oldHeight << " " << boxes;
  // Red ink inside its box.
  int redPixels = 0;
  for (int y = static_cast<int>(found->box[1]); y < static_cast<int>(found->box[3]); ++y) {
    for (int x = static_cast<int>(found->box[0]); x < static_cast<int>(found->box[2]); ++x) {
      // The box can reach beyond the page image; such pixels are skipped before the index is
      // formed.
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      const uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
      // The limits are loose so that the softened edges of the letters also count as red.
      if (p[0] > 180 && p[1] < 90 && p[2] < 90) ++redPixels;
    }
  }
  EXPECT_GT(redPixels, 10);
  // One stroked red path under it, below its base line.
  int under = 0;
  for (PdfiumObjectPosition position : block->linePatterns) {
    const CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(position);
    if (!object || !object->IsPath()) continue;
    const CPdfiumPathObject* path = object->AsPath();
    const CPdfiumRect box = path->matrix.TransformRect(path->path->GetBoundingBox());
    const double y = image.height - box.bottom;  // pdftotext's y grows downwards
    // Accepted is a path that overlaps the word sideways and lies between the top of its box and 4
    // points below it, which leaves out the lines of other words.
    if (y > found->box[1] && y < found->box[3] + 4 && box.left < found->box[2] && box.right > found->box[0]) ++under;
  }
  EXPECT_EQ(under, 1);
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(textedit_test::Generate(platform), built);
}

// The file names hold a hyphen and a dot, which a test name may not, so the first letter selects a
// plain name.
INSTANTIATE_TEST_SUITE_P(Corpus, RelayoutOnCorpus, ::testing::Values("rl-text-lists.pdf", "lo-report.pdf"),
                         [](const auto& info) { return info.param[0] == 'r' ? "rl_text_lists" : "lo_report"; });

}  // namespace
}  // namespace textedit
