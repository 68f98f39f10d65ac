// Custom geometry and paths, extension lists, the transform, the theme
// root and the worksheet drawing root.

#include <gtest/gtest.h>

#include "tests/writers/pptx/dml/element_test_util.h"
#include "writers/ooxml/namespace_uris.h"
#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/extension_list.h"
#include "writers/pptx/dml/geometry.h"
#include "writers/pptx/dml/theme.h"
#include "writers/pptx/dml/transform.h"
#include "writers/pptx/dml/xdr_drawing.h"

namespace {

using namespace vantrel::testing;

TEST(CustomGeometry, ListsGuidesSitesAndPaths) {
  ElementFixture f("a:custGeom");
  dml::CCustomGeometry2D geometry(&f.document, f.root.GetNode());
  geometry.AddAvLst();
  // A guide is planted by hand so that the second AddAvLst can be seen to replace the list:
  // afterwards it is empty.
  CXmlNode(&f.document, Child(geometry, "a:avLst")).AddChild("a:gd");
  geometry.AddAvLst();
  EXPECT_EQ(ChildNames(geometry.FindAvLst()), "");
  EXPECT_EQ(geometry.FindAhLst(), nullptr);
  // The formula comes first and the name second. The call makes a:gdLst when it is missing, and
  // the next call adds its guide to the same list.
  auto guide = geometry.AddGd("val 50000", "adj");
  geometry.AddGd("*/ w 1 2", "hc");
  geometry.AddAhLst();
  auto site = geometry.AddCxn("cd4");
  site->SetPos("hc", "t");
  geometry.AddRect("b", "l", "r", "t");
  geometry.AddPath();
  geometry.AddPath();
  EXPECT_EQ(ChildNames(geometry), "a:avLst a:gdLst a:ahLst a:cxnLst a:rect a:pathLst");
  EXPECT_EQ(ChildNames(Child(geometry, "a:gdLst")), "a:gd a:gd");
  EXPECT_EQ(ChildNames(Child(geometry, "a:pathLst")), "a:path a:path");
  EXPECT_EQ(Attributes(guide), "fmla=\"val 50000\" name=\"adj\"");
  EXPECT_EQ(Printed(*site), "<a:cxn ang=\"cd4\">\n\t<a:pos x=\"hc\" y=\"t\"/>\n</a:cxn>\n");
}

TEST(Path, CommandsInCallOrder) {
  ElementFixture f("a:path");
  dml::CPath2D path(&f.document, f.root.GetNode());
  // A negative width is refused and leaves no attribute; 100 is then written. The height is the
  // largest value accepted.
  path.SetW(-1);
  path.SetW(100);
  path.SetH(27273042316900);
  path.SetFill(dml::PathFillMode::kNone);
  path.SetStroke(true);
  path.AddMoveTo("0", "0");
  // A curve is built in two steps: the segment first, then its points through the returned handle,
  // in call order. A null segment yields null, and no stray point reaches the path.
  auto curve = path.AddCubicBezTo();
  path.AddCubicBezToPt(curve, "1", "2");
  path.AddCubicBezToPt(curve, "3", "4");
  path.AddCubicBezToPt(curve, "5", "6");
  EXPECT_EQ(path.AddCubicBezToPt(nullptr, "7", "8"), nullptr);
  path.AddLnTo("9", "10");
  path.AddArcTo("50", "60", "0", "5400000");
  path.AddClose();
  // Path commands are a sequence, so a repeated a:close is appended instead of replacing the
  // first.
  path.AddClose();
  EXPECT_EQ(Attributes(path), "w=\"100\" h=\"27273042316900\" fill=\"none\" stroke=\"1\"");
  EXPECT_EQ(ChildNames(path), "a:moveTo a:cubicBezTo a:lnTo a:arcTo a:close a:close");
  EXPECT_EQ(Printed(*curve),
            "<a:cubicBezTo>\n\t<a:pt x=\"1\" y=\"2\"/>\n\t<a:pt x=\"3\" y=\"4\"/>\n"
            "\t<a:pt x=\"5\" y=\"6\"/>\n</a:cubicBezTo>\n");
  EXPECT_EQ(Attributes(Child(path, "a:arcTo")),
            "wR=\"50\" hR=\"60\" stAng=\"0\" swAng=\"5400000\"");
}

TEST(ExtensionList, AppendReplaceAndList) {
  ElementFixture f("a:extLst");
  dml::COfficeArtExtensionList list(&f.document, f.root.GetNode());
  list.AddExt()->SetUri("{A}");
  // The extension is made detached under the explicit name a:ext. The temporary handle from
  // NewElement may go away, because the node belongs to the document.
  auto detached = std::make_shared<dml::COfficeArtExtension>(
      &f.document, CXmlNode::NewElement(&f.document, "a:ext").GetNode());
  detached->SetUri("{B}");
  list.AppendExt(detached);
  auto extensions = list.GetExts();
  ASSERT_EQ(extensions.size(), 2u);
  EXPECT_EQ(Attributes(extensions[1]), "uri=\"{B}\"");
  // The list is given its own elements in reverse order. They have to be unlinked before they are
  // attached again, and must survive that with their attributes.
  list.SetExts({extensions[1], extensions[0]});
  EXPECT_EQ(Attributes(list.GetExts()[0]), "uri=\"{B}\"");
  list.SetExts({});
  EXPECT_TRUE(list.GetExts().empty());
  EXPECT_EQ(ChildNames(list), "");
}

TEST(Transform, ChildrenInFirstUseOrderAndRanges) {
  struct Case {
    void (dml::CTransform2D::*setter)(int64_t);
    int64_t value;
    const char* printed;
  } cases[] = {
      {&dml::CTransform2D::SetOffX, 27273042316901, "<xfrm>\n\t<a:off/>\n</xfrm>\n"},
      {&dml::CTransform2D::SetOffX, -27273042329600,
       "<xfrm>\n\t<a:off x=\"-27273042329600\"/>\n</xfrm>\n"},
      {&dml::CTransform2D::SetExtCx, -1, "<xfrm>\n\t<a:ext/>\n</xfrm>\n"},
      {&dml::CTransform2D::SetExtCx, 0, "<xfrm>\n\t<a:ext cx=\"0\"/>\n</xfrm>\n"},
      {&dml::CTransform2D::SetChExtCy, 5, "<xfrm>\n\t<a:chExt cy=\"5\"/>\n</xfrm>\n"},
      {&dml::CTransform2D::SetChOffY, -5, "<xfrm>\n\t<a:chOff y=\"-5\"/>\n</xfrm>\n"},
  };
  // Every case uses a fresh transform, so the printed text shows one setter alone. A refused value
  // still leaves its child: 27273042316901 is one too high and prints an empty a:off, while
  // -27273042329600 is the lowest accepted. Extents start at 0, so -1 gives an empty a:ext.
  for (const Case& c : cases) {
    CXmlDocument document;
    dml::CTransform2D transform(&document);
    (transform.*c.setter)(c.value);
    EXPECT_EQ(Printed(transform), c.printed) << c.value;
  }

  // The second setter of a pair reuses the child of the first, so x and y end up on one a:off.
  ElementFixture f("a:xfrm");
  dml::CTransform2D transform(&f.document, f.root.GetNode());
  transform.SetOffX(1);
  transform.SetOffY(2);
  transform.SetExtCx(3);
  transform.SetExtCy(4);
  transform.SetFlipH(true);
  transform.SetRot(-5400000);
  EXPECT_EQ(Printed(transform),
            "<a:xfrm flipH=\"1\" rot=\"-5400000\">\n\t<a:off x=\"1\" y=\"2\"/>\n"
            "\t<a:ext cx=\"3\" cy=\"4\"/>\n</a:xfrm>\n");

  CXmlDocument document;
  dml::CTransform2D extentFirst(&document);
  // The transform does not sort its children: whichever is set first comes first. A caller who
  // needs a:off in front has to set the offset before the extent.
  extentFirst.SetExtCx(3);
  extentFirst.SetOffX(1);
  EXPECT_EQ(ChildNames(extentFirst), "a:ext a:off");
}

TEST(Theme, DeclaresItsPrefixOnceAndFindsItsSchemes) {
  ElementFixture f("a:theme");
  // The old declaration stands before the name. Wrapping removes it and appends the right one, so
  // the name comes first afterwards.
  f.root.SetAttributeString("xmlns:a", "old");
  f.root.SetAttributeString("name", "Office");
  dml::COfficeStyleSheet theme(&f.document, f.root.GetNode());
  EXPECT_EQ(Attributes(theme), std::string("name=\"Office\" xmlns:a=\"") + ooxml::ns::kA + "\"");
  EXPECT_EQ(theme.FindThemeElements(), nullptr);
  theme.AddThemeElements()->AddClrScheme();
  EXPECT_NE(theme.FindThemeElements()->FindClrScheme(), nullptr);
  // The list is attached under the name its constructor gave it, extLst without a prefix.
  theme.SetExtLst(std::make_shared<dml::COfficeArtExtensionList>(&f.document));
  theme.SetName(L"Th\u00E8me");
  EXPECT_EQ(ChildNames(theme), "a:themeElements extLst");

  CXmlDocument document;
  dml::COfficeStyleSheet created(&document);
  EXPECT_EQ(Printed(created), std::string("<a:theme xmlns:a=\"") + ooxml::ns::kA + "\"/>\n");
}

TEST(WorksheetDrawing, NamespacesInOrderAndAnchorsAppended) {
  CXmlDocument document;
  dml::CXdrWorksheetDrawing root(&document);
  EXPECT_EQ(Attributes(root), std::string("xmlns:a=\"") + ooxml::ns::kA + "\" xmlns:xdr=\"" +
                                  ooxml::ns::kXdr + "\" xmlns:r=\"" + ooxml::ns::kR +
                                  "\" xmlns:a14=\"" + ooxml::ns::kA14 + "\"");
  root.AddOneCellAnchor()->AddFrom()->SetCol(1);
  root.AddOneCellAnchor();
  EXPECT_EQ(ChildNames(root), "xdr:oneCellAnchor xdr:oneCellAnchor");
  // Wrapping declares the namespaces again, and each one moves to the end in turn. After the full
  // round the order is the same as before, which the last check confirms by finding xmlns:a at
  // position 0.
  dml::CXdrWorksheetDrawing again(&document, root.GetNode());
  EXPECT_EQ(Attributes(again), Attributes(root));
  EXPECT_EQ(Attributes(again).find("xmlns:a="), 0u);
}

}  // namespace
