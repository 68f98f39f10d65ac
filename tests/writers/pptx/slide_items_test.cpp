// The slide builder and its items as the page export drives them: the
// slide skeleton, ids and names, text boxes with their geometry, freeform
// shapes, groups and the text-frame routing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/writers/pptx/slide_fixture.h"

namespace {

using namespace vantrel::testing;
using namespace pptx_test;

// Drives the slide builder through its item interfaces and checks the XML that comes out. A test
// makes its own SlideFixture, adds items to fixture.page, sets them up, and then parses
// SlideText() into a ParsedXml to compare element order, attributes and values. The parsed text is
// a snapshot, so items added after it do not show in it. Ids and names come from a counter that
// starts afresh with the fixture, which is why the first item of a test carries id 2. The order of
// setter calls matters in several tests: rotation before bounds, outline width before its colour,
// fill colour before its opacity.
std::string Name(const XmlNodeRecord* node) { return node ? std::string(node->name(), node->name_size()) : ""; }

TEST(SlideBuilder, FreshSlideHoldsTheSkeleton) {
  SlideFixture fixture;
  ParsedXml xml(fixture.SlideText());
  EXPECT_EQ(AttributeNames(xml.First("p:sld")), (std::vector<std::string>{"xmlns:a", "xmlns:r", "xmlns:p"}));
  EXPECT_EQ(ChildNames(xml.First("p:sld")), (std::vector<std::string>{"p:cSld", "p:clrMapOvr"}));
  EXPECT_EQ(ChildNames(xml.First("p:sld/p:cSld/p:spTree")), (std::vector<std::string>{"p:nvGrpSpPr", "p:grpSpPr"}));
  auto* id = xml.First("p:sld/p:cSld/p:spTree/p:nvGrpSpPr/p:cNvPr");
  EXPECT_EQ(Attr(id, "id"), "1");
  EXPECT_EQ(AttributeNames(id), (std::vector<std::string>{"id", "name"}));
  // The slide's root is itself a group, so its transform needs the child offset and extent beside
  // its own.
  EXPECT_EQ(ChildNames(xml.First("p:sld/p:cSld/p:spTree/p:grpSpPr/a:xfrm")),
            (std::vector<std::string>{"a:off", "a:ext", "a:chOff", "a:chExt"}));
  EXPECT_TRUE(xml.First("p:sld/p:clrMapOvr/a:masterClrMapping"));
}

// The root group holds id 1, so items count from 2. One counter serves pictures, shapes and text
// boxes alike and runs on over slides: 2, 3 and 4 here, then 5 for the first item of the next
// slide. The number in a name is that id, not a count per kind, hence Path3 for the only shape.
TEST(SlideBuilder, ItemsStackInOrderWithIdsOfThePresentation) {
  SlideFixture fixture;
  ASSERT_TRUE(fixture.page->AddPicture());
  ASSERT_TRUE(fixture.page->AddShape());
  ASSERT_TRUE(fixture.page->AddPicture());
  ParsedXml xml(fixture.SlideText());
  auto items = fixture.Items(xml);
  std::vector<std::string> seen;
  for (auto* item : items) {
    // The star stands for the wrapper, which differs by kind (p:nvPicPr, p:nvSpPr). The root's own
    // p:nvGrpSpPr holds p:cNvPr one level higher, so nothing is found for it and its entry ends in
    // a blank.
    auto found = ParsedXml::Below(item, "*/p:cNvPr");
    seen.push_back(Name(item) + " " + (found.empty() ? "" : Attr(found[0], "id") + " " + Attr(found[0], "name")));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"p:nvGrpSpPr ", "p:grpSpPr ", "p:pic 2 Image2", "p:sp 3 Path3",
                                            "p:pic 4 Image4"}));
  fixture.NextSlide();
  ASSERT_TRUE(fixture.page->AddTextLine());
  ParsedXml next(fixture.SlideText());
  auto* properties = next.First("p:sld/p:cSld/p:spTree/p:sp/p:nvSpPr/p:cNvPr");
  EXPECT_EQ(Attr(properties, "id"), "5");
  EXPECT_EQ(Attr(properties, "name"), "Text Box5");
  // A slide takes no loose word run; the caller gets null and has to check for it.
  EXPECT_EQ(fixture.page->AddWordRun(), nullptr);
}

