// Recognised layouts of the scripted engine read into layout pages through
// the layout context's OCR registry: text frames per orientation key, word
// fonts, colours, styles and positions, empty words, table cells (and the
// page engine's skip-tables flag), and failures that drop only what failed.

#include <gtest/gtest.h>

#include "layout/model/layout_page.h"
#include "layout/model/text_band.h"
#include "layout/model/text_column.h"
#include "layout/model/text_frame.h"
#include "layout/model/text_line.h"
#include "layout/model/text_paragraph.h"
#include "layout/model/text_word.h"
#include "ocr/engine/ocr_params_object.h"
#include "ocr/recognition/ocr_page_engine.h"
#include "ocr/recognition/ocr_recognizer.h"
#include "platform/ocr/ocr_text.h"
#include "tests/platform/pdf/page/platform_environment.h"
#include "tests/support/ocr_double/ocr_double.h"

namespace {

[[maybe_unused]] ::testing::Environment* const kPlatform =
    ::testing::AddGlobalTestEnvironment(new pagetest::PlatformEnvironment());

using ocr_double::ScopedEngine;
using ocr_double::ScriptedOcrEngine;
using ocr_double::TextPage;

std::vector<const CTextWord*> Words(const CTextFrame& frame) {
  std::vector<const CTextWord*> words;
  for (const auto& band : frame.bands) {
    for (const auto& column : band->columns) {
      for (const auto& paragraph : column->paragraphs) {
        for (const auto& line : paragraph->lines) {
          for (const auto& word : line->words) words.push_back(word.get());
        }
      }
    }
  }
  return words;
}

// The words of every frame of the page, frame by frame.
std::vector<std::wstring> PageWords(const CLayoutPage& page) {
  std::vector<std::wstring> texts;
  for (const auto& frame : page.items) {
    for (const CTextWord* word : Words(*frame)) texts.push_back(word->text);
  }
  return texts;
}

class PageContent : public ::testing::Test {
 protected:
  // Recognises one page image into `page`; the registry's answer.
  int Load(CLayoutPage& page) {
    PdfRef<COcrParamsObject> params(CreateOcrParamsObject());
    EXPECT_TRUE(params);
    COcrRecognizer recognizer;
    EXPECT_TRUE(recognizer.EnsureEngine(params.Get(), 0));
    std::wstring name;
    EXPECT_EQ(recognizer.RecognizePageImage(L"/scan/page.bmp", &name, L"", L"", false), 1);
    return recognizer.LoadResultIntoPage(name, 1, page);
  }

  // Recognises one page image straight through a page engine, with the
  // skip-tables flag given for the key; the page engine's answer.
  int LoadWithFlag(CLayoutPage& page, uint8_t skipTables) {
    COcrPageEngine* pageEngine = nullptr;
    EXPECT_EQ(CreateOcrPageEngine(&pageEngine, &engine_, 1, nullptr), 0);
    std::wstring key;
    uint64_t pages = 0;
    EXPECT_EQ(pageEngine->OpenImageFile(L"/scan/page.bmp", &key, &pages, &skipTables, nullptr), 0);
    int result = pageEngine->RecognizePage(key, 1, page, &skipTables, {});
    pageEngine->Destroy();
    return result;
  }

