// Outlines, cell borders, colours, shadows and style references.

#include <gtest/gtest.h>

#include "tests/writers/pptx/dml/element_test_util.h"
#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/effects.h"
#include "writers/pptx/dml/lines.h"
#include "writers/pptx/dml/picture.h"
#include "writers/pptx/dml/shape_style.h"

namespace {

using namespace vantrel::testing;

// Puts a single DrawingML wrapper around a fresh root element per test, calls its setters and
// compares the attribute text or the list of child names that results. Both are compared as one
// string, so order counts: an attribute stands where its last accepted write put it, and a child
// where it was inserted. In these tests a Set call on an existing child updates it in place, while
// a repeated Add call drops the old child and appends an empty one at the end. Values over a limit
// are left out, but enumeration numbers without a name are written as an empty string.
TEST(OutlineProperties, WidthIsLimitedTo20116800) {
  struct Case {
    uint32_t width;
    const char* attributes;
  } cases[] = {
      {0, "w=\"0\""},
      {20116800, "w=\"20116800\""},
      {20116801, ""},
      {0xFFFFFFFFu, ""},
  };
  // Each width gets its own element, so an empty attribute text means the value was refused and
  // not that an earlier one was overwritten.
  for (const Case& c : cases) {
    ElementFixture f("a:ln");
    dml::COutlineProperties line(&f.document, f.root.GetNode());
    line.SetW(c.width);
    EXPECT_EQ(Attributes(line), c.attributes) << c.width;
  }
  ElementFixture f("a:ln");
  dml::COutlineProperties line(&f.document, f.root.GetNode());
  line.SetW(12700);
  // A refused width must not clear the attribute: the earlier 12700 stays.
  line.SetW(20116801);
  EXPECT_EQ(Attributes(line), "w=\"12700\"");
}

TEST(OutlineProperties, DashAndMiterAreReused) {
  ElementFixture f("a:ln");
  dml::COutlineProperties line(&f.document, f.root.GetNode());
  line.AddSolidFill()->AddSrgbClr(1, 2, 3);
  line.SetPrstDash(dml::PresetLineDashVal::kDash);
  line.SetPrstDash(dml::PresetLineDashVal::kSolid);
  line.SetMiterLim(800000);
  line.SetMiterLim(1);
  line.AddTailEnd()->SetLen(dml::LineEndLength::kLg);
  EXPECT_EQ(ChildNames(line), "a:solidFill a:prstDash a:miter a:tailEnd");
  EXPECT_EQ(Attributes(Child(line, "a:prstDash")), "val=\"solid\"");
  EXPECT_EQ(Attributes(Child(line, "a:miter")), "lim=\"1\"");
  // Unlike SetPrstDash, the Add call replaces the element: the dash moves from second place to the
  // end and loses its val.
  line.AddPrstDash();
  EXPECT_EQ(ChildNames(line), "a:solidFill a:miter a:tailEnd a:prstDash");
  EXPECT_EQ(Attributes(Child(line, "a:prstDash")), "");
}

TEST(ColorChoice, RgbKeepsTheLowByteAndAlphaIsLimited) {
  ElementFixture f("a:solidFill");
  dml::CColorChoice fill(&f.document, f.root.GetNode());
  // 0x1FF is cut to its low byte 0xFF, so the three channels become FF, 00 and 80, two upper-case
  // digits apiece.
  auto color = fill.AddSrgbClr(0x1FF, 0x00, 0x80);
  EXPECT_EQ(Attributes(color), "val=\"FF0080\"");
  // One over the limit of 100000: the a:alpha child is still created, but without a val. The next
  // call must leave a single child that carries the accepted value.
  color->AddAlpha(100001);
  EXPECT_EQ(Attributes(Child(*color, "a:alpha")), "");
  color->AddAlpha(50196);
  EXPECT_EQ(ChildNames(color), "a:alpha");
  EXPECT_EQ(Attributes(Child(*color, "a:alpha")), "val=\"50196\"");
  EXPECT_EQ(fill.FindSrgbClr()->GetNode(), color->GetNode());

  // Each colour add removes only its own name.
  fill.AddSchemeClr();
  // The channels here are signed and -1 is written as it stands, unlike the byte channels of the
  // hex colour.
  fill.AddScrgbClr(100000, -1, 5);
  EXPECT_EQ(ChildNames(fill), "a:srgbClr a:schemeClr a:scrgbClr");
  EXPECT_EQ(Attributes(Child(fill, "a:scrgbClr")), "r=\"100000\" g=\"-1\" b=\"5\"");
}

TEST(EnumValue, ValuesShadeAndTint) {
  ElementFixture f("a:prstClr");
  dml::CEnumValue color(&f.document, f.root.GetNode());
  color.SetVal(dml::PresetColorVal{0});
  EXPECT_EQ(Attributes(color), "val=\"black\"");
  // Number 1 has no name in the table, so val becomes empty instead of keeping "black" or
  // disappearing.
  color.SetVal(dml::PresetColorVal{1});
  EXPECT_EQ(Attributes(color), "val=\"\"");
  color.SetShade(100001);
  EXPECT_EQ(ChildNames(color), "a:shade");
  EXPECT_EQ(Attributes(Child(color, "a:shade")), "");
  color.SetShade(25000);
  color.SetShade(50000);
  // The largest 64-bit unsigned number comes out in full: tint has no upper limit, whereas shade
  // refuses 100001.
  color.SetTint(18446744073709551615ull);
  EXPECT_EQ(ChildNames(color), "a:shade a:tint");
  EXPECT_EQ(Attributes(Child(color, "a:shade")), "val=\"50000\"");
  EXPECT_EQ(Attributes(Child(color, "a:tint")), "val=\"18446744073709551615\"");
}

TEST(ColorScheme, HyperlinkColourOnlyWhereAnRgbColourStands) {
  ElementFixture f("a:clrScheme");
  dml::CColorScheme scheme(&f.document, f.root.GetNode());
  // Without an a:hlink the call does nothing; it must not create the link colour. The same holds
  // below when the link has just a system colour.
  scheme.SetHlinkSrgbClr(1, 2, 3);
  EXPECT_EQ(ChildNames(scheme), "");

  CXmlNode link(&f.document, f.root.AddChild("a:hlink"));
  link.AddChild("a:sysClr");
  scheme.SetHlinkSrgbClr(1, 2, 3);
  EXPECT_EQ(ChildNames(link), "a:sysClr");

  CXmlNode rgb(&f.document, link.AddChild("a:srgbClr"));
  rgb.SetAttributeString("val", "0563C1");
  // The RGB colour is found although a:sysClr stands before it. 0x0C keeps its leading zero, which
  // gives AB0CFF.
  scheme.SetHlinkSrgbClr(0xAB, 0x0C, 0xFF);
  EXPECT_EQ(Attributes(rgb), "val=\"AB0CFF\"");
}

TEST(LineProperties, CellBorderFillDashAndWidth) {
  ElementFixture f("a:lnL");
  dml::CLineProperties border(&f.document, f.root.GetNode());
  // The width of a cell border is signed and -3 is written, while the outline above takes an
  // unsigned width with an upper limit.
  border.SetW(-3);
  border.GetOrAddSolidFillSchemeClr()->SetVal(dml::SchemeColorVal::kTx1);
  border.GetOrAddSolidFillSchemeClr();
  border.SetPrstDash(dml::PresetLineDashVal::kSolid);
  EXPECT_EQ(Attributes(border), "w=\"-3\"");
  EXPECT_EQ(ChildNames(border), "a:solidFill a:prstDash");
  EXPECT_EQ(ChildNames(Child(border, "a:solidFill")), "a:schemeClr");
  // The Add call discards the fill together with its scheme colour, so the new a:solidFill is
  // empty and follows the dash.
  border.AddSolidFill();
  EXPECT_EQ(ChildNames(border), "a:prstDash a:solidFill");
  EXPECT_EQ(ChildNames(Child(border, "a:solidFill")), "");
}

TEST(OuterShadow, DistancesArePositiveCoordinates) {
  ElementFixture f("a:effectLst");
  dml::CEffectList effects(&f.document, f.root.GetNode());
  auto shadow = effects.AddOuterShdw();
  shadow->SetBlurRad(-1);
  // One above 27273042316900, the largest coordinate DrawingML allows, so no dist attribute
  // appears.
  shadow->SetDist(27273042316901);
  shadow->SetDir(5400000);
  shadow->SetAlgn(dml::RectAlignment::kTl);
  // The refused -1 left nothing behind, so blurRad is first written here and comes after dir and
  // algn.
  shadow->SetBlurRad(38100);
  shadow->AddSrgbClr(0, 0, 0)->AddAlpha(40000);
  EXPECT_EQ(Attributes(shadow), "dir=\"5400000\" algn=\"tl\" blurRad=\"38100\"");
  EXPECT_EQ(Attributes(shadow->FindSrgbClr()), "val=\"000000\"");
}

TEST(ShapeStyle, ReferencesInCallOrder) {
  ElementFixture f("xdr:style");
  dml::CShapeStyle style(&f.document, f.root.GetNode());
  style.AddLnRef()->SetIdx(2);
  style.AddFillRef()->SetIdx(1);
  style.AddEffectRef()->SetIdx(0);
  auto font = style.AddFontRef();
  font->SetFontIdx(dml::FontCollectionIndex::kMinor);
  font->AddSchemeClr()->SetVal(dml::SchemeColorVal::kLt1);
  EXPECT_EQ(ChildNames(style), "a:lnRef a:fillRef a:effectRef a:fontRef");
  // A second fill reference takes the place of the first but is appended, so it ends up behind the
  // font reference.
  style.AddFillRef();
  EXPECT_EQ(ChildNames(style), "a:lnRef a:effectRef a:fontRef a:fillRef");
  // The idx attribute holds either a number or a collection name. Both setters write the same
  // attribute, so the later call wins, and the colour child is untouched by either.
  font->SetIdx(7);
  EXPECT_EQ(Attributes(font), "idx=\"7\"");
  font->SetFontIdx(dml::FontCollectionIndex{3});
  EXPECT_EQ(Attributes(style.FindFontRef()), "idx=\"\"");
  EXPECT_EQ(Attributes(font->FindSchemeClr()), "val=\"lt1\"");
}

TEST(Blip, EmbedAndCompression) {
  ElementFixture f("a:blip");
  dml::CBlip blip(&f.document, f.root.GetNode());
  blip.SetEmbed(3);
  blip.SetCstate(dml::BlipCompression::kPrint);
  EXPECT_EQ(Attributes(blip), "r:embed=\"rId3\" cstate=\"print\"");
  blip.AddExtLst();
  EXPECT_NE(blip.FindExtLst(), nullptr);
}

}  // namespace
