// Right-to-left paragraphs put into logical order, checked against ICU's
// bidirectional algorithm on mixed lines.

#include "layout/text/direction_pass.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "layout/text/bidi_reorder.h"
#include "layout/text/text_element_layout.h"
#include "tests/layout/text/icu_bidi.h"
#include "tests/layout/text/text_fixture.h"

namespace {

using text_fixture::FixturePage;
using text_fixture::FrameBuilder;
using text_fixture::Logical;
using text_fixture::Visual;

// A page with one frame of lines drawn as their visual texts show them
// (each visual line's words placed left to right).
struct RtlPage {
  explicit RtlPage(const std::vector<std::wstring>& visualLines, uint32_t direction = 0,
                   const std::string& pageEntries = "")
      : page(pageEntries) {
    FrameBuilder builder;
    float baseline = 700.0f;
    for (const std::wstring& line : visualLines) {
      builder.AddLine(100.0f, baseline, line);
      baseline -= 12.0f;
    }
    frame = builder.Build(direction);
    // One paragraph of all lines, as layout leaves a wrapped paragraph.
    auto paragraph = std::make_unique<CTextParagraph>();
    paragraph->lines = std::move(frame->rawLines);
    auto column = std::make_unique<CTextColumn>();
    column->paragraphs.push_back(std::move(paragraph));
    column->UpdateBounds();
    auto band = std::make_shared<CTextBand>();
    band->columns.push_back(std::move(column));
    frame->bands.push_back(band);
    page.layout.items.push_back(frame);
  }
  CTextParagraph& Paragraph() { return *frame->bands[0]->columns.front()->paragraphs.front(); }
  std::vector<std::wstring> Lines() {
    std::vector<std::wstring> lines;
    for (const auto& line : Paragraph().lines) {
      std::wstring text;
      for (const auto& word : line->words) text += (text.empty() ? L"" : L" ") + word->text;
      lines.push_back(text);
    }
    return lines;
  }
  FixturePage page;
  std::shared_ptr<CTextFrame> frame;
};

TEST(DirectionPass, MixedLinesReadAsIcuGivesThem) {
  const std::wstring lines[] = {
      L"שלום hello world עולם", L"שלום hello 2024 עולם",    L"שלום 2024 hello world עולם",
      L"מחיר 100 - 200 שקל",    L"שלום hello - world עולם", L"hello שלום עולם",
      L"שלום עולם hello there", L"שלום a1 b2 עולם",         L"سلام hello world عالم 12",
  };
  for (int variant : {1, 2}) {
    for (const std::wstring& logical : lines) {
      const std::wstring visual = Visual(logical);
      RtlPage page({visual});
      MakeDirectionPass(variant)->Run(&page.page.layout);
      EXPECT_EQ(page.Lines(), std::vector<std::wstring>{Logical(visual)}) << variant;
      EXPECT_EQ(page.Paragraph().rightToLeft, static_cast<uint32_t>(variant));
      // The boxes follow the logical order, left to right.
      float previous = -1e9f;
      for (const auto& word : page.Paragraph().lines.front()->words) {
        if (variant == 2 && word->rect.left < previous) continue;  // passed-over words keep their places
        EXPECT_GE(word->rect.left, previous) << variant;
        previous = word->rect.left;
      }
    }
  }
}

TEST(DirectionPass, NumbersAndDashesInRightToLeftParagraphs) {
  // Lines without left-to-right words read as their source.
  for (const std::wstring& logical :
       {std::wstring(L"אבג 123 דה"), std::wstring(L"אבג - דה"), std::wstring(L"ملف 45 - عربي")}) {
    RtlPage page({Visual(logical)});
    MakeDirectionPass(1)->Run(&page.page.layout);
    EXPECT_EQ(page.Lines(), std::vector<std::wstring>{logical});
  }
  // A neutral word at the end of the line's word list keeps its
  // characters; one before a right-to-left word is reversed with it.
  RtlPage trailing({L"דג בא !("});
  MakeDirectionPass(1)->Run(&trailing.page.layout);
  EXPECT_EQ(trailing.Lines(), std::vector<std::wstring>{L"!( אב גד"});
  RtlPage inner({L"דג !( בא"});
  MakeDirectionPass(1)->Run(&inner.page.layout);
  EXPECT_EQ(inner.Lines(), std::vector<std::wstring>{L"אב (! גד"});
  // The digits keep their order and move to their mirrored place.
  RtlPage digits({L"דג 123 בא"});
  const float paragraphRight = digits.Paragraph().rect.right;
  const float paragraphLeft = digits.Paragraph().rect.left;
  const CTextWord& number = **std::next(digits.Paragraph().lines.front()->words.begin());
  const float left = number.rect.left;
  const float width = number.rect.Width();
  MakeDirectionPass(1)->Run(&digits.page.layout);
  EXPECT_EQ(number.text, L"123");
  EXPECT_FLOAT_EQ(number.rect.right, paragraphRight - (left - paragraphLeft));
  EXPECT_FLOAT_EQ(number.rect.Width(), width);
  EXPECT_FLOAT_EQ(number.charStarts.front(), number.rect.left);
}

TEST(DirectionPass, TheRatioIsTakenLineByLine) {
  // 1 of 4 words of the first line is Hebrew, 2 of 3 of the second: after
  // the second line 3 of 7 (0.43).
  RtlPage page({L"one two three אב", L"four גד הו"});
  MakeDirectionPass(1)->Run(&page.page.layout);
  EXPECT_EQ(page.Paragraph().rightToLeft, kTextRightToLeftByChars);
  EXPECT_EQ(page.Lines(), (std::vector<std::wstring>{L"בא one two three", L"וה דג four"}));
  // 1 of 4 alone is not enough; an empty word counts but is never right
  // to left.
  RtlPage low({L"one two three אב"});
  MakeDirectionPass(1)->Run(&low.page.layout);
  EXPECT_EQ(low.Paragraph().rightToLeft, kTextRightToLeftNone);
  EXPECT_EQ(low.Lines(), std::vector<std::wstring>{L"one two three אב"});
  CTextParagraph empty;
  empty.lines.push_back(std::make_unique<CTextLine>());
  empty.lines.back()->words.push_back(std::make_unique<CTextWord>());
  EXPECT_FALSE(LineHasRightToLeft(empty));
  empty.lines.back()->words.push_back(text_fixture::MakeWord(L"אב", 0, 0));
  EXPECT_TRUE(LineHasRightToLeft(empty));  // 1 of 2
}

TEST(DirectionPass, TheWordPassKeepsLeadingLeftToRightWordsInPlace) {
  // English and a number before the first Hebrew word of the paragraph.
  RtlPage page({L"Intro 2024 דג בא"});
  const auto& words = page.Paragraph().lines.front()->words;
  const float introLeft = words.front()->rect.left;
  const float numberRight = (*std::next(words.begin()))->rect.right;
  const float paragraphRight = page.Paragraph().rect.right;
  MakeDirectionPass(2)->Run(&page.page.layout);
  // They move to the end of the reversed list (as ICU reads the line).
  EXPECT_EQ(page.Lines(), std::vector<std::wstring>{L"אב גד 2024 Intro"});
  EXPECT_EQ(page.Paragraph().rightToLeft, kTextRightToLeftByWords);
  const CTextWord& intro = *words.back();
  EXPECT_FLOAT_EQ(intro.rect.left, introLeft);  // not mirrored
  // The Hebrew words are mirrored within [the number's right, the
  // paragraph's right].
  const CTextWord& first = *words.front();
  EXPECT_LE(first.rect.left, paragraphRight);
  EXPECT_GE(first.rect.left, numberRight);
}

TEST(DirectionPass, TurnedFramesAreLeftAloneAndUnmarked) {
  // Rotation 90 on a page without Rotate: angle 270.
  RtlPage page({L"דג בא"}, 1);
  page.Paragraph().rightToLeft = 7;
  MakeDirectionPass(1)->Run(&page.page.layout);
  EXPECT_EQ(page.Lines(), std::vector<std::wstring>{L"דג בא"});
  EXPECT_EQ(page.Paragraph().rightToLeft, kTextRightToLeftNone);
  // The same frame on a page turned by 90 is upright on the display.
  RtlPage upright({L"דג בא"}, 1, "/Rotate 90");
  MakeDirectionPass(2)->Run(&upright.page.layout);
  EXPECT_EQ(upright.Lines(), std::vector<std::wstring>{L"אב גד"});
}

// Lines the layout has not set into paragraphs (the spreadsheet outputs
// read them so) are turned too, each on its own: a left-to-right line
// beside them stays as it is.
TEST(DirectionPass, RawLinesAreTurnedOneByOne) {
  for (int variant : {1, 2}) {
    FixturePage page;
    FrameBuilder builder;
    const std::wstring hebrew = L"שלום עולם מה שלום כולם?";
    builder.AddLine(100.0f, 700.0f, Visual(hebrew));
    builder.AddLine(100.0f, 688.0f, L"plain words here");
    std::shared_ptr<CTextFrame> frame = builder.Build(0);
    page.layout.items.push_back(frame);
    MakeDirectionPass(variant)->Run(&page.layout);
    std::vector<std::wstring> lines;
    for (const auto& line : frame->rawLines) {
      std::wstring text;
      float previous = -1e9f;
      for (const auto& word : line->words) {
        text += (text.empty() ? L"" : L" ") + word->text;
        EXPECT_GE(word->rect.left, previous) << variant;
        previous = word->rect.left;
      }
      lines.push_back(text);
    }
    EXPECT_EQ(lines, (std::vector<std::wstring>{hebrew, L"plain words here"})) << variant;
  }
}

TEST(DirectionPass, OtherVariantsChangeNothing) {
  for (int variant : {0, 3, -1}) {
    RtlPage page({L"דג בא"});
    page.Paragraph().rightToLeft = 2;
    EXPECT_EQ(MakeDirectionPass(variant)->Run(&page.page.layout), 0);
    EXPECT_EQ(page.Lines(), std::vector<std::wstring>{L"דג בא"});
    EXPECT_EQ(page.Paragraph().rightToLeft, 2u);
  }
}

}  // namespace