  ScriptedOcrEngine engine_;
  ScopedEngine scoped_{&engine_};
};

// A page of a title, a table and a closing line: the table's cells are a
// row of two text cells, a picture cell, a cell holding a table of one
// text cell, and a last text cell.
std::shared_ptr<ocr::OcrPageModel> TablePage() {
  auto layout = TextPage({{{L"title"}}, {{L"left", L"cell"}}, {{L"right"}}, {{L"inner"}}, {{L"last"}}, {{L"end"}}});
  std::vector<ocr::OcrBlockModel> text = std::move(layout->blocks);
  ocr::OcrBlockModel picture;
  picture.type = ocr::kOcrBlockPicture;
  picture.region = {ocr::OcrBox{100, 700, 400, 900}};
  ocr::OcrBlockModel nested;
  nested.type = ocr::kOcrBlockTable;
  nested.cells = {text[3]};
  ocr::OcrBlockModel table;
  table.type = ocr::kOcrBlockTable;
  table.cells = {text[1], text[2], picture, nested, text[4]};
  layout->blocks = {text[0], table, text[5]};
  return layout;
}

TEST_F(PageContent, TableCellsBecomeTextOfThePageUnlessTablesAreSkipped) {
  struct Case {
    const char* name;
    uint8_t skipTables;
    std::vector<std::wstring> words;
    size_t pictures;
  };
  const Case cases[] = {
      {"cells read", 0, {L"title", L"left", L"cell", L"right", L"inner", L"last", L"end"}, 1},
      {"tables skipped", 1, {L"title", L"end"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.layouts = {TablePage()};
    CLayoutPage page;
    ASSERT_EQ(LoadWithFlag(page, c.skipTables), 0);
    EXPECT_EQ(PageWords(page), c.words);
    EXPECT_EQ(page.pictureElements.size(), c.pictures);
  }
  // The registry passes the flag clear: the cells are read.
  engine_.layouts = {TablePage()};
  CLayoutPage page;
  ASSERT_EQ(Load(page), 0);
  EXPECT_EQ(PageWords(page), cases[0].words);
}

TEST_F(PageContent, ACellThatFailsEndsItsTableButNotThePage) {
  engine_.layouts = {TablePage()};
  // The third cell (the picture) cannot be taken: the cells before it stay,
  // the rest of the table is dropped and the next block is read.
  engine_.failures["TableBlock.GetCellBlock"] = {ocr::kOcrFail, L"scripted failure", 3};
  CLayoutPage page;
  ASSERT_EQ(Load(page), 0);
  EXPECT_EQ(PageWords(page), (std::vector<std::wstring>{L"title", L"left", L"cell", L"right", L"end"}));
  EXPECT_TRUE(page.pictureElements.empty());
}

TEST_F(PageContent, EachOrientationKeyIsOneFrame) {
  auto layout = TextPage({{{L"one"}}, {{L"two"}}, {{L"three"}}, {{L"four"}}});
  const std::pair<int32_t, int32_t> keys[] = {{0, 1}, {0, 2}, {7, 1}, {0, 1}};
  for (size_t i = 0; i < std::size(keys); ++i) {
    layout->blocks[i].rotation = keys[i].first;
    layout->blocks[i].layout = keys[i].second;
  }
  engine_.layouts = {layout};
  CLayoutPage page;
  ASSERT_EQ(Load(page), 0);
  ASSERT_EQ(page.items.size(), 3u);
  EXPECT_FALSE(page.items[0]->vertical);
  EXPECT_EQ(page.items[0]->direction, 0u);
  EXPECT_EQ(Words(*page.items[0]).size(), 2u) << "the fourth block joins the first key's frame";
  EXPECT_TRUE(page.items[1]->vertical);
  EXPECT_EQ(page.items[2]->direction, CTextFrame::kNoDirection);
}

TEST_F(PageContent, WordFontsColoursStylesAndPositions) {
  struct Case {
    const wchar_t* font;
    int32_t sizeTwips;
    int32_t colour;
    bool bold, italic;
    float size;
    std::vector<float> rgb;
    uint8_t styles;
  };
  const Case cases[] = {
      {L"Liberation Serif", 240, 251 | 251 << 8 | 251 << 16, false, false, 12, {0, 0, 0}, 0},  // near white: black
      {L"ItalicBold", 240, 0xFF, false, false, 12, {1, 0, 0}, kTextStyleBold | kTextStyleItalic},
      {L"Sans", 300, 0xFF0000, true, false, 15, {0, 0, 1}, kTextStyleBold},
      {L"Sans-Oblique", 180, 0, false, true, 9, {0, 0, 0}, kTextStyleItalic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ocr::OcrUtf8(c.font));
    auto layout = TextPage({{{L"word"}}});
    layout->xDpi = 300;
    layout->yDpi = 200;
    ocr::OcrParagraphModel& paragraph = layout->blocks[0].paragraphs[0];
    paragraph.fonts[0] = ocr::OcrFont{c.font, c.sizeTwips, c.bold, c.italic, c.colour};
    paragraph.words[0].box = ocr::OcrBox{300, 200, 600, 400};
    for (int i = 0; i < 4; ++i) paragraph.chars[i].box = ocr::OcrBox{300 + 75 * i, 200, 375 + 75 * i, 400};
    engine_.layouts = {layout};
    CLayoutPage page;
    ASSERT_EQ(Load(page), 0);
    ASSERT_EQ(page.items.size(), 1u);
    auto words = Words(*page.items[0]);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0]->text, L"word");
    EXPECT_FLOAT_EQ(words[0]->fontSize, c.size);
    EXPECT_EQ(words[0]->styleBits, c.styles);
    EXPECT_EQ(words[0]->textColor.GetBuffer(), c.rgb);
    // Pixel (300, 200) at 300 by 200 dpi is device point (72, 72).
    EXPECT_FLOAT_EQ(words[0]->rect.left, 72);
    EXPECT_FLOAT_EQ(words[0]->rect.right, 144);
    EXPECT_FLOAT_EQ(std::min(words[0]->rect.top, words[0]->rect.bottom), 72);
    EXPECT_FLOAT_EQ(std::max(words[0]->rect.top, words[0]->rect.bottom), 144);
  }
}

TEST_F(PageContent, AnEmptyFirstWordHasAZeroBoxAndStaysOutOfTheLineBox) {
  auto layout = TextPage({{{L"", L"kept"}}});
  ocr::OcrParagraphModel& paragraph = layout->blocks[0].paragraphs[0];
  paragraph.words[0].box = ocr::OcrBox{0, 0, 5000, 5000};
  engine_.layouts = {layout};
  CLayoutPage page;
  ASSERT_EQ(Load(page), 0);
  ASSERT_EQ(page.items.size(), 1u);
  auto words = Words(*page.items[0]);
  ASSERT_FALSE(words.empty());
  const CTextLine* line = page.items[0]->bands.front()->columns.front()->paragraphs.front()->lines.front().get();
  for (const CTextWord* word : words) {
    if (!word->text.empty()) continue;
    EXPECT_EQ(word->rect.left, 0);
    EXPECT_EQ(word->rect.right, 0);
    EXPECT_EQ(word->rect.top, 0);
    EXPECT_EQ(word->rect.bottom, 0);
  }
  const CTextWord* kept = words.back();
  EXPECT_EQ(kept->text, L"kept");
  EXPECT_FLOAT_EQ(line->rect.left, kept->rect.left) << "the empty word does not widen the line";
  EXPECT_FLOAT_EQ(line->rect.right, kept->rect.right);
}

TEST_F(PageContent, AFailingWordDropsOnlyThatWord) {
  engine_.layouts = {TextPage({{{L"alpha", L"beta", L"gamma"}}})};
  engine_.failures["Word.GetText"] = {ocr::kOcrFail, L"scripted failure", 2};
  CLayoutPage page;
  ASSERT_EQ(Load(page), 0);
  ASSERT_EQ(page.items.size(), 1u);
  std::vector<std::wstring> texts;
  for (const CTextWord* word : Words(*page.items[0])) texts.push_back(word->text);
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"alpha", L"gamma"}));
}

TEST_F(PageContent, AFailingRecognitionFailsThePage) {
  engine_.layouts = {TextPage({{{L"alpha"}}})};
  engine_.failures["Page.RecognizeBlocks"] = {ocr::kOcrFail, L"scripted failure", 0};
  CLayoutPage failed;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Load(failed), -1);
  ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(failed.items.empty());
}

}  // namespace
