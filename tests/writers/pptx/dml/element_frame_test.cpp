// What every element class shares: the handle, attribute replacement,
// range-limited setters, unique and further adds, ordered placement, finds,
// flag children, enumerations past their table and handed-in elements.

#include <gtest/gtest.h>
#include <rapidxml/rapidxml.hpp>

#include <type_traits>

#include "tests/writers/pptx/dml/element_test_util.h"
#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/effects.h"
#include "writers/pptx/dml/extension_list.h"
#include "writers/pptx/dml/geometry.h"
#include "writers/pptx/dml/lines.h"
#include "writers/pptx/dml/shape_properties.h"
#include "writers/pptx/dml/shape_style.h"
#include "writers/pptx/dml/text_body.h"
#include "writers/pptx/dml/text_properties.h"
#include "writers/pptx/dml/text_run.h"
#include "writers/pptx/dml/transform.h"
#include "writers/pptx/dml/wp_drawing.h"

namespace {

using vantrel::testing::Attributes;
using vantrel::testing::ChildNames;
using vantrel::testing::ElementFixture;

// An element object is the handle and nothing more.
static_assert(sizeof(dml::CTextCharacterProperties) == sizeof(CXmlNode));
// All state lives in the node, so an element class may add no data members. Handles can then be
// copied, or passed as a plain CXmlNode, without losing anything.
static_assert(sizeof(dml::CWpAnchor) == sizeof(CXmlNode));
static_assert(!std::is_polymorphic_v<dml::CShapeProperties>);
static_assert(std::is_base_of_v<CXmlNode, dml::CTransform2D>);

// Copying a handle copies no XML. A write through the copy shows up through the original, because
// both refer to the same node.
TEST(ElementFrame, CopiesShareTheirNode) {
  ElementFixture f("a:bodyPr");
  dml::CTextBodyProperties body(&f.document, f.root.GetNode());
  dml::CTextBodyProperties copy = body;
  copy.SetLIns(5);
  EXPECT_EQ(Attributes(body), "lIns=\"5\"");
}

// Attributes come out in the order of their last write: lang, b, lang gives b first and then lang.
// Expected texts in these tests depend on this.
TEST(ElementFrame, SettingAnAttributeAgainMovesItToTheEnd) {
  ElementFixture f("a:rPr");
  dml::CTextCharacterProperties rpr(&f.document, f.root.GetNode());
  rpr.SetLang("en-US");
  rpr.SetB(true);
  rpr.SetLang("de-DE");
  EXPECT_EQ(Attributes(rpr), "b=\"1\" lang=\"de-DE\"");
}

TEST(ElementFrame, OutOfRangeValueKeepsTheEarlierOne) {
  ElementFixture f("a:rPr");
  dml::CTextCharacterProperties rpr(&f.document, f.root.GetNode());
  // A refused value is neither clamped nor allowed to clear the attribute. 99 is too small and
  // leaves nothing on the empty element; 400001 is too large and leaves the earlier 1800 in place.
  rpr.SetSz(99);
  EXPECT_EQ(Attributes(rpr), "");
  rpr.SetSz(1800);
  rpr.SetSz(400001);
  EXPECT_EQ(Attributes(rpr), "sz=\"1800\"");
}

TEST(ElementFrame, UniqueAddReplacesFurtherAddAppends) {
  ElementFixture f("a:custGeom");
  CXmlNode& root = f.root;
  // Two lists are planted by hand to show that a unique add removes every child of that name, not
  // just the first. The one new a:gdLst is appended, so it follows a:pathLst. AddPath, in
  // contrast, adds to the existing a:pathLst each time.
  root.AddChild("a:gdLst");
  root.AddChild("a:gdLst");
  dml::CCustomGeometry2D geometry(&f.document, root.GetNode());
  geometry.AddPathLst();
  geometry.AddPath();
  geometry.AddGdLst();
  EXPECT_EQ(ChildNames(geometry), "a:pathLst a:gdLst");
  geometry.AddPath();
  EXPECT_EQ(ChildNames(geometry.FindChild("a:pathLst")), "a:path a:path");
}

TEST(ElementFrame, OrderedAddsKeepCallOrderForEqualKeysAndGoBeforeGreaterKeys) {
  ElementFixture f("spPr");
  dml::CShapeProperties properties(&f.document, f.root.GetNode());
  // Traced: ln; then solidFill goes before ln; noFill has the same key as solidFill and goes
  // behind it, still before ln; xfrm has the lowest key and goes to the front.
  properties.AddLn();
  properties.AddSolidFill();
  properties.AddNoFill();  // shares the fill key: stays after the solid fill
  properties.AddXfrm();
  EXPECT_EQ(ChildNames(properties), "a:xfrm a:solidFill a:noFill a:ln");
}

TEST(ElementFrame, OrderedAddAfterPlainChildrenInFront) {
  ElementFixture f("spPr");
  // This child was added without an order key. Ordered adds leave it in front and sort only among
  // themselves, so xfrm goes before ln but not before x:plain.
  f.root.AddChild("x:plain");
  dml::CShapeProperties properties(&f.document, f.root.GetNode());
  properties.AddLn();
  properties.AddXfrm();
  EXPECT_EQ(ChildNames(properties), "x:plain a:xfrm a:ln");
}

TEST(ElementFrame, FindCreatesNothingAndGetOrAddMakesOnce) {
  ElementFixture f("p:txBody");
  dml::CTextBody body(&f.document, f.root.GetNode());
  EXPECT_EQ(body.FindP(), nullptr);
  EXPECT_FALSE(body.HasChildren());
  auto first = body.GetOrAddBodyPr();
  auto second = body.GetOrAddBodyPr();
  ASSERT_NE(first, nullptr);
  // Both calls may hand out their own handle object, so the nodes are compared rather than the
  // pointers.
  EXPECT_EQ(first->GetNode(), second->GetNode());
  EXPECT_EQ(ChildNames(body), "a:bodyPr");
}

TEST(ElementFrame, FlagChild) {
  ElementFixture f("a:bodyPr");
  dml::CTextBodyProperties body(&f.document, f.root.GetNode());
  // Clearing a flag that is not set must not create the child.
  body.SetNormAutofit(false);
  EXPECT_EQ(ChildNames(body), "");
  body.SetNoAutofit(true);
  body.SetNormAutofit(true);
  // Setting the flag again removes the old child and appends a new one, which puts a:noAutofit
  // behind a:normAutofit. The two flags do not exclude each other.
  body.SetNoAutofit(true);
  EXPECT_EQ(ChildNames(body), "a:normAutofit a:noAutofit");
  body.SetNoAutofit(false);
  EXPECT_EQ(ChildNames(body), "a:normAutofit");
}

TEST(ElementFrame, EnumerationPastItsTableWritesAnEmptyValue) {
  ElementFixture f("a:schemeClr");
  dml::CEnumValue color(&f.document, f.root.GetNode());
  // Unlike a number out of range, an enumeration value past its table is written, as an empty
  // string. 17 is the first such position in a table of 17 names.
  color.SetVal(dml::SchemeColorVal{17});
  EXPECT_EQ(Attributes(color), "val=\"\"");
  color.SetVal(dml::SchemeColorVal::kTx1);
  EXPECT_EQ(Attributes(color), "val=\"tx1\"");
}

TEST(ElementFrame, CreateConstructorsMakeDetachedElements) {
  CXmlDocument document;
  // The default element name depends on the class: one has no prefix, another has a:, and a name
  // passed in is used as given. The new element belongs to the document's memory but has no parent
  // until someone attaches it.
  dml::CTextBodyProperties bare(&document);
  dml::CTableStyleList qualified(&document);
  dml::CEffectList named(&document, "a:effectDag");
  EXPECT_STREQ(bare.GetNode()->name(), "bodyPr");
  EXPECT_STREQ(qualified.GetNode()->name(), "a:tblStyleLst");
  EXPECT_STREQ(named.GetNode()->name(), "a:effectDag");
  EXPECT_EQ(bare.GetNode()->parent(), nullptr);

  dml::CTextBodyProperties none(nullptr);
  EXPECT_EQ(none.GetDocument(), nullptr);
  EXPECT_EQ(none.GetNode(), nullptr);
}

TEST(ElementFrame, HandedInElementsAttachOnceAndOnlyFromTheirDocument) {
  ElementFixture f("spPr");
  dml::CShapeProperties properties(&f.document, f.root.GetNode());
  // ln is there first, so the transform shows its placement by key: it goes in front although its
  // name has no a: prefix.
  properties.AddLn();
  auto transform = std::make_shared<dml::CTransform2D>(&f.document);
  transform->SetRot(60000);
  properties.SetXfrm(transform);
  EXPECT_EQ(ChildNames(properties), "xfrm a:ln");  // placed by key, under its own name

  // Null is ignored and does not remove the existing child. An outline made by another document is
  // ignored as well: rapidxml nodes live in the memory pool of their own document and must not
  // outlive it.
  properties.SetXfrm(nullptr);
  CXmlDocument other;
  properties.SetLn(std::make_shared<dml::COutlineProperties>(&other));
  EXPECT_EQ(ChildNames(properties), "xfrm a:ln");

  auto extensions = std::make_shared<dml::COfficeArtExtensionList>(&f.document);
  // The extension list is attached before the effect list is added, yet it must stay last.
  properties.SetExtLst(extensions);
  properties.AddEffectLst();
  EXPECT_EQ(ChildNames(properties), "xfrm a:ln a:effectLst extLst");
}

}  // namespace
