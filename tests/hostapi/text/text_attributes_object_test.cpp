// The attribute record at the library boundary and the attribute object of
// one character: the render-mode tables both ways, the record conversions
// (mask, colours, fonts), and what the object reports for text drawn in
// each render mode, with a stroke of 0.03 or 0.01 of its size, slanted by
// 15 or 5 degrees, and for rl-text-lists p1's styled words.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_color.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_text_attributes_object.h"
#include "api/public/pdf_text_run.h"
#include "hostapi/base/engine_font.h"
#include "hostapi/pageobjects/pdf_font_object.h"
#include "hostapi/pageobjects/pdf_page_object_color.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_color.h"
#include "tests/hostapi/text/text_object_fixture.h"
#include "textedit/layout/base/text_attribute_record.h"
#include "textedit/layout/engine/text_attributes.h"
#include "hostapi/text/text_attribute_conversion.h"

namespace {

using textedit_test::BuiltPage;
using textedit_test::Held;
using textedit_test::WordPlace;

// The public side has four modes (0 nothing, 1 fill, 2 stroke, 3 fill then stroke), while the
// engine side uses the PDF Tr numbers 0 to 7. The tables are therefore not inverses: engine 7
// leaves as public 0, which comes back as engine 3. A new mode on either side needs a row in both
// tables.
TEST(RenderModes, PublicModesMapToTheEnginesAndBack) {
  struct Case {
    uint32_t from;
    uint32_t to;
  };
  // Values above 3 fall back to engine 0, plain fill, and are not reduced to their low bits:
  // public 7 gives 0, where 7 & 3 would have given 2.
  const Case toEngine[] = {{0, 3}, {1, 0}, {2, 1}, {3, 2}, {4, 0}, {7, 0}, {0xFFFFFFFF, 0}};
  for (const Case& c : toEngine) EXPECT_EQ(ToEngineRenderMode(c.from), c.to) << "public " << c.from;
  // Modes 4 to 7 are modes 0 to 3 with clipping added, and the clip is dropped on the way out, so
  // 6 gives 3 just as 2 does. From 8 upwards the answer is fill, so an unknown mode still shows
  // its text.
  const Case fromEngine[] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 1}, {5, 2}, {6, 3}, {7, 0}, {8, 1}, {0xFFFFFFFF, 1}};
  for (const Case& c : fromEngine) EXPECT_EQ(FromEngineRenderMode(c.from), c.to) << "engine " << c.from;
}

// The record crosses to hosts as it is laid out: natural alignment, the
// fields in the documented order.
TEST(AttributeRecord, TheHostRecordKeepsItsLayout) {
  // The offsets hold for eight-byte pointers only, so a 32-bit build checks nothing here.
  // Inserting, reordering or widening a field shifts the ones after it, and a host built against
  // the old layout would then read the wrong bytes.
  if constexpr (sizeof(void*) == 8) {
    EXPECT_EQ(offsetof(PdfTextAttributes, charSpacing), 4u);
    EXPECT_EQ(offsetof(PdfTextAttributes, fillColor), 16u);
    EXPECT_EQ(offsetof(PdfTextAttributes, font), 32u);
    EXPECT_EQ(offsetof(PdfTextAttributes, fontSize), 40u);
    EXPECT_EQ(offsetof(PdfTextAttributes, direction), 60u);
    EXPECT_EQ(offsetof(PdfTextAttributes, decoration), 68u);
    EXPECT_EQ(offsetof(PdfTextAttributes, rightIndent), 80u);
    // The last indent starts at 80 and ends at 84; the pointers' alignment of eight rounds the
    // size up to 88.
    EXPECT_EQ(sizeof(PdfTextAttributes), 88u);
  }
}

// The engine run of a word and the line holding it.
textedit::CEditLine* LineOf(const WordPlace& w) {
  // The indexes are used unchecked and the block is dereferenced at once, so a test must assert
  // that FindWord gave a block before it calls this. The result is borrowed from the model and
  // dies with it.
  return w.block->paragraphs[static_cast<size_t>(w.paragraph)]->lines[static_cast<size_t>(w.line)].get();
}
textedit::CTextRun* RunOf(const WordPlace& w) { return LineOf(w)->items[static_cast<size_t>(w.item)].get(); }

