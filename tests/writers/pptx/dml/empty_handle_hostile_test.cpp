// Every accessor kind on a handle without node (or without document) does
// nothing and hands out null, without fault: the state a caller reaches
// when an element could not be made.

#include <gtest/gtest.h>
#include <rapidxml/rapidxml.hpp>

#include <functional>

#include "tests/writers/pptx/dml/element_test_util.h"
#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/effects.h"
#include "writers/pptx/dml/extension_list.h"
#include "writers/pptx/dml/geometry.h"
#include "writers/pptx/dml/graphic_object.h"
#include "writers/pptx/dml/lines.h"
#include "writers/pptx/dml/non_visual.h"
#include "writers/pptx/dml/picture.h"
#include "writers/pptx/dml/shape_properties.h"
#include "writers/pptx/dml/shape_style.h"
#include "writers/pptx/dml/table.h"
#include "writers/pptx/dml/text_body.h"
#include "writers/pptx/dml/text_properties.h"
#include "writers/pptx/dml/text_run.h"
#include "writers/pptx/dml/theme.h"
#include "writers/pptx/dml/transform.h"
#include "writers/pptx/dml/wp_drawing.h"
#include "writers/pptx/dml/xdr_drawing.h"

namespace {

using vantrel::testing::Attributes;
using vantrel::testing::ChildNames;
using Probe = std::function<void(CXmlDocument*, XmlNodeRecord*)>;

// Each probe runs with three argument pairs: document without node, neither, and node without
// document. Its expectations must therefore hold for all three, and a probe must not use d or n
// itself without allowing for null. A new accessor kind belongs here once and is then covered by
// every run.
const Probe kProbes[] = {
    // Typed setters, range-limited and plain, and reads.
    [](CXmlDocument* d, XmlNodeRecord* n) {
      dml::CTextCharacterProperties e(d, n);
      e.SetSz(1800);
      e.SetSpc(0);
      e.SetLang("en-US");
      e.SetU(dml::TextUnderlineType::kSng);
      // A number that cannot be read comes back as the getter's own fallback, which is 0 here,
      // while GetMarL in a later probe gives -1.
      EXPECT_EQ(e.GetSz(), 0u);
      EXPECT_EQ(e.AddLn(), nullptr);             // ordered add
      EXPECT_EQ(e.FindLatin(), nullptr);         // find
    },
    [](CXmlDocument* d, XmlNodeRecord* n) {
      dml::CTextFont e(d, n);
      e.SetTypeface("Arial");
      e.SetPitchFamily(-1);
      EXPECT_EQ(e.GetTypeface(), "");
    },
    // Unique, further and get-or-add adds, value children.
    [](CXmlDocument* d, XmlNodeRecord* n) {
      dml::CTextBody e(d, n);
      EXPECT_EQ(e.AddBodyPr(), nullptr);
      EXPECT_EQ(e.GetOrAddBodyPr(), nullptr);
      EXPECT_EQ(e.AddP(), nullptr);
      EXPECT_EQ(e.FindP(), nullptr);
      dml::CTextRun r(d, n);
      // Setting text normally involves a child element, so this setter has to cope with failing to
      // make one.
      r.SetText(L"text");
      EXPECT_EQ(r.GetOrAddRPr(), nullptr);
      dml::CTextField field(d, n);
      field.SetText(L"1");
      EXPECT_EQ(field.AddRPr(), nullptr);
    },
    // Ordered get-or-add compounds and handed-in elements.
    [](CXmlDocument* d, XmlNodeRecord* n) {
      dml::CShapeProperties e(d, n);
      e.SetPrstGeom(dml::ShapeType::kRect);
      EXPECT_EQ(e.AddPrstGeomAvLst(), nullptr);
      EXPECT_EQ(e.FindPrstGeomAvLst(), nullptr);
      e.AddNoFill();
      EXPECT_EQ(e.AddXfrm(), nullptr);
      // An element from a foreign document, then null, then elements made from d. With d null
      // those last ones are empty handles themselves; with a document they are real elements that
      // have no parent to go to.
      CXmlDocument other;
      e.SetXfrm(std::make_shared<dml::CTransform2D>(&other));
      e.SetXfrm(nullptr);
      e.SetExtLst(std::make_shared<dml::COfficeArtExtensionList>(d));
      e.SetPrstGeomAvLst(std::make_shared<dml::CGeomGuideList>(d));
    },
    // Flag children and two-level compounds.
    [](CXmlDocument* d, XmlNodeRecord* n) {
      dml::CTextBodyProperties e(d, n);
      // Both directions of a flag are tried, since clearing looks for a child and setting makes
      // one.
      e.SetNoAutofit(true);
      e.SetNoAutofit(false);
      e.AddSpAutoFit();
      e.SetPrstTxWarpPrst(dml::TextShapeType::kTextNoShape);
      // The list sits two levels down, so both the find and the add have to stop when the level
      // between is missing.
      EXPECT_EQ(e.FindPrstTxWarpAvLst(), nullptr);
      EXPECT_EQ(e.AddPrstTxWarpAvLst(), nullptr);
      dml::CTextLevelParagraphProperties level(d, n);
      level.SetSpcBefPct(1);
      level.SetBuChar(L"\u2022");
      level.SetBuNone(true);
      dml::CTextParagraph paragraph(d, n);
      EXPECT_EQ(paragraph.AddBrRPr(), nullptr);
      dml::CTextParagraphProperties properties(d, n);
      properties.SetBuChar("*");
      EXPECT_EQ(properties.GetMarL(), -1);
      EXPECT_EQ(properties.AddBuAutoNum(), nullptr);
    },
    // Lists.
    [](CXmlDocument* d, XmlNodeRecord* n) {
      dml::COfficeArtExtensionList e(d, n);
      EXPECT_TRUE(e.GetExts().empty());
      EXPECT_EQ(e.AddExt(), nullptr);
      // The vector mixes an element with a null entry, so the list must check each entry as well
      // as its own node.
      e.SetExts({std::make_shared<dml::COfficeArtExtension>(d), nullptr});
      e.AppendExt(nullptr);
    },
    // Value-constructor adds and path commands.
    [](CXmlDocument* d, XmlNodeRecord* n) {
      dml::CCustomGeometry2D e(d, n);
      // The result of this add is not looked at; the find below shows that no list came into
      // being.
      e.AddAvLst();
      EXPECT_EQ(e.FindAvLst(), nullptr);
      EXPECT_EQ(e.AddGd("val 0", "adj"), nullptr);
      EXPECT_EQ(e.AddCxn("0"), nullptr);
      EXPECT_EQ(e.AddRect("b", "l", "r", "t"), nullptr);
      EXPECT_EQ(e.AddPath(), nullptr);
      dml::CPath2D path(d, n);
      EXPECT_EQ(path.AddMoveTo("0", "0"), nullptr);
      EXPECT_EQ(path.AddArcTo("1", "1", "0", "0"), nullptr);
      // The null segment is passed straight on to the next call, as a caller who does not check
      // would do. The point must then be refused as well.
      auto segment = path.AddCubicBezTo();
      EXPECT_EQ(segment, nullptr);
      EXPECT_EQ(path.AddCubicBezToPt(segment, "1", "2"), nullptr);
      path.AddClose();
    },
    // Colours, lines and references.
    [](CXmlDocument* d, XmlNodeRecord* n) {
      dml::CColorChoice fill(d, n);
      EXPECT_EQ(fill.AddSrgbClr(1, 2, 3), nullptr);
      EXPECT_EQ(fill.AddScrgbClr(1, 2, 3), nullptr);
      EXPECT_EQ(fill.FindSchemeClr(), nullptr);
      // This constructor takes the colour parts along with the handle, so it has a value to write
      // before any method is called.
      dml::CSRgbColor rgb(d, n, 1, 2, 3);
      EXPECT_EQ(rgb.AddAlpha(5), nullptr);
      dml::CEnumValue color(d, n);
      color.SetShade(1);
      color.SetTint(1);
      dml::CColorScheme scheme(d, n);
      scheme.SetHlinkSrgbClr(1, 2, 3);
      dml::CLineProperties border(d, n);
      // A compound that has to make two elements, the fill and the colour in it, gives one null
      // when the first cannot be made.
      EXPECT_EQ(border.GetOrAddSolidFillSchemeClr(), nullptr);
      border.SetPrstDash(dml::PresetLineDashVal::kSolid);
      dml::COutlineProperties outline(d, n);
      outline.SetW(1);
      outline.SetMiterLim(1);
      outline.AddRound();
      dml::CStyleMatrixReference reference(d, n);
      reference.SetFontIdx(dml::FontCollectionIndex::kMajor);
      dml::CDefaultTextRunProperties defaults(d, n);
      defaults.SetLatinTypeface("Arial");
      EXPECT_EQ(defaults.GetOrAddSolidFillSchemeClr(), nullptr);
      dml::CTextSpacing spacing(d, n);
      spacing.SetSpcPts(1);
    },
    // Classes whose constructors declare namespaces, and their accessors.
    [](CXmlDocument* d, XmlNodeRecord* n) {
      // These constructors write xmlns attributes by themselves, so merely building the handle is
      // already a test. In the run with a node but no document, such an attribute left on the node
      // would show at the end.
      dml::CGraphicalObject graphic(d, n);
      EXPECT_EQ(graphic.GetOrAddGraphicData(), nullptr);
      EXPECT_EQ(graphic.AddPic(), nullptr);
      EXPECT_EQ(graphic.AddWsp(), nullptr);
      EXPECT_EQ(graphic.AddTable(), nullptr);
      EXPECT_EQ(graphic.FindTable(), nullptr);
      // A default-made node is a non-null pointer to an empty handle, a different case from
      // passing null.
      graphic.SetGraphicDataContent(std::make_shared<CXmlNode>());
      dml::CPicture picture(d, n);
      EXPECT_EQ(picture.AddCNvPr(), nullptr);
      EXPECT_EQ(picture.FindCNvPicPr(), nullptr);
      picture.SetCNvPr(nullptr);
      dml::COfficeStyleSheet theme(d, n);
      EXPECT_EQ(theme.FindThemeElements(), nullptr);
      dml::CXdrWorksheetDrawing drawing(d, n);
      EXPECT_EQ(drawing.AddOneCellAnchor(), nullptr);
      dml::CGraphicalObjectFrameLocking locks(d, n);
      locks.SetNoGrp(true);
    },
    // Anchors and drawing shapes.
    [](CXmlDocument* d, XmlNodeRecord* n) {
      dml::CWpAnchor anchor(d, n);
      // These setters put their value in a child or grandchild of the anchor, so each has to give
      // up when that element cannot be made.
      anchor.SetPositionHAlign(dml::AlignH::kLeft);
      anchor.SetPositionVPosOffset(1);
      anchor.SetSimplePosXY(1, 2);
      anchor.SetWrapNone(true);
      EXPECT_EQ(anchor.AddGraphic(), nullptr);
      EXPECT_EQ(anchor.FindDocPr(), nullptr);
      dml::CXdrShape shape(d, n);
      EXPECT_EQ(shape.GetOrAddCNvPr(), nullptr);
      EXPECT_EQ(shape.FindCNvPr(), nullptr);
      shape.AddCNvSpPr();
      // The add before it made nothing, so this setter finds no element to mark.
      shape.SetCNvSpPrTxBox(1);
      dml::CXdrMarker marker(d, n);
      marker.SetCol(1);
      dml::CBlipFillProperties fill(d, n);
      fill.SetSrcRectL(1);
      fill.SetTileAlgn(dml::RectAlignment::kCtr);
      EXPECT_EQ(fill.AddStretchFillRect(), nullptr);
      EXPECT_EQ(fill.FindStretchFillRect(), nullptr);
      dml::CTransform2D transform(d, n);
      transform.SetOffX(1);
      transform.SetChExtCy(1);
      dml::CTable table(d, n);
      EXPECT_EQ(table.AddGridCol(1), nullptr);
      EXPECT_EQ(table.AddTr(int64_t{5}), nullptr);
      dml::CTableProperties tableProperties(d, n);
      tableProperties.SetTableStyleId("{x}");
    },
};

// All probes share one document, and it must still have no top-level node afterwards. Elements
// that probes create from it stay detached and do not count.
TEST(DmlEmptyHandleHostile, NoNodeWithDocument) {
  CXmlDocument document;
  for (const Probe& probe : kProbes) probe(&document, nullptr);
  EXPECT_EQ(document.GetNode()->first_node(), nullptr);
}

// There is no tree to inspect here, so the test relies on the expectations inside the probes and
// on getting through without a crash.
TEST(DmlEmptyHandleHostile, NoDocumentNoNode) {
  for (const Probe& probe : kProbes) probe(nullptr, nullptr);
}

// A node without its document: nothing can be made on it or written to it.
TEST(DmlEmptyHandleHostile, NodeWithoutDocument) {
  // The node is real and belongs to the fixture's document, but the handles are not told about
  // that document. All probes work on this same node, so a single stray child or attribute from
  // any of them remains visible in the two checks below.
  vantrel::testing::ElementFixture f("e");
  for (const Probe& probe : kProbes) probe(nullptr, f.root.GetNode());
  EXPECT_EQ(ChildNames(f.root), "");
  EXPECT_EQ(Attributes(f.root), "");
}

// Covers constructors that create an element instead of wrapping one, with and without extra
// values. Without a document there is nothing to allocate from, so the handle stays empty, and
// adding to it gives null as with a wrapped null.
TEST(DmlEmptyHandleHostile, CreateWithoutDocumentGivesTheEmptyHandle) {
  dml::CShapeProperties properties(nullptr);
  dml::CXdrWorksheetDrawing drawing(nullptr);
  dml::CPicture picture(nullptr);
  dml::CScRgbColor color(nullptr, "a:scrgbClr", 1, 2, 3);
  dml::CTableRow row(nullptr, int64_t{1});
  EXPECT_EQ(properties.GetNode(), nullptr);
  EXPECT_EQ(drawing.GetNode(), nullptr);
  EXPECT_EQ(picture.GetNode(), nullptr);
  EXPECT_EQ(color.GetNode(), nullptr);
  EXPECT_EQ(row.GetNode(), nullptr);
  EXPECT_EQ(properties.AddLn(), nullptr);
}

}  // namespace
