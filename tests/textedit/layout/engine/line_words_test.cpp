// Words of lines, and splitting every text object of real pages at its
// word boundaries with undo that restores the content stream byte for
// byte; the split page, saved, renders and reads as the original.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "pdf/model/content/page_content_generator.h"
#include "tests/textedit/layout/page_text_fixture.h"
#include "tests/textedit/layout/saved_page_check.h"
#include "textedit/layout/engine/char_measures.h"
#include "textedit/layout/engine/run_edits.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {
namespace {

// Builds one block and paragraph per direction with one line per entry,
// split into words.
void BuildLines(CTextEditPage* model) {
  for (const auto& direction : model->GetDirections()) {
    auto block = std::make_unique<CBaseBlock>(direction.get());
    auto paragraph = std::make_unique<CEditParagraph>(block.get());
    for (const CTextObjectEntry& entry : direction->entries) {
      auto line = std::make_unique<CEditLine>(paragraph.get());
      line->entries.push_back(entry);
      line->SplitIntoWords();
      paragraph->lines.push_back(std::move(line));
    }
    direction->entries.clear();
    block->paragraphs.push_back(std::move(paragraph));
    direction->blocks.push_back(std::move(block));
  }
}

std::string Texts(const CEditLine& line) {
  std::string out;
  for (const auto& item : line.items) {
    if (!item->IsWord()) {
      out += "|_";
      continue;
    }
    CPdfiumWideString text;
    item->GetText(&text);
    out += "|" + std::string(text.ToUTF8().c_str());
  }
  return out;
}

textedit_test::CollectedPage Content(const std::string& content) {
  textedit_test::CollectedPage page;
  page.loaded = model_test::LoadPage(model_test::OnePagePdf(content, model_test::kHelveticaResources));
  page.model = CTextEditPage::Create(page.loaded->document.get(), page.loaded->Platform(), 1);
  textedit_test::NumberObjects(page.loaded->Platform());
  CollectTextPieces(page.model.get(), {});
  BuildLines(page.model.get());
  return page;
}

CEditLine* FirstLine(const textedit_test::CollectedPage& page) {
  return page.model->GetDirections()[0]->blocks[0]->paragraphs[0]->lines[0].get();
}

TEST(LineWords, WordsAndSpaceItems) {
  // Helvetica at 10: space 2.78. Letters 0.6 spaces apart (Tc 1.668),
  // words 2 spaces apart (a kerning of 1.4 spaces more).
  const struct {
    const char* content;
    const char* expected;
  } cases[] = {
      {"BT /F1 10 Tf 0 0 Td (word   ) Tj ET", "|word|_"},
      {"BT /F1 10 Tf 1.668 Tc 0 0 Td [(abc) -389.2 (def)] TJ ET", "|abc|_|def|_"},
      // A space character is a word of its own; the gap after it is no
      // break candidate.
      {"BT /F1 10 Tf 0 0 Td (two words) Tj ET", "|two| |words|_"},
      {"BT /F1 10 Tf 0 0 Td (ab12,.x) Tj ET", "|ab|12|,.|x|_"},
      // A wide gap breaks where the line has ordinary letter spacing; on a
      // line whose every gap is wide the lowest cluster is the spacing.
      {"BT /F1 10 Tf 0 0 Td [(abc) -2000 (d)] TJ ET", "|abc|_|d|_"},
      {"BT /F1 10 Tf 0 0 Td [(a) -2000 (b)] TJ ET", "|ab|_"},
  };
  for (const auto& c : cases) {
    auto page = Content(c.content);
    EXPECT_EQ(Texts(*FirstLine(page)), c.expected) << c.content;
    EXPECT_TRUE(FirstLine(page)->entries.empty());
  }
}

TEST(LineWords, TrailingSpacesEndInOneSpaceItemOfTheSpaceWidth) {
  auto page = Content("BT /F1 10 Tf 0 0 Td (word   ) Tj ET");
  CEditLine* line = FirstLine(page);
  ASSERT_EQ(line->items.size(), 2u);
  EXPECT_NEAR(line->items[1]->width, 2.78f, 0.01f);
  EXPECT_EQ(line->items[0]->GetCharCount(), 4);
}

TEST(LineWords, JoinWordsRespectsClassesAndAddsSpaceWidths) {
  auto page = Content("BT /F1 10 Tf 0 0 Td (ab12) Tj ET");
  CEditLine* line = FirstLine(page);
  ASSERT_EQ(Texts(*line), "|ab|12|_");
  CUndoGroup group;
  EXPECT_FALSE(line->JoinWords(0, &group, true));  // letter then digit
  auto a = std::make_unique<CTextRun>();
  a->width = 3;
  auto b = std::make_unique<CTextRun>();
  b->width = 4;
  line->items.push_back(std::move(a));
  line->items.push_back(std::move(b));
  const int32_t last = static_cast<int32_t>(line->items.size()) - 2;
  EXPECT_TRUE(line->JoinWords(last, &group, true));
  EXPECT_EQ(line->items.back()->width, 7);
  group.Revert();
  EXPECT_EQ(line->items.back()->width, 4);
}

// Splits every word's objects at both its ends, from the last line and
// item to the first.
void SplitAtEveryWord(CTextEditPage* model, CUndoGroup* group) {
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      for (const auto& paragraph : block->paragraphs) {
        for (size_t l = paragraph->lines.size(); l-- > 0;) {
          CEditLine* line = paragraph->lines[l].get();
          for (size_t i = line->items.size(); i-- > 0;) {
            CTextRun* item = line->items[i].get();
            for (size_t s = item->Segments().size(); s-- > 0;) {
              SplitSegmentObject(line, group, static_cast<int32_t>(i), static_cast<int32_t>(s), true, 0, -1, false);
              SplitSegmentObject(line, group, static_cast<int32_t>(i), static_cast<int32_t>(s), false, 0, -1, false);
            }
          }
        }
      }
    }
  }
}

