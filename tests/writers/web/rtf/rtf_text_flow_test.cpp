// The text flow: gap paragraphs, sections with columns, line paragraphs
// with indents, spaces and tabs, the line scale and positioned text.

#include "writers/web/rtf/rtf_text_flow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "layout/extract/text_measure.h"
#include "layout/model/frame_rotation.h"
#include "layout/model/rotated_text_word.h"
#include "tests/writers/web/rtf/rtf_test_util.h"
#include "tests/writers/web/web_test_fixture.h"
#include "writers/web/rtf/rtf_document.h"
#include "writers/web/rtf/rtf_page_output.h"
#include "writers/web/rtf/rtf_units.h"

namespace {

using namespace web_test;

// A document whose body the test writes directly; Body() closes it and
// answers what went between the tables and the closing brace.
struct Document {
  Document() { EXPECT_EQ(document.Open(&stream), 0); }
  std::string Body() {
    EXPECT_TRUE(document.Finish());
    std::string out = Bytes(stream);
    const size_t start = out.find("}", out.find("{\\colortbl")) + 1;
    return out.substr(start, out.size() - start - 1);
  }
  TestMemoryStream stream;
  CRtfDocument document;
  // Written straight into the body, without a page's section.
  CRtfPageOutput output{&document, 0, 0};
};

// A line of words at page-space rectangles; device y = 792 - page y.
CTextLine& LineOf(CTextParagraph& paragraph, const std::vector<std::pair<std::wstring, CPdfiumRect>>& words) {
  CTextLine& line = AddLine(paragraph);
  for (const auto& [text, rect] : words) AddWord(line, text, rect);
  line.rect = line.words.front()->rect;
  for (const auto& word : line.words) line.rect.Union(word->rect);
  return line;
}

TEST(RtfTextFlow, GapsBecomeSpacerParagraphsOfExactHeight) {
  float y = 0;
  EXPECT_EQ(BuildRtfGapParagraphs(&y, false, 100, 125), "\\pard\\plain\\sl-200\\par\\pard\\plain\\sl-300\\par");
  EXPECT_EQ(y, 125);
  EXPECT_EQ(BuildRtfGapParagraphs(&y, true, 100, 112),
            "\\pard\\column\\plain\\sl-240\\par") << "the first one carries the column break";
  EXPECT_EQ(BuildRtfGapParagraphs(&y, false, 100, 109), "");
  EXPECT_EQ(y, 109) << "a gap below 10 points writes nothing but moves on";
  y = 7;
  EXPECT_EQ(BuildRtfGapParagraphs(&y, false, 130, 120), "");
  EXPECT_EQ(y, 7) << "an upward gap changes nothing";
  EXPECT_EQ(BuildRtfSpacerParagraph(true, 12), "\\pard\\column\\plain\\sl-240\\par");
}

TEST(RtfUnits, TwipsTruncateAndClamp) {
  EXPECT_EQ(FlowTwips(612.99), 12259) << "truncated, not rounded";
  EXPECT_EQ(FlowTwips(-3), 0);
  EXPECT_EQ(FlowTwips(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(FlowTwips(1e30), 2147483647);
  EXPECT_EQ(ShapeTwips(-10.02), -199) << "shape twips round half up, toward zero";
  EXPECT_EQ(ShapeTwips(10.03), 201);
}

TEST(RtfUnits, FontSizesGoToTheNearestHalfPoint) {
  const struct {
    double points;
    int32_t half;
  } cases[] = {
      {9.96264, 20},  // TeX's ten points: 9, a whole point less, printed lines a tenth short
      {10.25, 21},     {7.2, 14}, {0.1, 0}, {-4, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}, {1e30, 32766},
  };
  for (const auto& c : cases) EXPECT_EQ(RtfFontHalfPoints(c.points), c.half) << c.points;
}

TEST(RtfTextFlowHostile, HugeAndBrokenGapsStayBounded) {
  float y = 0;
  std::string huge = BuildRtfGapParagraphs(&y, false, 0, 1e30f);
  EXPECT_LE(rtf_test::Count(huge, "\\sl-"), 2000u);
  EXPECT_EQ(BuildRtfGapParagraphs(&y, false, 0, std::numeric_limits<float>::quiet_NaN()), "");
}

TEST(RtfTextFlow, SectionsCarryOneColumnPerBandColumn) {
  TestPage page;
  CTextFrame& frame = AddFrame(page.page());
  CTextBand& band = AddBand(frame);
  AddColumn(band).rect = CPdfiumRect::FromLRBT(0, 290, 100, 700);
  AddColumn(band).rect = CPdfiumRect::FromLRBT(300, 600, 100, 700);
  // The first band fills the page's own section; a later one opens a
  // section reset to the page's size, so no earlier column widths stay.
  EXPECT_EQ(BuildRtfSectionColumns(band, page.page(), 612, true), "\\cols2\\colno1\\colw5990\\colsr10\\colno2\\colw6240");
  CTextBand& single = AddBand(frame);
  AddColumn(single).rect = CPdfiumRect::FromLRBT(72, 500, 100, 700);
  EXPECT_EQ(BuildRtfSectionColumns(single, page.page(), 612, false),
            "\\sect\\sectd\\sbknone\\pgwsxn12240\\pghsxn15840\\cols1\\colno1\\colw12240");
  // Edges between whole points count to the twip: in whole points the
  // second column would start 0.61 points left of where its lines' indents
  // count from and the first end 0.61 points short of its lines' room.
  CTextBand& fractional = AddBand(frame);
  AddColumn(fractional).rect = CPdfiumRect::FromLRBT(56.69f, 150, 100, 700);
  AddColumn(fractional).rect = CPdfiumRect::FromLRBT(152.61f, 600, 100, 700);
  EXPECT_EQ(BuildRtfSectionColumns(fractional, page.page(), 612, true),
            "\\cols2\\colno1\\colw3042\\colsr10\\colno2\\colw9188");
  CTextBand& none = AddBand(frame);
  EXPECT_EQ(BuildRtfSectionColumns(none, page.page(), 612, false), "\\sect\\sectd\\sbknone\\pgwsxn12240\\pghsxn15840");
}

TEST(RtfTextFlow, LineParagraphsPlaceTheirWords) {
  TestPage page;
  RtfFontTable fonts;
  RtfColorTable colors{RtfColor{0, 0, 0}};
  CTextFrame& frame = AddFrame(page.page());
  CTextParagraph& paragraph = AddParagraph(AddColumn(AddBand(frame)));
  // Device top 100, bottom 114; 72 points right of the column's left edge 0.
  CTextLine& two = LineOf(paragraph, {{L"ab", CPdfiumRect::FromLRBT(72, 92, 678, 692)},
                                      {L"cd", CPdfiumRect::FromLRBT(96, 116, 678, 692)}});
  std::string out = rtf_test::Resolved(BuildRtfLineParagraph(two, page.page(), &fonts, &colors, 0, 612, 14, true, false, false, false, false));
  // The page's gap of 4 points, a point wider than the print's blank, is
  // the blank scaled to it ("ab" prints narrower than its 20 points on the
  // page, and the gap never grows past the page's).
  EXPECT_EQ(out, "\\pard\\plain\\li1440\\sl-280{\\f0\\fs24\\cf0\\b0\\i0\\ul0\\strike0 ab}"
                 "{\\f0\\fs24\\charscalex134\\cf0\\b0\\i0\\ul0\\strike0  }{\\f0\\fs24\\cf0\\b0\\i0\\ul0\\strike0 cd}\\par");
  EXPECT_EQ(fonts, RtfFontTable{"Liberation Serif"});

  out = rtf_test::Resolved(BuildRtfLineParagraph(two, page.page(), &fonts, &colors, 100, 612, 14, true, false, false, false, false));
  EXPECT_EQ(out.find("\\li"), std::string::npos) << "a line left of its column gets no indent";

  // 64 points apart at 10 points: a tab, and the run after it at full
  // width even when the line is squeezed (its first word drawn wider than
  // the page has it).
  CTextLine& tabbed = LineOf(paragraph, {{L"leftleftleft", CPdfiumRect::FromLRBT(72, 78, 600, 610)},
                                         {L"right", CPdfiumRect::FromLRBT(142, 150, 600, 610)}});
  for (const auto& word : tabbed.words) word->fontSize = 10;
  out = rtf_test::Resolved(BuildRtfLineParagraph(tabbed, page.page(), &fonts, &colors, 0, 80, 12, true, false, false, false, false));
  EXPECT_NE(out.find("\\tx2840"), std::string::npos) << out;
  const size_t tab = out.find("\\tab");
  ASSERT_NE(tab, std::string::npos);
  EXPECT_NE(out.substr(0, tab).find("\\charscalex"), std::string::npos) << "the squeezed first run";
  EXPECT_EQ(out.substr(tab).find("\\charscalex"), std::string::npos) << "the run after the tab";

  // In a table cell, the last line gets no paragraph mark.
  out = rtf_test::Resolved(BuildRtfLineParagraph(two, page.page(), &fonts, &colors, 0, 612, 14, false, false, false, true, true));
  EXPECT_EQ(out.rfind("\\pard\\plain\\intbl", 0), 0u);
  EXPECT_EQ(out.find("\\par", 5), std::string::npos);

  // A line with no height of its own (beside the one before it, or above
  // it) keeps an exact height of one twip: "\\sl-0" would be automatic
  // spacing, a whole line's height.
  for (float height : {0.0f, 0.04f, -12.0f}) {
    out = rtf_test::Resolved(BuildRtfLineParagraph(two, page.page(), &fonts, &colors, 0, 612, height, false, false,
                                                   false, false, true));
    EXPECT_NE(out.find("\\sl-1{"), std::string::npos) << height << ": " << out;
  }
}

// A glyph the page shows as a picture between two words ("fi" of "fill",
// pdftotext's "to ll") keeps its room: the word after it goes to its place
// by a tab stop, to the twip. A gap without a picture, or with one above
// the line or reaching over the words, is a blank.
TEST(RtfTextFlow, APictureInAGapKeepsItsRoom) {
  const struct {
    const char* name;
    bool picture;
    CPdfiumRect rect;
    bool tab;
  } cases[] = {
      {"a ligature in the gap", true, CPdfiumRect::FromLRBT(84.5f, 90.5f, 600, 609), true},
      {"no picture", false, {}, false},
      {"a picture above the line", true, CPdfiumRect::FromLRBT(84.5f, 90.5f, 640, 650), false},
      {"a picture over the words", true, CPdfiumRect::FromLRBT(60, 120, 598, 612), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestPage page;
    RtfFontTable fonts;
    RtfColorTable colors{RtfColor{0, 0, 0}};
    CTextParagraph& paragraph = AddParagraph(AddColumn(AddBand(AddFrame(page.page()))));
    CTextLine& line = LineOf(paragraph, {{L"to", CPdfiumRect::FromLRBT(72, 81, 600, 610)},
                                         {L"ll", CPdfiumRect::FromLRBT(90.53f, 95, 600, 610)}});
    for (const auto& word : line.words) word->fontSize = 10;
    if (c.picture) page.page().pictureElements.push_back(std::make_shared<LargePicture>(c.rect));
    const std::string out =
        rtf_test::Resolved(BuildRtfLineParagraph(line, page.page(), &fonts, &colors, 0, 612, 12, true, false, false, false, false));
    EXPECT_EQ(out.find("\\tab") != std::string::npos, c.tab) << out;
    EXPECT_EQ(out.find("\\tx1811") != std::string::npos, c.tab) << out;
    EXPECT_EQ(out.find("\\strike0  }{\\f0\\fs20\\cf0\\b0\\i0\\ul0\\strike0 ll}") != std::string::npos, !c.tab) << out;
  }
}

// A word that its neighbour follows without a blank (a superscript, then
// the next base 0.65 points on; "f" and "(x)" on one baseline) keeps that
// gap: its last letter is expanded by 13 twips. A gap wide enough for a
// blank, and words that touch, get none.
TEST(RtfTextFlow, AGapAfterAWordWithoutABlankIsKept) {
  const struct {
    float raise;
    float gap;
    const char* tail;  // the run that must appear, or null
    bool expanded;
  } cases[] = {
      {4.0f, 0.65f, "{\\f0\\fs16\\cf0\\b0\\i0\\up7\\expndtw13\\ul0\\strike0 k}", true},
      {0.0f, 0.65f, "{\\f0\\fs16\\cf0\\b0\\i0\\expndtw13\\ul0\\strike0 k}", true},
      {4.0f, 2.0f, nullptr, false},
      {0.0f, 0.0f, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.raise << " " << c.gap);
    TestPage page;
    RtfFontTable fonts;
    RtfColorTable colors{RtfColor{0, 0, 0}};
    CTextFrame& frame = AddFrame(page.page());
    CTextParagraph& paragraph = AddParagraph(AddColumn(AddBand(frame)));
    CTextLine& line = LineOf(paragraph, {{L"fk", CPdfiumRect::FromLRBT(72, 82, 678, 692)},
                                         {L"a", CPdfiumRect::FromLRBT(82 + c.gap, 88, 678, 692)}});
    // "fk" raised as one word at 8 points.
    CTextWord& raised = *line.words.front();
    raised.fontSize = 8;
    raised.baselineShift = c.raise;
    const std::string out =
        rtf_test::Resolved(BuildRtfLineParagraph(line, page.page(), &fonts, &colors, 0, 612, 14, true, false, false, false, false));
    EXPECT_EQ(out.find("\\expndtw") != std::string::npos, c.expanded) << out;
    if (c.tail) {
      EXPECT_NE(out.find(c.tail), std::string::npos) << out;
      EXPECT_NE(out.find(" f}"), std::string::npos) << "the letters before stay unexpanded: " << out;
    }
  }
}

// Writer sets "\\up" and "\\dn" about 15 % further than their half-points
// say: a word raised or lowered on the page gets the half-points that
// print nearest to its shift, rounded.
TEST(RtfTextFlow, AShiftIsWrittenAsTheHalfPointsThatPrintNearestToIt) {
  const struct {
    float shift;
    const char* control;  // null: none
  } cases[] = {{4.0f, "\\up7"}, {3.0f, "\\up5"}, {-2.0f, "\\dn3"}, {0.2f, nullptr}, {0.0f, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shift);
    CTextWord word;
    word.text = L"x";
    word.fontSize = 8;
    word.baselineShift = c.shift;
    RtfFontTable fonts;
    RtfColorTable colors{RtfColor{0, 0, 0}};
    const std::string out = rtf_test::Resolved(BuildRtfRun(word, &fonts, &colors, 0, 1.0f, 0));
    if (c.control) {
      EXPECT_NE(out.find(std::string(c.control) + "\\"), std::string::npos) << out;
    }
    EXPECT_EQ(out.find("\\up") == std::string::npos && out.find("\\dn") == std::string::npos, c.control == nullptr)
        << out;
  }
}

// A line's blanks are runs of their own, scaled to the page's gaps: a
// justified line's wider ones and a tight line's narrower ones, so that
// each word starts where the page has it. A gap as wide as the print's
// blank is a plain blank, a blank in a monospaced word's font is scaled as
// its own, and a squeezed line keeps its blanks in its words' runs.
TEST(RtfTextFlow, BlanksTakeThePagesGaps) {
  const struct {
    const char* name;
    float gap;    // between the words on the page; 0: the blank's width
    float right;  // of the room
    const wchar_t* font;  // of the first word
    bool squeezed;
  } cases[] = {
      {"a justified gap of six points", 6, 612, L"Liberation Serif", false},
      {"a gap as wide as the blank", 0, 612, L"Liberation Serif", false},
      {"a tight gap of two points", 2, 612, L"Liberation Serif", false},
      {"after a monospaced word", 2, 612, L"Liberation Mono", false},
      {"a squeezed line", 6, 100, L"Liberation Serif", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const float word = static_cast<float>(GetTextWidth(L"word", c.font, false, false, 12));
    const float blank = static_cast<float>(GetTextWidth(L" ", c.font, false, false, 12));
    TestPage page;
    RtfFontTable fonts;
    RtfColorTable colors{RtfColor{0, 0, 0}};
    CTextParagraph& paragraph = AddParagraph(AddColumn(AddBand(AddFrame(page.page()))));
    const float gap = c.gap > 0 ? c.gap : blank;
    CTextLine& line = LineOf(paragraph, {{L"word", CPdfiumRect::FromLRBT(72, 72 + word, 678, 692)},
                                         {L"next", CPdfiumRect::FromLRBT(72 + word + gap, 100 + word + gap, 678, 692)}});
    line.words.front()->fontName = c.font;
    const std::string out =
        rtf_test::Resolved(BuildRtfLineParagraph(line, page.page(), &fonts, &colors, 0, c.right, 14, true, false, false, false, false));
    EXPECT_EQ(out.find("\\expndtw"), std::string::npos) << out;
    if (c.squeezed) {
      EXPECT_NE(out.find("\\strike0  next}"), std::string::npos) << out;
      continue;
    }
    // The blank in the first word's font, as wide as the page's gap.
    const int percent = static_cast<int>(std::lround(100 * gap / blank));
    if (c.gap == 0) {
      EXPECT_EQ(percent, 100);
    }
    if (std::wstring(c.font) == L"Liberation Mono") {
      EXPECT_LT(percent, 50) << "a blank of the serif font is wider";
    }
    const std::string scale = percent == 100 ? "" : "\\charscalex" + std::to_string(percent);
    const std::string next = std::wstring(c.font) == L"Liberation Serif" ? "\\f0" : "\\f1";
    EXPECT_NE(out.find("{\\f0\\fs24" + scale + "\\cf0\\b0\\i0\\ul0\\strike0  }{" + next +
                       "\\fs24\\cf0\\b0\\i0\\ul0\\strike0 next}"),
              std::string::npos)
        << out;
  }
}

// A sign that the print's font draws far narrower than the page (the math
// sample's integral, 12 points wide on the page, 6 in Arial Unicode MS)
// keeps its room before the blank after it, as an expansion of its own
// run, so that the word after it stays where the page has it. A sign the
// font draws about as wide, a longer word, a wide accent, a squeezed line
// and a sign the next word follows without a blank get none.
TEST(RtfTextFlow, ASignPrintedNarrowerKeepsItsRoomBeforeItsBlank) {
  const struct {
    const char* name;
    std::wstring sign;
    float width;  // of the sign on the page
    float gap;    // to the next word
    float right;  // of the room
    bool expanded;
    std::wstring next = L"e";  // the word after the blank, 12 points wide on the page
  } cases[] = {
      {"an integral twice as wide", L"\u222B", 12, 3, 612, true},
      {"an integral as wide as its glyph", L"\u222B", 3.5f, 3, 612, false},
      {"a word of two letters", L"\u222B\u222B", 24, 3, 612, false},
      {"a wide accent, drawn over its letters", L"\u0302", 15.8f, 3, 612, false},
      {"a squeezed line", L"\u222B", 12, 3, 87, false, L"eeeeeeeeee"},
      {"no blank after it: only the gap is kept", L"\u222B", 12, 0.5f, 612, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestPage page;
    RtfFontTable fonts;
    RtfColorTable colors{RtfColor{0, 0, 0}};
    CTextParagraph& paragraph = AddParagraph(AddColumn(AddBand(AddFrame(page.page()))));
    CTextLine& line = LineOf(paragraph, {{c.sign, CPdfiumRect::FromLRBT(72, 72 + c.width, 678, 692)},
                                         {c.next, CPdfiumRect::FromLRBT(72 + c.width + c.gap, 84 + c.width + c.gap, 678, 692)}});
    for (const auto& word : line.words) word->fontName = L"Arial Unicode MS";
    const std::string out =
        rtf_test::Resolved(BuildRtfLineParagraph(line, page.page(), &fonts, &colors, 0, c.right, 14, true, false, false, false, false));
    const size_t expand = out.find("\\expndtw");
    if (c.gap < 1) {
      EXPECT_NE(out.find("\\expndtw10\\"), std::string::npos) << out;
      continue;
    }
    EXPECT_EQ(expand != std::string::npos, c.expanded) << out;
    if (!c.expanded || expand == std::string::npos) continue;
    // On the sign's run, before the blank: the page's width less the
    // measured one, in twips.
    const float printed = GetTextWidth(c.sign, L"Arial Unicode MS", false, false, line.words.front()->fontSize);
    EXPECT_NEAR(std::stoi(out.substr(expand + 8)), (c.width - printed) * 20, 1.0) << out;
    EXPECT_LT(expand, out.find("\\u8747?}")) << out;
    EXPECT_NE(out.find(" e}"), std::string::npos) << "the blank opens the next run: " << out;
  }
}

TEST(RtfTextFlow, TheScaleSqueezesOnlyLinesThatDoNotFit) {
  TestPage page;
  CTextParagraph& paragraph = AddParagraph(AddColumn(AddBand(AddFrame(page.page()))));
  CTextLine& line = LineOf(paragraph, {{L"measured", CPdfiumRect::FromLRBT(72, 120, 600, 612)}});
  EXPECT_EQ(EstimateRtfLineScale(line, page.page(), 1000), 1.0f);
  const float r = EstimateRtfLineScale(line, page.page(), 10);
  EXPECT_GT(r, 0);
  EXPECT_LT(r, 0.9f);
  EXPECT_EQ(EstimateRtfLineScale(line, page.page(), -5), 1.0f) << "no room to fit into";
  CTextLine empty;
  EXPECT_EQ(EstimateRtfLineScale(empty, page.page(), 10), 1.0f);
}

// A line of a narrow column (the math sample's "=" at 251 to 260.3 points,
// the next column at 263, so the right limit at 253) reaches past its right
// limit: it keeps at least its own width on the page, so its sign prints at
// full width where it fits there (not at a third of it, or at 4 % for the
// pi beside the root), and a line drawn wider than its place is still
// squeezed into it, or into its column where it reaches past the column's
// end (half a point before the next column, 9.5 points past the limit).
TEST(RtfTextFlow, ALinePastItsRightLimitKeepsItsOwnWidth) {
  const struct {
    const char* name;
    std::wstring text;
    float left, right;  // of the word on the page
    float limit;        // the right limit
    bool squeezed;
    float fit = 0;  // the width squeezed into
  } cases[] = {
      {"the equals sign of a narrow column", L"=", 251, 260.3f, 253, false},
      {"the pi beside the root", L"\u03C0", 273, 280.6f, 274, false},
      {"a word wider in print than on the page", L"measured", 251, 262, 253, true, 11},
      {"a word past its column's end", L"measured", 251, 270, 253, true, 11.5f},
      {"a line inside its limit", L"=", 251, 260.3f, 400, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestPage page;
    RtfFontTable fonts;
    RtfColorTable colors{RtfColor{0, 0, 0}};
    CTextParagraph& paragraph = AddParagraph(AddColumn(AddBand(AddFrame(page.page()))));
    CTextLine& line = LineOf(paragraph, {{c.text, CPdfiumRect::FromLRBT(c.left, c.right, 600, 611)}});
    line.words.front()->fontSize = 11;
    const std::string out =
        rtf_test::Resolved(BuildRtfLineParagraph(line, page.page(), &fonts, &colors, 240, c.limit, 14, true, false, false, false, false));
    const size_t scale = out.find("\\charscalex");
    EXPECT_EQ(scale != std::string::npos, c.squeezed) << out;
    if (scale != std::string::npos) {
      // Squeezed to the word's own width or its column's, not to the 2
      // points left of the limit.
      const float printed = GetTextWidth(c.text, line.words.front()->fontName, false, false, 11);
      EXPECT_NEAR(std::stoi(out.substr(scale + 11)), 100.0 * c.fit / printed, 1.5) << out;
    }
  }
}

TEST(RtfTextFlow, ColumnsOpenAtTheirFirstLineOrSpacer) {
  Document d;
  TestPage page;
  CTextFrame& frame = AddFrame(page.page());
  CTextBand& band = AddBand(frame);
  CTextColumn& left = AddColumn(band);
  left.rect = CPdfiumRect::FromLRBT(0, 290, 100, 792);
  CTextParagraph& a = AddParagraph(left);
  // Lines at device 0-12, 37-49 (a 25-point gap) and 59-71 (exactly 10).
  LineOf(a, {{L"one", CPdfiumRect::FromLRBT(10, 40, 780, 792)}});
  LineOf(a, {{L"two", CPdfiumRect::FromLRBT(10, 40, 743, 755)}});
  LineOf(a, {{L"three", CPdfiumRect::FromLRBT(10, 60, 721, 733)}});
  CTextColumn& right = AddColumn(band);
  right.rect = CPdfiumRect::FromLRBT(300, 600, 100, 792);
  LineOf(AddParagraph(right), {{L"four", CPdfiumRect::FromLRBT(300, 340, 780, 792)}});
  WriteRtfColumns(&d.output, band, page.page(), 0);
  CTextColumn& third = AddColumn(band);
  third.rect = CPdfiumRect::FromLRBT(400, 600, 100, 792);
  LineOf(AddParagraph(third), {{L"five", CPdfiumRect::FromLRBT(400, 440, 700, 712)}});
  std::vector<const CTextLine*> lines{third.paragraphs.front()->lines.front().get()};
  WriteRtfFlow(&d.output, lines, page.page(), false, false, 400, 600, 0);
  const std::string body = d.Body();
  EXPECT_NE(body.find("\\sl-240{"), std::string::npos) << "the first line absorbs its gap from the top";
  EXPECT_NE(body.find("\\pard\\plain\\sl-200\\par\\pard\\plain\\sl-300\\par\\pard\\plain\\li200\\sl-240{"),
            std::string::npos)
      << body;
  EXPECT_NE(body.find("\\pard\\plain\\li200\\sl-440{"), std::string::npos) << "10 points are absorbed";
  EXPECT_NE(body.find("\\pard\\plain\\li0\\sl-240\\column{"), std::string::npos) << "the second column opens";
  EXPECT_NE(body.find("\\pard\\column\\plain\\sl-200\\par"), std::string::npos) << "the spacer opens the third";
}

TEST(RtfTextFlow, TextReadingUprightOnATurnedPageIsTheBody) {
  // A page shown turned three quarters clockwise: text drawn reading down
  // its unturned space reads upright (the body), text reading up reads
  // upside down.
  TestPage page(612, 792, 270);
  CTextFrame& up = AddFrame(page.page(), 1);
  CTextFrame& down = AddFrame(page.page(), 3);
  EXPECT_EQ(RtfBodyFrame(page.page()), &down);
  EXPECT_EQ(GetFrameRotationOnPage(up, page.page()), 180);
  TestPage quarter(612, 792, 90);
  CTextFrame& reading = AddFrame(quarter.page(), 1);
  AddFrame(quarter.page(), 0);
  EXPECT_EQ(RtfBodyFrame(quarter.page()), &reading);
}

TEST(RtfTextFlow, FloatingLinesGoIntoTextBoxes) {
  Document d;
  TestPage page;
  CTextFrame& upright = AddFrame(page.page());
  CTextParagraph& paragraph = AddParagraph(AddFloatingLine(upright));
  LineOf(paragraph, {{L"boxed", CPdfiumRect::FromLRBT(100, 150, 500, 512)}});
  paragraph.rect = paragraph.lines.front()->rect;
  CTextFrame& turned = AddFrame(page.page(), 1);
  CTextParagraph& side = AddParagraph(AddFloatingLine(turned));
  LineOf(side, {{L"turned", CPdfiumRect::FromLRBT(300, 312, 400, 460)}});
  side.rect = side.lines.front()->rect;
  const std::vector<RtfPositionedItem> items = CollectRtfPositionedItems(page.page());
  ASSERT_EQ(items.size(), 4u) << "each paragraph and each of its lines";
  WriteRtfPositionedText(&d.output, page.page(), items);
  const std::string body = d.Body();
  EXPECT_TRUE(rtf_test::BracesBalance(body));
  EXPECT_EQ(rtf_test::Count(body, "{\\sp{\\sn shapeType}{\\sv 202}}"), 3u) << "no box of the upright line";
  EXPECT_EQ(rtf_test::Count(body, " boxed}"), 1u) << "upright text once, in its paragraph's box";
  EXPECT_EQ(rtf_test::Count(body, " turned}"), 1u) << "turned text only in its paragraph's box";
  EXPECT_EQ(rtf_test::Count(body, "{\\sp{\\sn txflTextFlow}"), 2u) << "the turned paragraph's box and its line's";
  // 50 points of text get 5 % and 1 point more room (3.5 points): a wider
  // substitute font must not wrap the word.
  EXPECT_NE(body.find("\\shpleft2000\\shptop5600\\shpright3070\\shpbottom6090"), std::string::npos)
      << "the box's lower edge moves down by a quarter of its width";
  // Text reading up starts at its box's bottom: its tenth more room is
  // above it.
  EXPECT_NE(body.find("\\shpleft6000\\shptop6514\\shpright6240\\shpbottom7900"), std::string::npos) << body;
}

// A line at an angle between the axes: one group turned about its centre
// (Writer turns a lone box never and a grouped box about its corner),
// holding an upright box centred on the line's text before its turn, the
// words whole and scaled in width to their length on the page.
TEST(RtfTextFlow, ASlantedLineIsAWholeLineInATurnedGroup) {
  Document d;
  TestPage page;
  CTextFrame& slanted = AddFrame(page.page(), CTextFrame::kNoDirection);
  CTextFrame& upright = AddFrame(page.page());
  auto line = std::make_unique<CTextLine>();
  // Along one baseline (upright y 100): 60 and 40 points long, 10 apart.
  for (const auto& [text, left, right] : {std::tuple{L"slanted", 200.0f, 260.0f}, std::tuple{L"text", 270.0f, 310.0f}}) {
    auto word = std::make_unique<CRotatedTextWord>();
    word->text = text;
    word->fontName = L"Liberation Serif";
    word->fontSize = 12.0f;
    word->spaceAngle = -30.0f;
    word->upright = CPdfiumRect::FromLRBT(left, right, 97.0f, 109.0f);
    word->rect = word->upright;
    line->words.push_back(std::move(word));
  }
  slanted.rawLines.push_back(std::move(line));
  EXPECT_EQ(RtfBodyFrame(page.page()), &upright) << "a frame without a direction is never the body";
  const std::vector<RtfPositionedItem> items = CollectRtfPositionedItems(page.page());
  ASSERT_EQ(items.size(), 1u);
  WriteRtfPositionedText(&d.output, page.page(), items);
  const std::string body = d.Body();
  EXPECT_TRUE(rtf_test::BracesBalance(body)) << body;
  EXPECT_EQ(rtf_test::Count(body, "{\\shpgrp"), 1u);
  EXPECT_EQ(rtf_test::Count(body, "{\\sp{\\sn rotation}{\\sv 1966080}}"), 1u) << "30 degrees clockwise";
  EXPECT_LT(body.find("{\\sp{\\sn rotation}"), body.find("{\\shp{")) << "the group turns, not its box";
  // The upright box 110 x 12 points, with 5 % and 1 point more room,
  // centred on the text's centre (255, 103 turned by -30 degrees).
  const double radians = -30.0 * M_PI / 180.0;
  const CPdfiumPoint centre = page.page().PageToDevicePoint(
      static_cast<float>(255.0 * std::cos(radians) - 103.0 * std::sin(radians)),
      static_cast<float>(255.0 * std::sin(radians) + 103.0 * std::cos(radians)));
  const float width = 110.0f * 1.05f + 1.0f;
  const std::string box = "\\shpleft" + std::to_string(ShapeTwips(centre.x - 0.5f * width)) + "\\shptop" +
                          std::to_string(ShapeTwips(centre.y - 6.0f)) + "\\shpright" +
                          std::to_string(ShapeTwips(centre.x + 0.5f * width)) + "\\shpbottom" +
                          std::to_string(ShapeTwips(centre.y + 6.0f));
  EXPECT_NE(body.find(box), std::string::npos) << box << "\n" << body;
  const std::string text = rtf_test::Resolved(body);
  const auto scale = [](const std::wstring& word, double length) {
    return "\\charscalex" + std::to_string(static_cast<int>(std::round(
                                100.0 * length / GetTextWidth(word, L"Liberation Serif", false, false, 12.0f))));
  };
  EXPECT_NE(text.find("\\pard\\plain\\qc{"), std::string::npos);
  EXPECT_NE(text.find(scale(L"slanted", 60.0)), std::string::npos) << text;
  EXPECT_NE(text.find(scale(L" text", 50.0)), std::string::npos) << "the gap is the blank's" << text;
  EXPECT_EQ(rtf_test::Count(text, " slanted}"), 1u);
  EXPECT_EQ(rtf_test::Count(text, "  text}"), 1u);
}

}  // namespace
