// Styling and re-fonting text on small pages: the synthetic italic slant
// and bold stroke, the style decision without family variants, the text
// of an object cut by what a new font can encode, and the run attribute
// setters (size, script, decoration) undone to the exact content bytes.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "fonts/font_substitution.h"
#include "fonts/pdf_font.h"
#include "pdf/model/content/page_content_generator.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/pdf/model/content_fixture.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/font_candidates.h"
#include "textedit/layout/engine/run_attribute_setters.h"
#include "textedit/layout/engine/segment_geometry.h"
#include "textedit/layout/engine/synthetic_style.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {
namespace {

// Helvetica WinAnsi as /F1, Helvetica-Oblique as /F2, Helvetica as /F3 with
// e-acute (and the code its glyph could be found under) made spaces.
const char* kResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"
    " /F2 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Oblique /Encoding /WinAnsiEncoding >>"
    " /F3 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /BaseEncoding /WinAnsiEncoding /Differences [142 /space 233 /space] >> >>"
    " >> >>";

std::unique_ptr<model_test::LoadedPage> Page(const std::string& content) {
  return model_test::LoadPage(model_test::OnePagePdf(content, kResources));
}

// Each Tj in the content becomes a text object of its own, so i counts them in the order they are
// written. at() throws for an index past the last one.
CPdfiumTextObject* TextAt(const model_test::LoadedPage& page, size_t i) { return page.Objects().at(i)->AsText(); }

std::string Generate(CPdfiumPage* page) {
  CPageContentGenerator generator(page, false);
  if (!generator.GenerateContent()) return "(not stored)";
  return generator.GetContent();
}

// The slant goes into c alone, the sideways shift per unit of height, so origin and size stay as
// they were: 0.2175783 is a lean of about 12.3 degrees.
TEST(SyntheticStyle, ItalicShearsTheTextMatrixAndComesBack) {
  auto page = Page("BT /F1 10 Tf 72 700 Td (Slant) Tj ET");
  CPdfiumTextObject* text = TextAt(*page, 0);
  ApplySyntheticItalic(text);
  const CPdfiumMatrix m = text->GetTextMatrix();
  EXPECT_NEAR(m.a, 1.0f, 1e-6);
  EXPECT_NEAR(m.b, 0.0f, 1e-6);
  EXPECT_NEAR(m.c, 0.2175783f, 1e-6);
  EXPECT_NEAR(m.d, 1.0f, 1e-6);
  EXPECT_NEAR(m.e, 72.0f, 1e-4);
  EXPECT_NEAR(m.f, 700.0f, 1e-4);
  // The lean has to pass this limit, or text slanted by ApplySyntheticItalic would not be
  // recognised as skewed.
  EXPECT_TRUE(CTextObjectRef(text).IsSkewedBeyond(kItalicSkewDegrees));
  RemoveSyntheticItalic(text);
  const CPdfiumMatrix back = text->GetTextMatrix();
  EXPECT_NEAR(back.c, 0.0f, 1e-6);
  EXPECT_NEAR(back.a, 1.0f, 1e-6);
  EXPECT_NEAR(back.d, 1.0f, 1e-6);
  EXPECT_NEAR(back.e, 72.0f, 1e-4);
  EXPECT_NEAR(back.f, 700.0f, 1e-4);
}

TEST(SyntheticStyle, BoldStrokesInTheFillColourWithAWidthOfTheSize) {
  // Stroking is added to the given mode instead of replacing it: fill becomes fill and stroke,
  // fill with clip keeps its clip, and text that is only stroked stays so.
  const struct {
    const char* mode;
    PdfiumTextRenderMode expected;
  } cases[] = {
      {"0 Tr", PdfiumTextRenderMode::kFillStroke},
      {"4 Tr", PdfiumTextRenderMode::kFillStrokeClip},
      {"1 Tr", PdfiumTextRenderMode::kStroke},
  };
  for (const auto& c : cases) {
    // Size 10 under a text matrix scaled by 2: 20 on the page, scale 2.
    auto page = Page(std::string("BT /F1 10 Tf 1 0 0 rg 0 0 1 RG ") + c.mode + " 2 0 0 2 72 700 Tm (B) Tj ET");
    CPdfiumTextObject* text = TextAt(*page, 0);
    ApplySyntheticBold(text);
    EXPECT_EQ(text->textState.GetRenderMode(), c.expected) << c.mode;
    // The content sets a red fill and a blue stroke, so the two can match only if bolding changed
    // the colour.
    EXPECT_EQ(text->colorState.GetStrokeRGB(), text->colorState.GetFillRGB()) << c.mode;
    // The width follows the size on the page and is then divided by the matrix scale: 10 x 2 = 20,
    // times 0.028575 is 0.5715, divided by 2 gives 0.28575.
    EXPECT_NEAR(text->graphState.GetLineWidth(), 20.0 * 0.028575 / 2.0, 1e-6) << c.mode;
    // Un-bolding goes back to filling; colour and width stay.
    RemoveSyntheticBold(text);
    // Only the 0 Tr case is held to plain filling; for the other two just the unchanged width is
    // checked.
    if (c.expected == PdfiumTextRenderMode::kFillStroke) {
      EXPECT_EQ(text->textState.GetRenderMode(), PdfiumTextRenderMode::kFill);
    }
    EXPECT_NEAR(text->graphState.GetLineWidth(), 20.0 * 0.028575 / 2.0, 1e-6);
  }
}

TEST(SyntheticStyle, BoldOnAnUprightMatrixCountsAsSyntheticBold) {
  auto page = Page("BT /F1 20 Tf 72 700 Td (B) Tj ET");
  CPdfiumTextObject* text = TextAt(*page, 0);
  // The same check is false before and true after, so the width that bolding applies, 20 x
  // 0.028575 = 0.5715, has to lie within what the detection accepts as bold.
  EXPECT_FALSE(CTextObjectRef(text).CheckSizeRatio(kSyntheticBoldRatio));
  ApplySyntheticBold(text);
  EXPECT_NEAR(text->graphState.GetLineWidth(), 20.0 * 0.028575, 1e-6);
  EXPECT_TRUE(CTextObjectRef(text).CheckSizeRatio(kSyntheticBoldRatio));
}

// StyleNewTextObject returns whether it changed the object, so false stands both for a style
// already present and for one that cannot be reached. With no substitution passed, bold falls back
// to a stroke and italic to a shear.
TEST(SyntheticStyle, StyleWithoutVariantsFallsBackToSyntheticOrRefuses) {
  auto page = Page("BT /F1 10 Tf 72 700 Td (Plain) Tj /F2 10 Tf (Oblique) Tj ET");
  auto model = CTextEditPage::Create(page->document.get(), page->Platform(), 1);
  CPdfiumTextObject* plain = TextAt(*page, 0);
  CPdfiumTextObject* oblique = TextAt(*page, 1);
  // No substitution: no family member is found.
  EXPECT_TRUE(StyleNewTextObject(plain, true, true, false, model.get(), nullptr));
  EXPECT_EQ(plain->textState.GetRenderMode(), PdfiumTextRenderMode::kFillStroke);
  EXPECT_NEAR(plain->GetTextMatrix().c, 0.2175783f, 1e-6);
  // Asking again for the style it has changes nothing.
  EXPECT_FALSE(StyleNewTextObject(plain, true, true, false, model.get(), nullptr));
  // Back to no style removes both synthetic forms.
  EXPECT_TRUE(StyleNewTextObject(plain, false, false, false, model.get(), nullptr));
  EXPECT_EQ(plain->textState.GetRenderMode(), PdfiumTextRenderMode::kFill);
  EXPECT_NEAR(plain->GetTextMatrix().c, 0.0f, 1e-6);
  // Italic by its font, no plain variant to switch to: refused.
  EXPECT_FALSE(StyleNewTextObject(oblique, false, false, false, model.get(), nullptr));
  EXPECT_FALSE(StyleNewTextObject(nullptr, true, false, false, model.get(), nullptr));
}

// Octal 351 is 0xE9 or 233, the code /F3 maps to a space, so e-acute cannot be written in it. The
// text is cut there, and the middle piece stays in the source's font with its old code.
TEST(FontCandidates, UnencodableMiddleCharacterGivesThreeCandidates) {
  // "a", e-acute (WinAnsi 0xE9), "b"; /F3 cannot encode e-acute.
  auto page = Page("BT /F1 10 Tf 72 700 Td (a\\351b) Tj /F3 10 Tf (x) Tj ET");
  auto model = CTextEditPage::Create(page->document.get(), page->Platform(), 1);
  CPdfiumTextObject* source = TextAt(*page, 0);
  CPdfiumFont* standard = TextAt(*page, 1)->GetFont();
  ASSERT_NE(standard, nullptr);
  const auto candidates = SplitTextForFont(standard, source, false, model.get(), nullptr);
  ASSERT_EQ(candidates.size(), 3u);
  const struct {
    const wchar_t* text;
    const char* encoded;
    bool newFont;
  } expected[] = {{L"a", "a", true}, {L"\u00e9", "\xe9", false}, {L"b", "b", true}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(candidates[i].text.ToStdWString(), expected[i].text) << i;
    EXPECT_EQ(std::string(candidates[i].encoded.c_str(), candidates[i].encoded.GetLength()), expected[i].encoded)
        << i;
    ASSERT_TRUE(candidates[i].font) << i;
    EXPECT_EQ(candidates[i].font->GetPlatformFont() == standard, expected[i].newFont) << i;
  }
  // No characters: one empty candidate in the new font; no font: none.
  CPdfiumTextObject blank;
  const auto none = SplitTextForFont(standard, &blank, false, model.get(), nullptr);
  // SplitTextForFont still gives a candidate for an object without characters, whereas
  // FindFontsForText gives none for a null text or a zero length.
  ASSERT_EQ(none.size(), 1u);
  EXPECT_TRUE(none[0].text.IsEmpty());
  EXPECT_TRUE(SplitTextForFont(nullptr, source, false, model.get(), nullptr).empty());
  EXPECT_TRUE(FindFontsForText(standard, nullptr, 3, true, model.get(), nullptr).empty());
  EXPECT_TRUE(FindFontsForText(standard, L"abc", 0, true, model.get(), nullptr).empty());
}

// The factors behind the numbers of the script test further down: at size 10 a superscript shrinks
// to 6.5 and rises by 3.5, and a subscript sinks by 1.41.
TEST(RunAttributes, ScriptConstants) {
  EXPECT_FLOAT_EQ(GetScriptSizeFactor(), 0.65f);
  EXPECT_FLOAT_EQ(GetSuperscriptShift(), 0.35f);
  EXPECT_FLOAT_EQ(GetSubscriptShift(), -0.141f);
}

// A built one-line page and its first word.
struct BuiltLine {
  std::unique_ptr<model_test::LoadedPage> page;
  std::shared_ptr<CTextEditPage> model;
  // line and word point into the model above and are valid only while it lives. index is the
  // word's place among the line's items, which the setters take together with the line.
  CEditLine* line = nullptr;
  CTextRun* word = nullptr;
  int32_t index = 0;
};

// Stops at the first word item, skipping space items, and records its line and index. word stays
// null when the page gives none, so callers assert it first.
BuiltLine BuildLine(const std::string& content) {
  BuiltLine built;
  built.page = Page(content);
  built.model = CTextEditPage::Create(built.page->document.get(), built.page->Platform(), 1);
  built.model->Build({});
  for (const auto& direction : built.model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      for (const auto& paragraph : block->paragraphs) {
        for (const auto& line : paragraph->lines) {
          for (size_t i = 0; i < line->items.size(); ++i) {
            if (line->items[i]->IsWord()) {
              built.line = line.get();
              built.word = line->items[i].get();
              built.index = static_cast<int32_t>(i);
              return built;
            }
          }
        }
      }
    }
  }
  return built;
}

