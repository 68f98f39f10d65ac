// Text run export: words become writer runs with their properties,
// hyperlinks and fitted widths, gaps become space runs, line ends and list
// labels are handled as the writer families need.

#include <gtest/gtest.h>

#include <cstdio>

#include <stdexcept>

#include "layout/export/export_context.h"
#include "layout/export/paragraph_exporter.h"
#include "layout/export/text_line_export_job.h"
#include "layout/export/text_targets.h"
#include "layout/model/page_link.h"
#include "layout/export/unit_rounding.h"
#include "tests/layout/export/text_export_support.h"

namespace {

using namespace export_test;

using Words = std::vector<std::unique_ptr<CTextWord>>;

std::unique_ptr<CTextParagraph> BlockOfLines(std::vector<Words> lines) {
  std::vector<std::unique_ptr<CTextLine>> made;
  for (auto& words : lines) made.push_back(export_test::MakeLine(std::move(words)));
  return export_test::MakeBlock(std::move(made));
}

std::unique_ptr<CTextParagraph> BlockOf(Words words) {
  std::vector<Words> lines;
  lines.push_back(std::move(words));
  return BlockOfLines(std::move(lines));
}

float Space(float size = 12.0f, const std::wstring& font = L"Arial") {
  return PinnedTextWidth(L" ", font, false, false, size);
}

TEST(TextRuns, FontNamesAreRewrittenForTheWriter) {
  EXPECT_EQ(MeasuringFontName(L"Noto Serif Light"), L"Times New Roman");
  EXPECT_EQ(RunFontName(MeasuringFontName(L"Noto Serif Light")), L"Times New Roman");
  EXPECT_EQ(RunFontName(L"Arial Black Bold"), L"Arial");
  EXPECT_EQ(RunFontName(L"Arial Bold Black"), L"Arial");
  TestPage page;
  ExportSetup setup(kLayoutTargetDocx, page.Page());
  Words words;
  words.push_back(MakeWord(page, L"Title", {100, 100, 150, 112}, L"Arial Black Bold"));
  ASSERT_TRUE(ExportBlock(setup, *BlockOf(std::move(words))));
  EXPECT_EQ(RunsOf(*setup.log).front().properties.at("SetFontName"), "SetFontName(" + Quoted("Arial") + ")");
}

// Recognised text carries no font name: its runs name the default face
// rather than an empty one, and are fitted in that face.
TEST(TextRuns, AWordWithoutAFontNameIsWrittenInTheDefaultFace) {
  TestPage page;
  ExportSetup setup(kLayoutTargetDocx, page.Page());
  Words words;
  words.push_back(MakeWord(page, L"Recognised", {100, 100, 160, 112}, L""));
  ASSERT_TRUE(ExportBlock(setup, *BlockOf(std::move(words))));
  const auto runs = RunsOf(*setup.log);
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs.front().properties.at("SetFontName"), "SetFontName(" + Quoted("Times New Roman") + ")");
}

