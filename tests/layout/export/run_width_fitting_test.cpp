// Run width fitting per writer family and the table of minimum scales.

#include <gtest/gtest.h>

#include <cmath>

#include "layout/export/run_width_fitting.h"
#include "layout/export/text_targets.h"
#include "layout/export/unit_rounding.h"
#include "tests/layout/export/export_fixture.h"
#include "tests/support/recording_layout_target.h"

namespace {

using export_test::CallLog;
using export_test::PinnedTextWidth;

struct Fitting {
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  std::shared_ptr<ILayoutTarget> target;
  std::shared_ptr<IRunProperties> properties;
  explicit Fitting(uint32_t kind) {
    target = export_test::MakeRecordingLayoutTarget(kind, log);
    properties = target->StartPage()->AddTextLine()->NewParagraph()->NewRun(0)->NewProperties();
    log->Clear();
  }
  // The calls on the run properties, in order.
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    for (const auto& call : log->Calls()) {
      if (call.interface == "IRunProperties") calls.push_back(call.Text());
    }
    return calls;
  }
};

// A run of ten characters with a measured width and an extent.
TextRun TestRun(float width, float extent, float size = 12.0f, const std::wstring& font = L"Arial") {
  TextRun run;
  run.text = L"abcdefghij";
  run.fontName = run.measuringFontName = font;
  run.fontSize = size;
  run.textWidth = width;
  run.extent = extent;
  run.spaceWidth = 3.0f;
  return run;
}

TEST(RunWidthFitting, SmallDifferencesGoToTheGap) {
  Fitting fit(kLayoutTargetDocx);
  TextRun run = TestRun(100.04f, 100.0f);
  float scale = 0.0f;
  FitRunWidth(*fit.target, run, scale);
  EXPECT_EQ(run.spacing, 0.0f);
  EXPECT_EQ(scale, 1.0f);
  EXPECT_NEAR(run.gap, -0.04f, 1e-4);
}

TEST(RunWidthFitting, WordProcessingScalesDownToTheFontsMinimum) {
  struct Case {
    const char* name;
    std::wstring font;
    float size;
    uint8_t bold;
    float width;
    float lowestScale;  // the search's start
  } cases[] = {
      {"Arial, 10 % too wide", L"Arial", 12, 0, 110, 0.82f},
      {"bold run in any font, 40 % too wide", L"Unknown Sans", 12, 1, 140, 0.7f},
      // Below 9.5 points or in a font not in the table, a run that spacing
      // alone leaves too wide narrows by a scale down to 0.8: printed wider
      // than its extent it would wrap where its line ended.
      {"Arial below 9.5 pt", L"Arial", 9, 0, 110, 0.8f},
      {"font not in the table, 15 % too wide", L"Unknown Sans", 12, 0, 115, 0.8f},
  };
  for (const Case& c : cases) {
    Fitting fit(kLayoutTargetDocx);
    TextRun run = TestRun(c.width, 100.0f, c.size, c.font);
    run.bold = c.bold;
    float scale = 0.0f;
    FitRunWidth(*fit.target, run, scale);
    EXPECT_GE(scale, c.lowestScale - 1e-4f) << c.name;
    EXPECT_LE(scale, 1.0f) << c.name;
    EXPECT_GE(run.spacing, -0.1f * c.size - 1e-4f) << c.name;
    // Spacing is a whole number of twips.
    EXPECT_NEAR(run.spacing * 20.0f, std::round(run.spacing * 20.0f), 1e-3) << c.name;
    if (c.lowestScale < 1.0f) {
      EXPECT_LT(scale, 1.0f) << c.name;
      // Docx counts a narrowing spacing between the ten letters only.
      const float letters = run.spacing < 0.0f ? 9.0f : 10.0f;
      EXPECT_NEAR(c.width * scale + letters * run.spacing, 100.0f, 0.3f) << c.name;
    } else {
      // Scale 1.0: only spacing of at least -1.2 (0.9 pt) points.
      EXPECT_EQ(scale, 1.0f) << c.name;
      EXPECT_NEAR(run.spacing, -0.1f * c.size, 1e-4) << c.name;
    }
  }
}

