// Paragraphs, runs and hyperlinks of slide text as the page export fills
// them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/export/run_width_fitting.h"
#include "tests/support/scoped_environment.h"
#include "tests/writers/pptx/slide_fixture.h"

namespace {

using namespace vantrel::testing;
using namespace pptx_test;

// A text box with one paragraph on the fixture's slide.
std::shared_ptr<IWriterParagraph> NewParagraph(SlideFixture& fixture) {
  return fixture.page->AddTextLine()->NewParagraph();
}

const XmlNodeRecord* FirstParagraph(const ParsedXml& xml) {
  return xml.First("p:sld/p:cSld/p:spTree/p:sp/p:txBody/a:p");
}

TEST(Paragraph, PropertiesRunsAndEndMark) {
  SlideFixture fixture;
  auto paragraph = NewParagraph(fixture);
  auto format = paragraph->NewProperties();
  ASSERT_TRUE(format);
  EXPECT_EQ(paragraph->NewProperties(), nullptr);
  for (const char* text : {"one", "two"}) {
    auto run = paragraph->NewRun(0);
    auto properties = run->NewProperties();
    properties->SetFontName(L"Liberation Sans");
    properties->SetFontSize(std::string(text) == "one" ? 1800 : 1200);
    run->SetText(Wide(text), 1);
  }
  paragraph->Finish();
  paragraph->Finish();
  EXPECT_EQ(paragraph->GetEndText(), L"\r");
  ParsedXml xml(fixture.SlideText());
  auto* p = FirstParagraph(xml);
  EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"a:pPr", "a:r", "a:r", "a:endParaRPr"}));
  auto* end = ParsedXml::Below(p, "a:endParaRPr")[0];
  EXPECT_EQ(AttributeNames(end), (std::vector<std::string>{"sz"})) << "no language";
  EXPECT_EQ(Attr(end, "sz"), "1200");
  EXPECT_EQ(ChildNames(end), (std::vector<std::string>{"a:latin", "a:ea", "a:cs"}));
  EXPECT_EQ(Attr(ParsedXml::Below(end, "a:cs")[0], "typeface"), "Liberation Sans");
  // Without runs the end mark of the properties stays bare.
  auto empty = NewParagraph(fixture);
  empty->NewProperties();
  empty->Finish();
  ParsedXml again(fixture.SlideText());
  auto paragraphs = again.All("p:sld/p:cSld/p:spTree/p:sp/p:txBody/a:p");
  ASSERT_EQ(paragraphs.size(), 2u);
  EXPECT_EQ(ChildNames(paragraphs[1]), (std::vector<std::string>{"a:pPr", "a:endParaRPr"}));
  EXPECT_TRUE(AttributeNames(ParsedXml::Below(paragraphs[1], "a:endParaRPr")[0]).empty());
}