TEST(RunAttributes, SizeInTheMiddleOfASegmentMakesThreeObjectsAndUndoes) {
  BuiltLine built = BuildLine("BT /F1 10 Tf 72 700 Td (Wonderful) Tj ET");
  ASSERT_TRUE(built.word);
  CPdfiumPage* platform = built.page->Platform();
  const std::string before = Generate(platform);
  const size_t objects = platform->GetCount();
  CUndoGroup group;
  // The range 3 to 5 includes both ends: "Won" is 0 to 2, "der" 3 to 5 and "ful" 6 to 8. Cutting
  // one object at both edges of the range leaves three, hence two more on the page.
  SetRunFontSize(built.word, 3, 5, 14.0f, &group, built.line, built.index);
  EXPECT_EQ(platform->GetCount(), objects + 2);
  ASSERT_EQ(built.word->Segments().size(), 3u);
  const float sizes[] = {10.0f, 14.0f, 10.0f};
  const wchar_t* texts[] = {L"Won", L"der", L"ful"};
  for (size_t s = 0; s < 3; ++s) {
    EXPECT_NEAR(GetSegmentFontSize(built.word->Segments()[s]), sizes[s], 1e-4) << s;
    CPdfiumWideString text;
    CTextObjectRef(built.word->Segments()[s].entry.object).GetText(&text, 0, -1);
    EXPECT_EQ(text.ToStdWString(), texts[s]) << s;
  }
  const std::string edited = Generate(platform);
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(platform->GetCount(), objects);
  EXPECT_EQ(Generate(platform), before);
  // Redo has to repeat the split and reproduce the edited bytes, not only the same text.
  ASSERT_EQ(group.Apply(), 1);
  EXPECT_EQ(Generate(platform), edited);
}

