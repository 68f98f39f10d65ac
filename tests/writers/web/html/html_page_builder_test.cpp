// The HTML page builder: spans and their styles, spaces, escaping, links,
// rotation, pictures, reading order and tables.

#include "writers/web/html/html_page_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "layout/extract/text_measure.h"
#include "layout/model/image_output_stream.h"
#include "layout/model/page_link.h"
#include "layout/table/grid/grid_cell.h"
#include "layout/table/grid/styled_page_grid.h"
#include "layout/table/grid/table_cell.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/test_paths.h"
#include "tests/writers/web/web_test_fixture.h"
#include "writers/web/html/html_document.h"
#include "writers/web/html/html_table.h"

namespace {

using namespace web_test;

std::wstring Build(TestPage& page, bool inlineMode = false, HtmlPageOptions options = {}) {
  options.InlineMode = inlineMode;
  std::wstring out;
  CHtmlPageBuilder::Build(out, page.page(), options);
  return out;
}

size_t Count(const std::wstring& text, const std::wstring& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

TEST(HtmlPageBuilder, OneParagraphIsOneStyleSpanAroundItsRunSpans) {
  TestPage page;
  // Words 10 points apart on a line from (72, 700).
  CTextParagraph& paragraph = AddTextParagraph(AddFrame(page.page()), {L"ab", L"cd"}, 72, 700);
  paragraph.lines.front()->words.back()->rect.left += 6;
  std::wstring out = Build(page);
  EXPECT_EQ(out,
            L"<p><span style=\"font-family:Liberation Serif;font-size:12.000000pt;font-style:normal;"
            L"font-weight:normal;color:#000000;\"><span style=\"position:absolute;top:110.666664px;left:96.000000px"
            L"\"><nobr>ab cd </nobr></span></span></p>");
  // A word ending in a hyphen gets no trailing space.
  paragraph.lines.front()->words.back()->text = L"cd-";
  EXPECT_NE(Build(page).find(L"ab cd-</nobr>"), std::wstring::npos);
  // Below 0.03 of a space's width between two words: no space.
  paragraph.lines.front()->words.back()->rect.left = paragraph.lines.front()->words.front()->rect.right + 0.01f;
  EXPECT_NE(Build(page).find(L"abcd-</nobr>"), std::wstring::npos);
  // Overlapping words (a kerned letter tucked under its neighbour, as the
  // E of TeX): no space either, however far they overlap.
  for (float overlap : {0.5f, 3.0f}) {
    paragraph.lines.front()->words.back()->rect.left = paragraph.lines.front()->words.front()->rect.right - overlap;
    EXPECT_NE(Build(page).find(L"abcd-</nobr>"), std::wstring::npos) << overlap;
  }
  // After an East Asian character: no space, however wide the gap.
  paragraph.lines.front()->words.front()->text = L"\u4E2D";
  paragraph.lines.front()->words.front()->rect.right = paragraph.lines.front()->words.front()->rect.left + 12;
  paragraph.lines.front()->words.back()->rect.left += 8;
  EXPECT_NE(Build(page).find(L"\u4E2Dcd-</nobr>"), std::wstring::npos);
}

// Words farther apart on a line than their font size (limits of integrals
// side by side) are positioned each at its own place: a browser's blank
// would pull them together.
TEST(HtmlPageBuilder, WordsFarApartOnALineArePositionedApart) {
  TestPage page;
  CTextParagraph& paragraph = AddTextParagraph(AddFrame(page.page()), {L"ab", L"cd", L"ef"}, 72, 700);
  CTextLine& line = *paragraph.lines.front();
  auto it = line.words.begin();
  CTextWord& cd = **std::next(it);
  CTextWord& ef = **std::next(it, 2);
  // "ab" and "cd" as the fixture sets them, closer than their 12-point
  // size; "ef" moved to 150 points (200 CSS pixels), far beyond "cd".
  const float width = ef.rect.right - ef.rect.left;
  ef.rect.left = 150;
  ef.rect.right = 150 + width;
  const std::wstring out = Build(page);
  EXPECT_EQ(Count(out, L"position:absolute"), 2u) << out;
  EXPECT_NE(out.find(L"left:200.000000px\"><nobr>ef </nobr>"), std::wstring::npos) << out;
  EXPECT_NE(out.find(L"<nobr>ab cd </nobr>"), std::wstring::npos) << out;
  // Moved back within a font size of "cd": one span again.
  ef.rect.left = cd.rect.right + 11;
  ef.rect.right = ef.rect.left + width;
  EXPECT_EQ(Count(Build(page), L"position:absolute"), 1u);
}

// A positioned line is placed by its baseline, whichever fonts the browser
// draws it with: the span starts a strut's height above the baseline, the
// strut (as tall as the largest font with its raise) stands on it, and the
// line's height is 0, so no font's ascent moves the baseline. The baseline
// is that of the line's largest unshifted word (a small bullet drawn on a
// baseline of its own sits on the text's).
TEST(HtmlPageBuilder, LinesArePlacedByTheirBaseline) {
  struct Case {
    const char* what;
    float firstSize, firstBaseline, secondSize, secondRaise;
    const wchar_t* top;
    const wchar_t* strut;
  };
  // Baseline at 700 points, 92 below the 792-point page's top.
  const Case cases[] = {
      {"one size", 12, 700, 12, 0, L"top:106.666664px", L"height:16.000000px"},
      {"a raised smaller word within the size", 12, 700, 8, 4, L"top:106.666664px", L"height:16.000000px"},
      {"a word raised beyond the size", 12, 700, 8, 6, L"top:104.000000px", L"height:18.666666px"},
      {"a small bullet on a higher baseline", 6, 704, 12, 0, L"top:106.666664px", L"height:16.000000px"},
  };
  for (const Case& c : cases) {
    TestPage page;
    CTextParagraph& paragraph = AddTextParagraph(AddFrame(page.page()), {L"ab", L"cd"}, 72, 700);
    CTextWord& first = *paragraph.lines.front()->words.front();
    CTextWord& second = *paragraph.lines.front()->words.back();
    first.fontSize = c.firstSize;
    first.baseline = c.firstBaseline;
    second.fontSize = c.secondSize;
    second.baseline = 700 + c.secondRaise;
    second.baselineShift = c.secondRaise;
    const std::wstring out = Build(page);
    EXPECT_NE(out.find(std::wstring(c.top) + L";left:96.000000px;line-height:0\"><nobr>"), std::wstring::npos)
        << c.what << "\n" << std::string(out.begin(), out.end());
    EXPECT_NE(out.find(std::wstring(L"<span style=\"display:inline-block;") + c.strut + L"\"></span></nobr>"),
              std::wstring::npos)
        << c.what;
    // Flowing markup (the EPUB writer's) has no place and no strut.
    EXPECT_EQ(Build(page, true).find(L"inline-block"), std::wstring::npos) << c.what;
  }
}

// A font size or raise that is no finite number never reaches the line's
// place or its strut: the span's top and the strut's height stay numbers
// (an infinite size gets no strut, and the line keeps the top of its box).
TEST(HtmlPageBuilderHostile, ANonFiniteSizeLeavesThePlaceFinite) {
  auto value = [](const std::wstring& out, const std::wstring& name) {
    const size_t at = out.find(name);
    return at == std::wstring::npos ? std::wstring() : out.substr(at, out.find(L"px", at) - at);
  };
  for (float bad : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    for (bool raise : {false, true}) {
      TestPage page;
      CTextParagraph& paragraph = AddTextParagraph(AddFrame(page.page()), {L"ab", L"cd"}, 72, 700);
      for (auto& word : paragraph.lines.front()->words) word->baseline = 700;
      CTextWord& second = *paragraph.lines.front()->words.back();
      (raise ? second.baselineShift : second.fontSize) = bad;
      const std::wstring out = Build(page);
      for (const std::wstring& written : {value(out, L"position:absolute;top:"), value(out, L"inline-block;height:")}) {
        EXPECT_EQ(written.find(L"inf"), std::wstring::npos) << raise;
        EXPECT_EQ(written.find(L"nan"), std::wstring::npos) << raise;
      }
      if (std::isinf(bad)) {
        EXPECT_EQ(out.find(L"inline-block"), std::wstring::npos) << raise;
        EXPECT_NE(out.find(L"top:110.666664px;left:96.000000px\"><nobr>"), std::wstring::npos) << raise;
      }
    }
  }
}

TEST(HtmlPageBuilder, StylesChangeOnlyWhatDiffers) {
  TestPage page;
  CTextParagraph& paragraph = AddTextParagraph(AddFrame(page.page()), {L"plain", L"bold", L"plain", L"big"}, 72, 700);
  auto word = paragraph.lines.front()->words.begin();
  ++word;
  (*word)->styleBits = kTextStyleBold;
  ++word;
  ++word;
  (*word)->fontSize = 20;
  (*word)->textColor = Rgb(1, 0, 0);
  (*word)->backgroundColor = Rgb(1, 1, 0);
  const std::wstring out = Build(page);
  EXPECT_NE(out.find(L"<span style=\"font-style:normal;font-weight:bold;\">bold </span>"), std::wstring::npos) << out;
  EXPECT_NE(out.find(L"<span style=\"font-style:normal;font-weight:normal;\">plain </span>"), std::wstring::npos)
      << "the plain word after it is plain again";
  EXPECT_NE(out.find(L"<span style=\"background:#FFFF00;font-size:20.000000pt;color:#FF0000;\">big </span>"),
            std::wstring::npos)
      << out;
  // A bold word after a bold one joins its span.
  auto last = paragraph.lines.front()->words.rbegin();
  (*last)->fontSize = 12;
  (*last)->textColor = Rgb(0, 0, 0);
  (*last)->backgroundColor = CPdfiumColor();
  (*last)->styleBits = kTextStyleBold;
  auto third = std::next(paragraph.lines.front()->words.begin(), 2);
  (*third)->styleBits = kTextStyleBold;
  EXPECT_NE(Build(page).find(L"font-weight:bold;\">bold plain big </span>"), std::wstring::npos) << Build(page);
}

// Sibling spans inherit from the paragraph's span, not from each other:
// a property that a span repeats from the span before it is written again
// where it differs from the paragraph's (the math sample's aleph, its
// subscript 0 in another font and size, then "<" in the subscript's font at
// the aleph's size: before, "<" showed in the aleph's font, and the
// 6-point 0 after a 6-point aleph at the paragraph's 12 points).
TEST(HtmlPageBuilder, SpansRestateWhatDiffersFromTheParagraph) {
  const struct {
    const char* name;
    const wchar_t* font;  // of the second and third words
    float second;         // sizes
    float third;
    float raised;  // the second word's shift
    const wchar_t* want;  // in the third word's span
  } cases[] = {
      {"the font of the word before, the paragraph's size", L"Times", 8, 12, -3, L"font-family:Times;"},
      {"the size of the word before, on the paragraph's baseline", L"Times", 8, 8, 4, L"font-size:8.000000pt;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestPage page;
    CTextParagraph& paragraph = AddTextParagraph(AddFrame(page.page()), {L"N", L"0", L"less"}, 72, 700);
    auto word = paragraph.lines.front()->words.begin();
    (*word)->fontName = L"Helvetica";
    ++word;
    (*word)->fontName = c.font;
    (*word)->fontSize = c.second;
    (*word)->baselineShift = c.raised;
    ++word;
    (*word)->fontName = c.font;
    (*word)->fontSize = c.third;
    const std::wstring out = Build(page);
    const size_t third = out.find(L"less");
    ASSERT_NE(third, std::wstring::npos) << out;
    const size_t open = out.rfind(L"<span style=", third);
    ASSERT_NE(open, std::wstring::npos) << out;
    EXPECT_NE(out.substr(open, third - open).find(c.want), std::wstring::npos) << out;
  }
}

// A paragraph that opens with a raised word (a footnote's mark) raises
// that word alone: the paragraph's span moves no positioned line, and in
// flowing markup it would lift the whole paragraph.
TEST(HtmlPageBuilder, ARaisedFirstWordIsRaisedAlone) {
  TestPage page;
  CTextParagraph& paragraph = AddTextParagraph(AddFrame(page.page()), {L"1", L"note"}, 72, 700);
  paragraph.lines.front()->words.front()->baselineShift = 3;
  for (bool inlineMode : {false, true}) {
    const std::wstring out = Build(page, inlineMode);
    EXPECT_EQ(Count(out, L"vertical-align"), 1u) << out;
    const size_t raised = out.find(L"<span style=\"vertical-align:3.000000pt;\">1 </span>");
    ASSERT_NE(raised, std::wstring::npos) << out;
    EXPECT_LT(raised, out.find(L"note")) << out;
    EXPECT_EQ(out.find(L"vertical-align", raised + 20), std::wstring::npos) << "the next word is not raised";
  }
}

// A superscript set a sliver after its base ("y" and its "2", 0.15 point
// apart at 12 points) reads as one word, as the page shows it; a wider gap
// between them (0.6 point: the math sample's "f(x)^k a") reads as a blank.
// Words on one baseline get a blank from a tenth of the smaller size on
// (1.2 points at 12), or where the source draws a space: "--sort=" and its
// italic "none" 0.36 point apart at 10 read as one word, as on the page.
// A gap that gets no blank is kept as a margin before the next piece, so
// that the print shows it.
TEST(HtmlPageBuilder, PiecesNearerThanAWordSpaceGetNoBlank) {
  const struct {
    float gap;     // from "y" to "2", points
    float raised;  // the baseline shift of "2"
    bool spaceDrawn;
    bool blank;
    bool margin;
  } cases[] = {
      {0.15f, 3.0f, false, false, true}, {0.6f, 3.0f, false, true, false}, {0.15f, 0.0f, false, false, true},
      {0.9f, 0.0f, false, false, true},  {1.3f, 0.0f, false, true, false}, {0.5f, 0.0f, true, true, false},
      {0.0f, 0.0f, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gap << " " << c.raised << " " << c.spaceDrawn);
    TestPage page;
    CTextParagraph& paragraph = AddTextParagraph(AddFrame(page.page()), {L"y", L"2"}, 72, 700);
    CTextWord& base = *paragraph.lines.front()->words.front();
    CTextWord& script = *paragraph.lines.front()->words.back();
    base.rect.right = base.rect.left + 6;  // as wide as the print's "y"
    const float width = script.rect.right - script.rect.left;
    script.rect.left = base.rect.right + c.gap;
    script.rect.right = script.rect.left + width;
    script.baselineShift = c.raised;
    base.spaceFollows = c.spaceDrawn;
    const std::wstring out = Build(page);
    EXPECT_EQ(out.find(L"<nobr>y ") != std::wstring::npos, c.blank) << out;
    const size_t margin = out.find(L"margin-inline-start:");
    EXPECT_EQ(margin != std::wstring::npos, c.margin) << out;
    if (c.margin) {
      EXPECT_NEAR(std::stof(out.substr(margin + 20)), c.gap, 1e-3) << out;
      // The piece after the margin states its whole style.
      EXPECT_NE(out.find(L"font-family:", margin), std::wstring::npos) << out;
      EXPECT_LT(out.find(L"font-family:", margin), out.find(L">2 ", margin)) << out;
    }
  }
}

TEST(HtmlPageBuilderHostile, TextIsEscapedOnceAndStaysXml) {
  TestPage page;
  std::wstring text = L"a<b&c>\"d'e&amp;";
  text += static_cast<wchar_t>(0x01);
  text += static_cast<wchar_t>(0xFFFE);
  text += static_cast<wchar_t>(0xD800);
  text += L"{{1+1}}";
  CTextParagraph& paragraph = AddTextParagraph(AddFrame(page.page()), {text}, 72, 700);
  paragraph.lines.front()->words.front()->fontName = L"Evil\";background:url(x);}<b>";
  const std::wstring out = Build(page);
  EXPECT_NE(out.find(L"a&lt;b&amp;c&gt;&quot;d'e&amp;amp;{{1+1}} "), std::wstring::npos) << out;
  EXPECT_NE(out.find(L"font-family:Evilbackground:url(x)b;"), std::wstring::npos)
      << "nothing ends the declaration";
}

TEST(HtmlPageBuilderHostile, LinksBecomeActiveOnlyForSafeTargets) {
  TestPage page;
  std::vector<PageLink> links(7);
  const std::pair<PageLinkKind, const wchar_t*> targets[] = {
      {PageLinkKind::kUri, L"https://example.org/?a=1&b=\"2\""}, {PageLinkKind::kMailto, L"a@b.c"},
      {PageLinkKind::kDestination, L"6"},                        {PageLinkKind::kDestination, L"6);alert(1"},
      {PageLinkKind::kUri, L"javascript:alert(1)"},              {PageLinkKind::kUri, L"data:text/html,x"},
      {PageLinkKind::kLaunch, L"file:///etc/passwd"}};
  CTextFrame& frame = AddFrame(page.page());
  for (size_t i = 0; i < links.size(); ++i) {
    links[i].kind = targets[i].first;
    links[i].target = targets[i].second;
    CTextParagraph& p = AddTextParagraph(frame, {L"w" + std::to_wstring(i)}, 72, 700 - 20.0f * i);
    p.lines.front()->words.front()->link = &links[i];
    p.orderNumber = i;
  }
  std::wstring out = Build(page);
  EXPECT_NE(out.find(L"<a href=\"https://example.org/?a=1&amp;b=&quot;2&quot;\" target=\"_blank\">w0 </a>"),
            std::wstring::npos)
      << out;
  EXPECT_NE(out.find(L"<a href=\"mailto:a@b.c\">w1 </a>"), std::wstring::npos);
  EXPECT_NE(out.find(L"<a href=\"#\" onclick=\"gotoPage(7)\">w2 </a>"), std::wstring::npos);
  for (const wchar_t* plain : {L">w3 </nobr>", L">w4 </nobr>", L">w5 </nobr>", L">w6 </nobr>"})
    EXPECT_NE(out.find(plain), std::wstring::npos) << plain;
  EXPECT_EQ(Count(out, L"<a "), 3u);
  out = Build(page, true);
  EXPECT_NE(out.find(L"<a href=\"page-00007.html\">w2 </a>"), std::wstring::npos) << out;
  EXPECT_NE(out.find(L"<a href=\"https://example.org/?a=1&amp;b=&quot;2&quot;\">w0 </a>"), std::wstring::npos)
      << "inline links open in place";
}

// A sign that the browser's font draws far narrower than the page (an
// integral 12 points wide, 6 in the font) keeps the room it lacks after the
// blank that follows it, so the next word stays where the page has it; a
// sign about as wide as its glyph, and a longer word, get none.
TEST(HtmlPageBuilder, ASignPrintedNarrowerKeepsItsRoomAfterItsBlank) {
  const struct {
    const char* name;
    std::wstring sign;
    float width;  // on the page
    bool margin;
  } cases[] = {
      {"an integral twice as wide", L"\u222B", 12, true},
      {"an integral as wide as its glyph", L"\u222B", 3.5f, false},
      {"a word of two signs", L"\u222B\u222B", 24, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestPage page;
    CTextParagraph& paragraph = AddTextParagraph(AddFrame(page.page()), {c.sign, L"e"}, 72, 700);
    CTextWord& sign = *paragraph.lines.front()->words.front();
    CTextWord& next = *paragraph.lines.front()->words.back();
    for (const auto& word : paragraph.lines.front()->words) word->fontName = L"Arial Unicode MS";
    sign.rect.right = sign.rect.left + c.width;
    next.rect.left = sign.rect.right + 3;
    next.rect.right = next.rect.left + 6;
    const std::wstring out = Build(page);
    const size_t margin = out.find(L"margin-inline-start:");
    EXPECT_EQ(margin != std::wstring::npos, c.margin) << out;
    if (margin == std::wstring::npos) continue;
    const float printed = GetTextWidth(c.sign, L"Arial Unicode MS", false, false, sign.fontSize);
    EXPECT_NEAR(std::stof(out.substr(margin + 20)), c.width - printed, 1e-3) << out;
    EXPECT_LT(out.find(L"\u222B "), margin) << "the blank comes first: " << out;
  }
}

TEST(HtmlPageBuilder, InlineModeWritesFlowingMarkup) {
  TestPage page;
  CTextParagraph& paragraph = AddTextParagraph(AddFrame(page.page()), {L"white"}, 72, 700);
  paragraph.lines.front()->words.front()->textColor = Rgb(1, 1, 1);
  AddTable(page.page(), {100, 150}, {72, 172}, {{0, 1, 0, 1}});
  const std::wstring out = Build(page, true);
  EXPECT_EQ(out.find(L"position:absolute"), std::wstring::npos);
  EXPECT_EQ(out.find(L"font-size"), std::wstring::npos);
  EXPECT_EQ(out.find(L"height"), std::wstring::npos);
  EXPECT_NE(out.find(L"color:#000000;"), std::wstring::npos);
  EXPECT_NE(Build(page).find(L"color:#FFFFFF;"), std::wstring::npos);
}

TEST(HtmlPageBuilder, TurnedFramesTurnTheirRuns) {
  struct Case {
    int pageRotation;
    uint32_t direction;
    bool vertical;
    const wchar_t* transform;
  };
  // The turn is the text's on the displayed page: a frame turned with its
  // page shows upright, upright text on a turned page turns with it.
  for (const Case& c : {Case{0, 1, false, L";transform: rotate(270deg)\""}, Case{90, 1, false, nullptr},
                        Case{90, 0, false, L";transform: rotate(90deg)\""}, Case{0, 0, false, nullptr},
                        Case{0, 2, true, L";transform: rotate(180deg)\""}}) {
    TestPage page(612, 792, c.pageRotation);
    CTextParagraph& paragraph = AddTextParagraph(AddFrame(page.page(), c.direction, c.vertical), {L"turned"}, 72, 700);
    paragraph.lines.front()->words.front()->vertical = c.vertical;
    const std::wstring out = Build(page);
    if (c.transform) {
      EXPECT_NE(out.find(c.transform), std::wstring::npos) << c.pageRotation << " " << c.direction << out;
    } else {
      EXPECT_EQ(out.find(L"transform"), std::wstring::npos);
    }
    EXPECT_EQ(out.find(L"class=\"tb-lr\"") != std::wstring::npos, c.vertical);
  }
  // 90 degrees on an unrotated page: the run box is centred on its turn.
  TestPage page;
  CTextParagraph& paragraph = AddTextParagraph(AddFrame(page.page(), 1), {L"ab"}, 100, 700);
  // Run box 100..120 x 697..709: device 20 x 12 at (100, 83), shifted by
  // 4 each way.
  EXPECT_NE(Build(page).find(L"top:105.333336px;left:138.666672px"), std::wstring::npos) << Build(page);
  (void)paragraph;
}

TEST(HtmlPageBuilder, TurnedWordsAreSpacedAlongTheirReadingDirection) {
  // Two words 10 points apart along the direction the frame turns them
  // (page space, y up), as rl-rotation's "angle 90", "angle 180" and
  // "angle 270" lie; touching words stay joined.
  struct Case {
    uint32_t direction;
    CPdfiumRect first, second, touching;
  };
  for (const Case& c : {Case{1, CPdfiumRect::FromLRBT(300, 312, 400, 430), CPdfiumRect::FromLRBT(300, 312, 440, 452),
                             CPdfiumRect::FromLRBT(300, 312, 430, 442)},
                        Case{2, CPdfiumRect::FromLRBT(270, 300, 400, 412), CPdfiumRect::FromLRBT(248, 260, 400, 412),
                             CPdfiumRect::FromLRBT(258, 270, 400, 412)},
                        Case{3, CPdfiumRect::FromLRBT(300, 312, 400, 430), CPdfiumRect::FromLRBT(300, 312, 378, 390),
                             CPdfiumRect::FromLRBT(300, 312, 388, 400)}}) {
    TestPage page;
    CTextParagraph& paragraph = AddTextParagraph(AddFrame(page.page(), c.direction), {L"angle", L"90"}, 72, 700);
    paragraph.lines.front()->words.front()->rect = c.first;
    paragraph.lines.front()->words.back()->rect = c.second;
    EXPECT_NE(Build(page).find(L"<nobr>angle 90 </nobr>"), std::wstring::npos) << c.direction << Build(page);
    paragraph.lines.front()->words.back()->rect = c.touching;
    EXPECT_NE(Build(page).find(L"<nobr>angle90 </nobr>"), std::wstring::npos) << c.direction << Build(page);
  }
}

TEST(HtmlPageBuilder, SymbolFontCodePageBulletShowsAsBullet) {
  // LibreOffice's list bullet in OpenSymbol reads as U+F095, which no
  // installed font draws: the page shows U+2022. Other fonts keep it.
  for (const auto& [font, shown] : {std::pair<const wchar_t*, const wchar_t*>{L"BAAAAA+OpenSymbol", L"\u2022 "},
                                    {L"Symbol", L"\u2022 "}, {L"Liberation Sans", L"\uF095 "}}) {
    TestPage page;
    CTextParagraph& paragraph = AddTextParagraph(AddFrame(page.page()), {L"\uF095"}, 72, 700);
    paragraph.lines.front()->words.front()->fontName = font;
    EXPECT_NE(Build(page).find(std::wstring(L"<nobr>") + shown + L"</nobr>"), std::wstring::npos) << font << Build(page);
  }
}

// A picture whose JPEG is a fixed string; `fails` writes nothing.
class Picture final : public CPageElement {
 public:
  Picture(const CPdfiumRect& area, bool fails = false) : CPageElement(LayoutItemKind::kGraphic), fails_(fails) {
    rect = area;
  }
  uint64_t GetWidth() const override { return 40; }
  uint64_t GetHeight() const override { return 20; }
  bool WriteImage(IImageOutputStream* stream, PageImageType type) const override {
    return !fails_ && type == PageImageType::kJpeg && stream->Write("jpeg", 4) == 4;
  }

 private:
  bool fails_;
};

TEST(HtmlPageBuilder, PicturesAreWrittenThroughTheNamer) {
  const std::string folder = vantrel::testing::ScratchDir();
  TestPage page;
  page.page().pictureElements.push_back(std::make_shared<Picture>(CPdfiumRect::FromLRBT(0, 100, 0, 100)));
  page.page().pictureElements.push_back(std::make_shared<Picture>(CPdfiumRect::FromLRBT(0, 100, 0, 100)));
  page.page().pictureElements.push_back(std::make_shared<Picture>(CPdfiumRect::FromLRBT(15, 115, 0, 100)));
  page.page().pictureElements.push_back(std::make_shared<Picture>(CPdfiumRect::FromLRBT(300, 400, 0, 100), true));
  int named = 0;
  HtmlPageOptions options;
  options.BackgroundImageNamer = [&]() {
    const std::wstring name = L"p" + std::to_wstring(++named) + L".jpg";
    return std::make_pair(std::wstring(folder.begin(), folder.end()) + L"/" + name, name);
  };
  std::wstring out = Build(page, false, options);
  EXPECT_EQ(named, 4);
  EXPECT_EQ(Count(out, L"<img "), 3u) << "the same area twice in HTML mode; no markup for a failed picture";
  EXPECT_NE(out.find(L"<div style=\"position:absolute;top:922.666687px;left:0.000000px\"><nobr><img height=\"20.000000\" "
                     L"width=\"40.000000\" src =\"p1.jpg\" style=\"display:block\"/></nobr></div>"),
            std::wstring::npos)
      << out;
  EXPECT_EQ(vantrel::testing::ReadFileBytes(folder + "/p1.jpg").size(), 4u);
  EXPECT_TRUE(vantrel::testing::ReadFileBytes(folder + "/p4.jpg").empty()) << "an empty file is removed";
  named = 0;
  out = Build(page, true, options);
  EXPECT_EQ(Count(out, L"<img "), 2u) << "inline: the duplicate is dropped, an 85 % overlap is not";
  EXPECT_NE(out.find(L"<div><img height=\"20.000000\" width=\"40.000000\" src =\"p1.jpg\" alt=\"\"/></div>"),
            std::wstring::npos);
  EXPECT_EQ(Count(Build(page), L"<img "), 0u) << "no namer, no pictures";
}


// A picture file the disk refuses (a file size limit of 16 KiB, below the
// picture and above the page's own files, stands in for a full disk) is
// removed and told to the caller, whose page then fails: the HTML writer
// does not report a page without its picture as written. A picture that
// writes nothing is left out quietly.
TEST(HtmlPageBuilder, APictureFileTheDiskRefusesFailsThePage) {
  const std::string folder = vantrel::testing::ScratchDir();
  const std::wstring wide(folder.begin(), folder.end());
  struct Case {
    bool refused;
    bool writesNothing;
  };
  for (const Case c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
    TestPage page;
    page.page().pictureElements.push_back(
        std::make_shared<LargePicture>(CPdfiumRect::FromLRBT(0, 100, 0, 100), c.writesNothing));
    bool failed = false;
    HtmlPageOptions options;
    options.PictureWriteFailed = &failed;
    options.BackgroundImageNamer = [&]() { return std::make_pair(wide + L"/p.jpg", std::wstring(L"p.jpg")); };
    std::wstring out;
    std::unique_ptr<vantrel::testing::FileSizeLimit> full;
    if (c.refused) full = std::make_unique<vantrel::testing::FileSizeLimit>(16 * 1024);
    out = Build(page, false, options);
    full.reset();
    EXPECT_EQ(failed, c.refused) << c.refused << c.writesNothing;
    EXPECT_EQ(Count(out, L"<img "), c.refused || c.writesNothing ? 0u : 1u) << out;
    EXPECT_EQ(vantrel::testing::ReadFileBytes(folder + "/p.jpg").size(),
              c.refused || c.writesNothing ? 0u : LargePicture::kSize);
    std::remove((folder + "/p.jpg").c_str());

    std::shared_ptr<CHtmlDocument> html = CHtmlDocument::Create(wide + L"/html");
    ASSERT_TRUE(html);
    if (c.refused) full = std::make_unique<vantrel::testing::FileSizeLimit>(16 * 1024);
    const bool written = html->WritePage(page.page());
    full.reset();
    EXPECT_EQ(written, !c.refused) << "the HTML writer's page";
  }
}

// Words of a line more than a font size apart (a table's columns without
// rulings, an equation's number) are placed where the page has them, each
// run of closer words a positioned span of its own; closer words stay one
// span, and flowing markup never parts a line.
TEST(HtmlPageBuilder, WideGapsPartALineIntoPlacedSpans) {
  struct Case {
    float gap;  // points between the words, at 12 points
    size_t spans;
  };
  for (const Case c : {Case{4, 1}, Case{11.5f, 1}, Case{12.5f, 2}, Case{40, 2}}) {
    TestPage page;
    CTextParagraph& paragraph = AddTextParagraph(AddFrame(page.page()), {L"ab", L"cd", L"ef"}, 72, 700);
    CTextWord& far = *paragraph.lines.front()->words.back();
    far.rect.left += c.gap - 4;
    far.rect.right += c.gap - 4;
    paragraph.lines.front()->rect.right = far.rect.right;
    const std::wstring out = Build(page);
    EXPECT_EQ(Count(out, L"position:absolute"), c.spans) << c.gap << out;
    if (c.spans == 2) {
      // "ef" at its own left edge: 72 + 20 + 4 + 20 + gap points.
      EXPECT_NE(out.find(L"left:" + HtmlPixels(116.0f + c.gap) + L"\"><nobr>ef </nobr>"), std::wstring::npos)
          << c.gap << out;
      EXPECT_NE(out.find(L"<nobr>ab cd </nobr>"), std::wstring::npos) << out;
    }
    EXPECT_EQ(Count(Build(page, true), L"<nobr>"), 0u);
    EXPECT_NE(Build(page, true).find(L"ab cd ef "), std::wstring::npos) << "inline: one run of words";
  }
}

// Positioned pictures are written before the text and tables, so that an
// opaque picture (a grid's lines drawn as an image) paints under the words
// it covers; flowing markup keeps the reading order.
TEST(HtmlPageBuilder, PicturesPaintUnderTheText) {
  const std::string folder = vantrel::testing::ScratchDir();
  TestPage page;
  CTextParagraph& paragraph = AddTextParagraph(AddFrame(page.page()), {L"cell"}, 72, 700);
  paragraph.orderNumber = 1;
  paragraph.lines.front()->words.front()->orderNumber = 1;
  auto picture = std::make_shared<Picture>(CPdfiumRect::FromLRBT(60, 300, 690, 720));
  picture->orderNumber = 9;
  page.page().pictureElements.push_back(picture);
  HtmlPageOptions options;
  options.BackgroundImageNamer = [&]() {
    return std::make_pair(std::wstring(folder.begin(), folder.end()) + L"/p.jpg", std::wstring(L"p.jpg"));
  };
  const std::wstring out = Build(page, false, options);
  ASSERT_NE(out.find(L"<img "), std::wstring::npos) << out;
  EXPECT_LT(out.find(L"<img "), out.find(L"cell")) << out;
  const std::wstring flowing = Build(page, true, options);
  EXPECT_LT(flowing.find(L"cell"), flowing.find(L"<img ")) << flowing;
}

TEST(HtmlPageBuilder, EqualOrdersGoTopToBottomThenLeftToRight) {
  TestPage page;
  CTextFrame& frame = AddFrame(page.page());
  AddTextParagraph(frame, {L"third"}, 72, 600);
  AddTextParagraph(frame, {L"second"}, 300, 700);
  AddTextParagraph(frame, {L"first"}, 72, 700);
  CTextParagraph& early = AddTextParagraph(frame, {L"zero"}, 72, 100);
  early.orderNumber = 0;
  for (auto& band : frame.bands) band->columns.front()->paragraphs.front()->orderNumber = 5;
  early.orderNumber = 1;
  const std::wstring out = Build(page);
  const size_t zero = out.find(L"zero"), first = out.find(L"first"), second = out.find(L"second"),
               third = out.find(L"third");
  EXPECT_LT(zero, first);
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
}

// A cell's fill is a box of its own at the cell's place, written before
// the pictures, so that a picture on the cell and the text paint over it;
// a half-transparent fill keeps its opacity. A table a picture holds shows
// its fills in the picture; flowing markup writes none.
TEST(HtmlPageBuilder, CellFillsPaintUnderPicturesAndText) {
  const std::string folder = vantrel::testing::ScratchDir();
  TestPage page;
  CTableGrid& grid = AddTable(page.page(), {100, 150, 200}, {72, 172, 272}, {{0, 1, 0, 1}, {0, 1, 1, 1}, {1, 1, 0, 2}});
  grid.GetCellAt(1, 0)->source->fillColor = 0xFFADD8E6;
  grid.GetCellAt(0, 1)->source->fillColor = 0x80FF0000;
  AddTextParagraph(*grid.GetCellAt(1, 0)->CreateFrame(CTextFrame()), {L"head"}, 80, 180);
  page.page().pictureElements.push_back(std::make_shared<Picture>(CPdfiumRect::FromLRBT(180, 260, 110, 140)));
  HtmlPageOptions options;
  options.BackgroundImageNamer = [&]() {
    return std::make_pair(std::wstring(folder.begin(), folder.end()) + L"/p.jpg", std::wstring(L"p.jpg"));
  };
  const std::wstring out = Build(page, false, options);
  EXPECT_EQ(Count(out, L"class=\"fill\""), 2u) << "no box for the cell without a fill" << out;
  EXPECT_NE(out.find(L"<div class=\"fill\" style=\"position:absolute;top:789.333313px;left:96.000000px;"
                     L"width:266.666656px;height:66.666664px;background:#ADD8E6\"></div>"),
            std::wstring::npos)
      << "the spanned upper row, the table's top on the page" << out;
  EXPECT_NE(out.find(L";background:#FF0000;opacity:0.501961\"></div>"), std::wstring::npos) << out;
  ASSERT_NE(out.find(L"<img "), std::wstring::npos);
  EXPECT_LT(out.rfind(L"class=\"fill\""), out.find(L"<img ")) << out;
  EXPECT_LT(out.find(L"<img "), out.find(L"head")) << out;
  EXPECT_EQ(Count(Build(page, true, options), L"fill"), 0u) << "flowing markup";
  page.page().pictureElements.push_back(std::make_shared<Picture>(CPdfiumRect::FromLRBT(72, 272, 100, 200)));
  EXPECT_EQ(Count(Build(page, false, options), L"class=\"fill\""), 0u) << "a table inside a picture";
}

TEST(HtmlTable, CellsFollowTheGridWithSpansAndFillers) {
  TestPage page;
  HtmlPageOptions options;
  auto table = [&](const CTableGrid& grid, bool inlineMode) {
    options.InlineMode = inlineMode;
    std::wstring out;
    HtmlTable(out, options, grid, page.page());
    return out;
  };
  CTableGrid& simple = AddTable(page.page(), {100, 150, 200}, {72, 172, 272},
                                {{0, 1, 0, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, 1}});
  AddTextParagraph(*simple.GetCellAt(1, 0)->CreateFrame(CTextFrame()), {L"upper"}, 80, 180);
  std::wstring out = table(simple, false);
  // The grid's rulings on the grid's own edges, sized in pixels as the
  // positioned text is, with borders that take no room.
  EXPECT_EQ(out.rfind(L"<table style=\"border-collapse:collapse;table-layout:fixed;border-spacing:0;"
                      L"width:266.666656px;height:133.333328px\"><colgroup><col style=\"width:133.333328px\"/>"
                      L"<col style=\"width:133.333328px\"/></colgroup>", 0),
            0u)
      << out;
  EXPECT_EQ(Count(out, L"<tr style=\"height:66.666664px\">"), 2u) << out;
  EXPECT_EQ(Count(out, L"<td style=\"padding:0;border:1px solid #000\" rowspan=\"1\" colspan=\"1\">"), 4u);
  EXPECT_LT(out.find(L"upper"), out.find(L"</tr>")) << "the upper row first";
  EXPECT_EQ(out.find(L"bordercolor"), std::wstring::npos);
  EXPECT_NE(out.find(L"top:14.666667px;left:10.666667px"), std::wstring::npos) << "text from the table's corner" << out;

  CTableGrid& spanning = AddTable(page.page(), {100, 150, 200}, {72, 172, 272}, {{0, 2, 0, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}});
  out = table(spanning, false);
  const size_t firstRow = out.find(L"</tr>");
  EXPECT_NE(out.substr(0, firstRow).find(L"rowspan=\"2\""), std::wstring::npos);
  EXPECT_EQ(Count(out.substr(firstRow), L"<td"), 1u);

  CTableGrid& middle = AddTable(page.page(), {100, 150}, {72, 172, 272, 372}, {{0, 1, 0, 1}, {0, 1, 2, 1}});
  out = table(middle, true);
  EXPECT_NE(out.find(L"</td><td colspan=\"1\"/><td rowspan"), std::wstring::npos) << out;
  CTableGrid& last = AddTable(page.page(), {100, 150}, {72, 172, 272, 372}, {{0, 1, 0, 1}, {0, 1, 1, 1}});
  EXPECT_EQ(table(last, true).find(L"colspan=\"1\"/>"), std::wstring::npos) << "no filler at the row's end";
  EXPECT_EQ(table(last, true).find(L"height"), std::wstring::npos);

  page.page().pictureElements.push_back(std::make_shared<Picture>(CPdfiumRect::FromLRBT(72, 372, 100, 150)));
  EXPECT_NE(table(last, false).find(L"border:none"), std::wstring::npos) << "a table inside a picture";
  EXPECT_NE(table(last, true).find(L"border=\"2\""), std::wstring::npos);

  TestPage turned(612, 792, 90);
  CTableGrid& wide = AddTable(turned.page(), {100, 150}, {72, 172, 272}, {{0, 1, 0, 1}, {0, 1, 1, 1}}, 90);
  std::wstring turnedOut;
  HtmlTable(turnedOut, options, wide, turned.page());
  EXPECT_EQ(Count(turnedOut, L"<tr>"), 2u) << "a turned page shows the grid's columns as rows";
}

TEST(HtmlTable, TracedRulingsKeepTheirOwnColourWidthAndDash) {
  TestPage page;
  // A spanned upper row over two lower cells; vertex (row edge r, column
  // edge c) is entry r * 3 + c.
  CTableGrid& grid = AddTracedTable(page.page(), {100, 150, 200}, {72, 172, 272},
                                    {{0, 1, 0, 1}, {0, 1, 1, 1}, {1, 1, 0, 2}});
  auto& vertices = static_cast<CStyledPageGrid&>(*grid.grid).vertexBorders;
  const CGridBorder blue{1, 0, 1.5f, 0xFF0000FF};
  vertices[6].horizontal = vertices[7].horizontal = blue;          // the table's top
  vertices[3].vertical = CGridBorder{1, 1, 1.0f, 0xFFFF0000};      // upper left side, dashed
  vertices[5].vertical = CGridBorder{1, 0, 1.0f, 0x000000FF};      // upper right side, transparent
  vertices[1].vertical = CGridBorder{1, 2, 1.0f, 0xFF00FF00};      // between the lower cells, dotted
  vertices[0].horizontal = CGridBorder{1, 0, 0.5f, 0xFF000000};    // lower left bottom
  vertices[1].horizontal = CGridBorder{1, 0, 0.0f, 0xFF000000};    // lower right bottom, a hairline
  std::wstring out;
  HtmlTable(out, HtmlPageOptions{}, grid, page.page());
  const struct {
    const wchar_t* style;
    const char* what;
  } cases[] = {
      {L"border-left:1.333333px dashed #FF0000;border-top:2.000000px solid #0000FF;border-right:none;"
       L"border-bottom:none\" rowspan=\"1\" colspan=\"2\">",
       "the spanned row: blue top across both columns, no transparent side"},
      {L"border-left:none;border-top:none;border-right:1.333333px dotted #00FF00;"
       L"border-bottom:0.666667px solid #000000\"",
       "lower left"},
      {L"border-left:1.333333px dotted #00FF00;border-top:none;border-right:none;"
       L"border-bottom:0.333333px solid #000000\"",
       "lower right: a zero width shows as a quarter point"},
  };
  for (const auto& c : cases) EXPECT_EQ(Count(out, c.style), 1u) << c.what << "\n" << out;
  EXPECT_EQ(out.find(L"#000;"), std::wstring::npos) << "no default black rulings" << out;

  // Inside a picture and in flowing markup the table keeps its plain form.
  page.page().pictureElements.push_back(std::make_shared<Picture>(CPdfiumRect::FromLRBT(72, 272, 100, 200)));
  out.clear();
  HtmlTable(out, HtmlPageOptions{}, grid, page.page());
  EXPECT_EQ(Count(out, L"border:none"), 3u) << out;
  HtmlPageOptions flowing;
  flowing.InlineMode = true;
  out.clear();
  HtmlTable(out, flowing, grid, page.page());
  EXPECT_EQ(out.find(L"border-"), std::wstring::npos) << out;
}

}  // namespace