TEST(SlideBuilder, PageAttributesAreKeptOnly) {
  SlideFixture fixture;
  fixture.page->SetPageSize({914400, 914400});
  // The size passed in is dropped and reads back as zero, while the vertical flag, margin and
  // footer distance below read back as set.
  EXPECT_EQ(fixture.page->GetPageSize(), (LayoutPageSize{0, 0}));
  EXPECT_EQ(fixture.page->IsVertical(), 0);
  fixture.page->SetVertical(1);
  fixture.page->SetLeftMargin(1800);
  fixture.page->SetFooterDistance(992);
  EXPECT_EQ(fixture.page->IsVertical(), 1);
  EXPECT_EQ(fixture.page->GetLeftMargin(), 1800);
  EXPECT_EQ(fixture.page->GetFooterDistance(), 992);
  // A page without a slide behind it hands out no items and returns null for each kind, instead of
  // failing.
  CPptxLayoutPage empty(nullptr);
  EXPECT_EQ(empty.AddTextLine(), nullptr);
  EXPECT_EQ(empty.AddPicture(), nullptr);
  EXPECT_EQ(empty.AddShape(), nullptr);
  EXPECT_EQ(empty.AddGroup(), nullptr);
}

TEST(TextBox, ElementsOfAFreshTextBox) {
  SlideFixture fixture;
  ASSERT_TRUE(fixture.page->AddTextLine());
  ParsedXml xml(fixture.SlideText());
  auto* shape = xml.First("p:sld/p:cSld/p:spTree/p:sp");
  EXPECT_EQ(ChildNames(shape), (std::vector<std::string>{"p:nvSpPr", "p:spPr", "p:txBody"}));
  EXPECT_EQ(Attr(ParsedXml::Below(shape, "p:nvSpPr/p:cNvSpPr")[0], "txBox"), "1");
  EXPECT_EQ(ChildNames(ParsedXml::Below(shape, "p:spPr")[0]), (std::vector<std::string>{"a:xfrm", "a:prstGeom"}));
  auto* body = ParsedXml::Below(shape, "p:txBody/a:bodyPr")[0];
  // The whole list is compared, so an attribute added, dropped or moved in the body properties
  // fails here.
  EXPECT_EQ(AttributeNames(body), (std::vector<std::string>{"wrap", "lIns", "tIns", "rIns", "rtlCol"}));
  EXPECT_EQ(ChildNames(body), (std::vector<std::string>{"a:spAutoFit"}));
  // Until text comes the body holds one empty paragraph, as the schema
  // asks of every text body.
  EXPECT_EQ(ChildNames(ParsedXml::Below(shape, "p:txBody")[0]),
            (std::vector<std::string>{"a:bodyPr", "a:lstStyle", "a:p"}));
}

// The bounds are 200 wide and 60 high with their centre at (200, 230). A turn of 90 or 270 degrees
// swaps the extent to 60 by 200 about the same centre, so the offset becomes 200 - 30 = 170 and
// 230 - 100 = 130. The angle is written in 60000ths of a degree: 90 gives 5400000, and -90 is
// first brought to 270, giving 16200000.
TEST(TextBox, BoxesTurnedByQuarterTurns) {
  struct Case {
    bool rotate;
    int32_t degrees;
    std::string rot;
    std::string off;
    std::string ext;
  } cases[] = {
      {false, 0, "", "100 200", "200 60"},
      {true, 90, "5400000", "170 130", "60 200"},
      {true, 180, "10800000", "100 200", "200 60"},
      {true, 270, "16200000", "170 130", "60 200"},
      {true, -90, "16200000", "170 130", "60 200"},
  };
  for (const Case& c : cases) {
    SlideFixture fixture;
    auto line = fixture.page->AddTextLine();
    // The rotation has to be known before the bounds arrive, since SetBounds is where the extent
    // is swapped. Without a call, no "rot" value is expected.
    if (c.rotate) line->SetRotation(c.degrees);
    line->SetBounds({100, 200, 300, 260});
    ParsedXml xml(fixture.SlideText());
    auto* transform = xml.First("p:sld/p:cSld/p:spTree/p:sp/p:spPr/a:xfrm");
    auto* off = ParsedXml::Below(transform, "a:off")[0];
    auto* ext = ParsedXml::Below(transform, "a:ext")[0];
    EXPECT_EQ(Attr(transform, "rot"), c.rot) << c.degrees;
    EXPECT_EQ(Attr(off, "x") + " " + Attr(off, "y"), c.off) << c.degrees;
    EXPECT_EQ(Attr(ext, "cx") + " " + Attr(ext, "cy"), c.ext) << c.degrees;
  }
  // A rotation after the box changes only "rot".
  SlideFixture fixture;
  auto line = fixture.page->AddTextLine();
  line->SetBounds({100, 200, 300, 260});
  line->SetRotation(90);
  ParsedXml xml(fixture.SlideText());
  auto* transform = xml.First("p:sld/p:cSld/p:spTree/p:sp/p:spPr/a:xfrm");
  EXPECT_EQ(Attr(transform, "rot"), "5400000");
  // With the order reversed the offset stays at 100, where the same turn set first gives 170.
  EXPECT_EQ(Attr(ParsedXml::Below(transform, "a:off")[0], "x"), "100");
}

