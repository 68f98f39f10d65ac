// Decorations drawn as graphics become word attributes: strike-through,
// underline, shading and enclosing symbols.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "layout/model/path_element.h"
#include "layout/text/text_effect_recognizer.h"
#include "layout/text/text_element_layout.h"
#include "layout/text/text_effects_identifier.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "tests/layout/text/text_fixture.h"

namespace {

using text_fixture::FixturePage;
using text_fixture::FrameBuilder;

// A page whose content is `content` (paths only), with one laid-out frame
// of the given lines (12 pt words from x = 100) and the content's paths as
// path elements whose rectangles are their boxes.
struct DecoratedPage {
  DecoratedPage(const std::string& content, const std::vector<std::pair<float, std::wstring>>& lines,
                float size = 12.0f)
      : loaded(layout_test::LoadPage(layout_test::OnePagePdf(content))) {
    layout.Load(loaded.page, nullptr);
    for (CPdfiumPageObject* object : layout_test::ParsedObjects(*loaded.page)) {
      if (!object || !object->IsPath()) continue;
      auto element = std::make_shared<CPathElement>(object->AsPath(), CPdfiumMatrix());
      object->CalcBoundingBox();
      element->rect = object->GetBBox();
      layout.pathElements.push_back(element);
    }
    FrameBuilder builder;
    for (const auto& [baseline, text] : lines) builder.AddLine(100.0f, baseline, text, size);
    frame = builder.Build();
    DetectListNumbering(frame.get(), &layout);
    layout.items.push_back(frame);
  }
  std::vector<const CTextWord*> Words() const {
    std::vector<const CTextWord*> words;
    for (const auto& band : frame->bands) {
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
  layout_test::LoadedPage loaded;
  CLayoutPage layout;
  std::shared_ptr<CTextFrame> frame;
};

// 12 pt words on baseline 700: boxes from 697.6 to 709.6, characters 6
// wide, "abcdefg" from 100 to 142.
TEST(TextEffects, ThinLinesThroughAndUnderWords) {
  const struct {
    const char* content;
    uint8_t style;
    size_t pathsLeft;
  } cases[] = {
      {"0.5 w 100 703.6 m 142 703.6 l S", kTextStyleStrikeThrough, 0},
      {"100 703.35 42 0.5 re f", kTextStyleStrikeThrough, 0},
      {"0.5 w 100 698 m 142 698 l S", kTextStyleUnderline, 0},
      {"100 697.75 42 0.5 re f", kTextStyleUnderline, 0},
      // Past the word's right end by more than 2.5 + 2.5 % of its width.
      {"0.5 w 100 698 m 146 698 l S", 0, 1},
      // Starting that far after its left end.
      {"0.5 w 104 698 m 142 698 l S", 0, 1},
      // Too thick for a line under 12 pt text.
      {"100 695 42 3.5 re f", 0, 1},
  };
  for (const auto& c : cases) {
    DecoratedPage page(c.content, {{700.0f, L"abcdefg"}});
    ASSERT_EQ(page.layout.pathElements.size(), 1u);
    CTextSpecialEffectsIdentifier().Identify(&page.layout);
    ASSERT_EQ(page.Words().size(), 1u) << c.content;
    EXPECT_EQ(page.Words()[0]->styleBits, c.style) << c.content;
    EXPECT_EQ(page.layout.pathElements.size(), c.pathsLeft) << c.content;
  }
}

TEST(TextEffects, ThreePointRulesUnderTenPointWordsStay) {
  // A 1 pt rule that capture widened to a 3 pt box: no underline.
  DecoratedPage page("100 695 40 3 re f", {{700.0f, L"abcdefgh"}}, 10.0f);
  CTextSpecialEffectsIdentifier().Identify(&page.layout);
  EXPECT_EQ(page.Words()[0]->styleBits, 0);
  EXPECT_EQ(page.layout.pathElements.size(), 1u);
}

TEST(TextEffects, ShadingGivesTheFillColourAsBackground) {
  DecoratedPage page("1 0.5 0 rg 99 697 44 13 re f", {{700.0f, L"abcdefg"}});
  ASSERT_EQ(page.layout.pathElements.size(), 1u);
  const CPdfiumColor* fill = page.layout.pathElements[0]->GetPathObject()->colorState.GetFillColor();
  ASSERT_TRUE(fill && fill->HasBuffer());
  const CPdfiumColor expected = *fill;
  CTextSpecialEffectsIdentifier().Identify(&page.layout);
  const CTextWord* word = page.Words()[0];
  EXPECT_EQ(word->backgroundColor, expected);
  EXPECT_TRUE(page.layout.pathElements.empty());
  EXPECT_EQ(word->styleBits, 0);
  // A rectangle lower than three quarters of the word shades nothing.
  DecoratedPage low("1 0.5 0 rg 99 697 44 8 re f", {{700.0f, L"abcdefg"}});
  CTextSpecialEffectsIdentifier().Identify(&low.layout);
  EXPECT_FALSE(low.Words()[0]->backgroundColor.HasBuffer());
  EXPECT_EQ(low.layout.pathElements.size(), 1u);
}

TEST(TextEffects, PartlyCoveredWordsAreSplitAndMarkedPartsJoined) {
  // Four words of seven letters (42 wide, 3 apart); the line starts at the
  // second letter of the first and ends before the last letter of the
  // fourth.
  DecoratedPage page("0.5 w 106 698 m 273 698 l S", {{700.0f, L"aaaaaaa bbbbbbb ccccccc ddddddd"}});
  CTextSpecialEffectsIdentifier().Identify(&page.layout);
  std::vector<std::wstring> texts;
  std::vector<uint8_t> styles;
  for (const CTextWord* word : page.Words()) {
    texts.push_back(word->text);
    styles.push_back(word->styleBits);
  }
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"a", L"aaaaaa bbbbbbb ccccccc dddddd", L"d"}));
  EXPECT_EQ(styles, (std::vector<uint8_t>{0, kTextStyleUnderline, 0}));
  const CTextWord& joined = *page.Words()[1];
  EXPECT_EQ(joined.charStarts.size(), joined.text.size());
  EXPECT_EQ(joined.charEnds.size(), joined.text.size());
  EXPECT_FLOAT_EQ(joined.rect.left, 106.0f);
  EXPECT_FLOAT_EQ(page.Words()[2]->rect.left, 271.0f);  // the last letter
  EXPECT_FLOAT_EQ(page.Words()[2]->baseline, 700.0f);
}