TEST(RunWidthFitting, DocxNarrowsByTheSpacingBetweenLetters) {
  // LibreOffice leaves out the spacing after the last letter of a docx or
  // Word 97 run: a narrowed run counts it between its letters, so that it
  // is no wider than its extent in LibreOffice and in Word; a single letter
  // keeps no spacing and hands the whole difference on (the letters of a
  // TeX logo, printed with their spacing, made a justified .doc line wrap
  // early).
  struct Case {
    const char* name;
    uint32_t kind;
    std::wstring text;
    float width;
    float spacing;
    float gap;
  } cases[] = {
      {"docx, ten letters 0.9 pt too wide", kLayoutTargetDocx, L"abcdefghij", 100.9f, -0.1f, 0.0f},
      {"Word 97, ten letters 0.9 pt too wide", kLayoutTargetWord97, L"abcdefghij", 100.9f, -0.1f, 0.0f},
      {"docx, one letter 1.5 pt too wide", kLayoutTargetDocx, L"T", 101.5f, 0.0f, -1.5f},
      {"Word 97, one letter 1.2 pt too wide", kLayoutTargetWord97, L"T", 101.2f, 0.0f, -1.2f},
      {"Word 97, ten letters 1 pt short", kLayoutTargetWord97, L"abcdefghij", 99.0f, 0.1f, -0.1f},
      // Widening counts every letter: the run is no wider in Word.
      {"docx, ten letters 1 pt short", kLayoutTargetDocx, L"abcdefghij", 99.0f, 0.1f, -0.1f},
  };
  for (const Case& c : cases) {
    Fitting fit(c.kind);
    TextRun run = TestRun(c.width, 100.0f, 12.0f, L"Unknown Serif");
    run.text = c.text;
    float scale = 0.0f;
    FitRunWidth(*fit.target, run, scale);
    EXPECT_NEAR(scale, 1.0f, 1e-4) << c.name;
    EXPECT_NEAR(run.spacing, c.spacing, 1e-4) << c.name;
    EXPECT_NEAR(run.gap, c.gap, 1e-4) << c.name;
  }
}

TEST(RunWidthFitting, ALoneLetterJoinedToTheNextPieceNarrowsByItsScale) {
  // The T of a TeX logo, kerned under the lowered E that follows it without
  // a blank: spacing cannot narrow a lone letter in LibreOffice's print, so
  // its scale does (to 0.7 at least) and its spacing stays 0; unjoined it
  // hands the difference on as before.
  struct Case {
    const char* name;
    uint32_t kind;
    std::wstring text;
    uint8_t joins;
    float width;
    float extent;
    float scale;
  } cases[] = {
      {"docx, kerned T", kLayoutTargetDocx, L"T", 1, 15.3f, 12.1f, 0.79f},
      {"Word 97, kerned T", kLayoutTargetWord97, L"T", 1, 15.3f, 12.1f, 0.79f},
      {"docx, half as wide: the floor", kLayoutTargetDocx, L"T", 1, 20.0f, 10.0f, 0.7f},
      {"docx, 0.4 % wider: no scale", kLayoutTargetDocx, L"T", 1, 12.05f, 12.0f, 1.0f},
      {"docx, not joined", kLayoutTargetDocx, L"T", 0, 15.3f, 12.1f, 1.0f},
      {"docx, a lone combining mark", kLayoutTargetDocx, L"\u0301", 1, 15.3f, 12.1f, 1.0f},
  };
  for (const Case& c : cases) {
    Fitting fit(c.kind);
    TextRun run = TestRun(c.width, c.extent, 12.0f, L"Unknown Serif");
    run.text = c.text;
    run.joinsNext = c.joins;
    float scale = 0.0f;
    FitRunWidth(*fit.target, run, scale);
    EXPECT_NEAR(scale, c.scale, 1e-4) << c.name;
    EXPECT_EQ(run.spacing, 0.0f) << c.name;
    EXPECT_NEAR(run.gap, c.extent - c.width * c.scale, 1e-3) << c.name;
  }
}