// The attribute object of character `index` of a word, through its run.
ITextAttributes* AttributesOf(const WordPlace& w, int32_t index) {
  // The run wrapper is released when this function returns, so the attribute object has to outlive
  // it. The caller owns the returned reference and puts it in a Held; a run that could not be made
  // gives null, which the callers assert on.
  Held<IPdfTextRun> run(CreateTextRun(nullptr, RunOf(w), LineOf(w)));
  return run ? run->GetAttributesAt(index) : nullptr;
}

// Host to engine. The font comes from a real run, so the test can check that wrapping it in a font
// object and converting the record gives back the very same engine pointer.
TEST(AttributeRecord, TheHostRecordEntersWithItsKnownBitsAndConvertedValues) {
  BuiltPage page = textedit_test::BuildCorpusPage("rl-text-lists.pdf", 0);
  ASSERT_TRUE(page.model);
  const WordPlace bold = textedit_test::FindWord(page.model.get(), L"Bold");
  ASSERT_NE(bold.block, nullptr);
  textedit::CPagePosition p = textedit_test::Caret(bold.block, bold.paragraph, bold.line, bold.item, 0);
  CPdfiumFont* font = textedit::GetRunFont(p);
  ASSERT_NE(font, nullptr);
  Held<IPdfFontObject> fontObject(CreateFontObject(page.loaded->document.get(), font, false));
  const float red[3] = {1, 0, 0};
  Held<IPdfColor> fill(CreateRgbColor(red));

  PdfTextAttributes in;
  // Sets all 32 bits, including ones that name no attribute; the conversion must keep the low
  // fifteen, 0x7FFF, and drop the rest without failing.
  in.mask = 0xFFFFFFFF;
  in.charSpacing = 0.5f;
  in.wordSpacing = 1.5f;
  in.fillColor = fill.get();
  // Null although its mask bit is set: the conversion accepts this and leaves the engine's stroke
  // colour null.
  in.strokeColor = nullptr;
  in.font = fontObject.get();
  in.fontSize = 12;
  in.renderMode = kPdfTextRenderInvisible;
  in.script = 1;
  in.style = 3;
  in.alignment = 3;
  in.direction = {0, 1};
  in.decoration = 2;
  in.firstLineIndent = 4;
  in.leftIndent = 5;
  in.rightIndent = 6;
  textedit::CTextAttributeRecord out;
  // Stays in scope beside the engine record for as long as that record's colour pointers are read.
  CEngineColorHolders holders;
  ASSERT_TRUE(ToEngineAttributes(&in, &out, &holders));
  EXPECT_EQ(out.definedMask, 0x7FFFu);
  EXPECT_EQ(out.charSpacing, 0.5f);
  EXPECT_EQ(out.wordSpacing, 1.5f);
  ASSERT_NE(out.fillColor, nullptr);
  EXPECT_EQ(out.fillColor->GetBuffer(), std::vector<float>({1, 0, 0}));
  EXPECT_EQ(out.strokeColor, nullptr);
  EXPECT_EQ(out.font, font);
  EXPECT_EQ(out.fontSize, 12);
  EXPECT_EQ(out.renderMode, 3u) << "invisible is the engine's mode 3";
  EXPECT_EQ(out.scriptPosition, 1u);
  EXPECT_EQ(out.style, 3u);
  EXPECT_EQ(out.layoutKind, 3u);
  EXPECT_EQ(out.readingDirection.y, 1);
  EXPECT_EQ(out.decoration, 2u);
  EXPECT_EQ(out.firstLineIndent, 4);
  EXPECT_EQ(out.leftIndent, 5);
  EXPECT_EQ(out.rightIndent, 6);

  // Fields whose bit is clear stay at their defaults.
  in.mask = kPdfTextAttrFontSize;
  // The output record is reused on purpose and still holds the red fill, the font and the spacing
  // of 0.5 from the first call. The nulls and zero below show that the conversion resets fields
  // whose bit is clear, even though the input still has values in them.
  ASSERT_TRUE(ToEngineAttributes(&in, &out, &holders));
  EXPECT_EQ(out.definedMask, static_cast<uint32_t>(kPdfTextAttrFontSize));
  EXPECT_EQ(out.font, nullptr);
  EXPECT_EQ(out.fillColor, nullptr);
  EXPECT_EQ(out.charSpacing, 0);
}