TEST(TextBox, DecorationAndVerticalText) {
  SlideFixture fixture;
  auto plain = fixture.page->AddTextLine();
  plain->SetRuleColor(255, 0, 0);  // no outline yet: nothing
  plain->SetVertical(0);
  auto ruled = fixture.page->AddTextLine();
  // Widths are in points and written in EMU: 0.5 * 12700 = 6350.
  ruled->SetRuleWidth(0.5f);
  ruled->SetRuleColor(0, 0, 255);
  ruled->SetFillColor(1, 2, 3);
  // A second colour replaces the first; one a:solidFill with ABCDEF must remain, not two.
  ruled->SetFillColor(0xAB, 0xCD, 0xEF);
  ruled->SetVertical(1);
  auto negative = fixture.page->AddTextLine();
  // A negative width is clamped to 0 but still creates the outline, so this box counts as ruled
  // and loses its a:spAutoFit below.
  negative->SetRuleWidth(-2.0f);
  ParsedXml xml(fixture.SlideText());
  auto shapes = xml.All("p:sld/p:cSld/p:spTree/p:sp");
  // Stops the test here, as the checks below index all three shapes.
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_TRUE(ParsedXml::Below(shapes[0], "p:spPr/a:ln").empty());
  EXPECT_EQ(Attr(ParsedXml::Below(shapes[0], "p:txBody/a:bodyPr")[0], "vert"), "");
  EXPECT_EQ(ChildNames(ParsedXml::Below(shapes[1], "p:spPr")[0]),
            (std::vector<std::string>{"a:xfrm", "a:prstGeom", "a:solidFill", "a:ln"}));
  EXPECT_EQ(Attr(ParsedXml::Below(shapes[1], "p:spPr/a:solidFill/a:srgbClr")[0], "val"), "ABCDEF");
  EXPECT_EQ(Attr(ParsedXml::Below(shapes[1], "p:spPr/a:ln")[0], "w"), "6350");
  EXPECT_EQ(Attr(ParsedXml::Below(shapes[1], "p:spPr/a:ln/a:solidFill/a:srgbClr")[0], "val"), "0000FF");
  EXPECT_EQ(Attr(ParsedXml::Below(shapes[1], "p:txBody/a:bodyPr")[0], "vert"), "eaVert");
  EXPECT_EQ(fixture.page->AddTextLine()->IsVertical(), 0);
  EXPECT_EQ(Attr(ParsedXml::Below(shapes[2], "p:spPr/a:ln")[0], "w"), "0");
  // A box that shows (ruled or filled) keeps its size; a plain one fits its
  // text.
  EXPECT_EQ(ChildNames(ParsedXml::Below(shapes[0], "p:txBody/a:bodyPr")[0]), (std::vector<std::string>{"a:spAutoFit"}));
  EXPECT_TRUE(ChildNames(ParsedXml::Below(shapes[1], "p:txBody/a:bodyPr")[0]).empty());
  EXPECT_TRUE(ChildNames(ParsedXml::Below(shapes[2], "p:txBody/a:bodyPr")[0]).empty());
}

TEST(Freeform, ElementsOfAFreshShape) {
  SlideFixture fixture;
  ASSERT_TRUE(fixture.page->AddShape());
  ParsedXml xml(fixture.SlideText());
  auto* shape = xml.First("p:sld/p:cSld/p:spTree/p:sp");
  EXPECT_EQ(ChildNames(ParsedXml::Below(shape, "p:spPr")[0]),
            (std::vector<std::string>{"a:xfrm", "a:custGeom", "a:solidFill", "a:ln"}));
  EXPECT_EQ(ChildNames(ParsedXml::Below(shape, "p:spPr/a:custGeom")[0]),
            (std::vector<std::string>{"a:avLst", "a:gdLst", "a:ahLst", "a:cxnLst", "a:rect", "a:pathLst"}));
  auto* rect = ParsedXml::Below(shape, "p:spPr/a:custGeom/a:rect")[0];
  // The edges name the guides l, t, r and b, so the text rectangle is the whole shape.
  EXPECT_EQ(Attr(rect, "l") + Attr(rect, "t") + Attr(rect, "r") + Attr(rect, "b"), "ltrb");
  EXPECT_EQ(ParsedXml::Below(shape, "p:spPr/a:custGeom/a:pathLst/a:path").size(), 1u);
  auto* end = ParsedXml::Below(shape, "p:txBody/a:p/a:endParaRPr")[0];
  EXPECT_EQ(Attr(end, "lang") + Attr(end, "altLang"), "");
  EXPECT_EQ(Attr(ParsedXml::Below(shape, "p:txBody/a:p/a:pPr")[0], "algn"), "ctr");
}