TEST(RunWidthFitting, NarrowTextIsWidenedAndPresentationsUseSpacingOnly) {
  {
    Fitting fit(kLayoutTargetDocx);
    TextRun run = TestRun(100.0f, 110.0f);
    float scale = 0.0f;
    FitRunWidth(*fit.target, run, scale);
    EXPECT_GE(scale, 1.0f);
    EXPECT_LE(scale, 1.05f + 1e-4f);
    EXPECT_NEAR(100.0f * scale + 10 * run.spacing, 110.0f, 0.3f);
  }
  {
    Fitting fit(kLayoutTargetPptx);
    TextRun run = TestRun(300.0f, 100.0f);
    float scale = 0.0f;
    FitRunWidth(*fit.target, run, scale);
    EXPECT_EQ(scale, 1.0f);
    EXPECT_FLOAT_EQ(run.spacing, -12.0f);  // never below minus the size
    EXPECT_NEAR(run.gap, -80.0f, 1e-3);
  }
}

// PowerPoint 97 runs carry no spacing: the whole difference of Latin text
// is the gap's, narrower or wider; a sign keeps its gap.
TEST(RunWidthFitting, PowerPoint97RunsGiveTheirDifferenceToTheGap) {
  for (const float width : {110.0f, 90.0f}) {
    Fitting fit(kLayoutTargetPowerPoint97);
    TextRun run = TestRun(width, 100.0f);
    run.gap = 3.0f;
    float scale = 0.0f;
    FitRunWidth(*fit.target, run, scale);
    EXPECT_EQ(run.spacing, 0.0f) << width;
    EXPECT_EQ(scale, 1.0f) << width;
    EXPECT_NEAR(run.gap, 3.0f - (width - 100.0f), 1e-4) << width;
  }
  Fitting fit(kLayoutTargetPowerPoint97);
  TextRun run = TestRun(110.0f, 100.0f);
  run.text = L"\u221A\u221A";
  run.gap = 3.0f;
  float scale = 0.0f;
  FitRunWidth(*fit.target, run, scale);
  EXPECT_NEAR(run.gap, 3.0f, 0.5f);
}

// The whole-point size a PowerPoint 97 word drawn wider than its extent is
// narrowed to.
TEST(RunWidthFitting, PowerPoint97WordsNarrowToTheNearestWholePoint) {
  struct Case {
    float width, extent, size, want;
  };
  const Case cases[] = {
      {114.3f, 100.0f, 9.0f, 8.0f},    // CMTT9 in Nimbus Mono
      {103.0f, 100.0f, 10.0f, 10.0f},  // 9 points would come out narrower still
      {200.0f, 100.0f, 10.0f, 8.0f},   // never below 0.8 of the size
      {90.0f, 100.0f, 10.0f, 10.0f},   // narrower words keep their size
      {120.0f, 0.0f, 10.0f, 10.0f},    // no extent
      {120.0f, 100.0f, 1.0f, 1.0f},    // no smaller whole point
  };
  for (const Case& c : cases)
    EXPECT_EQ(NarrowedWordSize(c.width, c.extent, c.size), c.want) << c.width << " over " << c.extent;
}

TEST(RunWidthFitting, SlideRunsSpaceTheirLettersBelowAWordBreak) {
  // A word drawn wider than the substitute measures spaces its letters by
  // at most a twentieth of the size (text extraction splits a word at a
  // tenth, less where the print's glyphs are narrower than measured); the
  // rest of the extent goes to the gap after it.
  struct Case {
    const char* name;
    float width, extent, spacing, gap;
  };
  const Case cases[] = {
      // The print spaces the last letter too: the gap gives that back.
      {"a little wider: all in the spacing", 100.0f, 105.0f, 0.5f, -0.5f},
      {"much wider: spacing capped at 0.05 of 12 points", 100.0f, 120.0f, 0.6f, 14.0f - 0.6f},
  };
  for (const Case& c : cases) {
    Fitting fit(kLayoutTargetPptx);
    TextRun run = TestRun(c.width, c.extent);
    float scale = 0.0f;
    FitRunWidth(*fit.target, run, scale);
    EXPECT_NEAR(run.spacing, c.spacing, 0.01f) << c.name;
    EXPECT_NEAR(run.gap, c.gap, 0.05f) << c.name;
  }
}

// A run of `text` at 10 points measured `width` where the page draws it
// 7.35 points wide, `gap` before what follows.
TextRun LoneLetterRun(const std::wstring& text, float width, float gap, uint8_t blankFollows) {
  TextRun run = TestRun(width, 7.35f, 10.0f);
  run.text = text;
  run.gap = gap;
  run.blankFollows = blankFollows;
  return run;
}

