// DrawingML text runs as the spreadsheet and presentation writers fill
// them: trimmed texts, initial and clamped properties, colours, fonts with
// their click hyperlink and its action, declared languages, the DrawingML
// order of a run.

#include "writers/pptx/dml/dml_text_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/writers/docx/xml_test_text.h"
#include "writers/pptx/dml/text_run.h"

namespace {

using vantrel::testing::ChildNames;
using vantrel::testing::PrintedXml;

struct RunFixture {
  CXmlDocument doc;
  std::shared_ptr<dml::CTextRun> node =
      std::make_shared<dml::CTextRun>(&doc, CXmlNode::NewElement(&doc, "a:r").GetNode());
  CDmlTextRun run{node};
  // The spreadsheet writer's runs declare their languages.
  explicit RunFixture(bool languages = true) {
    if (languages) run.SetLanguages("en-US", "zh-CN");
  }
};

TEST(DmlTextRun, TextsLoseOnlyTheirOuterSpacesUnlessKept) {
  struct Case {
    std::wstring in;
    int32_t keep;
    std::wstring kept;
    std::string written;
  } cases[] = {{L"  total  ", 0, L"total", "<a:t>total</a:t>"},
               {L"  total  ", 1, L"  total  ", "<a:t>  total  </a:t>"},
               {L"   ", 0, L"", "<a:t/>"},
               {L"\tx\t", 0, L"\tx\t", "<a:t>\tx\t</a:t>"}};
  for (const Case& c : cases) {
    RunFixture r;
    r.run.SetText(c.in, c.keep);
    EXPECT_EQ(r.run.GetText(), c.kept);
    EXPECT_NE(PrintedXml(r.node->GetNode()).find(c.written), std::string::npos)
        << PrintedXml(r.node->GetNode());
  }
}

TEST(DmlTextRun, PropertiesStartWithTheirDefaultsAndClampTheSize) {
  RunFixture r;
  r.run.SetText(L"x", 1);
  auto properties = r.run.NewProperties();
  ASSERT_TRUE(properties);
  EXPECT_EQ(ChildNames(*r.node), (std::vector<std::string>{"a:rPr", "a:t"}));
  properties->SetBold(0);
  properties->SetFontSize(50);
  properties->SetItalic(1);
  properties->SetUnderline(0);
  CXmlNode rPr(&r.doc, r.node->FindChild("a:rPr"));
  EXPECT_EQ(PrintedXml(rPr.GetNode()),
            "<a:rPr lang=\"en-US\" altLang=\"zh-CN\" dirty=\"0\" b=\"0\" sz=\"100\" i=\"1\">\n"
            "\t<a:solidFill/>\n</a:rPr>\n");
  properties->SetFontSize(500000);
  properties->SetSpacing(500000);
  properties->SetUnderline(1);
  EXPECT_EQ(rPr.GetAttribute("sz"), "400000");
  EXPECT_EQ(rPr.GetAttribute("spc"), "");
  EXPECT_EQ(rPr.GetAttribute("u"), "sng");
  properties->SetColor(1, 200, 10, 10);
  EXPECT_NE(PrintedXml(rPr.GetNode()).find("<a:srgbClr val=\"000000\"/>"), std::string::npos);
  properties->SetColor(0, 200, 10, 10);
  EXPECT_NE(PrintedXml(rPr.GetNode()).find("<a:srgbClr val=\"C80A0A\"/>"), std::string::npos);
  EXPECT_EQ(rPr.GetChildren("a:solidFill").size(), 1u);
}

// A shifted run is drawn as a script at 58 % of its size, so its size is
// raised to print at the source's; the shift is a share of the raised size.
TEST(DmlTextRun, AShiftedRunsSizeIsRaisedToPrintAtTheSourcesSize) {
  struct Case {
    int32_t size, shift;
    std::string sz, baseline;
  } cases[] = {{580, 200, "1000", "20000"},     // 5.8 pt raised 2 pt
               {1000, -300, "1724", "-17401"},  // 10 pt lowered 3 pt
               {1000, 0, "1000", ""},           // no shift: the size stays
               {300000, 1000, "400000", "250"}};  // the raised size is clamped
  for (const Case& c : cases) {
    RunFixture r;
    auto properties = r.run.NewProperties();
    ASSERT_TRUE(properties);
    properties->SetFontSize(c.size);
    properties->SetBaselineShift(c.shift);
    CXmlNode rPr(&r.doc, r.node->FindChild("a:rPr"));
    EXPECT_EQ(rPr.GetAttribute("sz"), c.sz) << c.size << " " << c.shift;
    EXPECT_EQ(rPr.GetAttribute("baseline"), c.baseline) << c.size << " " << c.shift;
  }
  // A size set after the shift (the width fitting's smaller one) is raised
  // the same, and the shift becomes a share of it.
  RunFixture r;
  auto properties = r.run.NewProperties();
  properties->SetFontSize(1000);
  properties->SetBaselineShift(200);
  properties->SetFontSize(580);
  CXmlNode rPr(&r.doc, r.node->FindChild("a:rPr"));
  EXPECT_EQ(rPr.GetAttribute("sz"), "1000");
  EXPECT_EQ(rPr.GetAttribute("baseline"), "20000");
}

TEST(DmlTextRun, TheFontBringsTheRunsHyperlink) {
  for (uint64_t link : {3u, 0u}) {
    RunFixture r;
    r.run.SetHyperlinkRelationship(link);
    auto properties = r.run.NewProperties();
    properties->SetFontName(L"Arial");
    properties->SetColor(0, 1, 2, 3);
    std::string rPr = PrintedXml(r.node->FindChild("a:rPr"));
    EXPECT_NE(rPr.find("<a:solidFill>\n\t\t<a:srgbClr val=\"010203\"/>\n\t</a:solidFill>\n"
                       "\t<a:latin typeface=\"Arial\"/>\n\t<a:ea typeface=\"Arial\"/>\n"
                       "\t<a:cs typeface=\"Arial\"/>\n"),
              std::string::npos)
        << rPr;
    EXPECT_EQ(rPr.find("<a:hlinkClick r:id=\"rId3\"/>") != std::string::npos, link == 3) << rPr;
  }
  CDmlTextRun empty(nullptr);
  EXPECT_EQ(empty.GetFormat(), nullptr);
  EXPECT_EQ(empty.NewProperties(), nullptr);
  empty.SetText(L" a ", 0);
  EXPECT_EQ(empty.GetText(), L"a");
}

// Impress gives a linked run (a field) the spacing of the run before it
// unless its own rounds to some: a linked run's spacing stays at least 2
// hundredths of a point from none, whichever comes first, font or spacing;
// other runs keep theirs.
TEST(DmlTextRun, ALinkedRunsSpacingStaysClearOfNone) {
  struct Case {
    uint64_t link;
    bool spacingFirst;
    int32_t spacing;
    std::string spc;
  } cases[] = {{2, false, 0, "2"},   {2, true, 0, "2"},   {2, false, -1, "-2"}, {2, false, 1, "2"},
               {2, false, -5, "-5"}, {2, true, 140, "140"}, {0, false, 0, "0"},  {0, false, -1, "-1"}};
  for (const Case& c : cases) {
    RunFixture r(false);
    r.run.SetHyperlinkRelationship(c.link);
    auto properties = r.run.NewProperties();
    ASSERT_TRUE(properties);
    if (c.spacingFirst) properties->SetSpacing(c.spacing);
    properties->SetFontName(L"Arial");
    if (!c.spacingFirst) properties->SetSpacing(c.spacing);
    CXmlNode rPr(&r.doc, r.node->FindChild("a:rPr"));
    EXPECT_EQ(rPr.GetAttribute("spc"), c.spc) << c.link << " " << c.spacing;
  }
  // A linked run without spacing of its own gets the floor with its font.
  RunFixture r(false);
  r.run.SetHyperlinkRelationship(2);
  auto properties = r.run.NewProperties();
  properties->SetFontName(L"Arial");
  EXPECT_EQ(CXmlNode(&r.doc, r.node->FindChild("a:rPr")).GetAttribute("spc"), "2");
}

// The presentation writer's runs: no language, a slide jump's action on
// the click hyperlink, strike-through and shadow, sizes read unsigned.
TEST(DmlTextRun, SlideRunsDeclareNoLanguageAndCarryTheLinksAction) {
  RunFixture r(false);
  r.run.SetHyperlinkRelationship(2);
  r.run.SetAction("ppaction://hlinksldjump");
  auto properties = r.run.NewProperties();
  ASSERT_TRUE(properties);
  EXPECT_EQ(r.run.GetFormat(), properties);
  properties->SetStrike(1);
  properties->SetShadow(1);
  properties->SetFontSize(-1);
  properties->SetFontName(L"Arial");
  CXmlNode rPr(&r.doc, r.node->FindChild("a:rPr"));
  EXPECT_EQ(rPr.GetAttribute("lang"), "");
  EXPECT_EQ(rPr.GetAttribute("dirty"), "0");
  EXPECT_EQ(rPr.GetAttribute("strike"), "sngStrike");
  EXPECT_EQ(rPr.GetAttribute("sz"), "400000");
  std::string printed = PrintedXml(rPr.GetNode());
  EXPECT_NE(printed.find("<a:hlinkClick r:id=\"rId2\" action=\"ppaction://hlinksldjump\"/>"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("<a:outerShdw"), std::string::npos) << printed;
}

}  // namespace