TEST(RunAttributes, SuperscriptToSubscriptKeepsTheSizeAndMovesDown) {
  BuiltLine built = BuildLine("BT /F1 10 Tf 72 700 Td (Note) Tj ET");
  ASSERT_TRUE(built.word);
  CPdfiumPage* platform = built.page->Platform();
  const std::string before = Generate(platform);
  CUndoGroup group;
  SetRunScript(built.word, 0, -1, ScriptPosition::kSuperscript, &group, built.line, built.index);
  ASSERT_EQ(built.word->Segments().size(), 1u);
  // Kept as a copy, as the script calls below may replace the run's segments.
  const CTextRunSegment raised = built.word->Segments()[0];
  // The rise is relative to the reduced size: 0.35 x 10 = 3.5 up, divided by 6.5, gives 0.538.
  EXPECT_FLOAT_EQ(raised.rise, 0.53846157f);
  CPdfiumTextObject* up = raised.entry.object->AsText();
  EXPECT_NEAR(up->GetFontSize(), 6.5f, 1e-4);
  EXPECT_NEAR(up->GetTextMatrix().f, 700.0f + 3.5f, 1e-4);
  // Normal again over the same segment: nothing for a normal one, so
  // first a no-op on an already raised segment.
  const size_t commands = group.GetCount();
  SetRunScript(built.word, 0, -1, ScriptPosition::kSuperscript, &group, built.line, built.index);
  EXPECT_EQ(group.GetCount(), commands);
  SetRunScript(built.word, 0, -1, ScriptPosition::kSubscript, &group, built.line, built.index);
  const CTextRunSegment lowered = built.word->Segments()[0];
  EXPECT_FLOAT_EQ(lowered.rise, -0.16414437f);
  CPdfiumTextObject* down = lowered.entry.object->AsText();
  // Still 6.5: the reduction is not applied a second time when one script replaces another.
  EXPECT_NEAR(down->GetFontSize(), 6.5f, 1e-4);
  // 0.755384624 is (0.35 + 0.141) / 0.65, so the baseline drops by 4.91 from 703.5 to 698.59. That
  // is 1.41 below the original 700, the full subscript shift at size 10.
  EXPECT_NEAR(down->GetTextMatrix().f, 703.5f - 0.755384624f * 6.5f, 1e-4);
  // Both script changes went into the same group, so one Revert goes back over the two.
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(Generate(platform), before);
}

