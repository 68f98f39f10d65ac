// The text page builder on small pages drawn in Helvetica: how glyphs
// become words (baselines, angles, ligatures, blanks, tiny glyphs,
// duplicates, reversed text), how words become raw lines and frames, and
// how fonts are named.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fonts/font_face.h"
#include "layout/extract/font_match_cache.h"
#include "layout/extract/text_page.h"
#include "layout/extract/text_page_block.h"
#include "layout/extract/text_page_line.h"
#include "layout/extract/text_page_word.h"
#include "layout/model/rotated_text_frame.h"
#include "layout/model/rotated_text_word.h"
#include "layout/model/text_frame.h"
#include "tests/layout/extract/capture_fixture.h"

namespace {

using namespace capturetest;

std::unique_ptr<CapturedDocument> Captured(const std::string& content, const Options& options = {},
                                           const std::string& resources = kHelveticaResources,
                                           const std::vector<std::string>& extra = {}) {
  auto doc = CaptureContent(content, options, resources, extra);
  EXPECT_TRUE(doc->IsOpen());
  return doc;
}

std::vector<std::string> WordTexts(const CLayoutPage& layout) {
  std::vector<std::string> texts;
  for (const TextBox& word : CapturedWords(layout)) texts.push_back(word.text);
  return texts;
}

std::string Rotated(double degrees, const std::string& text, double x = 200, double y = 400) {
  const double r = degrees * M_PI / 180.0;
  char matrix[160];
  snprintf(matrix, sizeof matrix, "%.6f %.6f %.6f %.6f %.3f %.3f Tm", std::cos(r), std::sin(r), -std::sin(r),
           std::cos(r), x, y);
  return std::string("BT /F1 12 Tf ") + matrix + " (" + text + ") Tj ET\n";
}

TEST(TextPageWords, BaselinesHalfAPointApartBreakTheWord) {
  // "ab" is 11.12 wide at 10 points; the second object starts where it ends.
  const struct {
    const char* rise;
    std::vector<std::string> words;
  } cases[] = {{"100.6", {"ab", "cd"}}, {"100.4", {"abcd"}}};
  for (const auto& c : cases) {
    auto doc = Captured(std::string("BT /F1 10 Tf 100 100 Td (ab) Tj ET BT /F1 10 Tf 111.12 ") + c.rise +
                        " Td (cd) Tj ET");
    EXPECT_EQ(WordTexts(*doc->GetLayout()), c.words) << c.rise;
  }
}

TEST(TextPageWords, AnglesFillPoolsInFrameModeTwo) {
  Options angles;
  angles.frameMode = CTextPage::kFrameModeAngles;
  // Single letters, each in the pool of its angle (truncated to degrees).
  auto doc = Captured(Rotated(30.8, "a", 100, 100) + Rotated(30, "b", 100, 300) + Rotated(-30, "c", 300, 600) +
                          Rotated(89.8, "dd", 500, 100) + Rotated(89.6, "e", 550, 100),
                      angles);
  const CTextPage& page = *doc->GetCapture()->textPage;
  EXPECT_EQ(page.GetRotations(), (std::vector<int32_t>{0, 90, 180, 270, 30, -30, 89}));
  std::map<std::string, int32_t> rotationOf;
  for (const auto& frame : doc->GetLayout()->items) {
    for (const auto& line : frame->rawLines) {
      for (const auto& word : line->words) {
        const std::string text = Utf8(word->text);
        rotationOf[text] = frame->HasDirection() ? 1000 + static_cast<int32_t>(frame->direction) : frame->GetRotation();
        EXPECT_EQ(word->IsRotated(), !frame->HasDirection()) << text;
      }
    }
  }
  EXPECT_EQ(rotationOf["a"], 30);
  EXPECT_EQ(rotationOf["b"], 30);
  EXPECT_EQ(rotationOf["c"], -30);
  EXPECT_EQ(rotationOf["dd"], 1001);  // direction 1
  EXPECT_EQ(rotationOf["e"], 89);
}

// A line drawn at an angle between the axes, turned or also slanted (its
// glyphs' up direction off the perpendicular), keeps its words whole and
// in one raw line of one rotated frame once the pools measure along their
// own baseline; frame mode 0 breaks it wherever the baseline drifts half a
// point.
TEST(TextPageWords, LinesBetweenTheAxesStayWholeInTheirUprightSpace) {
  Options slants;
  slants.frameMode = CTextPage::kFrameModeSlants;
  const struct {
    const char* name;
    const char* matrix;
  } cases[] = {
      {"turned", "0.894427 -0.447214 0.447214 0.894427 100 600 Tm"},
      {"turned and slanted", "1.4 -0.7 0.7 0.7 100 600 Tm"},
      {"turned up", "0.866025 0.5 -0.5 0.866025 100 200 Tm"},
  };
  for (const auto& c : cases) {
    auto doc = Captured(std::string("BT /F1 12 Tf ") + c.matrix + " (The quick brown fox) Tj ET", slants);
    const CLayoutPage& layout = *doc->GetLayout();
    ASSERT_EQ(layout.items.size(), 1u) << c.name;
    const CTextFrame& frame = *layout.items[0];
    EXPECT_FALSE(frame.HasDirection()) << c.name;
    ASSERT_EQ(frame.rawLines.size(), 1u) << c.name;
    EXPECT_EQ(WordTexts(layout), (std::vector<std::string>{"The", "quick", "brown", "fox"})) << c.name;
    // The upright boxes share one baseline and follow one another.
    const auto& words = frame.rawLines.front()->words;
    const auto& first = static_cast<const CRotatedTextWord&>(*words.front());
    for (const auto& word : words) {
      ASSERT_TRUE(word->IsRotated()) << c.name;
      const auto& rotated = static_cast<const CRotatedTextWord&>(*word);
      EXPECT_NEAR(rotated.baseline, first.baseline, 0.01) << c.name;
      EXPECT_NEAR(rotated.upright.bottom, first.upright.bottom, 0.01) << c.name;
    }
    auto doc0 = Captured(std::string("BT /F1 12 Tf ") + c.matrix + " (The quick brown fox) Tj ET");
    EXPECT_GT(WordTexts(*doc0->GetLayout()).size(), 4u) << c.name;
  }
}

// Frame mode 1 takes only the angles between the axes out of the axis
// frames: upside-down text keeps a frame of direction 2.
TEST(TextPageWords, FrameModeOneKeepsUpsideDownTextInItsDirection) {
  Options slants;
  slants.frameMode = CTextPage::kFrameModeSlants;
  auto doc = Captured(Rotated(180, "upside", 400, 400), slants);
  ASSERT_EQ(doc->GetLayout()->items.size(), 1u);
  EXPECT_EQ(doc->GetLayout()->items[0]->direction, 2u);
}

// A glyph drawn in another direction right where a word ends starts a
// word of its own, in its own frame: here "cd" turns its baseline by 30
// degrees and keeps the size and the up direction of "ab" (13.34 long).
TEST(TextPageWords, AGlyphTurnedAwayEndsTheWord) {
  Options slants;
  slants.frameMode = CTextPage::kFrameModeSlants;
  auto doc = Captured("BT /F1 12 Tf 100 100 Td (ab) Tj ET BT /F1 12 Tf 0.866025 0.5 0 1 113.344 100 Tm (cd) Tj ET",
                      slants);
  std::map<std::string, bool> rotated;
  for (const auto& frame : doc->GetLayout()->items) {
    for (const auto& line : frame->rawLines) {
      for (const auto& word : line->words) rotated[Utf8(word->text)] = word->IsRotated();
    }
  }
  EXPECT_EQ(rotated, (std::map<std::string, bool>{{"ab", false}, {"cd", true}}));
}

TEST(TextPageWords, FortyFiveDegreesFallsIntoRotationOneInFrameModeZero) {
  auto doc = Captured(Rotated(45, "diagonal"));
  ASSERT_EQ(doc->GetLayout()->items.size(), 1u);
  EXPECT_EQ(doc->GetLayout()->items[0]->direction, 1u);
  EXPECT_EQ(doc->GetCapture()->textPage->GetRotations().size(), 4u);
}

TEST(TextPageWords, AGlyphWithoutAdvanceCountsAsUpright) {
  // A font whose widths are all 0: the first character gives no direction.
  const std::string resources =
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 32 /LastChar 126 /Widths [" +
      [] {
        std::string zeros;
        for (int i = 32; i <= 126; ++i) zeros += "0 ";
        return zeros;
      }() +
      "] >> >> >>";
  Options angles;
  angles.frameMode = CTextPage::kFrameModeAngles;
  auto doc = Captured(Rotated(30, "abc"), angles, resources);
  EXPECT_EQ(doc->GetCapture()->textPage->GetRotations().size(), 4u);
  for (const auto& frame : doc->GetLayout()->items) EXPECT_TRUE(frame->HasDirection());
}

TEST(TextPageWords, UpsideDownTextMakesOneFrame) {
  const std::string content = Rotated(180, "upside", 400, 400) + Rotated(180, "down", 300, 400) +
                              Rotated(180, "again", 400, 380);
  auto axes = Captured(content);
  ASSERT_EQ(axes->GetLayout()->items.size(), 1u);
  EXPECT_EQ(axes->GetLayout()->items[0]->direction, 2u);
  Options angles;
  angles.frameMode = CTextPage::kFrameModeAngles;
  auto turned = Captured(content, angles);
  ASSERT_EQ(turned->GetLayout()->items.size(), 1u);
  EXPECT_FALSE(turned->GetLayout()->items[0]->HasDirection());
  EXPECT_EQ(turned->GetLayout()->items[0]->GetRotation(), 180);
  EXPECT_EQ(CapturedWords(*turned->GetLayout()).size(), 3u);
}

TEST(TextPageWords, ALigatureSharesItsAdvanceAmongItsValues) {
  // Code 0x61 maps to "ffi" through the ToUnicode map.
  const std::string cmap =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /L def "
      "1 begincodespacerange <00> <FF> endcodespacerange 1 beginbfchar <61> <006600660069> endbfchar "
      "endcmap CMapName currentdict /CMap defineresource pop end end";
  const std::string resources =
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 5 0 R >> >> >>";
  const std::string stream = "<< /Length " + std::to_string(cmap.size()) + " >>\nstream\n" + cmap + "\nendstream";
  auto doc = Captured("BT /F1 10 Tf 100 100 Td (a) Tj ET", {}, resources, {stream});
  const auto& frame = doc->GetLayout()->items.at(0);
  const CTextWord& word = *frame->rawLines.front()->words.front();
  EXPECT_EQ(word.text, L"ffi");
  ASSERT_EQ(word.charStarts.size(), 3u);
  // "a" is 5.56 wide: a third each.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(word.charStarts[i], 100 + i * 5.56f / 3, 1e-3) << i;
    EXPECT_NEAR(word.charEnds[i], 100 + (i + 1) * 5.56f / 3, 1e-3) << i;
  }
}

// Nonspacing marks of any script drawn without advance after their
// letter join its word, as combining diacritics do: a Meetei Mayek vowel
// sign (U+ABE5) set between two letters, with the next letter drawn a
// little back over it (pdf.js's issue20504), and a Devanagari virama
// (U+094D). Without that the mark stood as a word of no width and was lost.
TEST(TextPageWords, NonspacingMarksOfOtherScriptsJoinTheirWord) {
  const struct {
    const char* mark;
    const char* expected;
  } cases[] = {{"ABE5", "\uABCB\uABE5\uABD4"}, {"094D", "\uABCB\u094D\uABD4"}};
  for (const auto& c : cases) {
    const std::string cmap =
        "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /L def "
        "1 begincodespacerange <00> <FF> endcodespacerange 3 beginbfchar <61> <ABCB> <62> <" +
        std::string(c.mark) + "> <63> <ABD4> endbfchar endcmap CMapName currentdict /CMap defineresource pop end end";
    // A Type 3 font, whose widths are its own: the mark has none.
    const std::string resources =
        "<< /Font << /F1 << /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
        "/CharProcs << /a 6 0 R /b 6 0 R /c 6 0 R >> /Encoding << /Type /Encoding /Differences [97 /a /b /c] >> "
        "/FirstChar 97 /LastChar 99 /Widths [820 0 819] /ToUnicode 5 0 R /Resources << >> >> >> >>";
    const std::string stream = "<< /Length " + std::to_string(cmap.size()) + " >>\nstream\n" + cmap + "\nendstream";
    const std::string proc = "820 0 0 0 800 700 d1 0 0 800 700 re f";
    const std::string glyph = "<< /Length " + std::to_string(proc.size()) + " >>\nstream\n" + proc + "\nendstream";
    auto doc = Captured("BT /F1 38 Tf 100 100 Td (a) Tj 32.26 -0.37 Td (b) Tj -1.1 0.37 Td (c) Tj ET", {}, resources,
                        {stream, glyph});
    std::string text;
    for (const std::string& word : WordTexts(*doc->GetLayout())) text += word;
    EXPECT_EQ(text, c.expected) << c.mark;
  }
}

TEST(TextPageWords, LigatureCodePointsBecomeTheirLetters) {
  // Helvetica's standard encoding draws 0xAE as the fi glyph (U+FB01) and
  // 0xAF as fl; a ToUnicode map may also give the other ligature points.
  const std::string cmap =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /L def "
      "1 begincodespacerange <00> <FF> endcodespacerange 3 beginbfchar <61> <FB00> <62> <FB03> <63> <FB06> endbfchar "
      "endcmap CMapName currentdict /CMap defineresource pop end end";
  const std::string stream = "<< /Length " + std::to_string(cmap.size()) + " >>\nstream\n" + cmap + "\nendstream";
  const std::string mapped =
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 5 0 R >> >> >>";
  const struct {
    std::string content;
    std::string resources;
    std::wstring text;
  } cases[] = {
      {"BT /F1 10 Tf 100 100 Td (\\256le \\257ow) Tj ET", kHelveticaResources, L"file flow"},
      {"BT /F1 10 Tf 100 100 Td (o\\141) Tj ET", mapped, L"off"},
      {"BT /F1 10 Tf 100 100 Td (e\\142) Tj ET", mapped, L"effi"},
      {"BT /F1 10 Tf 100 100 Td (\\143op) Tj ET", mapped, L"stop"},
  };
  for (const auto& c : cases) {
    auto doc = Captured(c.content, {}, c.resources, {stream});
    std::wstring text;
    for (const auto& line : doc->GetLayout()->items.at(0)->rawLines)
      for (const auto& word : line->words) text += (text.empty() ? L"" : L" ") + word->text;
    EXPECT_EQ(text, c.text);
  }
}

TEST(TextPageWords, BlanksEndWordsAndGlyphsWithoutUnicodeAddNothing) {
  // Code 1 has no Unicode in Helvetica: it adds nothing and ends nothing.
  auto doc = Captured("BT /F1 10 Tf 100 100 Td (ab cd\001ef) Tj ET");
  EXPECT_EQ(WordTexts(*doc->GetLayout()), (std::vector<std::string>{"ab", "cdef"}));
}

TEST(TextPageWords, GlyphsReadAsControlCharactersEndWordsAndAddNothing) {
  // A font without a font file whose ToUnicode reads a as C1's U+0088, b
  // as DEL and c as U+009F: like a blank, each ends the word and adds
  // nothing, while U+00A0 past C1 is text.
  const std::string cmap =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /L def "
      "1 begincodespacerange <00> <FF> endcodespacerange 4 beginbfchar <61> <0088> <62> <007F> <63> <009F> "
      "<64> <00A0> endbfchar endcmap CMapName currentdict /CMap defineresource pop end end";
  const std::string stream = "<< /Length " + std::to_string(cmap.size()) + " >>\nstream\n" + cmap + "\nendstream";
  auto doc = Captured("BT /F1 10 Tf 100 100 Td (xy\\141zw\\142uv\\143st\\144) Tj ET", {},
                      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 5 0 R >> >> >>",
                      {stream});
  EXPECT_EQ(WordTexts(*doc->GetLayout()), (std::vector<std::string>{"xy", "zw", "uv", "st\u00A0"}));
}

TEST(TextPageWords, TinyGlyphsPastTheLimitAreDropped) {
  // 251 lines of 200 glyphs at 1 point (0.556 wide each), then ordinary
  // text.
  std::string content = "BT /F1 1 Tf 10 20 Td ";
  const std::string row(200, 'a');
  for (int line = 0; line < 251; ++line) content += "(" + row + ") Tj 0 3 Td ";
  content += "ET BT /F1 12 Tf 300 30 Td (MOM) Tj ET";
  auto doc = Captured(content);
  size_t tiny = 0;
  bool kept = false;
  for (const TextBox& word : CapturedWords(*doc->GetLayout())) {
    if (word.text == "MOM") kept = true;
    else tiny += word.text.size();
  }
  EXPECT_EQ(tiny, 50000u);
  EXPECT_TRUE(kept);
  // Every tiny glyph is counted, the dropped ones too.
  EXPECT_EQ(doc->GetCapture()->textPage->GetTinyGlyphCount(), 50200);
}

TEST(TextPageLines, LettersSpacedOutJoinButOperatorsKeepTheirWordSpace) {
  // Glyphs of one line each drawn on its own, 3 points apart at 10 points:
  // letters spaced out become one word, an operator stays apart from its
  // operand (a displayed formula's "c = a").
  auto glyphs = [](std::initializer_list<const char*> texts) {
    std::string content;
    double x = 100;
    for (const char* text : texts) {
      content += "BT /F1 10 Tf " + std::to_string(x) + " 100 Td (" + text + ") Tj ET ";
      x += 8;
    }
    return content;
  };
  const struct {
    std::string content;
    std::vector<std::string> words;
  } cases[] = {
      {glyphs({"W", "O", "R", "D"}), {"WORD"}},
      {glyphs({"c", "="}), {"c", "="}},
      {glyphs({"+", "b"}), {"+", "b"}},
  };
  for (const auto& c : cases) {
    auto doc = Captured(c.content);
    EXPECT_EQ(WordTexts(*doc->GetLayout()), c.words) << c.content;
  }
}

TEST(TextPageWords, ASpaceGlyphPartsWordsWhenItAdvancesByAWordSpace) {
  // A space glyph after a word: whether that is a word space depends on
  // how far it moves the pen.
  const struct {
    const char* content;
    std::vector<std::wstring> words;
    bool spaceFollows;  // of the first word
  } cases[] = {
      {"BT /F1 10 Tf 100 100 Td (ab cd) Tj ET", {L"ab", L"cd"}, true},
      // Spacing that shrinks the space to a kern, as groff sets "PA T" for
      // a kerned "PATTERN": one word.
      {"BT /F1 10 Tf -0.9 Tc -1.07 Tw 100 100 Td (ab cd) Tj ET", {L"abcd"}, false},
      // A negative size draws backwards; the space is still a full one.
      {"BT /F1 -10 Tf 300 100 Td (ab cd) Tj ET", {L"ab", L"cd"}, true},
  };
  for (const auto& c : cases) {
    auto doc = Captured(c.content);
    ASSERT_FALSE(doc->GetLayout()->items.empty()) << c.content;
    std::vector<std::wstring> texts;
    const CTextWord* first = nullptr;
    for (const auto& word : doc->GetLayout()->items[0]->rawLines.front()->words) {
      texts.push_back(word->text);
      if (!first) first = word.get();
    }
    EXPECT_EQ(texts, c.words) << c.content;
    ASSERT_TRUE(first) << c.content;
    EXPECT_EQ(first->spaceFollows, c.spaceFollows) << c.content;
  }
}

TEST(TextPageWords, ADuplicatedWordIsKeptOnceAndMarked) {
  auto doc = Captured("BT /F1 10 Tf 100 100 Td (twice) Tj ET BT /F1 10 Tf 100.3 100.1 Td (twice) Tj ET");
  const auto words = CapturedWords(*doc->GetLayout());
  ASSERT_EQ(words.size(), 1u);
  EXPECT_TRUE(doc->GetLayout()->items[0]->rawLines.front()->words.front()->duplicate);
}

// A Type 3 word drawn again over itself by a font whose glyphs are
// outlines stroked wider (pdf.js's issue19634 shadows each word so): the
// copy's ink box is taller and wider, but it stands on the same baseline
// and its glyphs start and end at the same places, so it is a duplicate.
// Moved along the line by half a glyph, it is a word of its own.
TEST(TextPageWords, AType3WordOverItsWiderOutlineIsKeptOnce) {
  auto font = [](int charProc, int box) {
    return "<< /Type /Font /Subtype /Type3 /FontBBox [-" + std::to_string(box) + " -" + std::to_string(box) + " " +
           std::to_string(1000 + box) + " " + std::to_string(1000 + box) + "] /FontMatrix [0.001 0 0 0.001 0 0] " +
           "/CharProcs << /a " + std::to_string(charProc) + " 0 R >> /Encoding << /Type /Encoding /Differences [97 /a] >> " +
           "/FirstChar 97 /LastChar 97 /Widths [1000] /Resources << >> >>";
  };
  auto glyph = [](int box) {
    const std::string low = std::to_string(-box), high = std::to_string(1000 + box);
    const std::string proc = "1000 0 " + low + " " + low + " " + high + " " + high + " d1 " + low + " " + low + " " +
                             std::to_string(1000 + 2 * box) + " " + std::to_string(1000 + 2 * box) + " re f";
    return "<< /Length " + std::to_string(proc.size()) + " >>\nstream\n" + proc + "\nendstream";
  };
  const std::vector<std::string> extra = {font(6, 0), glyph(0), font(8, 300), glyph(300)};
  const std::string resources = "<< /Font << /F2 5 0 R /F3 7 0 R >> >>";
  const struct {
    const char* shift;
    size_t words;
  } cases[] = {{"0", 1}, {"5", 2}};
  for (const auto& c : cases) {
    auto doc = CaptureContent(std::string("BT /F3 10 Tf 100 100 Td (aaa) Tj ET BT /F2 10 Tf ") + c.shift +
                                  " 0 Td 100 100 Td (aaa) Tj ET",
                              {}, resources, extra);
    ASSERT_TRUE(doc->IsOpen());
    EXPECT_EQ(CapturedWords(*doc->GetLayout()).size(), c.words) << c.shift;
  }
}

TEST(TextPageWords, ANarrowGlyphRepeatedAtMoreThanHalfItsWidthIsKept) {
  // An "i" squeezed to 1.1 points wide, drawn again 0.8 points on (within
  // a tenth of the type size): the pieces of an extended accent, not a copy.
  const struct {
    const char* step;
    size_t characters;
  } cases[] = {{"0.3", 1}, {"0.8", 2}};
  for (const auto& c : cases) {
    auto doc = Captured(std::string("BT /F1 10 Tf 50 Tz 100 100 Td (i) Tj ET BT /F1 10 Tf 50 Tz ") + c.step +
                        " 0 Td 100 100 Td (i) Tj ET");
    size_t characters = 0;
    for (const TextBox& word : CapturedWords(*doc->GetLayout())) characters += word.text.size();
    EXPECT_EQ(characters, c.characters) << c.step;
  }
}

TEST(TextPageWords, ReversedGlyphsAndEastAsianCharactersAreWordsOfTheirOwn) {
  // Glyphs drawn right to left in upright text: each its own word.
  auto doc = Captured("BT /F1 10 Tf 100 100 Td [(x) 1200 (y) 1200 (z)] TJ ET");
  EXPECT_EQ(CapturedWords(*doc->GetLayout()).size(), 3u);
}

TEST(TextPageLines, LeadersJoinFarApartWordsOnOneBaseline) {
  // Title, leader and page number far apart, with other objects drawn
  // between them so that they are not neighbours in drawing order.
  std::string between;
  for (int i = 0; i < 6; ++i) between += "BT /F1 10 Tf 100 " + std::to_string(600 + 20 * i) + " Td (x) Tj ET ";
  // A full-width line just above gives the block its width.
  auto doc = Captured("BT /F1 10 Tf 72 412 Td (Contents of this short manual, from the very first page of it to the very last one) Tj ET "
                      "BT /F1 10 Tf 72 400 Td (Introduction) Tj ET " + between +
                      "BT /F1 10 Tf 250 400 Td (..........) Tj ET " + between +
                      "BT /F1 10 Tf 400 400 Td (12) Tj ET");
  bool found = false;
  for (const TextBox& line : CapturedLines(*doc->GetLayout())) {
    if (line.text.find("Introduction") == std::string::npos) continue;
    EXPECT_EQ(line.text, "Introduction .......... 12");
    found = true;
  }
  EXPECT_TRUE(found);
}

TEST(TextPageLines, ASpaceAfterAWordIsABlankAtItsEnd) {
  auto doc = Captured("BT /F1 10 Tf 100 100 Td (ab) Tj 20 0 Td (cd) Tj ET");
  const CTextPage& page = *doc->GetCapture()->textPage;
  ASSERT_EQ(page.GetBlocks().size(), 1u);
  const CTextPageLine* line = page.GetBlocks()[0]->lines;
  ASSERT_TRUE(line && line->words && line->words->next);
  EXPECT_TRUE(line->words->spaceAfter);
  EXPECT_EQ(line->length, 5);
  EXPECT_DOUBLE_EQ(line->edges[2], line->words->edges[2]);
  EXPECT_EQ(line->columns, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
}

TEST(TextPageFonts, KeysAndOutputNames) {
  const struct {
    const wchar_t* name;
    const wchar_t* key;
  } keys[] = {
      {L"Family-Bold", L"Family"},         {L"Bold-Family", L"Family"},      {L"Roman-Times", L"Times"},
      {L"Family-Italic", L"Family"},       {L"Face-BlackCond", L"Face"},     {L"Family-BoldItalic", L"Family-BoldItalic"},
      {L"NoDash", L"NoDash"},              {L"A-B-Bold", L"A-B-Bold"},
  };
  for (const auto& k : keys) EXPECT_EQ(FontMatchKey(k.name), k.key) << Utf8(k.name);

  EXPECT_EQ(OutputFontName(nullptr), L"Arial");
  const struct {
    const wchar_t* matched;
    const wchar_t* written;
  } names[] = {{L"Symbol", L"Segoe UI Symbol"}, {L"Arial Bold", L"Arial"}, {L"Gill Black Sans", L"Gill Sans"},
               {L"Helvetica", L"Helvetica"}};
  for (const auto& n : names) {
    std::shared_ptr<CFontFace> face = CFontFace::Create();
    face->SetFullName(n.matched);
    EXPECT_EQ(OutputFontName(face.get()), n.written) << Utf8(n.matched);
  }

  // Faces whose full name is their family and slant words are written under
  // the family, which is what fontconfig resolves; other style words stay.
  const struct {
    const wchar_t* family;
    const wchar_t* full;
    const wchar_t* written;
  } faces[] = {{L"Times", L"Times Roman", L"Times"},
               {L"Times", L"Times Bold Italic", L"Times"},
               {L"DejaVu Serif", L"DejaVu Serif Italic", L"DejaVu Serif"},
               {L"Helvetica", L"Helvetica Oblique", L"Helvetica"},
               {L"Noto Serif", L"Noto Serif Light", L"Noto Serif Light"},
               {L"Harlow Solid Italic", L"Harlow Solid Italic", L"Harlow Solid Italic"},
               {L"Times", L"TimesRoman", L"TimesRoman"},
               {L"", L"Arial Italic", L"Arial Italic"}};
  for (const auto& f : faces) {
    std::shared_ptr<CFontFace> face = CFontFace::Create();
    face->SetFamilyName(f.family);
    face->SetFullName(f.full);
    EXPECT_EQ(OutputFontName(face.get()), f.written) << Utf8(f.full);
  }
  // A face whose full name is its PostScript name is written under its
  // family; without a family the name stays.
  std::shared_ptr<CFontFace> gothic = CFontFace::Create();
  gothic->SetFamilyName(L"URW Gothic");
  gothic->SetFullName(L"URWGothic-Book");
  gothic->SetPostScriptName(L"URWGothic-Book");
  EXPECT_EQ(OutputFontName(gothic.get()), L"URW Gothic");
  gothic->SetFamilyName(L"");
  EXPECT_EQ(OutputFontName(gothic.get()), L"URWGothic-Book");
}

TEST(TextPageFonts, WordsNameTheMatchedFontAndTheCacheKeepsIt) {
  auto doc = Captured("BT /F1 10 Tf 100 100 Td (word) Tj ET BT /F1 10 Tf 100 200 Td (other) Tj ET");
  const CTextWord& word = *doc->GetLayout()->items.at(0)->rawLines.front()->words.front();
  EXPECT_FALSE(word.fontName.empty());
  EXPECT_EQ(word.fontName, word.secondFontName);
  EXPECT_EQ(word.fontName.find(L" Bold"), std::wstring::npos);
  EXPECT_EQ(doc->GetContext().fontMatchCache->Size(), 1u) << Utf8(word.fontName);
}

}  // namespace