TEST(TextRuns, FontSizesGoToTheWritersGrid) {
  struct Case {
    uint32_t family;
    float size, expected;
  } cases[] = {{kLayoutFamilyWordProcessing, 10.3f, 10.5f}, {kLayoutFamilyPages, 10.3f, 10.3f},
               {kLayoutFamilyWordProcessing, 10.24f, 10.0f}, {kLayoutFamilyPages, 10.24f, 10.2f},
               {kLayoutFamilyPresentation, 10.25f, 10.5f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(RoundFontSize(c.family, c.size), c.expected) << c.size;
}

TEST(TextRuns, WebAddressPrefixes) {
  struct Case {
    const wchar_t* text;
    bool web;
  } cases[] = {{L"http://a.example", true},  {L"http://a.exa", false},  {L"https://a.eu", true},
               {L"HTTP://x", true},          {L"ftp://x", true},         {L"FTP://x", true},
               {L"Http://a.example.org", false}, {L"hTTPS://a.example", false}, {L"https:/", false}};
  for (const Case& c : cases) EXPECT_EQ(IsWebAddress(c.text), c.web) << std::string(c.text, c.text + wcslen(c.text));
}

TEST(TextRuns, GapsBetweenWordsAreEvenedOverlapsAndTrailingSpacesMoved) {
  TestPage page;
  auto target = export_test::MakeRecordingLayoutTarget(kLayoutTargetDocx, std::make_shared<export_test::CallLog>());
  const float s = Space();
  {
    // 0.2 spaces apart with room for two spaces: half a space of gap.
    auto word = MakeWord(page, L"alpha", {100, 100, 140, 112});
    auto next = MakeWord(page, L"beta", {140 + 0.2f * s, 100, 180, 112});
    TextRun run = MakeWordRun(*target, page.Page(), 0, *word, next.get(), kLineEndNone, 0);
    EXPECT_NEAR(run.gap, 0.5f * s, 1e-3);
    EXPECT_NEAR(run.extent, 40.0f - 0.3f * s, 1e-3);
  }
  {
    // Overlapping words: the extent loses the overlap.
    auto word = MakeWord(page, L"alpha", {100, 100, 140, 112});
    auto next = MakeWord(page, L"beta", {137, 100, 180, 112});
    TextRun run = MakeWordRun(*target, page.Page(), 0, *word, next.get(), kLineEndNone, 0);
    EXPECT_FLOAT_EQ(run.gap, 0.0f);
    EXPECT_NEAR(run.extent, 37.0f, 1e-3);
  }
  {
    // A trailing space moves from the text and the extent to the gap.
    auto word = MakeWord(page, L"word ", {100, 100, 150, 112});
    auto next = MakeWord(page, L"next", {150, 100, 180, 112});
    TextRun run = MakeWordRun(*target, page.Page(), 0, *word, next.get(), kLineEndNone, 0);
    EXPECT_EQ(run.text, L"word");
    EXPECT_NEAR(run.extent, 40.0f, 1e-3);
    EXPECT_NEAR(run.gap, 10.0f, 1e-3);
    auto single = MakeWord(page, L" ", {100, 100, 103, 112});
    EXPECT_EQ(MakeWordRun(*target, page.Page(), 0, *single, next.get(), kLineEndNone, 0).text, L" ");
  }
  {
    // Rotation 270 (lines running up the page image): from the word's
    // upper device edge to the next one's lower edge; rotation 90 (lines
    // running down): from its lower edge to the next one's upper edge.
    auto word = MakeWord(page, L"up", {100, 100, 112, 140});
    auto above = MakeWord(page, L"on", {100, 60, 112, 95});
    auto below = MakeWord(page, L"on", {100, 146, 112, 180});
    EXPECT_NEAR(MakeWordRun(*target, page.Page(), 270, *word, above.get(), kLineEndNone, 0).gap, 5.0f, 1e-3);
    EXPECT_NEAR(MakeWordRun(*target, page.Page(), 90, *word, below.get(), kLineEndNone, 0).gap, 6.0f, 1e-3);
  }
}

TEST(TextRuns, EachWordThenItsSpaceRun) {
  TestPage page;
  ExportSetup setup(kLayoutTargetDocx, page.Page());
  const float s = Space();
  Words words;
  words.push_back(MakeWord(page, L"Hello", {100, 100, 128, 112}));
  words.push_back(MakeWord(page, L"world", {128 + s, 100, 160, 112}));
  ASSERT_TRUE(ExportBlock(setup, *BlockOf(std::move(words))));
  EXPECT_EQ(RunTexts(*setup.log), (std::vector<std::string>{"Hello", " ", "world", " "}));
  const auto runs = RunsOf(*setup.log);
  EXPECT_EQ(runs[0].properties.at("SetFontSize"), "SetFontSize(24)");
  EXPECT_EQ(runs[0].properties.at("SetColor"), "SetColor(0,[0,0,0])");
  // The paragraph is completed once.
  EXPECT_EQ(setup.log->Find("Finish", "IWriterParagraph").size(), 1u);
}

TEST(TextRuns, SpaceRunsKeepOnlyWhatTheNextWordShares) {
  TestPage page;
  ExportSetup setup(kLayoutTargetDocx, page.Page());
  const float s = Space();
  Words words;
  words.push_back(MakeWord(page, L"under", {100, 100, 130, 112}, L"Arial", 12, kTextStyleUnderline));
  words.push_back(MakeWord(page, L"plain", {130 + s, 100, 160, 112}, L"Arial", 12, kTextStyleUnderline));
  words.push_back(MakeWord(page, L"last", {160 + s, 100, 190, 112}, L"Arial", 12, 0));
  ASSERT_TRUE(ExportBlock(setup, *BlockOf(std::move(words))));
  const auto runs = RunsOf(*setup.log);
  ASSERT_EQ(runs.size(), 6u);
  EXPECT_TRUE(runs[0].Has("SetUnderline"));
  EXPECT_TRUE(runs[1].Has("SetUnderline"));   // both sides underlined
  EXPECT_TRUE(runs[2].Has("SetUnderline"));
  EXPECT_FALSE(runs[3].Has("SetUnderline"));  // the next word is not
  EXPECT_FALSE(runs[5].Has("SetUnderline"));  // the line's last space run
}

TEST(TextRuns, WordSpacesFollowThePageNotTheFitting) {
  const float s = Space();
  const struct {
    const char* name;
    // The first word's right edge and the second word's left edge.
    float firstRight;
    float secondLeft;
    uint8_t secondStyle;
    std::vector<std::string> texts;
  } cases[] = {
      // "SUCCESS" needs far more than its box: the fitting takes up the
      // gap, the word space stays.
      {"a word space after a run wider than its box", 110, 110 + s, 0, {"SUCCESS", " ", "if"}},
      {"a font change inside a word", 150, 150.3f, kTextStyleBold, {"SUCCESS", "if", " "}},
  };
  for (const auto& c : cases) {
    TestPage page;
    ExportSetup setup(kLayoutTargetDocx, page.Page());
    Words words;
    words.push_back(MakeWord(page, L"SUCCESS", {100, 100, c.firstRight, 112}));
    words.push_back(MakeWord(page, L"if", {c.secondLeft, 100, c.secondLeft + 8, 112}, L"Arial", 12, c.secondStyle));
    ASSERT_TRUE(ExportBlock(setup, *BlockOf(std::move(words)))) << c.name;
    EXPECT_EQ(RunTexts(*setup.log), c.texts) << c.name;
  }
}

TEST(TextRuns, RaisedAndLoweredWordsCarryTheirShift) {
  for (uint32_t kind : {kLayoutTargetDocx, kLayoutTargetPptx}) {
    TestPage page;
    ExportSetup setup(kind, page.Page());
    Words words;
    words.push_back(MakeWord(page, L"mc", {100, 100, 114, 112}));
    words.push_back(MakeWord(page, L"2", {114.2f, 96, 119, 104}, L"Arial", 8));
    words.back()->baselineShift = 5.0f;
    words.push_back(MakeWord(page, L"H", {124, 100, 132, 112}));
    words.push_back(MakeWord(page, L"2", {132.2f, 104, 137, 112}, L"Arial", 8));
    words.back()->baselineShift = -2.5f;
    ASSERT_TRUE(ExportBlock(setup, *BlockOf(std::move(words))));
    const auto runs = RunsOf(*setup.log);
    ASSERT_EQ(RunTexts(*setup.log), (std::vector<std::string>{"mc", "2", " ", "H", "2", " "}));
    // Font-size units: half-points for Word, hundredths for slides.
    const int32_t unit = kind == kLayoutTargetDocx ? 2 : 100;
    EXPECT_FALSE(runs[0].Has("SetBaselineShift"));
    EXPECT_EQ(runs[1].properties.at("SetBaselineShift"), "SetBaselineShift(" + std::to_string(5 * unit) + ")");
    EXPECT_FALSE(runs[2].Has("SetBaselineShift")) << "the space after a raised word stays on the line";
    EXPECT_EQ(runs[4].properties.at("SetBaselineShift"),
              "SetBaselineShift(" + std::to_string(static_cast<int>(-2.5f * static_cast<float>(unit))) + ")");
  }
}

// A wide accent the source draws over the letters before it (a hat over
// "bcd", as math does) starts back at the word's first letter. On a slide,
// where every letter of a run takes the run's spacing, the word keeps its
// width; its last letter, on which the print sets the mark, is left out of
// the spacing, and the mark starts where the word ends.
TEST(TextRuns, ASlidesAccentOverTheWordBeforeItNeitherSqueezesTheWordNorPushesTheLine) {
  TestPage page;
  ExportSetup setup(kLayoutTargetPptx, page.Page());
  Words words;
  words.push_back(MakeWord(page, L"bcd", {100, 100, 130, 112}));
  words.push_back(MakeWord(page, L"\u0302", {100.5f, 94, 129.5f, 104}));
  words.back()->baselineShift = 3.0f;
  words.push_back(MakeWord(page, L"efg", {136, 100, 166, 112}));
  ASSERT_TRUE(ExportBlock(setup, *BlockOf(std::move(words))));
  // "efg" keeps its letters a twentieth of the size apart: the rest of its
  // extent is the space after it.
  ASSERT_EQ(RunTexts(*setup.log), (std::vector<std::string>{"bcd", "\xCC\x82", " ", "efg", " "}));
  const auto runs = RunsOf(*setup.log);
  const float w = PinnedTextWidth(L"bcd", L"Arial", false, false, 12);
  const int32_t spacing = RoundHalfAway((30.0f - w) / 2.0f * 100.0f);
  EXPECT_EQ(runs[0].properties.at("SetSpacing"), "SetSpacing(" + std::to_string(spacing) + ")");
  // The mark's own extent is what it reaches past the word's end: none, so
  // it moves the line on by no more than its own width.
  const float mark = PinnedTextWidth(L"\u0302", L"Arial", false, false, 12);
  const int32_t markSpacing = RoundHalfAway((-0.5f - mark) * 100.0f);
  const std::string markCall = runs[1].Has("SetSpacing") ? runs[1].properties.at("SetSpacing") : "SetSpacing(0)";
  EXPECT_NEAR(std::stoi(markCall.substr(std::string("SetSpacing(").size())), markSpacing, 2) << markCall;
  // A document keeps narrowing the word by the overlap (its letters take a
  // spacing of at most a tenth of the size each).
  ExportSetup docx(kLayoutTargetDocx, page.Page());
  auto word = MakeWord(page, L"bcd", {100, 100, 130, 112});
  auto over = MakeWord(page, L"\u0302", {100.5f, 94, 129.5f, 104});
  EXPECT_NEAR(MakeWordRun(*docx.target, page.Page(), 0, *word, over.get(), kLineEndNone, 0).extent, 0.5f, 1e-3);
}

// Impress spaces every letter of a run, its last one too: a slide's word
// that a footnote mark follows without a blank ("paragraphs" then "1", 0.2
// points on) would part from the mark by the word's spacing, which text
// extraction reads as a word space. The word's last letter goes into a run
// of its own whose spacing is the page's gap; the mark, one letter, and
// the period after it on the base line stay as they were, and so does a
// document's word.
TEST(TextRuns, ASlidesWordBeforeAScriptKeepsThePagesGapAfterItsLastLetter) {
  for (uint32_t kind : {kLayoutTargetPptx, kLayoutTargetDocx}) {
    SCOPED_TRACE(kind);
    TestPage page;
    ExportSetup setup(kind, page.Page());
    Words words;
    words.push_back(MakeWord(page, L"paragraphs", {100, 100, 162, 112}));
    words.push_back(MakeWord(page, L"1", {162.2f, 96, 168, 104}, L"Arial", 8));
    words.back()->baselineShift = 4.0f;
    words.push_back(MakeWord(page, L".", {168.5f, 100, 172, 112}));
    words.push_back(MakeWord(page, L"See", {176, 100, 196, 112}));
    ASSERT_TRUE(ExportBlock(setup, *BlockOf(std::move(words))));
    const auto runs = RunsOf(*setup.log);
    if (kind == kLayoutTargetDocx) {
      EXPECT_EQ(RunTexts(*setup.log), (std::vector<std::string>{"paragraphs", "1", ".", " ", "See", " "}));
      continue;
    }
    ASSERT_EQ(RunTexts(*setup.log), (std::vector<std::string>{"paragraph", "s", "1", ".", " ", "See", " "}));
    EXPECT_TRUE(runs[0].Has("SetSpacing")) << "the letters before the last keep the fitted spacing";
    // The page's 0.2 points, less what the rounding of the word's spacing
    // left over.
    const std::string last = runs[1].properties.at("SetSpacing");
    EXPECT_NEAR(std::stoi(last.substr(std::string("SetSpacing(").size())), 20, 5) << last;
    EXPECT_EQ(runs[1].properties.count("SetBaselineShift"), 0u);
  }
}

TEST(TextRuns, DocxRunsOfAnExactLineRiseToTheSourceBaseline) {
  // A 12 pt line whose baseline stands 3 pt above its bottom: the print
  // sets it 9.6 pt below the top, 0.6 pt lower than the source's 9 pt, so
  // every run of the block rises a half-point (rounded from 0.6 pt); the
  // raised word keeps its own shift on top. Slides are not moved.
  for (uint32_t kind : {kLayoutTargetDocx, kLayoutTargetPptx}) {
    TestPage page;
    ExportSetup setup(kind, page.Page());
    Words words;
    words.push_back(MakeWord(page, L"mc", {100, 100, 114, 112}));
    words.push_back(MakeWord(page, L"2", {114.2f, 100, 119, 106}, L"Arial", 8));
    words.back()->baselineShift = 5.0f;
    words.push_back(MakeWord(page, L"H", {124, 100, 132, 112}));
    for (auto& word : words) word->baseline = page.PageRect({100, 100, 114, 112}).bottom + 3.0f;
    ASSERT_TRUE(ExportBlock(setup, *BlockOf(std::move(words))));
    const auto runs = RunsOf(*setup.log);
    ASSERT_EQ(RunTexts(*setup.log), (std::vector<std::string>{"mc", "2", " ", "H", " "}));
    if (kind == kLayoutTargetDocx) {
      for (size_t i : {0, 2, 3}) EXPECT_EQ(runs[i].properties.at("SetBaselineShift"), "SetBaselineShift(1)") << i;
      EXPECT_EQ(runs[1].properties.at("SetBaselineShift"), "SetBaselineShift(11)");
    } else {
      EXPECT_FALSE(runs[0].Has("SetBaselineShift"));
      EXPECT_FALSE(runs[3].Has("SetBaselineShift"));
    }
  }
}

TEST(TextRuns, WordRunsOfEachLineRiseByTheirOwnLinesRaise) {
  // Two 12 pt lines 2 pt apart: pitch 14 pt set from 2 pt above the
  // block, printed baselines 9.2 and 23.2 pt below its top. The source's
  // stand 9 pt (3 pt above the first line's bottom) and 25 pt (1 pt above
  // the second's) below it: the second line is lowered 1.8 pt, in a .docx
  // and in a Word 97 document alike (whose half-points are cut towards 0).
  const struct {
    uint32_t kind;
    const char* shift;
  } cases[] = {{kLayoutTargetDocx, "SetBaselineShift(-4)"}, {kLayoutTargetWord97, "SetBaselineShift(-3)"}};
  for (const auto& [kind, shift] : cases) {
    TestPage page;
    ExportSetup setup(kind, page.Page());
    Words first, second;
    first.push_back(MakeWord(page, L"one", {100, 100, 120, 112}));
    second.push_back(MakeWord(page, L"two", {100, 114, 120, 126}));
    first.back()->baseline = first.back()->rect.bottom + 3.0f;
    second.back()->baseline = second.back()->rect.bottom + 1.0f;
    std::vector<Words> lines;
    lines.push_back(std::move(first));
    lines.push_back(std::move(second));
    ASSERT_TRUE(ExportBlock(setup, *BlockOfLines(std::move(lines)))) << kind;
    const auto runs = RunsOf(*setup.log);
    ASSERT_GE(runs.size(), 2u) << kind;
    // 0.2 pt is less than a quarter-point: no shift on the first line.
    EXPECT_FALSE(runs[0].Has("SetBaselineShift")) << kind;
    EXPECT_EQ(runs.back().properties.at("SetBaselineShift"), shift) << kind;
  }
}

TEST(TextRuns, AWord97BulletLineRisesOntoItsTextsBaselineNotTheBullets) {
  // The bullet stays in a Word 97 document's text; a line sets its text
  // onto the source's baseline, however far below it the bullet was drawn.
  auto shiftOfText = [](float bulletDrop) {
    TestPage page;
    ExportSetup setup(kLayoutTargetWord97, page.Page());
    Words words;
    words.push_back(MakeWord(page, L"\u2022", {100, 100, 106, 112}));
    words.push_back(MakeWord(page, L"item", {118, 100, 140, 112}));
    const float baseline = page.PageRect({100, 100, 140, 112}).bottom + 3.0f;
    words[0]->baseline = baseline - bulletDrop;
    words[1]->baseline = baseline;
    auto block = BlockOf(std::move(words));
    block->bullet.isBullet = true;
    block->bullet.bulletText = L"\u2022";
    EXPECT_TRUE(ExportBlock(setup, *block));
    for (const auto& run : RunsOf(*setup.log)) {
      if (run.text == "item") return run.Has("SetBaselineShift") ? run.properties.at("SetBaselineShift") : "none";
    }
    return std::string("no run");
  };
  EXPECT_EQ(shiftOfText(2.0f), shiftOfText(0.0f));
  EXPECT_NE(shiftOfText(0.0f), "no run");
}

TEST(TextRuns, AHyphenSplittingAWordJoinsContinuingLines) {
  const float s = Space();
  const struct {
    const char* name;
    uint32_t kind;
    std::wstring first;
    float firstLineEnd;
    std::vector<std::string> texts;
  } cases[] = {
      // A Word document (.docx or Word 97) keeps a soft hyphen where the
      // page broke the word.
      {"a continuing line", kLayoutTargetDocx, L"po-", 300 - s, {"po\xC2\xAD", "sition"}},
      {"a continuing line of a Word 97 document", kLayoutTargetWord97, L"po-", 300 - s, {"po\xC2\xAD", "sition"}},
      {"a broken line keeps its hyphen", kLayoutTargetDocx, L"po-", 300 - 6 * s, {"po-", " ", "sition"}},
      {"a dash is no split word", kLayoutTargetDocx, L"so -", 300 - s, {"so -", " ", "sition"}},
      // A slide keeps the hyphen; PowerPoint 97, whose spaces are whole
      // ones, breaks the line after it rather than leave the reader to.
      {"a continuing line of a PowerPoint 97 slide", kLayoutTargetPowerPoint97, L"po-", 300 - s,
       {"po-", "\\u000b", "sition", " "}},
  };
  // The paragraph's last word is wider on the page than its text: its
  // fitting leaves no space run after it.
  for (const auto& c : cases) {
    TestPage page;
    ExportSetup setup(c.kind, page.Page());
    std::vector<Words> lines(2);
    const float width = PinnedTextWidth(c.first, L"Arial", false, false, 12);
    lines[0].push_back(MakeWord(page, c.first, {c.firstLineEnd - width, 100, c.firstLineEnd, 112}));
    lines[1].push_back(MakeWord(page, L"sition", {100, 115, 300, 127}));
    ASSERT_TRUE(ExportBlock(setup, *BlockOfLines(std::move(lines)))) << c.name;
    EXPECT_EQ(RunTexts(*setup.log), c.texts) << c.name;
    // The dropped hyphen takes its width along: the word's letters are not
    // spaced out to fill it.
    const auto runs = RunsOf(*setup.log);
    ASSERT_FALSE(runs.empty()) << c.name;
    if (runs[0].Has("SetSpacing")) {
      EXPECT_EQ(runs[0].properties.at("SetSpacing"), "SetSpacing(0)") << c.name;
    }
  }
}

// A line that stops short of the block's end (a longer line sets that end)
// by room enough for the next line's first word, or for the rest of the
// word its hyphen splits, keeps its break in a Word document: its last
// space reaches past the block's end, and a split word keeps its hyphen.
TEST(TextRuns, ALineWithRoomForTheNextLinesFirstWordKeepsItsBreak) {
  const float s = Space();
  const struct {
    const char* name;
    uint32_t kind;
    std::wstring last, next;
    float nextWidth;
    std::vector<std::string> texts;
    bool widened;
  } cases[] = {
      {"a short word fits in", kLayoutTargetDocx, L"two", L"of", 1.5f * s, {"two", " ", "of"}, true},
      {"a short word fits in a Word 97 line", kLayoutTargetWord97, L"two", L"of", 1.5f * s, {"two", " ", "of"}, true},
      {"a long word does not", kLayoutTargetDocx, L"two", L"three", 8 * s, {"two", " ", "three"}, false},
      {"a split word's short rest fits in", kLayoutTargetDocx, L"po-", L"sit.", 2.5f * s, {"po-", " ", "sit."}, true},
      {"a split word's long rest does not", kLayoutTargetDocx, L"po-", L"sition", 8 * s, {"po\xC2\xAD", "sition"},
       false},
  };
  for (const auto& c : cases) {
    TestPage page;
    ExportSetup setup(c.kind, page.Page());
    std::vector<Words> lines(3);
    // The line ends two spaces short of the block's end, set by the second.
    const float end = 300 - 2 * s;
    const float width = PinnedTextWidth(c.last, L"Arial", false, false, 12);
    lines[0].push_back(MakeWord(page, L"one", {100, 100, 130, 112}));
    lines[0].push_back(MakeWord(page, c.last, {end - width, 100, end, 112}));
    lines[1].push_back(MakeWord(page, c.next, {100, 115, 100 + c.nextWidth, 127}));
    lines[1].push_back(MakeWord(page, L"end", {300 - PinnedTextWidth(L"end", L"Arial", false, false, 12), 115, 300, 127}));
    lines[2].push_back(MakeWord(page, L"last", {100, 130, 130, 142}));
    ASSERT_TRUE(ExportBlock(setup, *BlockOfLines(std::move(lines)))) << c.name;
    std::vector<std::string> texts = RunTexts(*setup.log);
    ASSERT_GE(texts.size(), 2 + c.texts.size()) << c.name;
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 2, texts.begin() + 2 + c.texts.size()), c.texts) << c.name;
    const auto runs = RunsOf(*setup.log);
    int units = 0;
    if (runs[3].text == " " && runs[3].Has("SetSpacing"))
      std::sscanf(runs[3].properties.at("SetSpacing").c_str(), "SetSpacing(%d)", &units);
    // A kept break's space reaches two spaces past the block's end: three
    // spaces of spacing on the space (the line ends two short of it).
    if (c.widened) {
      EXPECT_NEAR(units, 3.0f * s * 20.0f, 1.0f) << c.name;
    } else {
      EXPECT_LE(units, 0) << c.name;
    }
  }
}