TEST(RunAttributes, FontChangeKeepsUnencodableTextInItsOwnFontInOrder) {
  // The x brings a text object in /F3 onto the page; 30 units lower, it stays out of the first
  // word.
  BuiltLine built = BuildLine("BT /F1 10 Tf 72 700 Td (a\\351b) Tj /F3 10 Tf 0 -30 Td (x) Tj ET");
  ASSERT_TRUE(built.word);
  // Read before the change, since the first segment is about to get the other font.
  CPdfiumFont* own = built.word->Segments().front().entry.object->AsText()->GetFont();
  CPdfiumFont* other = nullptr;
  for (CPdfiumPageObject* object : built.page->Objects()) {
    if (object->IsText() && object->AsText()->GetFont() != own) other = object->AsText()->GetFont();
  }
  ASSERT_TRUE(other);
  CPdfiumPage* platform = built.page->Platform();
  const std::string before = Generate(platform);
  CUndoGroup group;
  CFontChange change;
  change.font = other;
  change.model = built.model.get();
  SetRunFont(built.word, 0, -1, change, &group, built.line, built.index);
  ASSERT_EQ(built.word->Segments().size(), 3u);
  const wchar_t* texts[] = {L"a", L"\u00e9", L"b"};
  const bool inNew[] = {true, false, true};
  for (size_t s = 0; s < 3; ++s) {
    CPdfiumTextObject* text = built.word->Segments()[s].entry.object->AsText();
    CPdfiumWideString t;
    CTextObjectRef(text).GetText(&t, 0, -1);
    EXPECT_EQ(t.ToStdWString(), texts[s]) << s;
    // Each piece is either in the requested font or still in its own. The order a, e-acute, b must
    // hold as well, because the run reads its segments in sequence.
    EXPECT_EQ(text->GetFont() == own, !inNew[s]) << s;
  }
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(Generate(platform), before);
}