// Widths are points times 12700, held between 0 and 30480, which is 2.4 points: 5.0 is cut to
// 30480 and -1.0 becomes 0. Unknown codes fall back to a default: cap 9 to "sq", dash 7 to
// "solid".
TEST(Freeform, OutlineWidthCapAndDash) {
  struct Case {
    float width;
    std::string w;
    int32_t cap;
    std::string capName;
    int32_t dash;
    std::string dashName;
  } cases[] = {
      {1.0f, "12700", 0, "rnd", 0, "solid"}, {5.0f, "30480", 1, "sq", 2, "sysDot"},
      {-1.0f, "0", 2, "flat", 7, "solid"},   {2.4f, "30480", 9, "sq", 1, "sysDash"},
      {0.25f, "3175", 0, "rnd", 3, "sysDashDot"}, {0.0f, "0", 0, "rnd", 4, "sysDashDotDot"},
  };
  for (const Case& c : cases) {
    SlideFixture fixture;
    auto shape = fixture.page->AddShape();
    shape->SetLineWidth(c.width);
    shape->SetLineCap(c.cap);
    shape->SetDashStyle(c.dash);
    ParsedXml xml(fixture.SlideText());
    auto* outline = xml.First("p:sld/p:cSld/p:spTree/p:sp/p:spPr/a:ln");
    EXPECT_EQ(Attr(outline, "w"), c.w) << c.width;
    EXPECT_EQ(Attr(outline, "cap"), c.capName) << c.cap;
    EXPECT_EQ(Attr(ParsedXml::Below(outline, "a:prstDash")[0], "val"), c.dashName) << c.dash;
  }
}

TEST(Freeform, FillColourAlphaAndUnfilledShapes) {
  SlideFixture fixture;
  auto filled = fixture.page->AddShape();
  filled->SetFillOpacity(50000);  // before a colour: nothing
  filled->SetFillColor(10, 20, 30);
  filled->SetFillOpacity(100000);
  // A later opacity overwrites the earlier one in the same a:alpha element. The scale runs to
  // 100000 for opaque, so 50196 is about 128/255.
  filled->SetFillOpacity(50196);
  auto unfilled = fixture.page->AddShape();
  unfilled->SetLineColor(255, 0, 0);
  unfilled->SetFillOpacity(0);
  ParsedXml xml(fixture.SlideText());
  auto shapes = xml.All("p:sld/p:cSld/p:spTree/p:sp");
  auto alphas = ParsedXml::Below(shapes[0], "p:spPr/a:solidFill/a:srgbClr/a:alpha");
  ASSERT_EQ(alphas.size(), 1u);
  EXPECT_EQ(Attr(alphas[0], "val"), "50196");
  EXPECT_EQ(Attr(ParsedXml::Below(shapes[0], "p:spPr/a:solidFill/a:srgbClr")[0], "val"), "0A141E");
  // A stroked path without fill is not filled.
  EXPECT_EQ(ChildNames(ParsedXml::Below(shapes[1], "p:spPr")[0]),
            (std::vector<std::string>{"a:xfrm", "a:custGeom", "a:noFill", "a:ln"}));
  EXPECT_EQ(Attr(ParsedXml::Below(shapes[1], "p:spPr/a:ln/a:solidFill/a:srgbClr")[0], "val"), "FF0000");
}