TEST(Paragraph, FormatValues) {
  SlideFixture fixture;
  auto paragraph = NewParagraph(fixture);
  auto format = paragraph->NewProperties();
  format->SetAlignment(7);
  format->SetAlignment(3);
  format->SetFrameLineSpacing(-20);
  format->SetFrameSpaceBefore(200000);
  format->SetFrameLeftIndent(0);
  format->SetFrameLeftIndent(-5);
  format->SetFrameRightIndent(12700);
  format->SetFirstLineIndent(-457200);
  format->SetRightToLeft(1);
  auto bullet = std::make_shared<CBulletLabel>();
  bullet->bulletText = L"•";
  EXPECT_TRUE(format->SetBullet(bullet));
  ParsedXml xml(fixture.SlideText());
  auto* properties = ParsedXml::Below(FirstParagraph(xml), "a:pPr")[0];
  EXPECT_EQ(Attr(properties, "algn"), "just");
  EXPECT_EQ(Attr(properties, "marL"), "");
  EXPECT_EQ(Attr(properties, "marR"), "12700");
  EXPECT_EQ(Attr(properties, "indent"), "-457200");
  EXPECT_EQ(Attr(properties, "rtl"), "1");
  EXPECT_EQ(ChildNames(properties), (std::vector<std::string>{"a:lnSpc", "a:spcBef", "a:buChar"}));
  EXPECT_EQ(Attr(ParsedXml::Below(properties, "a:lnSpc/a:spcPts")[0], "val"), "0");
  EXPECT_EQ(Attr(ParsedXml::Below(properties, "a:spcBef/a:spcPts")[0], "val"), "158400");
  EXPECT_EQ(Attr(ParsedXml::Below(properties, "a:buChar")[0], "char"), "•");

  struct Numbering {
    uint32_t format;
    uint32_t start;
    std::string type;
    std::string startAt;
  } numberings[] = {{38, 0, "ea1JpnChsDbPeriod", ""}, {1, 3, "arabicPlain", "3"}, {56, 1, "hindiNumPeriod", "1"},
                    {60, 70000, "thaiNumPeriod", "32767"}};
  for (const Numbering& n : numberings) {
    SlideFixture each;
    auto numbered = NewParagraph(each)->NewProperties();
    auto label = std::make_shared<CNumberingLabel>();
    label->numberFormat = n.format;
    label->startValue = n.start;
    EXPECT_TRUE(numbered->SetNumbering(label));
    ParsedXml numberedXml(each.SlideText());
    auto* autoNumber = ParsedXml::Below(FirstParagraph(numberedXml), "a:pPr/a:buAutoNum")[0];
    EXPECT_EQ(Attr(autoNumber, "type"), n.type) << n.format;
    EXPECT_EQ(Attr(autoNumber, "startAt"), n.startAt) << n.format;
  }
}

TEST(Run, TextTrimmingAndPropertiesBeforeTheText) {
  struct Case {
    std::wstring text;
    int32_t keep;
    std::string written;
  } cases[] = {{L"  ab c  ", 0, "ab c"}, {L"  ab c  ", 1, "  ab c  "}, {L"   ", 0, ""}, {L"\tx\u00A0", 0, "\tx\u00A0"}};
  for (const Case& c : cases) {
    SlideFixture fixture;
    auto run = NewParagraph(fixture)->NewRun(0);
    run->SetText(c.text, c.keep);
    run->NewProperties();  // after the text: still before it
    ParsedXml xml(fixture.SlideText());
    auto* r = ParsedXml::Below(FirstParagraph(xml), "a:r")[0];
    EXPECT_EQ(ChildNames(r), (std::vector<std::string>{"a:rPr", "a:t"}));
    EXPECT_EQ(Value(ParsedXml::Below(r, "a:t")[0]), c.written);
  }
}

TEST(Run, ASqueezedWordSpacesTheLettersBeforeItsLast) {
  // A word the substitute font draws wider than the page: Impress sets no
  // narrowing spacing after a run's last letter, so a squeeze of three
  // letters or more is spread over the letters before it and the word
  // prints at the page's width there (w + (n - 1) spc = extent).
  // Two-letter words, slight squeezes (under 0.03 of the size), squeezes
  // the spreading would press past 0.2 of the size, words with a mark over
  // a letter and widened words space every letter.
  struct Case {
    const char* name;
    std::wstring text;
    float size, width, extent;
    std::string spc;
  };
  const Case cases[] = {
      {"squeezed: spread over four letters", L"Lorem", 23.0f, 64.8f, 52.4f, "-310"},
      {"two letters", L"et", 23.0f, 20.0f, 17.0f, "-150"},
      {"slight squeeze", L"Lorem", 23.0f, 64.8f, 64.0f, "-16"},
      {"pressed too close when spread", L"Lorem", 10.0f, 50.0f, 33.0f, "-340"},
      {"a mark over a letter", L"A\u0307bc", 23.0f, 40.0f, 36.0f, "-100"},
      {"widened", L"Lorem", 23.0f, 50.0f, 52.0f, "40"},
  };
  for (const Case& c : cases) {
    SlideFixture fixture;
    auto run = NewParagraph(fixture)->NewRun(0);
    auto properties = run->NewProperties();
    TextRun fitted;
    fitted.text = c.text;
    fitted.fontName = fitted.measuringFontName = L"Liberation Sans";
    fitted.fontSize = c.size;
    fitted.textWidth = c.width;
    fitted.extent = c.extent;
    fitted.spaceWidth = 0.28f * c.size;
    fitted.gap = fitted.spaceWidth;
    fitted.blankFollows = 1;
    ApplyRunSpacing(*fixture.target, *properties, fitted);
    run->SetText(c.text, 1);
    ParsedXml xml(fixture.SlideText());
    auto* rPr = ParsedXml::Below(FirstParagraph(xml), "a:r/a:rPr")[0];
    EXPECT_EQ(Attr(rPr, "spc"), c.spc) << c.name;
  }
}