TEST(RunWidthFitting, ALoneSlideLetterPrintedNarrowerKeepsThePagesGap) {
  // A 10-point italic "E" measured 6.11 wide where the page draws it 7.35,
  // a 3.34-point gap before a word space: spacing after a lone letter
  // would only widen that gap, so it stays the page's. Everything else
  // keeps the capped spacing and gives the rest to the gap; PowerPoint 97,
  // which has no spacing, gives the gap the whole difference.
  struct Case {
    const char* name;
    uint32_t kind;
    std::wstring text;
    float width;
    uint8_t blankFollows;
    float spacing, gap;
  };
  const Case cases[] = {
      {"letter before a word space", kLayoutTargetPptx, L"E", 6.11f, 1, 0.0f, 3.34f},
      {"Greek letter", kLayoutTargetPptx, L"\u03BB", 6.11f, 1, 0.0f, 3.34f},
      {"no word space after it", kLayoutTargetPptx, L"E", 6.11f, 0, 0.5f, 3.34f + 1.24f - 1.0f},
      {"a digit", kLayoutTargetPptx, L"1", 6.11f, 1, 0.5f, 3.34f + 1.24f - 1.0f},
      {"far narrower (NarrowerPrint)", kLayoutTargetPptx, L"E", 4.0f, 1, 0.5f, 3.34f + 3.35f - 1.0f},
      // Wider: the space after it takes the width (see below).
      {"wider", kLayoutTargetPptx, L"E", 7.5f, 1, 0.0f, 3.34f - 0.15f},
      {"PowerPoint 97", kLayoutTargetPowerPoint97, L"E", 6.11f, 1, 0.0f, 3.34f + 1.24f},
  };
  for (const Case& c : cases) {
    Fitting fit(c.kind);
    TextRun run = LoneLetterRun(c.text, c.width, 3.34f, c.blankFollows);
    float scale = 0.0f;
    FitRunWidth(*fit.target, run, scale);
    EXPECT_NEAR(run.spacing, c.spacing, 0.01f) << c.name;
    EXPECT_NEAR(run.gap, c.gap, 0.02f) << c.name;
  }
}

TEST(RunWidthFitting, ALoneSlideLetterDrawnWiderGivesTheWidthToTheSpaceAfterIt) {
  // Impress sets no narrowing spacing after a run's last letter: a bullet
  // measured 9 points wide where the page draws it 7.35 prints 1.65 points
  // too wide whatever spacing it has, and the words after it with it. The
  // word space after it gives that width up while it stays a space (3
  // points) wide; otherwise, and for runs of more letters, positive spacing
  // and PowerPoint 97, the run keeps its spacing (PowerPoint 97 fits only
  // Latin text to its gap, and a bullet is none).
  struct Case {
    const char* name;
    uint32_t kind;
    std::wstring text;
    float width;
    uint8_t blankFollows;
    float gap;
    float spacing, gapAfter;
  };
  const Case cases[] = {
      {"bullet before a wide space", kLayoutTargetPptx, L"\u2022", 9.0f, 1, 6.0f, 0.0f, 6.0f - 1.65f},
      {"space would end narrower than a space", kLayoutTargetPptx, L"\u2022", 9.0f, 1, 4.0f, -1.65f, 4.0f},
      {"no word space after it", kLayoutTargetPptx, L"\u2022", 9.0f, 0, 6.0f, -1.65f, 6.0f},
      {"two letters", kLayoutTargetPptx, L"ab", 9.05f, 1, 6.0f, -0.85f, 6.0f},
      {"drawn narrower: widened", kLayoutTargetPptx, L"\u2022", 7.0f, 1, 6.0f, 0.35f, 6.0f - 0.35f},
      {"PowerPoint 97", kLayoutTargetPowerPoint97, L"\u2022", 9.0f, 1, 6.0f, -1.625f, 5.975f},
      {"PowerPoint 97, a Latin letter", kLayoutTargetPowerPoint97, L"o", 9.0f, 1, 6.0f, 0.0f, 6.0f - 1.65f},
  };
  for (const Case& c : cases) {
    Fitting fit(c.kind);
    TextRun run = LoneLetterRun(c.text, c.width, c.gap, c.blankFollows);
    ApplyRunSpacing(*fit.target, *fit.properties, run);
    EXPECT_NEAR(run.spacing, c.spacing, 0.005f) << c.name;
    EXPECT_NEAR(run.gap, c.gapAfter, 0.02f) << c.name;
    const int32_t units = RoundHalfAway(c.spacing * (c.kind == kLayoutTargetPptx ? 100.0f : 8.0f));
    EXPECT_EQ(fit.Calls().back(), "SetSpacing(" + std::to_string(units) + ")") << c.name;
  }
}