std::string Generate(CPdfiumPage* page) {
  CPageContentGenerator generator(page, false);
  if (!generator.GenerateContent()) return "(not stored)";
  return generator.GetContent();
}

// A corpus file and whether the group ends applied (else reverted) when
// it is destroyed.
using UndoCase = std::tuple<const char*, bool>;

class UndoRestoresBytes : public ::testing::TestWithParam<UndoCase> {};

TEST_P(UndoRestoresBytes, SplitAtEveryWordThenRevertAndApply) {
  const auto [file, endApplied] = GetParam();
  auto page = textedit_test::CollectCorpusPage(file, 0);
  ASSERT_TRUE(page.model);
  BuildLines(page.model.get());
  CPdfiumPage* platform = page.loaded->Platform();
  const size_t objectsBefore = platform->GetCount();
  const std::string before = Generate(platform);
  auto group = std::make_unique<CUndoGroup>();
  SplitAtEveryWord(page.model.get(), group.get());
  const size_t objectsSplit = platform->GetCount();
  EXPECT_GT(objectsSplit, objectsBefore);
  const std::string split = Generate(platform);
  EXPECT_NE(split, before);
  ASSERT_EQ(group->Revert(), 1);
  EXPECT_EQ(platform->GetCount(), objectsBefore);
  EXPECT_EQ(Generate(platform), before);
  ASSERT_EQ(group->Apply(), 1);
  EXPECT_EQ(platform->GetCount(), objectsSplit);
  EXPECT_EQ(Generate(platform), split);
  if (endApplied) {
    // The split page, stored and saved, renders and reads as before.
    const std::string saved = textedit_test::SaveToScratch(page.loaded->document.get(), std::string("split-") + file);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(textedit_test::CompareSavedPage(textedit_test::CorpusPath(file), saved, 0), "") << file;
  } else {
    ASSERT_EQ(group->Revert(), 1);
    EXPECT_EQ(Generate(platform), before);
  }
  // The objects the group holds (the split pieces when reverted, the
  // originals when applied) die with it once; the model's end gives the
  // page its delete flag back.
  group.reset();
  EXPECT_FALSE(platform->DeletesRemovedObjects());
  page.model.reset();
  EXPECT_TRUE(platform->DeletesRemovedObjects());
  EXPECT_EQ(Generate(platform), endApplied ? split : before);
}

INSTANTIATE_TEST_SUITE_P(Corpus, UndoRestoresBytes,
                         ::testing::Combine(::testing::Values("rl-text-lists.pdf", "lo-report.pdf"), ::testing::Bool()),
                         [](const auto& info) {
                           std::string name = std::get<0>(info.param);
                           name = name.substr(0, name.find('.'));
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name + (std::get<1>(info.param) ? "_EndsApplied" : "_EndsReverted");
                         });

}  // namespace
}  // namespace textedit