TEST(TextRuns, LineEndsByDistanceToTheBlocksEnd) {
  const float s = Space();
  struct Case {
    const char* name;
    uint32_t kind;
    float firstLineEnd;
    bool twoWordsOnFirstLine;
    uint32_t expected;  // 0 none, 1 continues, 2 break
  } cases[] = {
      {"far from the end", kLayoutTargetDocx, 300 - 5 * s, true, kLineEndBreak},
      {"close to the end", kLayoutTargetDocx, 300 - 2 * s, true, kLineEndContinues},
      {"one-word line on pptx", kLayoutTargetPptx, 300 - 5 * s, false, kLineEndNone},
      {"one-word line on docx", kLayoutTargetDocx, 300 - 5 * s, false, kLineEndBreak},
      {"far from the end in Word 97", kLayoutTargetWord97, 300 - 5 * s, true, kLineEndBreak},
      {"two-word line on pptx", kLayoutTargetPptx, 300 - 5 * s, true, kLineEndBreak},
  };
  for (const Case& c : cases) {
    TestPage page;
    ExportSetup setup(c.kind, page.Page());
    std::vector<Words> lines(2);
    if (c.twoWordsOnFirstLine) lines[0].push_back(MakeWord(page, L"one", {100, 100, 130, 112}));
    // The word as wide as its text, so that its run needs no fitting.
    const float width = PinnedTextWidth(L"two", L"Arial", false, false, 12);
    lines[0].push_back(MakeWord(page, L"two", {c.firstLineEnd - width, 100, c.firstLineEnd, 112}));
    lines[1].push_back(MakeWord(page, L"three", {100, 115, 300, 127}));
    ASSERT_TRUE(ExportBlock(setup, *BlockOfLines(std::move(lines)))) << c.name;
    // The space run after the first line's last word: at least two spaces
    // for a break, one for a soft wrap, none at all for mode 0 on pptx
    // where the word ends before the block's end.
    const auto runs = RunsOf(*setup.log);
    const size_t lastOfFirstLine = c.twoWordsOnFirstLine ? 2 : 0;
    ASSERT_GT(runs.size(), lastOfFirstLine + 1) << c.name;
    EXPECT_EQ(runs[lastOfFirstLine].text, "two") << c.name;
    EXPECT_EQ(runs[lastOfFirstLine + 1].text, " ") << c.name;
    // A break widens the space run to two spaces: one space of spacing
    // on it; a soft wrap or no line end keeps one space. Docx and Word 97
    // widen it past the block's end by two spaces (the line ends 5 spaces
    // short of it): 6 spaces of spacing, so that no word of the next line
    // fits in.
    const auto& space = runs[lastOfFirstLine + 1];
    if (c.expected == kLineEndBreak && (c.kind == kLayoutTargetDocx || c.kind == kLayoutTargetWord97)) {
      ASSERT_TRUE(space.Has("SetSpacing")) << c.name;
      int units = 0;
      ASSERT_EQ(std::sscanf(space.properties.at("SetSpacing").c_str(), "SetSpacing(%d)", &units), 1) << c.name;
      EXPECT_NEAR(units, 6.0f * s * 20.0f, 1.0f) << c.name;
    } else if (c.expected == kLineEndBreak) {
      const int32_t units = c.kind == kLayoutTargetPptx ? RoundHalfAway(s * 100.0f) : RoundHalfAway(s * 20.0f);
      ASSERT_TRUE(space.Has("SetSpacing")) << c.name;
      EXPECT_EQ(space.properties.at("SetSpacing"), "SetSpacing(" + std::to_string(units) + ")") << c.name;
    } else if (space.Has("SetSpacing")) {
      EXPECT_EQ(space.properties.at("SetSpacing"), "SetSpacing(0)") << c.name;
    }
  }
}