// A null record is a valid way to ask for no change: it succeeds with an empty mask and sets no
// error.
TEST(AttributeRecord, NoRecordNamesNoAttribute) {
  textedit::CTextAttributeRecord out;
  // A nonzero start value, so that the 0 below proves the call cleared the mask.
  out.definedMask = 0x20;
  CEngineColorHolders holders;
  SetPdfLastError(0);
  EXPECT_TRUE(ToEngineAttributes(nullptr, &out, &holders));
  EXPECT_EQ(out.definedMask, 0u);
  EXPECT_EQ(GetPdfLastError(), 0u);
}

// Engine to host. Besides the renamed fields (layoutKind leaves as alignment), this covers
// ownership: the record carries a colour and a font object that the receiver must release.
TEST(AttributeRecord, TheEngineRecordLeavesWithNewObjectsAndThePublicRenderMode) {
  BuiltPage page = textedit_test::BuildCorpusPage("rl-text-lists.pdf", 0);
  ASSERT_TRUE(page.model);
  const WordPlace red = textedit_test::FindWord(page.model.get(), L"red");
  ASSERT_NE(red.block, nullptr);
  textedit::CPagePosition p = textedit_test::Caret(red.block, red.paragraph, red.line, red.item, 0);
  textedit::CTextAttributeRecord in;
  in.definedMask = 0xFFFFFFFF;
  in.fillColor = textedit::GetRunFillColor(p);
  in.strokeColor = nullptr;
  in.font = textedit::GetRunFont(p);
  in.fontSize = 10;
  in.renderMode = 7;
  in.layoutKind = 4;
  ASSERT_NE(in.fillColor, nullptr);
  PdfTextAttributes out = FromEngineAttributes(in, page.loaded->document.get());
  // The holders take over both objects before the first check, so they are released even when an
  // assertion ends the test early.
  Held<IPdfColor> fill(out.fillColor);
  Held<IPdfFontObject> font(out.font);
  EXPECT_EQ(out.mask, 0x7FFFu);
  ASSERT_NE(out.fillColor, nullptr);
  float components[3] = {};
  // GetComponents takes no array length, so the count is asserted before three floats are offered
  // to it.
  ASSERT_EQ(out.fillColor->GetComponentCount(), 3);
  ASSERT_TRUE(out.fillColor->GetComponents(components));
  EXPECT_EQ(components[0], 1);
  EXPECT_EQ(components[1], 0);
  EXPECT_EQ(out.strokeColor, nullptr) << "a missing colour stays null with its bit set";
  ASSERT_NE(out.font, nullptr);
  EXPECT_EQ(GetEngineFont(out.font), in.font);
  EXPECT_EQ(out.renderMode, static_cast<uint32_t>(kPdfTextRenderInvisible)) << "clip only shows nothing";
  EXPECT_EQ(out.alignment, 4u);
  EXPECT_EQ(out.fontSize, 10);
}

// One word drawn by a content stream, the attributes its first character
// reports.
struct DrawnCase {
  const char* name;
  std::string state;   // operators before the text matrix
  std::string matrix;  // the text matrix
  // In the public numbering, so "2 Tr" in the state is expected as 3 here.
  uint32_t renderMode;
  // Bit 1 is bold and bit 2 is italic, whether the look comes from the font or from the drawing.
  uint32_t style;
  // The part of the style that comes from the drawing alone. The cases use a plain font, so it
  // equals the style in each row.
  uint32_t synthetic;
};

