// Shape properties place their children in schema order whatever the
// order of the calls.

#include <gtest/gtest.h>

#include <functional>

#include "tests/writers/pptx/dml/element_test_util.h"
#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/effects.h"
#include "writers/pptx/dml/extension_list.h"
#include "writers/pptx/dml/geometry.h"
#include "writers/pptx/dml/lines.h"
#include "writers/pptx/dml/picture.h"
#include "writers/pptx/dml/shape_properties.h"
#include "writers/pptx/dml/transform.h"

namespace {

using namespace vantrel::testing;
using Step = std::function<void(dml::CShapeProperties&)>;

// Runs sequences of Add and Set calls on shape properties and checks that children land at their
// schema place, not at the end. The order under test runs from transform through geometry, fill,
// outline and effects to the extension list. Repeated calls leave a single child at the same
// place, and lookups return null without creating anything. The last test covers the rectangle of
// a custom geometry, whose argument order differs from its attribute order.
TEST(ShapeProperties, ChildrenComeOutInSchemaOrder) {
  const Step ln = [](auto& p) { p.AddLn(); };
  const Step xfrm = [](auto& p) { p.AddXfrm(); };
  const Step rect = [](auto& p) { p.SetPrstGeom(dml::ShapeType::kRect); };
  const Step solid = [](auto& p) { p.AddSolidFill(); };
  const Step extLst = [](auto& p) { p.AddExtLst(); };
  const Step effects = [](auto& p) { p.AddEffectLst(); };
  const Step custom = [](auto& p) { p.AddCustGeom(); };
  const Step picture = [](auto& p) { p.AddBlipFill(); };
  // Steps are stored as functions so that one loop can replay them in varying order. For example,
  // {extLst, effects} must put the effect list in front of an extension list that is already
  // there.
  struct Case {
    std::vector<Step> steps;
    const char* children;
  } cases[] = {
      {{ln, xfrm, rect, solid}, "a:xfrm a:prstGeom a:solidFill a:ln"},
      {{extLst, effects}, "a:effectLst a:extLst"},
      {{extLst, ln, custom, xfrm}, "a:xfrm a:custGeom a:ln a:extLst"},
      {{effects, picture, rect}, "a:prstGeom a:blipFill a:effectLst"},
      {{xfrm, ln, xfrm}, "a:xfrm a:ln"},
  };
  for (const Case& c : cases) {
    ElementFixture f("p:spPr");
    dml::CShapeProperties properties(&f.document, f.root.GetNode());
    for (const Step& step : c.steps) step(properties);
    EXPECT_EQ(ChildNames(properties), c.children);
  }
}

TEST(ShapeProperties, AttachedExtensionListStaysLast) {
  ElementFixture f("p:spPr");
  dml::CShapeProperties properties(&f.document, f.root.GetNode());
  // This list is built from the document alone and attached afterwards. Its element is named
  // extLst without a prefix, and the effect list added next must still go in front of it.
  properties.SetExtLst(std::make_shared<dml::COfficeArtExtensionList>(&f.document));
  properties.AddEffectLst();
  EXPECT_EQ(ChildNames(properties), "a:effectLst extLst");
}

TEST(ShapeProperties, SecondTransformReplacesTheFirstAtItsPlace) {
  ElementFixture f("p:spPr");
  dml::CShapeProperties properties(&f.document, f.root.GetNode());
  // The rotation marks the first transform: its absence at the end proves that the element was
  // replaced and not reused.
  properties.AddXfrm()->SetRot(5);
  properties.AddLn();
  auto second = properties.AddXfrm();
  EXPECT_EQ(ChildNames(properties), "a:xfrm a:ln");
  EXPECT_EQ(Attributes(properties.FindXfrm()), "");
  EXPECT_EQ(properties.FindXfrm()->GetNode(), second->GetNode());
}

TEST(ShapeProperties, PresetGeometryIsReusedAndGetsItsGuideList) {
  ElementFixture f("p:spPr");
  dml::CShapeProperties properties(&f.document, f.root.GetNode());
  // The lookup must not create a:prstGeom as a side effect, hence the check for no children right
  // after it.
  EXPECT_EQ(properties.FindPrstGeomAvLst(), nullptr);
  EXPECT_EQ(ChildNames(properties), "");
  properties.SetPrstGeom(dml::ShapeType::kTriangle);
  properties.AddLn();
  // The second preset changes prst on the geometry in front of a:ln; there must not be a second
  // a:prstGeom, nor may it move behind the outline.
  properties.SetPrstGeom(dml::ShapeType::kRoundRect);
  properties.AddPrstGeomAvLst();
  EXPECT_EQ(ChildNames(properties), "a:prstGeom a:ln");
  XmlNodeRecord* geometry = Child(properties, "a:prstGeom");
  EXPECT_EQ(Attributes(geometry), "prst=\"roundRect\"");
  EXPECT_EQ(ChildNames(geometry), "a:avLst");
  EXPECT_NE(properties.FindPrstGeomAvLst(), nullptr);
}

TEST(ShapeProperties, GeometryRectangleWritesLeftTopRightBottom) {
  ElementFixture f("a:custGeom");
  dml::CCustomGeometry2D geometry(&f.document, f.root.GetNode());
  // The arguments come as bottom, left, right, top, but are written as l, t, r, b. The letters
  // name their side, so a swapped pair would show up at once.
  auto rect = geometry.AddRect("B", "L", "R", "T");
  EXPECT_EQ(Attributes(rect), "l=\"L\" t=\"T\" r=\"R\" b=\"B\"");
  // Lower-case values tell this rectangle from the first, which it must replace.
  geometry.AddRect("b", "l", "r", "t");
  EXPECT_EQ(ChildNames(geometry), "a:rect");
  EXPECT_EQ(Attributes(geometry.FindRect()), "l=\"l\" t=\"t\" r=\"r\" b=\"b\"");
}

}  // namespace