TEST(TextRuns, LinksArePassedOnAndWebAddressesFound) {
  TestPage page;
  ExportSetup setup(kLayoutTargetDocx, page.Page());
  PageLink link;
  link.kind = PageLinkKind::kDestination;
  link.target = L"3";
  Words words;
  words.push_back(MakeWord(page, L"see", {100, 100, 120, 112}));
  words.back()->link = &link;
  words.push_back(MakeWord(page, L"https://example.org/x", {125, 100, 250, 112}));
  ASSERT_TRUE(ExportBlock(setup, *BlockOf(std::move(words))));
  const auto runs = RunsOf(*setup.log);
  ASSERT_GE(runs.size(), 3u);
  EXPECT_EQ(runs[0].link, "SetTarget(" + Quoted("3") + ",4)");
  EXPECT_EQ(runs[2].link, "SetTarget(" + Quoted("https://example.org/x") + ",1)");
  // One hyperlink per link: the space after "see" goes into its link.
  EXPECT_EQ(runs[1].link, runs[0].link);
  EXPECT_EQ(setup.log->Find("NewHyperlink", "IWriterParagraph").size(), 2u);
  EXPECT_EQ(setup.log->Find("SetColor", "IWriterHyperlink").size(), 2u);
}

TEST(TextRuns, LabelCharactersAreSkippedOnTheFirstLine) {
  TestPage page;
  auto target = export_test::MakeRecordingLayoutTarget(kLayoutTargetDocx, std::make_shared<export_test::CallLog>());
  // A label of three characters, "1.)": "1." is one word, ")item" holds
  // the label's end.
  Words words;
  words.push_back(MakeWord(page, L"1.", {100, 100, 110, 112}));
  words.push_back(MakeWord(page, L")item", {120, 100, 150, 112}));
  words.push_back(MakeWord(page, L"text", {160, 100, 190, 112}));
  auto block = BlockOf(std::move(words));
  const CTextWord& second = **std::next(block->lines.front()->words.begin());
  TextRun run = MakeWordRun(*target, page.Page(), 0, second, nullptr, kLineEndNone, 1);
  EXPECT_EQ(run.text, L"item");
  // One character of five is cut from the extent (30 points).
  EXPECT_NEAR(run.extent, 24.0f, 1e-3);
}

class CNoProperties final : public IWriterParagraph {
 public:
  void SetBounds(const LayoutRect&) override {}
  LayoutRect GetBounds() override { return {}; }
  int32_t GetZOrder() override { return 0; }
  void SetZOrder(int32_t) override {}
  std::shared_ptr<IParagraphProperties> NewProperties() override { return nullptr; }
  std::shared_ptr<IWriterRun> NewRun(int32_t) override { return nullptr; }
  std::shared_ptr<IWriterHyperlink> NewHyperlink() override { return nullptr; }
  std::shared_ptr<void> Finish() override { return nullptr; }
};

TEST(TextRuns, ParagraphWithoutPropertiesThrowsTheWritersText) {
  try {
    const CExportContext context;
    CTextLineExportJob owner(context, nullptr);
    CParagraphExporter exporter(context, owner, std::make_shared<CNoProperties>());
    FAIL() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "error create Paragraph Properties");
  }
}

}  // namespace
