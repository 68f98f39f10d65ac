// The OCR check of word texts against a scripted recogniser: character
// corrections, alignment by box, splits, rejections, languages, and the
// removal of rejected words from a captured page.

#include <gtest/gtest.h>

#include <memory>

#include "layout/extract/ocr_word_check.h"
#include "layout/extract/page_capture.h"
#include "layout/extract/text_page.h"
#include "layout/model/raster_element.h"
#include "layout/model/text_frame.h"
#include "tests/layout/extract/capture_fixture.h"
#include "tests/support/region_ocr_double/region_ocr_double.h"

namespace {

using region_ocr_double::Char;
using region_ocr_double::ScriptedRegionRecognizer;

// A word of `text` whose characters are 10 wide from x = 0.
std::unique_ptr<CTextWord> Word(const std::wstring& text, const std::wstring& font = L"Helvetica") {
  auto word = std::make_unique<CTextWord>();
  word->text = text;
  word->fontName = font;
  // The i-th start and end form the box of the i-th character, so "c4t" gets 0 to 10, 10 to 20 and
  // 20 to 30. The boxes touch without overlapping, which lets a case aim a read character at one
  // position by its x range alone.
  for (size_t i = 0; i < text.size(); ++i) {
    word->charStarts.push_back(10.0f * i);
    word->charEnds.push_back(10.0f * (i + 1));
  }
  // FromLRBT takes left, right, bottom, top: "c4t" is 30 wide and 10 high and ends where its last
  // character ends.
  word->rect = CPdfiumRect::FromLRBT(0, 10.0f * text.size(), 0, 10);
  return word;
}

TEST(OcrWordCheck, CorrectionsByCharacter) {
  const struct {
    const wchar_t* text;
    // What the recogniser returns for the one word, each character with its left and right edge on
    // the same x axis as the boxes of Word.
    std::vector<OcrCharResult> read;
    const wchar_t* expected;
    bool rejected;
  } cases[] = {
      // Letter case alone changes nothing.
      {L"cat", {Char(L'c', 0, 10), Char(L'A', 10, 20), Char(L't', 20, 30)}, L"cat", false},
      {L"c4t", {Char(L'c', 0, 10), Char(L'a', 10, 20), Char(L't', 20, 30)}, L"cat", false},
      {L"\u0431\u0435", {Char(L'\u0411', 0, 10), Char(L'\u0415', 10, 20)}, L"\u0431\u0435", false},
      // One character read over two: the first takes it, the second
      // becomes a blank.
      {L"rn", {Char(L'm', 0, 20)}, L"m ", false},
      // Two characters read over one: it is split.
      {L"mx", {Char(L'r', 0, 5), Char(L'n', 5, 10), Char(L'x', 10, 20)}, L"rnx", false},
      // Nothing read: letters are rejected (and keep their text),
      // punctuation is kept.
      {L"abc", {}, L"abc", true},
      {L"...", {}, L"...", false},
      // Results right of the last character are dropped.
      {L"ab", {Char(L'a', 0, 10), Char(L'b', 10, 20), Char(L'z', 30, 40)}, L"ab", false},
  };
  for (const auto& c : cases) {
    // The check edits the word in place, so each case needs a new one.
    auto word = Word(c.text);
    ScriptedRegionRecognizer recognizer;
    // The script holds one list of characters per word. An empty inner list, as for "abc", is
    // still an answer for that word: nothing was read there.
    recognizer.script = {c.read};
    std::vector<UnmappedWord> rejected;
    // The call returns true for rejected words too, so a rejection shows only in the list.
    EXPECT_TRUE(VerifyWordTextsWithOcr(&recognizer, L"/page.bmp", {{word.get(), nullptr}}, &rejected));
    EXPECT_EQ(word->text, c.expected) << capturetest::Utf8(c.text);
    EXPECT_EQ(rejected.size(), c.rejected ? 1u : 0u) << capturetest::Utf8(c.text);
    // Text and boxes must stay parallel whatever was corrected: "mx" grows to three characters and
    // three boxes, while "rn" read as one m is filled up with a blank and keeps two.
    EXPECT_EQ(word->charStarts.size(), word->text.size());
    EXPECT_EQ(recognizer.imagePath, L"/page.bmp");
  }
}

TEST(OcrWordCheck, ASplitCharacterSharesItsBox) {
  auto word = Word(L"mx");
  std::vector<std::vector<OcrCharResult>> perChar;
  // Results are grouped by the word character whose box they overlap: r at 0 to 5 and n at 5 to 10
  // both fall into m's 0 to 10, and x fills the second box.
  AlignOcrChars(*word, {Char(L'r', 0, 5), Char(L'n', 5, 10), Char(L'x', 10, 20)}, &perChar);
  ASSERT_EQ(perChar.size(), 2u);
  ASSERT_EQ(perChar[0].size(), 2u);
  // The split changes the text in this copy but the boxes in the word itself.
  std::wstring working = word->text;
  SplitWordChar(*word, &working, 0, perChar[0]);
  EXPECT_EQ(working, L"rnx");
  // The box 0 to 10 gives way to 0 to 5 and 5 to 10; the box of x moves up one index with its
  // range unchanged.
  EXPECT_EQ(word->charStarts, (std::vector<float>{0, 5, 10}));
  EXPECT_EQ(word->charEnds, (std::vector<float>{5, 10, 20}));
}

TEST(OcrWordCheck, BoxesWithoutWidthOverlapNothing) {
  auto word = Word(L"ab");
  // Covers both sides: here the word's own a shrinks to 0 to 0 under a read a of 0 to 10, and
  // below the read b is 10 to 10 against a word box of 10 to 20. The read a also ends exactly
  // where b starts, and touching is no overlap.
  word->charEnds[0] = word->charStarts[0];
  std::vector<std::vector<OcrCharResult>> perChar;
  AlignOcrChars(*word, {Char(L'a', 0, 10), Char(L'b', 10, 10)}, &perChar);
  ASSERT_EQ(perChar.size(), 2u);
  EXPECT_TRUE(perChar[0].empty());
  EXPECT_TRUE(perChar[1].empty());
}

TEST(OcrWordCheck, WithoutAListPerWordNothingChanges) {
  auto word = Word(L"abc");
  // The script stays empty in both runs. The same word then also meets the null recogniser, so the
  // text comparison after the loop covers all three calls.
  for (bool fail : {true, false}) {
    ScriptedRegionRecognizer recognizer;
    recognizer.fail = fail;
    std::vector<UnmappedWord> rejected;
    EXPECT_TRUE(VerifyWordTextsWithOcr(&recognizer, L"x", {{word.get(), nullptr}}, &rejected));
    if (fail) {
      EXPECT_TRUE(rejected.empty());
    }
  }
  std::vector<UnmappedWord> rejected;
  EXPECT_TRUE(VerifyWordTextsWithOcr(nullptr, L"x", {{word.get(), nullptr}}, &rejected));
  EXPECT_TRUE(rejected.empty());
  EXPECT_EQ(word->text, L"abc");
  EXPECT_TRUE(VerifyWordTextsWithOcr(nullptr, L"x", {}, &rejected));
}

TEST(OcrWordCheck, LanguagesComeFromFirstCharactersAndFontNames) {
  auto latin = Word(L"\u00E9t\u00E9");
  auto cyrillic = Word(L"\u0434\u0430");
  auto han = Word(L"\u4E2D", L"\u5B8B");
  auto none = Word(L"\u0905", L"\u0905");  // Devanagari: no language
  std::vector<int32_t> ids;
  CollectWordScripts({{latin.get(), nullptr}}, &ids);
  EXPECT_EQ(ids, (std::vector<int32_t>{5, 11, 15, 18, 109, 150, 159, 160, 164, 166, 168, 171, 216, 217, 218, 249, 292,
                                       293}));
  // The vector still holds the previous result, so the expected list matches only if the call
  // replaces it. The ids of both words arrive as one ascending list without repeats.
  CollectWordScripts({{cyrillic.get(), nullptr}, {han.get(), nullptr}}, &ids);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 5, 17, 100, 101, 120, 124, 126, 133, 137, 142, 179, 205, 238, 239, 253, 261,
                                       295}));
  CollectWordScripts({{none.get(), nullptr}}, &ids);
  EXPECT_TRUE(ids.empty());
  ScriptedRegionRecognizer recognizer;
  std::vector<std::vector<OcrCharResult>> results;
  RecognizeWordChars(&recognizer, L"x", {{none.get(), nullptr}}, &results);
  EXPECT_EQ(recognizer.languages, L"");
  EXPECT_EQ(IsPunctuationOnly(L""), true);
  EXPECT_EQ(IsPunctuationOnly(L"\u2026\u3002!"), true);
  EXPECT_EQ(IsPunctuationOnly(L": "), false);
}