TEST(RunWidthFitting, ALoneSlideScriptDrawnWiderWithoutASpaceAfterItShrinks) {
  // A raised "*" that its text follows without a blank, measured wider
  // than the page draws it: Impress sets no narrowing spacing after a
  // run's last letter and no space can give the width up, so the mark gets
  // a smaller size (half points, at least 0.6 of its own). Only a pptx
  // slide's script of one letter does.
  const float width = PinnedTextWidth(L"*", L"Arial", false, false, 10);
  struct Case {
    const char* name;
    uint32_t kind;
    std::wstring text;
    float shift;
    uint8_t blankFollows;
    float extentShare;
    float size;
  };
  const Case cases[] = {
      {"footnote mark", kLayoutTargetPptx, L"*", 3.0f, 0, 0.75f, 7.5f},
      {"lowered", kLayoutTargetPptx, L"*", -2.0f, 0, 0.75f, 7.5f},
      {"far wider: the smallest share", kLayoutTargetPptx, L"*", 3.0f, 0, 0.3f, 6.0f},
      {"a word space after it", kLayoutTargetPptx, L"*", 3.0f, 1, 0.75f, 10.0f},
      {"on the baseline", kLayoutTargetPptx, L"*", 0.0f, 0, 0.75f, 10.0f},
      {"two letters", kLayoutTargetPptx, L"**", 3.0f, 0, 0.75f, 10.0f},
      {"drawn narrower", kLayoutTargetPptx, L"*", 3.0f, 0, 1.2f, 10.0f},
      {"PowerPoint 97", kLayoutTargetPowerPoint97, L"*", 3.0f, 0, 0.75f, 10.0f},
      {"docx", kLayoutTargetDocx, L"*", 3.0f, 0, 0.75f, 10.0f},
  };
  for (const Case& c : cases) {
    Fitting fit(c.kind);
    const float measured = c.text.size() == 1 ? width : PinnedTextWidth(c.text, L"Arial", false, false, 10);
    TextRun run = TestRun(measured, measured * c.extentShare, 10.0f);
    run.text = c.text;
    run.baselineShift = c.shift;
    run.blankFollows = c.blankFollows;
    float scale = 0.0f;
    FitRunWidth(*fit.target, run, scale);
    EXPECT_FLOAT_EQ(run.fontSize, c.size) << c.name;
    EXPECT_EQ(run.sizeChanged != 0, c.size != 10.0f) << c.name;
    if (c.size != 10.0f) {
      EXPECT_FLOAT_EQ(run.textWidth, PinnedTextWidth(c.text, L"Arial", false, false, c.size)) << c.name;
      EXPECT_EQ(run.spacing, 0.0f) << c.name;
      EXPECT_NEAR(run.gap, run.extent - run.textWidth, 1e-4) << c.name;
    }
  }
}

TEST(RunWidthFitting, PagesShrinksTheFontFirst) {
  const float width11 = PinnedTextWidth(L"abcdefghij", L"Arial", false, false, 11);
  struct Case {
    float over;
    float size;
  } cases[] = {{1.1f, 10.0f}, {1.2f, 9.7f}};
  for (const Case& c : cases) {
    Fitting fit(kLayoutTargetPages);
    TextRun run = TestRun(width11, width11 / c.over, 11.0f);
    run.spaceWidth = PinnedTextWidth(L" ", L"Arial", false, false, 11);
    ApplyRunSpacing(*fit.target, *fit.properties, run);
    EXPECT_NEAR(run.fontSize, c.size, 1e-4) << c.over;
    EXPECT_TRUE(run.sizeChanged);
    EXPECT_FLOAT_EQ(run.spaceWidth, PinnedTextWidth(L" ", L"Arial", false, false, c.size));
    EXPECT_EQ(fit.Calls().front(), "SetFontSize(" + std::to_string(RoundHalfAway(c.size * 100)) + ")");
    EXPECT_GE(run.spacing, -0.4f);
  }
}

