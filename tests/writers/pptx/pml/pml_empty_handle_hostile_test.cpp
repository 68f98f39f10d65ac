// Every accessor kind of the PresentationML classes on a handle without
// node (or without document) does nothing and hands out null.

#include <gtest/gtest.h>

#include <functional>

#include "tests/writers/pptx/dml/element_test_util.h"
#include "writers/pptx/pml/non_visual.h"
#include "writers/pptx/pml/slide_content.h"
#include "writers/pptx/pml/view_properties.h"

namespace {

using Probe = std::function<void(CXmlDocument*, XmlNodeRecord*)>;

// Each entry builds handles of related classes on the same document and node and calls adders,
// finders and setters on them. The pointer results must be null, while a setter passes by
// returning at all. The lambdas capture nothing, so the tests below can run the same table on
// different pairs of pointers.
const Probe kProbes[] = {
    [](CXmlDocument* d, XmlNodeRecord* n) {
      pml::CCommonSlideData e(d, n);
      e.SetName(L"slide");
      EXPECT_EQ(e.AddBgPr(), nullptr);
      EXPECT_EQ(e.AddBgRef(1), nullptr);
      EXPECT_EQ(e.AddNvGrpSpPr(), nullptr);
      EXPECT_EQ(e.AddSp(), nullptr);
      EXPECT_EQ(e.AddCxnSp(), nullptr);
      EXPECT_EQ(e.AddExtLst(), nullptr);
    },
    [](CXmlDocument* d, XmlNodeRecord* n) {
      pml::CColorMappingOverride e(d, n);
      // Both values run, so that switching the element on and switching it off each meet the empty
      // handle.
      e.SetMasterClrMapping(true);
      e.SetMasterClrMapping(false);
      EXPECT_EQ(e.AddOverrideClrMapping(), nullptr);
      pml::CColorMapping mapping(d, n);
      mapping.SetTx2(dml::ColorSchemeIndex::kDk2);
    },
    [](CXmlDocument* d, XmlNodeRecord* n) {
      pml::CShape shape(d, n);
      EXPECT_EQ(shape.GetOrAddSpPr(), nullptr);
      EXPECT_EQ(shape.GetOrAddTxBody(), nullptr);
      pml::CGraphicalObjectFrame frame(d, n);
      EXPECT_EQ(frame.AddGraphic(), nullptr);
      EXPECT_EQ(frame.FindXfrm(), nullptr);
      pml::CGroupShape group(d, n);
      EXPECT_EQ(group.AddPic(), nullptr);
      pml::CPicture picture(d, n);
      EXPECT_EQ(picture.GetOrAddBlipFill(), nullptr);
    },
    [](CXmlDocument* d, XmlNodeRecord* n) {
      pml::CExtensionList e(d, n);
      e.SetMod(true);
      // This call hands over a real object, built on a document that is itself null in two of the
      // three tests. The next call hands over a list whose one entry is a null pointer.
      e.SetExt(std::make_shared<pml::CExtension>(d));
      e.SetExts({nullptr});
      // Neither setter above may leave anything behind that the getter could return.
      EXPECT_TRUE(e.GetExts().empty());
      EXPECT_EQ(e.AddExt(), nullptr);
    },
    [](CXmlDocument* d, XmlNodeRecord* n) {
      pml::CShapeNonVisual e(d, n);
      EXPECT_EQ(e.AddCNvPr(), nullptr);
      EXPECT_EQ(e.AddCNvSpPr(), nullptr);
      pml::CNonVisualConnectorProperties connector(d, n);
      connector.SetStCxnId(1);
      connector.SetEndCxnIdx(1);
      pml::CApplicationNonVisualDrawingProps properties(d, n);
      EXPECT_EQ(properties.AddPh(), nullptr);
      pml::CPlaceholder placeholder(d, n);
      placeholder.SetType(pml::PlaceholderType::kTitle);
      pml::CGroupShapeNonVisual group(d, n);
      // Without a node no default children can be made, so the setters after this call run with
      // none in place.
      group.AddDefaultChildren();
      group.SetCNvPr(1, L"x");
      group.SetNoGrp(true);
      EXPECT_EQ(group.AddNvPr(), nullptr);
    },
    [](CXmlDocument* d, XmlNodeRecord* n) {
      pml::CNormalViewProperties normal(d, n);
      normal.SetRestoredLeftSz(1);
      normal.SetRestoredTopAutoAdjust(true);
      pml::CCommonSlideViewProperties slide(d, n);
      EXPECT_EQ(slide.AddCViewPr(), nullptr);
      EXPECT_EQ(slide.AddGuide(), nullptr);
      pml::CCommonViewProperties view(d, n);
      view.SetScaleSxN(1);
      view.SetOriginY(1);
    },
};

// The document could make nodes here, but there is no element to put them under, so a check of the
// document pointer alone does not pass.
TEST(PmlEmptyHandleHostile, NoNodeWithDocument) {
  CXmlDocument document;
  for (const Probe& probe : kProbes) probe(&document, nullptr);
}

TEST(PmlEmptyHandleHostile, NoDocumentNoNode) {
  for (const Probe& probe : kProbes) probe(nullptr, nullptr);
}

// The reverse case has a real element "e" and no document to make nodes with. The probes share
// that one node, so the two checks after the loop catch a child or attribute left by any of them,
// such as a name from SetName(L"slide").
TEST(PmlEmptyHandleHostile, NodeWithoutDocument) {
  vantrel::testing::ElementFixture f("e");
  for (const Probe& probe : kProbes) probe(nullptr, f.root.GetNode());
  EXPECT_EQ(vantrel::testing::ChildNames(f.root), "");
  EXPECT_EQ(vantrel::testing::Attributes(f.root), "");
}

}  // namespace