TEST(RunAttributes, UnderlineOnThenOffAndBoldThickensIt) {
  BuiltLine built = BuildLine("BT /F1 10 Tf 72 700 Td (Line) Tj ET");
  ASSERT_TRUE(built.word);
  CUndoGroup group;
  SetRunDecoration(built.word, 0, -1, DecorationOperation::kUnderlineOn, &group, built.line, built.index);
  const CLinePatternItem on = built.word->Segments()[0].underline;
  EXPECT_EQ(on.kind, 1);
  EXPECT_NEAR(on.width, 0.5215f, 1e-5);
  EXPECT_NEAR(on.offset, -1.824f, 1e-5);
  SetRunStyle(built.word, 0, -1, true, false, false, built.model.get(), nullptr, &group, built.line, built.index);
  // Bold thickens the line by half, from 0.5215 to 0.78225. Taking bold off has to give the old
  // width back, so that toggling does not add up.
  EXPECT_NEAR(built.word->Segments()[0].underline.width, 0.5215f * 1.5f, 1e-5);
  SetRunStyle(built.word, 0, -1, false, false, false, built.model.get(), nullptr, &group, built.line, built.index);
  EXPECT_NEAR(built.word->Segments()[0].underline.width, 0.5215f, 1e-5);
  SetRunDecoration(built.word, 0, -1, DecorationOperation::kUnderlineOff, &group, built.line, built.index);
  EXPECT_EQ(built.word->Segments()[0].underline, CLinePatternItem());
  // Operation 0 and a range past the run change nothing.
  const size_t commands = group.GetCount();
  SetRunDecoration(built.word, 0, -1, DecorationOperation::kNone, &group, built.line, built.index);
  SetRunFontSize(built.word, 40, -1, 12.0f, &group, built.line, built.index);
  // A size of 0 is ignored too, and index 40 above lies past the four letters of "Line".
  SetRunFontSize(built.word, 0, -1, 0.0f, &group, built.line, built.index);
  EXPECT_EQ(group.GetCount(), commands);
}

TEST(SyntheticStyle, BoldOnARealPageTakesTheBoldFaceAndKeepsLigaturesAsLetters) {
  // lo-report's title "Annual report - confidential" is DejaVuSerif with
  // an "fi" ligature glyph; bold asked gives the installed DejaVuSerif-Bold
  // face (DejaVu Serif has a bold face on the test machines), and the
  // ligature becomes the letters f and i of the new font.
  auto page = model_test::LoadCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(page->Platform());
  auto model = CTextEditPage::Create(page->document.get(), page->Platform(), 1);
  auto substitution = GetFontSubstitution(page->document.get(), 1338);
  ASSERT_TRUE(substitution);
  CPdfiumTextObject* serif = nullptr;
  CPdfiumWideString before;
  for (CPdfiumPageObject* object : page->Objects()) {
    if (!object->IsText() || !object->AsText()->GetFont()) continue;
    const std::string name = object->AsText()->GetFont()->GetBaseFontName().c_str();
    // Cleared for each object, so that after the break it holds the text of the one chosen.
    before = CPdfiumWideString();
    CTextObjectRef(object).GetText(&before, 0, -1);
    // An object already in the bold face is skipped, as bolding it would prove nothing.
    if (name.find("DejaVuSerif") != std::string::npos && name.find("Bold") == std::string::npos &&
        before.ToStdWString().find(L"confidential") != std::wstring::npos) {
      serif = object->AsText();
      break;
    }
  }
  ASSERT_TRUE(serif);
  const size_t chars = serif->CountChars();
  // The clone is styled, so the page's own object keeps its font and its ligature.
  std::unique_ptr<CPdfiumPageObject> copy = serif->Clone();
  ASSERT_TRUE(StyleNewTextObject(copy.get(), true, false, false, model.get(), substitution.get()));
  CPdfiumTextObject* styled = copy->AsText();
  const std::string name = styled->GetFont()->GetBaseFontName().c_str();
  // Searched for instead of compared, as the name of an embedded subset carries a prefix before
  // the face name.
  EXPECT_NE(name.find("DejaVuSerif-Bold"), std::string::npos) << name;
  // A real variant: filled, not stroked.
  EXPECT_EQ(styled->textState.GetRenderMode(), PdfiumTextRenderMode::kFill) << name;
  EXPECT_TRUE(CTextObjectRef(styled).IsBold()) << name;
  CPdfiumWideString after;
  CTextObjectRef(styled).GetText(&after, 0, -1);
  EXPECT_EQ(after.ToStdWString(), before.ToStdWString());
  // The ligature was one character code that reads as two letters. As f and i it takes two codes,
  // so the text is unchanged while the count grows by one.
  EXPECT_EQ(styled->CountChars(), chars + 1);
}

}  // namespace
}  // namespace textedit