// The path's size is the absolute difference of the edges, |100 - 300| = 200 by 400 - 100 = 300,
// while the offset keeps the left edge as given, 300. Points go out unchanged, relative to the
// shape and not to the slide, and a negative coordinate such as -5 is not clamped.
TEST(Freeform, PathInTheShapesOwnSpace) {
  SlideFixture fixture;
  auto shape = fixture.page->AddShape();
  shape->SetBounds({300, 100, 100, 400});  // right before left
  shape->ClearPath();
  shape->MoveTo(0, 0);
  shape->LineTo(200, 0);
  shape->CurveTo(1, 2, 3, 4, -5, 6);
  shape->LineTo(0, 300);
  shape->ClosePath();
  shape->Commit();
  ParsedXml xml(fixture.SlideText());
  auto* path = xml.First("p:sld/p:cSld/p:spTree/p:sp/p:spPr/a:custGeom/a:pathLst/a:path");
  EXPECT_EQ(Attr(path, "w") + " " + Attr(path, "h"), "200 300");
  EXPECT_EQ(ChildNames(path), (std::vector<std::string>{"a:moveTo", "a:lnTo", "a:cubicBezTo", "a:lnTo", "a:close"}));
  auto points = ParsedXml::Below(path, "a:cubicBezTo/a:pt");
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(Attr(points[2], "x") + " " + Attr(points[2], "y"), "-5 6");
  auto* off = xml.First("p:sld/p:cSld/p:spTree/p:sp/p:spPr/a:xfrm/a:off");
  EXPECT_EQ(Attr(off, "x") + " " + Attr(off, "y"), "300 100");
}

TEST(Group, TransformAndMembers) {
  SlideFixture fixture;
  auto group = fixture.page->AddGroup();
  ASSERT_TRUE(group);
  group->SetBounds({12700, 25400, 38100, 50800});
  // Setting the bounds again must update the transform in place; the values checked at the end
  // would otherwise appear twice or change.
  group->SetBounds({12700, 25400, 38100, 50800});
  ASSERT_TRUE(group->AddTextLine());
  ASSERT_TRUE(group->AddShape());
  ASSERT_TRUE(group->AddPicture());
  group->Finish();
  ParsedXml xml(fixture.SlideText());
  auto* shape = xml.First("p:sld/p:cSld/p:spTree/p:grpSp");
  EXPECT_EQ(ChildNames(shape), (std::vector<std::string>{"p:nvGrpSpPr", "p:grpSpPr", "p:sp", "p:sp", "p:pic"}));
  EXPECT_EQ(Attr(ParsedXml::Below(shape, "p:nvGrpSpPr/p:cNvPr")[0], "name"), "Group2");
  auto* transform = ParsedXml::Below(shape, "p:grpSpPr/a:xfrm")[0];
  std::string values;
  for (auto* child = transform->first_node(); child; child = child->next_sibling()) {
    for (auto* a = child->first_attribute(); a; a = a->next_attribute()) values += std::string(a->value()) + " ";
  }
  // Offset, extent, child offset and child extent in document order. The child pair equals the
  // outer pair, so members keep slide coordinates with no shift or scaling.
  EXPECT_EQ(values, "12700 25400 25400 25400 12700 25400 25400 25400 ");
}

TEST(TextFrame, OneTextBoxPerLineBoxAtItsFirstBox) {
  SlideFixture fixture;
  auto frame = fixture.page->AddTextFrame();
  ASSERT_TRUE(frame);
  auto column = frame->NewParagraph();
  // The column remembers its bounds but draws nothing: the single shape found below sits at the
  // line box's x of 100, not at 1.
  column->SetBounds({1, 2, 3, 4});
  EXPECT_EQ(column->GetBounds(), (LayoutRect{1, 2, 3, 4}));
  auto box = column->NewLineBox();
  box->SetBounds({100, 200, 300, 260});
  // Set before the text box exists, the flag must still reach it once the first paragraph creates
  // it.
  box->SetVertical(1);
  ASSERT_TRUE(box->NewParagraph());
  box->SetBounds({0, 0, 5, 5});  // too late to move the text box
  ASSERT_TRUE(box->NewParagraph());
  // A table cannot live in a text body, so it becomes a p:graphicFrame on the slide beside the
  // text box, which keeps its two paragraphs.
  ASSERT_TRUE(box->NewTable());
  ParsedXml xml(fixture.SlideText());
  auto shapes = xml.All("p:sld/p:cSld/p:spTree/p:sp");
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(ParsedXml::Below(shapes[0], "p:txBody/a:p").size(), 2u);
  EXPECT_EQ(Attr(ParsedXml::Below(shapes[0], "p:spPr/a:xfrm/a:off")[0], "x"), "100");
  EXPECT_EQ(Attr(ParsedXml::Below(shapes[0], "p:txBody/a:bodyPr")[0], "vert"), "eaVert");
  EXPECT_EQ(xml.All("p:sld/p:cSld/p:spTree/p:graphicFrame").size(), 1u);
}

}  // namespace