// tan(15 deg) and tan(5 deg): the vertical axis slanted so that the axes
// stand 75 and 85 degrees apart.
const DrawnCase kDrawn[] = {
    {"fill", "", "1 0 0 1 100 700", 1, 0, 0},
    {"fill then stroke at 0.03 of the size", "2 Tr 0.3 w", "1 0 0 1 100 700", 3, 1, 1},
    {"fill then stroke at 0.01 of the size", "2 Tr 0.1 w", "1 0 0 1 100 700", 3, 0, 0},
    {"fill, stroke and clip at 0.03", "6 Tr 0.3 w", "1 0 0 1 100 700", 3, 1, 1},
    {"stroke only at 0.03", "1 Tr 0.3 w", "1 0 0 1 100 700", 2, 0, 0},
    {"invisible", "3 Tr", "1 0 0 1 100 700", 0, 0, 0},
    {"fill and clip", "4 Tr", "1 0 0 1 100 700", 1, 0, 0},
    {"stroke and clip", "5 Tr", "1 0 0 1 100 700", 2, 0, 0},
    {"clip only", "7 Tr", "1 0 0 1 100 700", 0, 0, 0},
    {"slanted by 15 degrees", "", "1 0 0.267949 1 100 700", 1, 2, 2},
    {"slanted by 5 degrees", "", "1 0 0.087489 1 100 700", 1, 0, 0},
};

// Boldness depends on stroke width relative to text size, and only when the text is filled as
// well: at 10 points, a width of 0.3 is 0.03 of the size and reports bold, 0.1 is 0.01 and does
// not, and stroke-only text at 0.3 stays plain. The rows fix both sides of each threshold, not its
// exact place.
TEST(CharacterAttributes, DrawnTextReportsItsRenderModeAndSyntheticStyle) {
  for (const DrawnCase& c : kDrawn) {
    BuiltPage page =
        textedit_test::BuildContentPage("BT /F1 10 Tf " + c.state + " " + c.matrix + " Tm (Word) Tj ET");
    ASSERT_TRUE(page.model) << c.name;
    const WordPlace w = textedit_test::FindWord(page.model.get(), L"Word");
    ASSERT_NE(w.block, nullptr) << c.name;
    Held<ITextAttributes> a(AttributesOf(w, 0));
    ASSERT_TRUE(a) << c.name;
    EXPECT_EQ(a->GetRenderMode(), c.renderMode) << c.name;
    EXPECT_EQ(a->GetStyle(), c.style) << c.name;
    EXPECT_EQ(a->GetSyntheticStyle(), c.synthetic) << c.name;
    EXPECT_EQ(GetPdfLastError(), 0u) << c.name;
    // The record must give the same answers as the single getters, since a host may use either.
    PdfTextAttributes record;
    record.mask = kPdfTextAttrRenderMode | kPdfTextAttrStyle;
    ASSERT_TRUE(a->GetAttributes(&record)) << c.name;
    EXPECT_EQ(record.renderMode, c.renderMode) << c.name;
    EXPECT_EQ(record.style, c.style) << c.name;
  }
}