// Two underlined words of one style with a gap between them.
std::wstring JoinedText(float gap, float size) {
  auto t = text_fixture::MakeWord(L"ab", 100, 700, 12);
  auto w = text_fixture::MakeWord(L"cd", t->rect.right + gap, 700, 12);
  t->fontSize = w->fontSize = size;
  t->styleBits = w->styleBits = kTextStyleUnderline;
  CTextLine line;
  line.words.push_back(std::move(t));
  line.words.push_back(std::move(w));
  JoinMarkedWords({&line}, *TextEffectRecognizers()[1]);
  EXPECT_EQ(line.words.size(), 1u);
  const CTextWord& joined = *line.words.front();
  EXPECT_EQ(joined.charStarts.size(), joined.text.size());
  return joined.text;
}

TEST(TextEffects, GapsBecomeHalfEmSpaces) {
  EXPECT_EQ(JoinedText(18.0f, 12.0f), L"ab   cd");  // three half-em widths
  EXPECT_EQ(JoinedText(1.0f, 12.0f), L"ab cd");     // at least one
  EXPECT_EQ(JoinedText(0.0f, 12.0f), L"abcd");
  EXPECT_EQ(JoinedText(100000.0f, 12.0f), L"ab" + std::wstring(256, L' ') + L"cd");
  EXPECT_EQ(JoinedText(18.0f, 0.0f), L"ab cd");  // no font size: one space
  EXPECT_EQ(JoinedText(18.0f, -3.0f), L"ab cd");
}

// A raw-line frame for the enclosure step: (left, text) words of 12 pt on
// one baseline, each its own raw line.
std::shared_ptr<CTextFrame> RawWords(const std::vector<std::pair<float, std::wstring>>& words) {
  FrameBuilder builder;
  for (const auto& [left, text] : words) builder.AddLine(left, 700.0f, text, 12.0f);
  return builder.Build();
}

std::vector<std::wstring> RawTexts(const CTextFrame& frame, std::vector<uint32_t>* enclosures = nullptr) {
  std::vector<std::wstring> texts;
  for (const auto& line : frame.rawLines) {
    for (const auto& word : line->words) {
      texts.push_back(word->text);
      if (enclosures) enclosures->push_back(word->enclosure);
    }
  }
  return texts;
}

TEST(TextEffects, EnclosingSymbolsTakeTheShortWordDrawnOverThem) {
  const struct {
    std::vector<std::pair<float, std::wstring>> words;
    std::vector<std::wstring> texts;
    std::vector<uint32_t> enclosures;
  } cases[] = {
      {{{100, L"\u25CB"}, {101, L"1"}}, {L"1"}, {kTextEnclosureCircle}},
      {{{100, L"a\u25CBb"}, {107, L"2"}}, {L"a", L"2", L"b"}, {0, kTextEnclosureCircle, 0}},
      {{{100, L"\u25A1\u25CB"}, {107, L"3"}}, {L"\u25A1", L"3"}, {0, kTextEnclosureCircle}},
      {{{100, L"\u25C7x"}, {101, L"4"}}, {L"4", L"x"}, {kTextEnclosureDiamond, 0}},
      // Nothing short over it: unchanged.
      {{{100, L"\u25B3"}, {101, L"long"}}, {L"\u25B3", L"long"}, {0, 0}},
  };
  for (const auto& c : cases) {
    FixturePage page;
    auto frame = RawWords(c.words);
    page.layout.items.push_back(frame);
    CTextSpecialEffectsIdentifier().IdentifyEncloseText(&page.layout);
    std::vector<uint32_t> enclosures;
    EXPECT_EQ(RawTexts(*frame, &enclosures), c.texts) << c.words[0].second.size();
    EXPECT_EQ(enclosures, c.enclosures);
  }
  // The enclosed text keeps the symbol's box.
  FixturePage page;
  auto frame = RawWords({{100, L"a\u25CBb"}, {107, L"2"}});
  page.layout.items.push_back(frame);
  CTextSpecialEffectsIdentifier().IdentifyEncloseText(&page.layout);
  const CTextWord& enclosed = **std::next(frame->rawLines.front()->words.begin());
  EXPECT_FLOAT_EQ(enclosed.rect.left, 106.0f);
  EXPECT_FLOAT_EQ(enclosed.rect.right, 112.0f);
}

TEST(TextEffects, OnlyBandSequencesAreDecorated) {
  DecoratedPage page("0.5 w 100 698 m 142 698 l S", {});
  FrameBuilder builder;
  builder.AddLine(100.0f, 700.0f, L"abcdefg", 12.0f);
  auto raw = builder.Build();  // never laid out
  page.layout.items.push_back(raw);
  CTextSpecialEffectsIdentifier().Identify(&page.layout);
  EXPECT_EQ(raw->rawLines.front()->words.front()->styleBits, 0);
  EXPECT_EQ(page.layout.pathElements.size(), 1u);
}

}  // namespace