TEST(RunWidthFitting, EnclosedAndTightRuns) {
  {
    // Docx, an enclosed character 2.5 points short of its extent: spacing
    // 1.0 and the rest (1.5) to the gap.
    Fitting fit(kLayoutTargetDocx);
    TextRun run = TestRun(10.0f, 12.5f);
    run.text = L"a";
    run.enclosure = 1;
    ApplyRunSpacing(*fit.target, *fit.properties, run);
    EXPECT_FLOAT_EQ(run.spacing, 1.0f);
    // The fitting took 2.5 points from the gap (the spacing after the
    // character); 1.5 of them come back.
    EXPECT_NEAR(run.gap, -2.5f + 1.5f, 1e-4);
    EXPECT_EQ(fit.Calls(), (std::vector<std::string>{"SetSpacing(20)"}));
  }
  {
    Fitting fit(kLayoutTargetDocx);
    TextRun run = TestRun(150.0f, 100.0f);
    run.tightSpacing = 1;
    ApplyRunSpacing(*fit.target, *fit.properties, run);
    EXPECT_EQ(fit.Calls(), (std::vector<std::string>{"SetSpacing(-1)"}));
    run = TestRun(150.0f, 100.0f);
    run.tightSpacing = 1;
    run.gap = -2.0f;
    fit.log->Clear();
    ApplyRunSpacing(*fit.target, *fit.properties, run);
    EXPECT_FLOAT_EQ(run.spacing, -2.05f);
    EXPECT_EQ(run.gap, 0.0f);
    EXPECT_EQ(fit.Calls(), (std::vector<std::string>{"SetSpacing(-41)"}));
  }
}