TEST(CharacterAttributes, StyledWordsReportTheirFontColourSizeAndScript) {
  BuiltPage page = textedit_test::BuildCorpusPage("rl-text-lists.pdf", 0);
  ASSERT_TRUE(page.model);
  struct Case {
    const wchar_t* word;
    const char* font;
    uint32_t style;
    bool red;
    float size;
    // 0 is normal, 1 superscript, 2 subscript.
    uint32_t script;
  };
  const Case cases[] = {{L"Bold", "Helvetica-Bold", 1, false, 10, 0},
                        {L"italic", "Helvetica-Oblique", 2, false, 10, 0},
                        {L"red", "Helvetica", 0, true, 10, 0},
                        {L"sup", "Helvetica", 0, false, 8, 1},
                        {L"sub", "Helvetica", 0, false, 8, 2}};
  for (const Case& c : cases) {
    const std::string where(c.word, c.word + wcslen(c.word));
    const WordPlace w = textedit_test::FindWord(page.model.get(), c.word);
    ASSERT_NE(w.block, nullptr) << where;
    Held<ITextAttributes> a(AttributesOf(w, 0));
    ASSERT_TRUE(a) << where;
    EXPECT_EQ(a->GetStyle(), c.style) << where;
    EXPECT_EQ(a->GetSyntheticStyle(), 0u) << where << ": the font itself is styled";
    EXPECT_NEAR(a->GetFontSize(), c.size, 1e-3) << where;
    EXPECT_EQ(a->GetScript(), c.script) << where;
    Held<IPdfFontObject> font(a->GetFont());
    ASSERT_TRUE(font) << where;
    ASSERT_NE(GetEngineFont(font.get()), nullptr);
    EXPECT_EQ(std::string(GetEngineFont(font.get())->GetBaseFontName().c_str()), c.font) << where;
    Held<IPdfColor> fill(a->GetFillColor());
    ASSERT_TRUE(fill) << where;
    // Has room for four components because the call takes no length. Black text leaves 0 in the
    // first slot, so the comparison below is false for it.
    float rgb[4] = {};
    ASSERT_TRUE(fill->GetComponents(rgb)) << where;
    EXPECT_EQ(rgb[0] == 1 && rgb[1] == 0, c.red) << where;
    Held<IPdfWideString> text(a->GetText());
    ASSERT_TRUE(text) << where;
    EXPECT_EQ(std::wstring(text->GetString()), std::wstring(1, c.word[0])) << where;

    // The record asks only for what its mask names, and leaves the
    // paragraph bits and the mask alone.
    PdfTextAttributes record;
    // The left indent belongs to the paragraph, which a character object does not answer for;
    // asking for it is no error, and the 77 set below must survive.
    record.mask = kPdfTextAttrFont | kPdfTextAttrFontSize | kPdfTextAttrScript | kPdfTextAttrLeftIndent;
    record.leftIndent = 77;
    ASSERT_TRUE(a->GetAttributes(&record));
    // The record's font is a reference of its own, apart from the one GetFont gave, and needs its
    // own release. The two are compared by engine font, not by wrapper.
    Held<IPdfFontObject> recordFont(record.font);
    EXPECT_EQ(GetEngineFont(record.font), GetEngineFont(font.get())) << where;
    EXPECT_NEAR(record.fontSize, c.size, 1e-3) << where;
    EXPECT_EQ(record.script, c.script) << where;
    EXPECT_EQ(record.leftIndent, 77) << where;
    EXPECT_EQ(record.fillColor, nullptr) << where;
  }
}

TEST(CharacterAttributes, TheCharactersBoxAndCaretEndsStandAroundItsOrigin) {
  BuiltPage page = textedit_test::BuildContentPage("BT /F1 20 Tf 1 0 0 1 100 700 Tm (Word) Tj ET");
  const WordPlace w = textedit_test::FindWord(page.model.get(), L"Word");
  ASSERT_NE(w.block, nullptr);
  Held<ITextAttributes> first(AttributesOf(w, 0));
  // The second character's origin serves as the measure for the first one's trailing edge.
  Held<ITextAttributes> second(AttributesOf(w, 1));
  ASSERT_TRUE(first && second);
  const PdfPoint origin = first->GetCharOrigin();
  EXPECT_NEAR(origin.x, 100, 1e-3);
  EXPECT_NEAR(origin.y, 700, 1e-3);
  const PdfQuad box = first->GetCharQuad();
  // (left, bottom), (left, top), (right, top), (right, bottom).
  EXPECT_NEAR(box.points[0].x, box.points[1].x, 1e-3);
  EXPECT_LT(box.points[0].y, box.points[1].y);
  EXPECT_LT(box.points[1].x, box.points[2].x);
  // Half a point of slack here and below, as a box need not start or end exactly at an origin.
  EXPECT_LE(box.points[0].x, 100.5);
  EXPECT_GE(box.points[2].x, second->GetCharOrigin().x - 0.5);
  PdfPoint bottom, top;
  first->GetCaretLineAfter(&bottom, &top, 1.0f);
  EXPECT_NEAR(bottom.x, second->GetCharOrigin().x, 1e-3) << "the trailing edge is the next origin";
  EXPECT_LT(bottom.y, 700);
  EXPECT_GT(top.y, 710);
  first->GetCaretLineBefore(&bottom, &top, 1.0f);
  EXPECT_NEAR(bottom.x, 100, 1e-3);
  // Compared with the top that GetCaretLineBefore has just written; the earlier GetCaretLineAfter
  // call used the same variables, so the order of these calls matters.
  const PdfPoint normalTop = first->GetCaretTopBefore(0, 1.0f);
  const PdfPoint raisedTop = first->GetCaretTopBefore(1, 1.0f);
  EXPECT_NEAR(normalTop.y, top.y, 1e-3);
  EXPECT_GT(raisedTop.y, normalTop.y) << "a superscript caret stands higher";
  EXPECT_LT(first->GetCaretBottomBefore(2, 1.0f).y, first->GetCaretBottomBefore(0, 1.0f).y);
  EXPECT_EQ(first->GetDirection().x, 1);
  EXPECT_EQ(first->GetDirection().y, 0);
}