TEST(Run, ANarrowedWordSpaceIsASmallerSpace) {
  // Impress prints a space run's narrowing spacing as none, so a word
  // space narrower than a space (two neighbouring boxes' words set close)
  // would print a whole space wide and push the words after it into the
  // next box: the space gets a smaller size on the half-point grid, no
  // smaller than a point. A wider gap is spacing; one within 0.05 points
  // of a space stays a plain space. A narrower gap that places no word
  // after it (a line's last) keeps spacing.
  struct Case {
    const char* name;
    float gap;
    std::string sz, spc;
    float carry;
    bool placesNext = true;
    uint32_t lineEnd = kLineEndNone;
  };
  // An 8-point space measured 2.22 points wide.
  const Case cases[] = {
      {"narrower: a smaller space", 0.78f, "300", "", 0.78f - 2.22f * 3.0f / 8.0f},
      {"far narrower: a point's space", 0.1f, "100", "", 0.1f - 2.22f / 8.0f},
      {"wider: spacing", 3.22f, "800", "100", 0.0f},
      {"about a space", 2.25f, "800", "", 0.03f},
      {"narrower before no word of its line", 0.78f, "800", "-144", 0.0f, false},
      {"narrower at the line's end", 0.78f, "800", "-144", 0.0f, true, kLineEndContinues},
  };
  for (const Case& c : cases) {
    SlideFixture fixture;
    auto run = NewParagraph(fixture)->NewRun(0);
    auto properties = run->NewProperties();
    properties->SetFontSize(800);
    TextRun gap;
    gap.text = L" ";
    gap.fontName = gap.measuringFontName = L"Liberation Sans";
    gap.fontSize = 8.0f;
    gap.spaceWidth = 2.22f;
    gap.gap = c.gap;
    gap.lineEnd = c.lineEnd;
    FitSlideGap(*fixture.target, *properties, gap, c.placesNext);
    run->SetText(L" ", 1);
    ParsedXml xml(fixture.SlideText());
    auto* rPr = ParsedXml::Below(FirstParagraph(xml), "a:r/a:rPr")[0];
    EXPECT_EQ(Attr(rPr, "sz"), c.sz) << c.name;
    EXPECT_EQ(Attr(rPr, "spc"), c.spc) << c.name;
    EXPECT_NEAR(gap.carry, c.carry, 1e-3) << c.name;
  }
}