TEST(RunWidthFitting, SpaceRunsOfWordProcessingAndPages) {
  struct Case {
    const char* name;
    uint32_t kind;
    uint32_t lineEnd;
    float gap;
    std::vector<std::string> calls;
    float gapAfter;
    float carry;
  } cases[] = {
      // LibreOffice prints a docx or Word 97 space run without its
      // spacing: a wider space inside a line is scaled instead.
      {"docx, a space and a half", kLayoutTargetDocx, kLineEndNone, 4.5f, {"SetScale(150)"}, 0.0f, 0.0f},
      {"docx, a space and a half at a break", kLayoutTargetDocx, kLineEndBreak, 4.5f, {"SetSpacing(30)"}, 1.5f, 0.0f},
      {"docx, seven spaces", kLayoutTargetDocx, kLineEndNone, 21.0f, {"SetSpacing(360)"}, 18.0f, 0.0f},
      {"Word 97, a space and a half", kLayoutTargetWord97, kLineEndNone, 4.5f, {"SetScale(150)"}, 0.0f, 0.0f},
      {"Word 97, a space and a half at a break", kLayoutTargetWord97, kLineEndBreak, 4.5f, {"SetSpacing(30)"}, 1.5f,
       0.0f},
      {"half a space", kLayoutTargetDocx, kLineEndNone, 1.5f, {"SetScale(50)"}, 0.0f, 0.0f},
      // 93 % of a space is written as 93 %: nothing is carried.
      {"93 % of a space", kLayoutTargetDocx, kLineEndNone, 2.79f, {"SetScale(93)"}, 0.0f, 0.0f},
      // 93.4 % is written as 93 %: 0.4 % of the space is carried.
      {"93.4 % of a space", kLayoutTargetWord97, kLineEndNone, 2.802f, {"SetScale(93)"}, 0.0f, 0.012f},
      {"exactly a space", kLayoutTargetDocx, kLineEndNone, 3.0f, {}, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    Fitting fit(c.kind);
    TextRun run = TestRun(0, 0);
    run.gap = c.gap;
    run.lineEnd = c.lineEnd;
    FitWordGap(*fit.target, *fit.properties, run);
    EXPECT_EQ(fit.Calls(), c.calls) << c.name;
    EXPECT_NEAR(run.gap, c.gapAfter, 1e-4) << c.name;
    EXPECT_NEAR(run.carry, c.carry, 1e-4) << c.name;
  }
  {
    // Pages: a gap of at least two spaces plus four font sizes takes
    // several spaces.
    Fitting fit(kLayoutTargetPages);
    TextRun run = TestRun(0, 0, 10.0f);
    run.gap = 2 * 3.0f + 4 * 10.0f + 10.0f;
    std::wstring spaces = L" ";
    FitPagesGap(*fit.target, *fit.properties, run, spaces);
    EXPECT_EQ(spaces, std::wstring(2, L' '));
    ASSERT_EQ(fit.Calls().size(), 1u);
    EXPECT_EQ(fit.Calls()[0].rfind("SetSpacing(", 0), 0u);
  }
}

TEST(RunWidthFitting, SpaceRunsOfAnUnmeasurableFont) {
  // A space width of 0 cannot be scaled: no spacing, no scale, the gap
  // stays (a negative gap leaves g / s undefined).
  Fitting fit(kLayoutTargetDocx);
  TextRun run = TestRun(0, 0);
  run.spaceWidth = 0.0f;
  run.gap = -1.0f;
  FitWordGap(*fit.target, *fit.properties, run);
  EXPECT_TRUE(fit.Calls().empty());
  EXPECT_EQ(run.gap, -1.0f);
  Fitting pages(kLayoutTargetPages);
  std::wstring spaces = L" ";
  run.gap = 0.0f;
  FitPagesGap(*pages.target, *pages.properties, run, spaces);
  EXPECT_TRUE(pages.Calls().empty());
}

// A slide whose runs carry no spacing takes whole spaces for a wide gap;
// what each gap misses is owed to the next, so that a row of columns stays
// within half a space of the page (12-point gaps of 3-point spaces: 4, 4
// owing 0, then 13 becomes 4 owing 1, and 13 + 1 becomes 5). A word space
// of the page that is wide only by what a narrower substitute font left of
// its word stays one space.
TEST(RunWidthFitting, SlideGapsWithoutSpacingTakeWholeSpaces) {
  struct Case {
    float gap;
    float pageGap;
    float owedBefore;
    size_t spaces;
    float owedAfter;
  };
  const Case cases[] = {
      {12.0f, 12.0f, 0.0f, 4, 0.0f},  {13.0f, 13.0f, 0.0f, 4, 1.0f},  {13.0f, 13.0f, 1.0f, 5, -1.0f},
      {5.0f, 5.0f, -0.5f, 2, -1.5f},  {4.4f, 4.4f, 0.0f, 1, 0.0f},    {4.4f, 4.4f, 1.2f, 1, 1.2f},
      {3.2f, 3.2f, -1.0f, 1, -1.0f},  {1e9f, 1e9f, 0.0f, 1024, 1e9f - 3072.0f},
      {6.5f, 4.0f, 0.0f, 1, 0.0f},    {6.5f, 4.0f, 1.5f, 1, 1.5f},    {6.0f, 4.5f, 0.0f, 2, 0.0f},
  };
  for (const Case& c : cases) {
    TextRun run = TestRun(0, 0);
    run.spaceWidth = 3.0f;
    run.gap = c.gap;
    float owed = c.owedBefore;
    std::wstring spaces = L" ";
    FitSpacesGap(run, c.pageGap, owed, spaces);
    EXPECT_EQ(spaces, std::wstring(c.spaces, L' ')) << c.gap << " owing " << c.owedBefore;
    EXPECT_FLOAT_EQ(owed, c.owedAfter) << c.gap << " owing " << c.owedBefore;
  }
  // A font without a space width keeps one space and owes nothing.
  TextRun run = TestRun(0, 0);
  run.spaceWidth = 0.0f;
  run.gap = 12.0f;
  float owed = 2.0f;
  std::wstring spaces = L" ";
  FitSpacesGap(run, 12.0f, owed, spaces);
  EXPECT_EQ(spaces, L" ");
  EXPECT_EQ(owed, 0.0f);
}

TEST(MinimumFontScaleTable, FirstRowOfARepeatedNameWins) {
  const auto& table = MinimumFontScaleTable();
  EXPECT_EQ(table.size(), 110u);
  EXPECT_FLOAT_EQ(table.at(L"Copperplate Gothic Bold"), 0.7f);
  EXPECT_FLOAT_EQ(table.at(L"Goudy Stout"), 0.9f);
  EXPECT_FLOAT_EQ(table.at(L"Britannic Bold"), 0.9f);
  EXPECT_FLOAT_EQ(table.at(L"\u5B8B\u4F53"), 0.9f);
  EXPECT_FLOAT_EQ(table.at(L"Book Antiqua"), 1.0f);
  EXPECT_EQ(table.count(L"arial"), 0u);
}

}  // namespace