TEST(CharacterAttributes, AMaskOfParagraphBitsOnlyLeavesTheRecordAlone) {
  BuiltPage page = textedit_test::BuildContentPage("BT /F1 10 Tf 1 0 0 1 100 700 Tm (Word) Tj ET");
  const WordPlace w = textedit_test::FindWord(page.model.get(), L"Word");
  ASSERT_NE(w.block, nullptr);
  Held<ITextAttributes> a(AttributesOf(w, 0));
  ASSERT_TRUE(a);
  PdfTextAttributes record;
  record.mask = kPdfTextAttrFirstLineIndent;
  // Marker values: they must still be there afterwards, since the mask names no character
  // attribute.
  record.fontSize = 99;
  record.firstLineIndent = 7;
  EXPECT_TRUE(a->GetAttributes(&record));
  EXPECT_EQ(record.mask, static_cast<uint32_t>(kPdfTextAttrFirstLineIndent));
  EXPECT_EQ(record.fontSize, 99);
  EXPECT_EQ(record.firstLineIndent, 7);
  EXPECT_TRUE(a->GetAttributes(nullptr)) << "no record is an empty mask";
  EXPECT_EQ(GetPdfLastError(), 0u);
}

// An attribute object is bound to the state of the model it was made from. After an edit it
// answers with defaults and sets the last error, and it must still do so once the model is gone.
TEST(CharacterAttributes, HostileAttributesOfAnEditedModelAnswerTheirDefaults) {
  BuiltPage page = textedit_test::BuildContentPage("BT /F1 10 Tf 1 0 0 1 100 700 Tm (Word) Tj ET");
  const WordPlace w = textedit_test::FindWord(page.model.get(), L"Word");
  ASSERT_NE(w.block, nullptr);
  Held<ITextAttributes> a(AttributesOf(w, 0));
  ASSERT_TRUE(a);
  // Shows that the object answered before the edit, so the 0 below is caused by NoteEdit.
  ASSERT_GT(a->GetFontSize(), 0);
  page.model->NoteEdit();
  EXPECT_EQ(a->GetFontSize(), 0);
  EXPECT_EQ(GetPdfLastError(), 0x80131509u);
  EXPECT_EQ(a->GetFont(), nullptr);
  // The default is fill, not 0, which would mean invisible text.
  EXPECT_EQ(a->GetRenderMode(), 1u);
  PdfTextAttributes record;
  record.mask = kPdfTextAttrFontSize;
  EXPECT_FALSE(a->GetAttributes(&record));
  EXPECT_EQ(record.fontSize, 0);
  // The call returns nothing, so the untouched 5 and the last error are the caller's only signs of
  // failure.
  PdfPoint bottom{5, 5}, top{5, 5};
  a->GetCaretLineBefore(&bottom, &top, 1);
  EXPECT_EQ(bottom.x, 5);
  // Released model: nothing is read from the freed records.
  page.model.reset();
  EXPECT_EQ(a->GetText(), nullptr);
  EXPECT_EQ(GetPdfLastError(), 0x80131509u);
}

// Each call passes one null, once for the bottom and once for the top, so both pointers are shown
// to be checked in one of the two methods.
TEST(CharacterAttributes, HostileNullCaretOutsAreRefused) {
  BuiltPage page = textedit_test::BuildContentPage("BT /F1 10 Tf 1 0 0 1 100 700 Tm (Word) Tj ET");
  const WordPlace w = textedit_test::FindWord(page.model.get(), L"Word");
  ASSERT_NE(w.block, nullptr);
  Held<ITextAttributes> a(AttributesOf(w, 0));
  ASSERT_TRUE(a);
  PdfPoint p;
  a->GetCaretLineBefore(nullptr, &p, 1);
  EXPECT_EQ(GetPdfLastError(), 0x80070057u);
  a->GetCaretLineAfter(&p, nullptr, 1);
  EXPECT_EQ(GetPdfLastError(), 0x80070057u);
}

}  // namespace