TEST(Run, CharacterProperties) {
  SlideFixture fixture;
  auto paragraph = NewParagraph(fixture);
  auto run = paragraph->NewRun(0);
  auto properties = run->NewProperties();
  properties->SetColor(1, 255, 0, 0);
  properties->SetBold(0);
  properties->SetItalic(1);
  properties->SetUnderline(0);
  properties->SetStrike(1);
  properties->SetShadow(1);
  properties->SetFontName(L"Noto Sans");
  properties->SetFontSize(50);
  properties->SetSpacing(500000);
  run->SetText(L"x", 1);
  ParsedXml xml(fixture.SlideText());
  auto* rPr = ParsedXml::Below(FirstParagraph(xml), "a:r/a:rPr")[0];
  // No language: the run's text may be in any.
  EXPECT_EQ(AttributeNames(rPr), (std::vector<std::string>{"dirty", "b", "i", "strike", "sz"}));
  EXPECT_EQ(Attr(rPr, "dirty"), "0");
  EXPECT_EQ(Attr(rPr, "b"), "0");
  EXPECT_EQ(Attr(rPr, "strike"), "sngStrike");
  EXPECT_EQ(Attr(rPr, "sz"), "100");
  EXPECT_EQ(ChildNames(rPr), (std::vector<std::string>{"a:solidFill", "a:effectLst", "a:latin", "a:ea", "a:cs"}));
  EXPECT_EQ(Attr(ParsedXml::Below(rPr, "a:solidFill/a:srgbClr")[0], "val"), "000000");
  auto* shadow = ParsedXml::Below(rPr, "a:effectLst/a:outerShdw")[0];
  EXPECT_EQ(AttributeNames(shadow), (std::vector<std::string>{"blurRad", "dist", "dir", "algn"}));
  EXPECT_EQ(Attr(ParsedXml::Below(shadow, "a:srgbClr/a:alpha")[0], "val"), "43137");
  struct Size {
    int32_t given;
    std::string written;
  } sizes[] = {{0, "100"}, {1200, "1200"}, {500000, "400000"}, {-1, "400000"}};
  for (const Size& s : sizes) {
    SlideFixture each;
    auto format = NewParagraph(each)->NewRun(0)->NewProperties();
    format->SetFontSize(s.given);
    ParsedXml sized(each.SlideText());
    EXPECT_EQ(Attr(ParsedXml::Below(FirstParagraph(sized), "a:r/a:rPr")[0], "sz"), s.written) << s.given;
  }
}

// Web, mail and page links: the relationship a run's click hyperlink
// names, or no hyperlink at all.
TEST(Hyperlink, TargetsByKind) {
  struct Case {
    int32_t kind;
    std::wstring target;
    std::string relationship;  // type, target and mode; "" for a plain run
  } cases[] = {
      {1, L"www.example.com", "hyperlink http://www.example.com External"},
      {1, L"http://x.org/a b", "hyperlink http://x.org/a b External"},
      {1, L"https://x", "hyperlink https://x External"},
      {1, L"HTTP://x", "hyperlink HTTP://x External"},
      {1, L"www.x.com:8080/p", "hyperlink http://www.x.com:8080/p External"},
      {1, L"a\"b[c]&#d", "hyperlink http://a%22b%5bc%5d& #d External"},
      {1, L"javascript:alert(1)", ""},
      {1, L"file:///etc/passwd", ""},
      {1, L"", ""},
      {2, L"C:\\dir\\a b.pdf", ""},
      {2, L"../x.pdf", ""},
      {3, L"a@b.c", "hyperlink mailto:a@b.c External"},
      {3, L"mailto:a@b.c", "hyperlink mailto:a@b.c External"},
      {3, L"", ""},
      {4, L"0", "slide slide1.xml"},
      {4, L"2", "slide slide3.xml"},
      {4, L"x1", ""},
      {4, L"-1", ""},
      {4, L"99999999999999999999999", ""},
      {5, L"http://x", ""},
      {0, L"http://x", ""},
  };
  for (const Case& c : cases) {
    SlideFixture fixture;
    auto link = NewParagraph(fixture)->NewHyperlink();
    ASSERT_TRUE(link);
    link->SetTarget(c.target, c.kind);
    EXPECT_EQ(link->GetTarget(), c.kind == 0 ? L"" : c.target);
    auto run = link->NewRun(0);
    EXPECT_EQ(link->NewRun(0), run);
    run->NewProperties()->SetFontName(L"Arial");
    run->SetText(L"link", 1);
    ParsedXml xml(fixture.SlideText());
    auto clicks = ParsedXml::Below(FirstParagraph(xml), "a:r/a:rPr/a:hlinkClick");
    std::string rels = fixture.RelationshipsText();
    if (c.relationship.empty()) {
      EXPECT_TRUE(clicks.empty()) << Narrow(c.target);
      EXPECT_EQ(ParsedXml(rels).All("Relationships/Relationship").size(), 1u) << Narrow(c.target);
      continue;
    }
    ASSERT_EQ(clicks.size(), 1u) << Narrow(c.target);
    EXPECT_EQ(RelationshipOf(rels, Attr(clicks[0], "r:id")), c.relationship);
    EXPECT_EQ(Attr(clicks[0], "action"), c.kind == 4 ? "ppaction://hlinksldjump" : "");
  }
}

