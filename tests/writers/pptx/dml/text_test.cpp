// DrawingML text: runs and their character properties, paragraphs and
// their properties, list styles, body properties, spacing and fonts.

#include <gtest/gtest.h>

#include <functional>

#include "tests/writers/ooxml/xml_test_util.h"
#include "tests/writers/pptx/dml/element_test_util.h"
#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/text_body.h"
#include "writers/pptx/dml/text_properties.h"
#include "writers/pptx/dml/text_run.h"

namespace {

using namespace vantrel::testing;

// Checks the text wrappers from runs and paragraphs up to list styles, body properties and fonts,
// by comparing attribute text, child names or printed XML. Character and paragraph properties put
// their children in schema order, whereas paragraphs append their content in call order. Limits
// differ between wrappers for the same attribute: run sizes have a range, default run sizes take
// far larger numbers. Wide text is turned into UTF-8 and stripped of what XML cannot carry before
// it is printed. Getters report a missing attribute with a fixed value: 0 for size, -1 for margin,
// an empty string for a typeface.
TEST(TextCharacterProperties, ChildrenComeOutInSchemaOrder) {
  using Step = std::function<void(dml::CTextCharacterProperties&)>;
  const Step cs = [](auto& p) { p.AddCs(); };
  const Step latin = [](auto& p) { p.AddLatin(); };
  const Step ea = [](auto& p) { p.AddEa(); };
  const Step solid = [](auto& p) { p.AddSolidFill(); };
  const Step ln = [](auto& p) { p.AddLn(); };
  const Step link = [](auto& p) { p.AddHlinkClick(); };
  const Step effects = [](auto& p) { p.AddEffectLst(); };
  // The last row uses all seven steps in a mixed order, and the second repeats latin to show that
  // it stays single and in front.
  struct Case {
    std::vector<Step> steps;
    const char* children;
  } cases[] = {
      {{cs, latin, solid, ln}, "a:ln a:solidFill a:latin a:cs"},
      {{latin, ea, cs, latin}, "a:latin a:ea a:cs"},
      {{link, ea}, "a:ea a:hlinkClick"},
      {{link, cs, effects, latin, solid, ea, ln},
       "a:ln a:solidFill a:effectLst a:latin a:ea a:cs a:hlinkClick"},
  };
  for (const Case& c : cases) {
    ElementFixture f("a:rPr");
    dml::CTextCharacterProperties rpr(&f.document, f.root.GetNode());
    for (const Step& step : c.steps) step(rpr);
    EXPECT_EQ(ChildNames(rpr), c.children);
  }
}

TEST(TextCharacterProperties, RangesOfSizeAndSpacing) {
  struct Case {
    // A pointer to member lets one table drive both setters. Sizes are accepted from 100 to 400000
    // and spacing from -400000 to 400000, both ends included; the rows test the ends and the next
    // number outside.
    void (dml::CTextCharacterProperties::*setter)(int32_t);
    int32_t value;
    const char* attributes;
  } cases[] = {
      {&dml::CTextCharacterProperties::SetSz, 99, ""},
      {&dml::CTextCharacterProperties::SetSz, 100, "sz=\"100\""},
      {&dml::CTextCharacterProperties::SetSz, 400000, "sz=\"400000\""},
      {&dml::CTextCharacterProperties::SetSz, 400001, ""},
      {&dml::CTextCharacterProperties::SetSpc, -400000, "spc=\"-400000\""},
      {&dml::CTextCharacterProperties::SetSpc, -400001, ""},
      {&dml::CTextCharacterProperties::SetSpc, 400001, ""},
  };
  for (const Case& c : cases) {
    ElementFixture f("a:rPr");
    dml::CTextCharacterProperties rpr(&f.document, f.root.GetNode());
    (rpr.*c.setter)(c.value);
    EXPECT_EQ(Attributes(rpr), c.attributes) << c.value;
  }
}

TEST(TextCharacterProperties, SizeReadsBackAndEnumerationsWriteNames) {
  ElementFixture f("a:rPr");
  dml::CTextCharacterProperties rpr(&f.document, f.root.GetNode());
  // A missing size reads as 0.
  EXPECT_EQ(rpr.GetSz(), 0u);
  rpr.SetSz(2400);
  EXPECT_EQ(rpr.GetSz(), 2400u);
  rpr.SetStrike(dml::TextStrikeType{3});
  rpr.SetU(dml::TextUnderlineType::kSng);
  // False is written as i="0" and not left out, which lets a run switch off an inherited italic.
  rpr.SetI(false);
  EXPECT_EQ(Attributes(rpr), "sz=\"2400\" strike=\"\" u=\"sng\" i=\"0\"");
  // Neither the setters above nor this lookup may leave a child behind.
  EXPECT_EQ(rpr.FindLatin(), nullptr);
  EXPECT_EQ(ChildNames(rpr), "");
}

TEST(TextRun, PropertiesThenOneTextInUtf8) {
  ElementFixture f("a:r");
  dml::CTextRun run(&f.document, f.root.GetNode());
  auto first = run.AddRPr();
  EXPECT_EQ(run.GetOrAddRPr()->GetNode(), first->GetNode());
  run.SetText(L"first");
  // Must replace the first text, as a run holds one a:t. The last character lies beyond U+FFFF and
  // becomes the four bytes F0 9F 98 80 in UTF-8.
  run.SetText(L"Gr\u00FC\u00DFe \u4E2D\u6587 \U0001F600");
  EXPECT_EQ(ChildNames(run), "a:rPr a:t");
  // The literal is split after \x9F because the following "e" is a hex digit and would otherwise
  // be read as part of the escape.
  EXPECT_EQ(ValueOf(Child(run, "a:t")), "Gr\xC3\xBC\xC3\x9F" "e \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80");
}

// Text from a page may hold anything: the run keeps every character XML
// can carry and the printed part stays well-formed.
TEST(TextRun, CharactersXmlCannotCarryAreDroppedNotTheRun) {
  // Control characters, U+FFFE, U+FFFF and lone surrogates are dropped, also when a low one comes
  // before a high one. A proper pair is joined: 0xD83D and 0xDE00 give 0x10000 + 0x3D * 0x400 +
  // 0x200 = 0x1F600. 0x110000 lies past the last code point 0x10FFFF and becomes U+FFFD, the bytes
  // EF BF BD.
  struct Case {
    std::wstring text;
    const char* printed;
  } cases[] = {
      {std::wstring(L"a\u0001b"), "<a:t>ab</a:t>"},
      {std::wstring(L"a\uFFFEb\uFFFF"), "<a:t>ab</a:t>"},
      {std::wstring(L"a") + wchar_t(0xD800) + L"b", "<a:t>ab</a:t>"},
      {std::wstring(L"a") + wchar_t(0xDC00) + wchar_t(0xD800) + L"b", "<a:t>ab</a:t>"},
      {std::wstring(L"a") + wchar_t(0xD83D) + wchar_t(0xDE00), "<a:t>a\xF0\x9F\x98\x80</a:t>"},
      {std::wstring(L"a") + wchar_t(0x110000) + L"b", "<a:t>a\xEF\xBF\xBD" "b</a:t>"},
      {std::wstring(L"tab\tcr\rlf\n<&>"), "<a:t>tab\tcr\rlf\n&lt;&amp;&gt;</a:t>"},
  };
  for (const Case& c : cases) {
    ElementFixture f("a:r");
    // The run itself is printed as a document of its own, so it has to declare the prefix "a" for
    // the well-formedness check.
    f.root.SetAttributeString("xmlns:a", "http://schemas.openxmlformats.org/drawingml/2006/main");
    dml::CTextRun run(&f.document, f.root.GetNode());
    run.AddRPr()->SetLang("en-US");
    run.SetText(c.text);
    std::string printed = Printed(run);
    // A substring search is enough, because the run properties and indentation surround the text
    // element.
    EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
    auto lint = CheckWellFormed(printed, "run.xml");
    EXPECT_EQ(lint.exitCode, 0) << lint.messages;
  }
}

TEST(TextParagraphProperties, SpacingAndBulletsInSchemaOrder) {
  ElementFixture f("a:pPr");
  dml::CTextParagraphProperties ppr(&f.document, f.root.GetNode());
  ppr.AddSpcAft();
  ppr.AddLnSpc()->SetSpcPts(1800);
  ppr.AddSpcBef();
  ppr.AddBuAutoNum()->SetType(dml::TextAutonumberScheme::kArabicPeriod);
  EXPECT_EQ(ChildNames(ppr), "a:lnSpc a:spcBef a:spcAft a:buAutoNum");
  // A bullet character does not remove the automatic numbering; both children stay, the character
  // last.
  ppr.SetBuChar("\xE2\x80\xA2");
  EXPECT_EQ(ChildNames(ppr), "a:lnSpc a:spcBef a:spcAft a:buAutoNum a:buChar");
  // The repeated line spacing must return to the front instead of going behind the bullets.
  ppr.AddLnSpc();
  EXPECT_EQ(ChildNames(ppr), "a:lnSpc a:spcBef a:spcAft a:buAutoNum a:buChar");
  EXPECT_EQ(Attributes(Child(ppr, "a:buChar")), "char=\"\xE2\x80\xA2\"");
}

TEST(TextParagraphProperties, AttributesAndMarginReadBack) {
  ElementFixture f("a:pPr");
  dml::CTextParagraphProperties ppr(&f.document, f.root.GetNode());
  EXPECT_EQ(ppr.GetMarL(), -1);
  ppr.SetDefTabSz(-1);
  ppr.SetMarR(457200);
  // -5 differs from the -1 that stands for a missing margin, so the read below proves that the
  // value was stored.
  ppr.SetMarL(-5);
  ppr.SetAlgn(dml::TextAlignType{7});
  EXPECT_EQ(ppr.GetMarL(), -5);
  EXPECT_EQ(Attributes(ppr), "defTabSz=\"-1\" marR=\"457200\" marL=\"-5\" algn=\"\"");
}

TEST(TextParagraph, BreakPropertiesReuseTheFirstBreak) {
  ElementFixture f("a:p");
  dml::CTextParagraph paragraph(&f.document, f.root.GetNode());
  paragraph.AddPPr();
  paragraph.AddR();
  // The language marks these break properties. The second AddBrRPr must go back to this same a:br,
  // past the run added in between, and put empty properties in place of the marked ones.
  paragraph.AddBrRPr()->SetLang("x");
  paragraph.AddR();
  paragraph.AddBrRPr();
  paragraph.AddFld()->SetText(L"1");
  paragraph.AddEndParaRPr();
  EXPECT_EQ(ChildNames(paragraph), "a:pPr a:r a:br a:r a:fld a:endParaRPr");
  // Child returns a bare node record, which is wrapped again to look one level deeper.
  EXPECT_EQ(Attributes(Child(CXmlNode(&f.document, Child(paragraph, "a:br")), "a:rPr")), "");
  EXPECT_NE(paragraph.FindPPr(), nullptr);
}

TEST(TextListStyle, LevelNamesAndFurtherLevels) {
  EXPECT_EQ(dml::CTextLevelParagraphProperties::LevelName(1), "a:lvl1pPr");
  // The number goes into the name without a range check, so 0 and 10 give names as well.
  EXPECT_EQ(dml::CTextLevelParagraphProperties::LevelName(0), "a:lvl0pPr");
  EXPECT_EQ(dml::CTextLevelParagraphProperties::LevelName(10), "a:lvl10pPr");
  ElementFixture f("a:lstStyle");
  dml::CTextListStyle style(&f.document, f.root.GetNode());
  style.AddLvlPPr(1);
  // Adding the same level again does not replace it: the style then holds two elements of that
  // name.
  auto level = style.AddLvlPPr(1);
  EXPECT_EQ(ChildNames(style), "a:lvl1pPr a:lvl1pPr");

  level->SetSpcBefPct(100001);
  level->SetSpcBefPct(50000);
  // 100001 is refused before and after the valid value; the later refusal must keep 50000.
  level->SetSpcBefPct(100001);
  EXPECT_EQ(Attributes(Child(CXmlNode(&f.document, Child(*level, "a:spcBef")), "a:spcPct")),
            "val=\"50000\"");
  level->SetBuNone(true);
  level->SetBuNone(true);
  // A bullet character does not clear a:buNone. It has to be removed with SetBuNone(false), which
  // leaves the character alone.
  level->SetBuChar(L"\u2022");
  EXPECT_EQ(ChildNames(level), "a:spcBef a:buNone a:buChar");
  level->SetBuNone(false);
  EXPECT_EQ(ChildNames(level), "a:spcBef a:buChar");
  EXPECT_EQ(Attributes(Child(*level, "a:buChar")), "char=\"\xE2\x80\xA2\"");
}

TEST(TextBodyProperties, AttributesAndTextWarp) {
  ElementFixture f("a:bodyPr");
  dml::CTextBodyProperties body(&f.document, f.root.GetNode());
  body.SetSpcCol(-1);
  body.SetSpcCol(0);
  body.SetAnchor(dml::TextAnchoringType{1});
  body.SetWrap(dml::TextWrappingType::kSquare);
  body.SetRtlCol(false);
  EXPECT_EQ(Attributes(body), "spcCol=\"0\" anchor=\"ctr\" wrap=\"square\" rtlCol=\"0\"");
  // Writing an attribute again removes it and appends it, so anchor moves from the middle to the
  // end. Number 5 has no name and gives an empty value.
  body.SetAnchor(dml::TextAnchoringType{5});
  EXPECT_EQ(Attributes(body), "spcCol=\"0\" wrap=\"square\" rtlCol=\"0\" anchor=\"\"");

  EXPECT_EQ(body.FindPrstTxWarpAvLst(), nullptr);
  EXPECT_EQ(ChildNames(body), "");
  body.SetPrstTxWarpPrst(dml::TextShapeType::kTextNoShape);
  // The guide list goes into the a:prstTxWarp that already carries the preset, not into a second
  // one.
  body.AddPrstTxWarpAvLst();
  body.AddSpAutoFit();
  body.AddSpAutoFit();
  EXPECT_EQ(ChildNames(body), "a:prstTxWarp a:spAutoFit");
  EXPECT_NE(body.FindPrstTxWarpAvLst(), nullptr);
  EXPECT_EQ(Attributes(Child(body, "a:prstTxWarp")), "prst=\"textNoShape\"");
}

TEST(TextSpacing, PointsAreLimitedPercentagesAreNot) {
  ElementFixture f("a:lnSpc");
  dml::CTextSpacing spacing(&f.document, f.root.GetNode());
  // One over the limit of 158400: a:spcPts is created, but without a val.
  spacing.SetSpcPts(158401);
  EXPECT_EQ(ChildNames(spacing), "a:spcPts");
  EXPECT_EQ(Attributes(Child(spacing, "a:spcPts")), "");
  spacing.SetSpcPts(1800);
  // A percentage does not remove the points, and a negative one is written unchanged.
  spacing.SetSpcPct(-5);
  EXPECT_EQ(Attributes(Child(spacing, "a:spcPts")), "val=\"1800\"");
  EXPECT_EQ(Attributes(Child(spacing, "a:spcPct")), "val=\"-5\"");
}

TEST(DefaultTextRunProperties, FillBeforeFontsAndFacesReplaced) {
  ElementFixture f("a:defRPr");
  dml::CDefaultTextRunProperties defaults(&f.document, f.root.GetNode());
  // Ten times a thousand over the run limit of 400000, and too large for a signed 32-bit number,
  // yet it is written in full.
  defaults.SetSz(4000000000ull);
  defaults.GetOrAddSolidFillSchemeClr()->SetVal(dml::SchemeColorVal::kTx1);
  defaults.SetLatinTypeface("Arial");
  defaults.SetEaTypeface("SimSun");
  defaults.SetCsTypeface("Arial");
  // The new face must take effect at the old position, ahead of the East Asian and complex script
  // fonts.
  defaults.SetLatinTypeface("Calibri");
  EXPECT_EQ(ChildNames(defaults), "a:solidFill a:latin a:ea a:cs");
  EXPECT_EQ(Attributes(Child(defaults, "a:latin")), "typeface=\"Calibri\"");
  EXPECT_EQ(Attributes(defaults), "sz=\"4000000000\"");
  EXPECT_NE(Printed(defaults).find("<a:schemeClr val=\"tx1\"/>"), std::string::npos);
}

TEST(TextFont, TypefaceReadsBackAndPitchFamilyKeepsItsSign) {
  ElementFixture f("a:latin");
  dml::CTextFont font(&f.document, f.root.GetNode());
  EXPECT_EQ(font.GetTypeface(), "");
  font.SetTypeface("Noto Sans");
  font.SetPitchFamily(34);
  // The character set is signed and keeps its minus sign in the attribute.
  font.SetCharset(-122);
  EXPECT_EQ(font.GetTypeface(), "Noto Sans");
  EXPECT_EQ(Attributes(font), "typeface=\"Noto Sans\" pitchFamily=\"34\" charset=\"-122\"");
}

}  // namespace