TEST(OcrWordCheck, RejectedWordsLeaveThePageAndBecomePictures) {
  // Embedded font text: a Type 3 font kept as text (the raster option).
  const std::string font =
      "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
      "/CharProcs << /a 6 0 R >> /Encoding << /Type /Encoding /Differences [97 /a] >> /FirstChar 97 /LastChar 97 "
      "/Widths [1000] /Resources << >> /ToUnicode 7 0 R >>";
  const std::string glyph = "<< /Length 38 >>\nstream\n1000 0 0 0 1000 1000 d1 0 0 1000 1000 re f\nendstream";
  const std::string cmap =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap 1 begincodespacerange <00> <FF> "
      "endcodespacerange 1 beginbfchar <61> <0061> endbfchar endcmap end end";
  // The length is taken from the string, so the CMap can be edited without breaking the stream.
  const std::string tounicode = "<< /Length " + std::to_string(cmap.size()) + " >>\nstream\n" + cmap + "\nendstream";
  ScriptedRegionRecognizer recognizer;
  // One list per unmapped word in page order: nothing is read for "aaa", which rejects it, and the
  // single "a" is confirmed by a box wide enough to overlap it.
  recognizer.script = {{}, {Char(L'a', 0, 1000)}};
  capturetest::Options options;
  options.keepType3Text = true;
  options.recognizer = &recognizer;
  auto doc = capturetest::CaptureContent(
      "BT /F1 10 Tf 100 100 Td (aaa) Tj ET BT /F1 10 Tf 100 300 Td (a) Tj ET BT /F2 10 Tf 100 500 Td (plain) Tj ET",
      options, "<< /Font << /F1 5 0 R /F2 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>",
      {font, glyph, tounicode});
  ASSERT_TRUE(doc->IsOpen());
  CCaptureContext& capture = *doc->GetCapture();
  ASSERT_EQ(capture.textPage->GetUnmappedWords().size(), 2u);
  // Copied before the next call, which takes the rejected word off the page.
  const CPdfiumRect first = capture.textPage->GetUnmappedWords()[0].first->rect;
  std::vector<CPdfiumTextObject*> objects;
  EXPECT_TRUE(AddUnmappedGlyphRasters(capture, L"/page.png", &objects));
  EXPECT_EQ(objects.size(), 1u);
  const std::vector<capturetest::TextBox> words = capturetest::CapturedWords(*doc->GetLayout());
  // The confirmed "a" and the Helvetica "plain" remain; the latter was never among the unmapped
  // words.
  ASSERT_EQ(words.size(), 2u);
  ASSERT_EQ(doc->GetLayout()->pictureElements.size(), 1u);
  CPdfiumRect expected = first;
  // The picture takes the word's box with its bottom edge one unit lower.
  expected.bottom -= 1.0f;
  EXPECT_EQ(doc->GetLayout()->pictureElements[0]->rect, expected);
  // Nothing left to check: no second run.
  EXPECT_FALSE(AddUnmappedGlyphRasters(capture, L"", &objects));
}

}  // namespace