TEST(Hyperlink, OneRelationshipPerTargetAndNoneInTableCells) {
  SlideFixture fixture;
  auto paragraph = NewParagraph(fixture);
  for (int i = 0; i < 3; ++i) {
    auto link = paragraph->NewHyperlink();
    link->SetTarget(L"http://example.com/", 1);
    link->SetColor(255, 0, 0);
    link->NewRun(0)->NewProperties()->SetFontName(L"Arial");
  }
  ParsedXml xml(fixture.SlideText());
  auto clicks = ParsedXml::Below(FirstParagraph(xml), "a:r/a:rPr/a:hlinkClick");
  ASSERT_EQ(clicks.size(), 3u);
  EXPECT_EQ(Attr(clicks[0], "r:id"), "rId2");
  EXPECT_EQ(Attr(clicks[2], "r:id"), "rId2");
  EXPECT_EQ(ParsedXml(fixture.RelationshipsText()).All("Relationships/Relationship").size(), 2u);

  auto cell = fixture.page->AddTable()->NewRow()->NewCell();
  auto cellParagraph = cell->NewParagraph();
  ASSERT_TRUE(cellParagraph);
  EXPECT_EQ(cellParagraph->NewHyperlink(), nullptr);
}

// A box whose every word carries the same link is linked as a whole once
// it is let go (Impress prints a linked run as a field, without the run's
// spacing); spaces between its words may go without the link, and its runs
// lose the spacing floor of linked runs. A box with
// a word of no link or of another link keeps its runs' links.
TEST(Hyperlink, ABoxWhoseWordsShareOneLinkCarriesIt) {
  struct Case {
    const char* name;
    // Each run's text and link target (empty: a plain run).
    std::vector<std::pair<std::wstring, std::wstring>> runs;
    bool boxLinked;
  };
  const Case cases[] = {
      {"one link", {{L"2.9", L"http://a/"}, {L" ", L"http://a/"}, {L"Boxes", L"http://a/"}}, true},
      {"spaces unlinked", {{L"2.9", L"http://a/"}, {L" ", L""}, {L"Boxes", L"http://a/"}}, true},
      {"a word unlinked", {{L"see", L""}, {L" ", L""}, {L"here", L"http://a/"}}, false},
      {"two links", {{L"a", L"http://a/"}, {L" ", L"http://a/"}, {L"b", L"http://b/"}}, false},
      {"no link", {{L"a", L""}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SlideFixture fixture;
    size_t linked = 0;
    {
      auto box = fixture.page->AddTextLine();
      auto paragraph = box->NewParagraph();
      for (const auto& [text, target] : c.runs) {
        std::shared_ptr<IWriterRun> run;
        if (target.empty()) {
          run = paragraph->NewRun(0);
        } else {
          auto link = paragraph->NewHyperlink();
          link->SetTarget(target, 1);
          run = link->NewRun(0);
          ++linked;
        }
        auto properties = run->NewProperties();
        properties->SetFontName(L"Arial");
        properties->SetSpacing(1);
        run->SetText(text, 1);
      }
    }
    ParsedXml xml(fixture.SlideText());
    auto boxClicks = xml.All("p:sld/p:cSld/p:spTree/p:sp/p:nvSpPr/p:cNvPr/a:hlinkClick");
    auto runClicks = ParsedXml::Below(FirstParagraph(xml), "a:r/a:rPr/a:hlinkClick");
    if (!c.boxLinked) {
      EXPECT_TRUE(boxClicks.empty());
      EXPECT_EQ(runClicks.size(), linked);
      continue;
    }
    ASSERT_EQ(boxClicks.size(), 1u);
    EXPECT_TRUE(runClicks.empty());
    // The runs keep the spacing set, without a linked run's floor of 2.
    for (auto* properties : ParsedXml::Below(FirstParagraph(xml), "a:r/a:rPr")) EXPECT_EQ(Attr(properties, "spc"), "1");
    EXPECT_EQ(RelationshipOf(fixture.RelationshipsText(), Attr(boxClicks[0], "r:id")), "hyperlink http://a/ External");
  }
}

// A box linked as a whole to a page that never became a slide loses the
// link at the save; one to a slide that came keeps it.
TEST(Hyperlink, ABoxJumpingPastTheLastSlideBecomesPlain) {
  SlideFixture fixture;
  for (const wchar_t* page : {L"1", L"5"}) {
    auto box = fixture.page->AddTextLine();
    auto paragraph = box->NewParagraph();
    auto link = paragraph->NewHyperlink();
    link->SetTarget(page, 4);
    auto run = link->NewRun(0);
    run->NewProperties()->SetFontName(L"Arial");
    run->SetText(L"entry", 1);
  }
  fixture.NextSlide();
  ASSERT_TRUE(fixture.package->SaveParts());
  const std::string folder = Narrow(fixture.package->GetFolder());
  ParsedXml slide(ReadText(folder + "/ppt/slides/slide1.xml"));
  auto clicks = slide.All("p:sld/p:cSld/p:spTree/p:sp/p:nvSpPr/p:cNvPr/a:hlinkClick");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(Attr(clicks[0], "action"), "ppaction://hlinksldjump");
  EXPECT_EQ(RelationshipOf(ReadText(folder + "/ppt/slides/_rels/slide1.xml.rels"), Attr(clicks[0], "r:id")),
            "slide slide2.xml");
  EXPECT_TRUE(slide.All("p:sld/p:cSld/p:spTree/p:sp/p:txBody/a:p/a:r/a:rPr/a:hlinkClick").empty());
}

// A jump to a page that never became a slide is plain text in the saved
// slide, and its relationship is gone; a jump to a slide that came stays.
// The slides repaired are files, or prints the package holds in memory.
TEST(Hyperlink, JumpsPastTheLastSlideBecomePlainText) {
  for (bool held : {false, true}) {
    SlideFixture fixture(held);
    auto paragraph = NewParagraph(fixture);
    for (const wchar_t* page : {L"1", L"5"}) {
      auto link = paragraph->NewHyperlink();
      link->SetTarget(page, 4);
      link->NewRun(0)->NewProperties()->SetFontName(L"Arial");
    }
    fixture.NextSlide();
    ASSERT_TRUE(fixture.package->SaveParts());
    std::string folder = Narrow(fixture.package->GetFolder());
    auto text = [&](const std::wstring& part) {
      if (auto file = fixture.package->FindHeldFile(part)) return std::string(file->bytes.begin(), file->bytes.end());
      return ReadText(folder + Narrow(part));
    };
    EXPECT_EQ(PathExists(folder + "/ppt/slides/slide1.xml"), !held);
    ParsedXml slide(text(L"/ppt/slides/slide1.xml"));
    auto clicks = slide.All("p:sld/p:cSld/p:spTree/p:sp/p:txBody/a:p/a:r/a:rPr/a:hlinkClick");
    ASSERT_EQ(clicks.size(), 1u) << held;
    std::string rels = text(L"/ppt/slides/_rels/slide1.xml.rels");
    EXPECT_EQ(RelationshipOf(rels, Attr(clicks[0], "r:id")), "slide slide2.xml");
    EXPECT_EQ(ParsedXml(rels).All("Relationships/Relationship").size(), 2u) << rels;
    EXPECT_EQ(slide.All("p:sld/p:cSld/p:spTree/p:sp/p:txBody/a:p/a:r").size(), 2u);
  }
}

}  // namespace

namespace {

// Many jumps on one slide: only those past the last slide go, whatever
// their numbers share with the others (rId1 and rId10 to rId12).
TEST(Hyperlink, OnlyJumpsPastTheLastSlideGo) {
  SlideFixture fixture;
  auto paragraph = NewParagraph(fixture);
  for (int page = 1; page <= 11; ++page) {
    auto link = paragraph->NewHyperlink();
    link->SetTarget(std::to_wstring(page), 4);
    link->NewRun(0)->NewProperties()->SetFontName(L"Arial");
  }
  fixture.NextSlide();
  fixture.NextSlide();
  ASSERT_TRUE(fixture.package->SaveParts());
  std::string folder = Narrow(fixture.package->GetFolder());
  ParsedXml slide(ReadText(folder + "/ppt/slides/slide1.xml"));
  std::vector<std::string> kept;
  for (auto* click : slide.All("p:sld/p:cSld/p:spTree/p:sp/p:txBody/a:p/a:r/a:rPr/a:hlinkClick")) {
    kept.push_back(Attr(click, "r:id"));
  }
  EXPECT_EQ(kept, (std::vector<std::string>{"rId2", "rId3"}));
  ParsedXml rels(ReadText(folder + "/ppt/slides/_rels/slide1.xml.rels"));
  std::vector<std::string> ids;
  for (auto* node : rels.All("Relationships/Relationship")) ids.push_back(Attr(node, "Id"));
  EXPECT_EQ(ids, (std::vector<std::string>{"rId1", "rId2", "rId3"}));
  EXPECT_EQ(slide.All("p:sld/p:cSld/p:spTree/p:sp/p:txBody/a:p/a:r").size(), 11u);
}

}  // namespace

namespace {

// Several slides with jumps past the last, repaired side by side: each
// slide loses only its own broken jumps.
TEST(Hyperlink, EverySlideWithJumpsPastTheLastIsRepaired) {
  vantrel::testing::ScopedEnvironment threads("VANTREL_THREADS", "4");
  for (bool held : {false, true}) {
    SlideFixture fixture(held);
    constexpr int kSlides = 6;
    for (int slide = 1; slide <= kSlides; ++slide) {
      auto paragraph = NewParagraph(fixture);
      // One jump to a slide that comes (page 1 is slide 2) and one,
      // numbered by the slide, to a page that never becomes one.
      for (int page : {1, kSlides + slide}) {
        auto link = paragraph->NewHyperlink();
        link->SetTarget(std::to_wstring(page), 4);
        link->NewRun(0)->NewProperties()->SetFontName(L"Arial");
      }
      if (slide < kSlides) fixture.NextSlide();
    }
    fixture.NextSlide();
    ASSERT_TRUE(fixture.package->SaveParts());
    std::string folder = Narrow(fixture.package->GetFolder());
    for (int slide = 1; slide <= kSlides; ++slide) {
      SCOPED_TRACE(testing::Message() << "slide " << slide << (held ? " held" : " on disk"));
      const std::wstring name = L"/ppt/slides/slide" + std::to_wstring(slide) + L".xml";
      const std::wstring links = L"/ppt/slides/_rels/slide" + std::to_wstring(slide) + L".xml.rels";
      auto text = [&](const std::wstring& part) {
        if (auto file = fixture.package->FindHeldFile(part)) return std::string(file->bytes.begin(), file->bytes.end());
        return ReadText(folder + Narrow(part));
      };
      ParsedXml xml(text(name));
      auto clicks = xml.All("p:sld/p:cSld/p:spTree/p:sp/p:txBody/a:p/a:r/a:rPr/a:hlinkClick");
      ASSERT_EQ(clicks.size(), 1u);
      EXPECT_EQ(RelationshipOf(text(links), Attr(clicks[0], "r:id")), "slide slide2.xml");
    }
  }
}

}  // namespace
