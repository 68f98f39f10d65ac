// The page's VML objects: freeform shapes, text line boxes, groups,
// pictures and turned text boxes, their geometry, styles, colours and
// names, on the page and inside groups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/byte_vector_stream.h"
#include "tests/writers/docx/docx_builder_fixture.h"
#include "writers/docx/docx_picture.h"
#include "writers/docx/docx_poly_shape.h"

namespace {

using namespace vantrel::testing;

// Returns the record at `index` among the matches that Find gives for `name`, or null when there
// are fewer. The search runs anew on each call, so an index holds only for the nodes written so
// far: adding a shape or a type definition earlier in the tree moves the later ones up.
XmlNodeRecord* First(const DocxBuilder& builder, const char* name, size_t index = 0) {
  auto found = builder.Find(name);
  return found.size() > index ? found[index] : nullptr;
}

// A stream that reports more bytes than it gives.
class ShortStream final : public IBinaryStream {
 public:
  uint32_t GetKind() override { return kBinaryStreamKindStandard; }
  bool IsOpen() override { return true; }
  void Destroy() override {}
  bool IsEnd() override { return given_ > 0; }
  int64_t GetSize() override { return 1000; }
  // The first call gives the smaller of `count` and 10 bytes, and once bytes have been given later
  // calls return 0. A loop that reads until nothing comes back therefore ends with 10 bytes out of
  // 1000.
  int64_t Read(void* buffer, int64_t count) override {
    if (given_ > 0) return 0;
    given_ = std::min<int64_t>(count, 10);
    std::memset(buffer, 'x', static_cast<size_t>(given_));
    return given_;
  }
  // Seeking leaves `given_` as it is, so going back to the start does not make the stream give its
  // bytes again.
  int64_t Seek(int64_t, int32_t) override { return 0; }
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Tell() override { return given_; }
  bool Flush() override { return true; }

 private:
  int64_t given_ = 0;
};

// The bytes are a plain fill of 0xAB and not an image format. The pictures are still expected to
// be written, so the pixel sizes in these tests come from the arguments of SetImage. A count of 0
// gives an empty stream.
std::shared_ptr<IBinaryStream> Bytes(size_t count) {
  return std::make_shared<CByteVectorStream>(std::vector<uint8_t>(count, 0xAB));
}

TEST(DocxPolyShape, AHorizontalLineKeepsAZeroHighPathInAHalfPointBox) {
  DocxBuilder builder;
  auto page = builder.Page();
  auto shape = page->AddShape();
  // Bounds are left, top, right and bottom in twentieths of a point, while path and coordsize come
  // out in hundredths. A width of 100 is thus 5 points in the style and 500 in the coordsize.
  shape->SetBounds({0, 0, 100, 0});
  shape->SetZOrder(3);
  shape->ClearPath();
  shape->MoveTo(0, 0);
  shape->LineTo(100, 0);
  // The 8-bit value goes through ColorComponent to reach the 16-bit scale that SetFillOpacity
  // takes: 128 * 257 = 32896, written below as "32896f". Passing 128 directly would mean an almost
  // clear fill.
  shape->SetFillOpacity(builder.target->ColorComponent(128));
  shape->Commit();

  XmlNodeRecord* type = First(builder, "v:shapetype");
  XmlNodeRecord* vshape = First(builder, "v:shape");
  EXPECT_EQ(Attr(type, "path"), "m0,0l500,0e");
  // The zero height stays zero in the coordinate space, and only the height in the style is raised
  // to half a point. The two have to be told apart when the minimum size is changed.
  EXPECT_EQ(Attr(type, "coordsize"), "500,0");
  EXPECT_EQ(Attr(type, "id"), "polygon1");
  EXPECT_EQ(Attr(type, "o:spt"), "12.000000");
  EXPECT_EQ(Attr(Elements(type, "v:stroke")[0], "joinstyle"), "miter");
  EXPECT_EQ(Attr(vshape, "id"), "ZT_polygon1");
  EXPECT_EQ(Attr(vshape, "type"), "#polygon1");
  EXPECT_EQ(Attr(vshape, "style"),
            "position:absolute;left:0;text-align:left;margin-left:0.000000pt;margin-top:0.000000pt;"
            "width:5.000000pt;height:0.500000pt;z-index:3;mso-position-horizontal-relative:page;"
            "mso-position-vertical-relative:page");
  EXPECT_EQ(Attr(Elements(vshape, "v:fill")[0], "opacity"), "32896f");
}

TEST(DocxPolyShape, PathsCurvesColoursAndStrokeStyles) {
  DocxBuilder builder;
  auto page = builder.Page();
  auto shape = page->AddShape();
  shape->SetBounds({20, 40, 320, 340});
  shape->MoveTo(0, 0);
  shape->LineTo(100, 0);
  // Each coordinate is multiplied by 5, but the result is not symmetric about zero: 1 becomes 5
  // while -1 is expected as -4. That is what adding a half and cutting towards zero gives (-5 +
  // 0.5 = -4.5, then -4). The group test expects the same for its members.
  shape->CurveTo(1, -1, 20, 40, 100, 60);
  shape->ClosePath();
  shape->SetFillColor(255, 0, 16);
  shape->SetFillOpacity(65535);
  shape->SetLineColor(0, 0x80, 0xFF);
  shape->SetLineWidth(1.5f);
  shape->Commit();
  XmlNodeRecord* vshape = First(builder, "v:shape");
  EXPECT_EQ(Attr(First(builder, "v:shapetype"), "path"), "m0,0l500,0c5,-4,100,200,500,300xe");
  // The shape carries the geometry of its type.
  EXPECT_EQ(Attr(vshape, "path"), "m0,0l500,0c5,-4,100,200,500,300xe");
  EXPECT_EQ(Attr(vshape, "coordsize"), Attr(First(builder, "v:shapetype"), "coordsize"));
  // Components are written as two upper-case hex digits with a leading zero, so 16 becomes "10"
  // and 0 becomes "00".
  EXPECT_EQ(Attr(Elements(vshape, "v:fill")[0], "color"), "#FF0010");
  EXPECT_EQ(Attr(Elements(vshape, "v:fill")[0], "opacity"), "65535f");
  EXPECT_EQ(Attr(vshape, "strokecolor"), "#0080FF");
  EXPECT_EQ(Attr(vshape, "strokeweight"), "1.500000pt");

  // One code is used for cap, join and dash alike, though their ranges differ: caps and joins have
  // their own values for 0 to 2, dashes for 0 to 4. Codes beyond a range fall back to flat, round
  // and solid, which the rows for 3, 4 and 9 check.
  struct {
    int32_t code;
    const char *cap, *join, *dash;
  } styles[] = {{0, "round", "round", "solid"},          {1, "square", "bevel", "dash"},
                {2, "flat", "miter", "dot"},             {3, "flat", "round", "dashdot"},
                {4, "flat", "round", "shortdashdotdot"}, {9, "flat", "round", "solid"}};
  // The setters run after Commit here, so they must change the stroke of the shape already
  // written. The stroke is looked up again in each round, whereas `vshape` is the record found
  // before the loop.
  for (const auto& s : styles) {
    shape->SetLineCap(s.code);
    shape->SetLineJoin(s.code);
    shape->SetDashStyle(s.code);
    XmlNodeRecord* stroke = Elements(vshape, "v:stroke")[0];
    EXPECT_EQ(Attr(stroke, "endcap"), s.cap) << s.code;
    EXPECT_EQ(Attr(stroke, "joinstyle"), s.join) << s.code;
    EXPECT_EQ(Attr(stroke, "dashstyle"), s.dash) << s.code;
  }
}

// `shape` refers to Word's text box shape type, written right before it.
void ExpectTheTextBoxTypeBefore(XmlNodeRecord* shape) {
  EXPECT_EQ(Attr(shape, "type"), "#_x0000_t202");
  XmlNodeRecord* type = shape->previous_sibling();
  // A failed ASSERT leaves this helper but not the test that called it, so the caller goes on with
  // its next check.
  ASSERT_NE(type, nullptr);
  // The name is built from its pointer and length, without relying on a terminating zero.
  EXPECT_EQ(std::string(type->name(), type->name_size()), "v:shapetype");
  EXPECT_EQ(Attr(type, "id"), "_x0000_t202");
  EXPECT_EQ(Attr(type, "o:spt"), "202.000000");
  EXPECT_EQ(Attr(type, "coordsize"), "21600,21600");
  EXPECT_EQ(Attr(type, "path"), "m,l,21600r21600,l21600,xe");
}

TEST(DocxTextLineBox, ATextBoxOfTheLineWithItsFlowAndFill) {
  DocxBuilder builder;
  auto page = builder.Page();
  // This shape takes the number 1, so the text line becomes polygon2 and its type and shape are
  // found at index 1.
  page->AddShape()->Commit();
  auto line = page->AddTextLine();
  line->SetRotation(90);
  line->SetBounds({1440, 2880, 3440, 3280});
  line->SetZOrder(-1);
  line->SetVertical(1);
  // These records are kept through the whole test while the setters go on changing the line. The
  // checks hold only as long as the setters update the same nodes; a setter that replaced the
  // shape would leave them reading the old one.
  XmlNodeRecord* type = First(builder, "v:shapetype", 1);
  XmlNodeRecord* shape = First(builder, "v:shape", 1);
  // The coordinate size follows the bounds and leaves out the extra margin: 2000 by 400 twentieths
  // of a point give 10000 by 2000. The style below has the margin added: 72 - 4.25 = 67.75 for the
  // left edge and 100 + 8.5 = 108.5 for the width.
  EXPECT_EQ(Attr(type, "coordsize"), "10000,2000");
  EXPECT_EQ(Attr(type, "path"), "m,0,0r10000,2000,xe");
  EXPECT_EQ(Attr(type, "id"), "polygon2");
  EXPECT_EQ(Attr(shape, "id"), "ZT_polygon2");
  EXPECT_EQ(Attr(shape, "type"), "#_x0000_t202");
  EXPECT_EQ(Attr(shape, "filled"), "f");
  EXPECT_EQ(Attr(shape, "stroked"), "f");
  // A box without fill or rule is written 4.25 points larger on each side
  // with that inset, so that LibreOffice, which keeps that spacing whatever
  // the inset says, neither moves nor clips its line.
  EXPECT_EQ(Attr(shape, "style"),
            "position:absolute;left:0;text-align:left;margin-left:67.750000pt;margin-top:139.750000pt;"
            "width:108.500000pt;height:28.500000pt;z-index:-1;mso-position-horizontal-relative:page;"
            "mso-position-vertical-relative:page");
  XmlNodeRecord* box = Elements(shape, "v:textbox")[0];
  EXPECT_EQ(Attr(box, "inset"), "4.25pt,4.25pt,4.25pt,4.25pt");
  // The enlarged box exists only in the written style. GetBounds has to give back what was set, or
  // a caller that reads the bounds and sets them again would make the box grow each time.
  EXPECT_EQ(line->GetBounds(), (LayoutRect{1440, 2880, 3440, 3280}));
  EXPECT_EQ(Attr(box, "style"), "layout-flow:vertical-ideographic");

  // The flow depends on both the vertical flag and the rotation. A quarter turn of 90 gives
  // "vertical" for horizontal text but "vertical-ideographic" for vertical text, and at 270 the
  // two swap and gain the bottom-to-top part. Vertical text turned by 180 and an angle that is no
  // quarter turn, such as 45, get no flow.
  struct {
    uint8_t vertical;
    int32_t rotation;
    const char* flow;
  } flows[] = {{0, 0, ""},
               {0, 90, "layout-flow:vertical"},
               {0, 180, "layout-flow:vertical"},
               {0, 270, "layout-flow:vertical-ideographic;mso-layout-flow-alt:bottom-to-top"},
               {1, 270, "layout-flow:vertical;mso-layout-flow-alt:bottom-to-top"},
               {1, 180, ""},
               {0, 45, ""}};
  // The line enters the loop with a flow already set, and the last rows follow others that set
  // one. The empty results therefore also show that an old flow is removed and not merely left
  // unwritten.
  for (const auto& f : flows) {
    line->SetVertical(f.vertical);
    line->SetRotation(f.rotation);
    EXPECT_EQ(Attr(box, "style"), f.flow) << int(f.vertical) << " " << f.rotation;
  }

  // Pure white counts as no fill: the box stays unfilled and no colour is written on the shape or
  // its fill element. One step away, 255, 255, 254 is a real fill, so the comparison must be
  // exact.
  line->SetFillColor(255, 255, 255);
  EXPECT_EQ(Attr(shape, "filled"), "f");
  EXPECT_EQ(Attr(Elements(shape, "v:fill")[0], "color"), "<none>");
  EXPECT_EQ(Attr(shape, "fillcolor"), "<none>");
  EXPECT_EQ(Attr(shape, "type"), "#_x0000_t202");
  // A filled box carries its colour on the shape too and writes the text
  // box shape type beside it, so that LibreOffice paints the fill.
  line->SetFillColor(255, 255, 254);
  EXPECT_EQ(Attr(shape, "filled"), "t");
  EXPECT_EQ(Attr(Elements(shape, "v:fill")[0], "color"), "#FFFFFE");
  EXPECT_EQ(Attr(shape, "fillcolor"), "#FFFFFE");
  ExpectTheTextBoxTypeBefore(shape);
  // A filled box keeps the size of its text, with no inset.
  EXPECT_EQ(Attr(shape, "style"),
            "position:absolute;left:0;text-align:left;margin-left:72.000000pt;margin-top:144.000000pt;"
            "width:100.000000pt;height:20.000000pt;z-index:-1;mso-position-horizontal-relative:page;"
            "mso-position-vertical-relative:page");
  EXPECT_EQ(Attr(box, "inset"), "0,0,0,0");
  line->SetRuleColor(1, 2, 3);
  line->SetRuleWidth(0.5f);
  EXPECT_EQ(Attr(shape, "stroked"), "t");
  EXPECT_EQ(Attr(shape, "strokecolor"), "#010203");
  EXPECT_EQ(Attr(shape, "strokeweight"), "0.500000pt");

  // Each NewParagraph call adds a further w:p to the text box content in call order, so the second
  // text does not replace or join the first.
  line->NewParagraph()->NewRun(0)->SetText(L"one", 1);
  line->NewParagraph()->NewRun(0)->SetText(L"two", 1);
  auto paragraphs = Elements(Elements(shape, "w:txbxContent")[0], "w:p");
  ASSERT_EQ(paragraphs.size(), 2u);
  EXPECT_EQ(TextOf(paragraphs[0]), "one");
  EXPECT_EQ(TextOf(paragraphs[1]), "two");
}

// A ruled box without fill writes the text box shape type before its shape
// and refers to it, as a filled one does: of a box of the built-in type
// LibreOffice drew no outline, and framed boxes of text lost their frames in
// print. Every ruled box refers to the one id "_x0000_t202", each definition
// the same: LibreOffice honours the inset only of the document's first text
// box type, and boxes of later types of their own took a 0.1 inch inset and
// wrapped the lines they were sized to.
TEST(DocxTextLineBox, RuledBoxesShareTheOneTextBoxType) {
  DocxBuilder builder;
  auto page = builder.Page();
  // The element type is taken from what AddTextLine returns, so the test need not name it.
  std::vector<decltype(page->AddTextLine())> lines;
  for (int i = 0; i < 2; ++i) {
    auto line = page->AddTextLine();
    line->SetBounds({1440, 2880 + 1000 * i, 3440, 3280 + 1000 * i});
    lines.push_back(line);
  }
  XmlNodeRecord* shape = First(builder, "v:shape", 0);
  // A plain box refers to this id before it has a rule, so the reference alone does not show that
  // a definition was written. That is why the definitions themselves are counted further down.
  EXPECT_EQ(Attr(shape, "type"), "#_x0000_t202");
  for (auto& line : lines) {
    // The colour is set twice on purpose: the second call must find the definition beside the
    // shape and not add another. No rule width is set in this test, so the colour alone is enough
    // to make the box stroked.
    line->SetRuleColor(0, 0, 0);
    line->SetRuleColor(0, 0, 0);
  }
  std::vector<XmlNodeRecord*> types;
  // Four is room for two types per line, its own polygon type and the shared one. First gives null
  // past the end, which the condition below allows for.
  for (int i = 0; i < 4; ++i) {
    XmlNodeRecord* type = First(builder, "v:shapetype", i);
    if (type && Attr(type, "id") == "_x0000_t202") types.push_back(type);
  }
  ASSERT_EQ(types.size(), 2u) << "one definition beside each ruled box, none twice for one box";
  for (XmlNodeRecord* type : types) {
    XmlNodeRecord* boxShape = type->next_sibling();
    ASSERT_NE(boxShape, nullptr);
    ExpectTheTextBoxTypeBefore(boxShape);
    EXPECT_EQ(Attr(boxShape, "stroked"), "t");
    EXPECT_EQ(Attr(Elements(boxShape, "v:textbox")[0], "inset"), "0,0,0,0");
  }
  // The definitions repeat one id within the document, so the saved package is also checked as a
  // whole and must come out with no reported problem.
  EXPECT_EQ(DocxPackageProblems(builder.Save("ruled-box.docx")), "");
}

TEST(DocxShapeGroup, AGroupPlacesItsMembersInHundredthsOfAPoint) {
  DocxBuilder builder;
  auto page = builder.Page();
  // Shapes and groups draw from one counter, and a shape takes its number when it is added, even
  // without a Commit. These four use up 1 to 4, the group becomes group5 and its members continue
  // with 6 and 7.
  for (int i = 0; i < 4; ++i) page->AddShape();
  auto group = page->AddGroup();
  group->SetBounds({1440, 2880, 4320, 5760});
  group->SetZOrder(3);
  auto member = group->AddShape();
  // Members are given in page coordinates and written relative to the group's corner: 1441 - 1440
  // = 1 becomes left 5, and 2879 - 2880 = -1 becomes top -4. The shape has no size, so it gets 50
  // hundredths, the half point that shapes on the page get.
  member->SetBounds({1441, 2879, 1441, 2879});
  member->Commit();
  auto line = group->AddTextLine();
  // A text line without size keeps width and height 0 inside a group, unlike the shape before it,
  // and does not take the 4.25 point margin of an unfilled box on the page.
  line->SetBounds({1440, 2880, 1440, 2880});
  auto picture = group->AddPicture();
  picture->SetBounds({1439, 2900, 1639, 3100});
  picture->SetZOrder(7);
  picture->SetImage(Bytes(100), 10, 10);
  group->Finish();

  XmlNodeRecord* vgroup = First(builder, "v:group");
  EXPECT_EQ(Attr(vgroup, "id"), "group5");
  // The group is 2880 twentieths of a point wide, which is 144 points in its style and 14400 in
  // its coordsize. One unit inside the group is thus a hundredth of a point, the scale in which
  // the members are placed.
  EXPECT_EQ(Attr(vgroup, "coordsize"), "14400,14400");
  EXPECT_EQ(Attr(vgroup, "style"),
            "position:absolute;left:0;text-align:left;margin-left:72.000000pt;margin-top:144.000000pt;"
            "width:144.000000pt;height:144.000000pt;z-index:3;mso-position-horizontal-relative:page;"
            "mso-position-vertical-relative:page");
  // The shape and the text line each bring their own type just before them. The picture brings
  // none and only refers to its type by id, so the list ends with a lone v:shape.
  EXPECT_EQ(Children(vgroup), (std::vector<std::string>{"v:shapetype", "v:shape", "v:shapetype",
                                                        "v:shape", "v:shape"}));
  auto shapes = Elements(vgroup, "v:shape");
  EXPECT_EQ(Attr(shapes[0], "id"), "ZT_polygon6");
  EXPECT_EQ(Attr(shapes[0], "style"),
            "position:absolute;left:5;top:-4;width:50;height:50;z-index:0");
  EXPECT_EQ(Attr(shapes[1], "id"), "ZT_polygon7");
  // A text box in a group wraps its text (LibreOffice sets it on one line
  // otherwise).
  EXPECT_EQ(Attr(shapes[1], "style"),
            "position:absolute;left:0;top:0;text-align:left;mso-wrap-style:square;width:0;height:0;z-index:0");
  EXPECT_EQ(Attr(shapes[2], "type"), "#_x0000_t75");
  EXPECT_EQ(Attr(shapes[2], "style"),
            "position:absolute;left:-4;top:100;width:1000;height:1000;z-index:7");

  // A group without shapes of its own: zero size gives half a point.
  auto empty = page->AddGroup();
  empty->Finish();
  EXPECT_NE(Attr(First(builder, "v:group", 1), "style").find("width:0.500000pt;height:0.500000pt"),
            std::string::npos);
  EXPECT_EQ(Attr(First(builder, "v:group", 1), "coordsize"), "0,0");
}

TEST(DocxPicture, APictureStoresItsBytesAndRefersToThem) {
  DocxBuilder builder;
  auto page = builder.Page();
  auto first = page->AddPicture();
  // The name does not reach the output: the shape's id is built from the image number, and o:title
  // is expected to be empty.
  first->SetName(L"0");
  first->SetBounds({1440, 2880, 4320, 4320});
  first->SetZOrder(3);
  first->SetImage(Bytes(5000), 100, 100);
  auto second = page->AddPicture();
  // A picture without size keeps a width of zero, where a shape or a group would be raised to half
  // a point. The left edge of -70 twentieths is written as -3.5 points.
  second->SetBounds({-70, 0, -70, 0});
  second->SetZOrder(-1);
  second->SetImage(Bytes(10), 1, 1);

  auto runs = Elements(builder.Body()->last_node(), "w:r");
  // Both pictures go into one run of the last paragraph, each with its own w:pict, and the run's
  // w:noProof must not be repeated for the second picture.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(Elements(runs[0], "w:pict").size(), 2u);
  EXPECT_EQ(Elements(runs[0], "w:noProof").size(), 1u);
  auto shapes = Elements(runs[0], "v:shape");
  ASSERT_EQ(shapes.size(), 2u);
  auto images = builder.package->GetImages();
  ASSERT_EQ(images.size(), 2u);
  // The package pairs each image number with the path of its stored file. The same number ties the
  // parts together: it appears in the shape's id as "imagerId" and in the r:id of the image data
  // as "rId".
  const uint64_t number = images.begin()->first;
  EXPECT_EQ(Attr(shapes[0], "type"), "#_x0000_t75");
  EXPECT_EQ(Attr(shapes[0], "id"), "imagerId" + std::to_string(number));
  EXPECT_EQ(Attr(shapes[0], "style"),
            "position:absolute;margin-left:72.000000pt;margin-top:144.000000pt;width:144.000000pt;"
            "height:72.000000pt;z-index:3;mso-position-horizontal-relative:page;"
            "mso-position-vertical-relative:page");
  // The list is compared in order, so moving an attribute in the writer fails here even when the
  // values stay the same.
  EXPECT_EQ(AttributeNames(CXmlNode(nullptr, shapes[0])),
            (std::vector<std::string>{"type", "stroked", "filled", "id", "style"}));
  // Drawn without line or fill, as Word draws its picture frame.
  EXPECT_EQ(Attr(shapes[0], "stroked"), "false");
  EXPECT_EQ(Attr(shapes[0], "filled"), "false");
  XmlNodeRecord* data = Elements(shapes[0], "v:imagedata")[0];
  EXPECT_EQ(Attr(data, "r:id"), "rId" + std::to_string(number));
  EXPECT_EQ(Attr(data, "o:title"), "");
  EXPECT_NE(Attr(shapes[1], "style").find("margin-left:-3.500000pt"), std::string::npos);
  EXPECT_NE(Attr(shapes[1], "style").find("width:0.000000pt"), std::string::npos);
  EXPECT_NE(Attr(shapes[1], "style").find("z-index:-1;"), std::string::npos);

  const std::string media = Narrow(builder.package->GetFolder() + images.begin()->second);
  EXPECT_EQ(ReadFileBytes(media), std::vector<uint8_t>(5000, 0xAB));
}

TEST(DocxPicture, NoPictureFromMissingEmptyShortOrGroupLessImages) {
  DocxBuilder builder;
  auto page = builder.Page();
  // The page hands out a more general type, and the cast gives access to Write, whose result tells
  // whether the picture was refused.
  auto picture = std::static_pointer_cast<CDocxPicture>(page->AddPicture());
  EXPECT_FALSE(picture->Write(nullptr));
  EXPECT_FALSE(picture->Write(Bytes(0)));
  EXPECT_FALSE(picture->Write(std::make_shared<ShortStream>()));
  EXPECT_TRUE(builder.Find("v:shape").empty());
  EXPECT_TRUE(builder.Find("w:pict").empty());
  EXPECT_TRUE(builder.package->GetImages().empty());
  for (const std::string& entry : ZipEntries(builder.Save("no-picture.docx"))) {
    EXPECT_EQ(entry.find("media/image"), std::string::npos) << entry;
  }

  // A picture whose bytes cannot be stored (the media folder is taken by a
  // file) leaves no shape and no relationship.
  DocxBuilder blocked;
  auto blockedPage = blocked.Page();
  const std::string media = Narrow(blocked.package->GetFolder()) + "/word/media";
  // A plain file now stands where the media folder belongs, so no image can be stored below it.
  // The ASSERT stops the test if the file could not be put there, since the refusal below would
  // then prove nothing.
  ASSERT_TRUE(WriteFileBytes(media, "x", 1));
  auto refused = std::static_pointer_cast<CDocxPicture>(blockedPage->AddPicture());
  EXPECT_FALSE(refused->Write(Bytes(100)));
  EXPECT_TRUE(blocked.Find("v:shape").empty());
  EXPECT_TRUE(blocked.package->GetImages().empty());
  // The relationships are read from the saved package, because an entry that points to an image
  // which was not stored would leave the document with a dangling reference.
  EXPECT_EQ(ZipEntry(blocked.Save("blocked.docx"), "word/_rels/document.xml.rels").find("image"),
            std::string::npos);

  // A group member without its group writes nothing but is no failure.
  DocxBuilder other;
  auto otherPage = other.Page();
  otherPage->AddShape();
  // Built directly from the target and not through a page or group. Write returns true here
  // although no image is stored, so a true result does not by itself mean that a picture was
  // written.
  CDocxPicture orphan(other.target, LayoutRect{});
  EXPECT_TRUE(orphan.Write(Bytes(10)));
  EXPECT_TRUE(other.package->GetImages().empty());
}

TEST(DocxTurnedLine, RotatedTextAsATurnedGroupHoldingItsLine) {
  DocxBuilder builder;
  auto page = builder.Page();
  auto run = page->AddWordRun();
  run->SetBounds({1440, 2880, 4320, 3360});
  run->SetZOrder(5);
  // Negative angles are brought into the range of a full turn: -27 + 360 = 333, the rotation
  // expected in the group's style.
  run->SetRotation(-27);
  run->SetFontName(L"Arial");
  run->SetFontSize(12.0f);
  run->SetBold(1);
  run->SetText(L"Rotated");
  run->SetColor(0x10, 0x20, 0x30);
  run->Finish();
  // The group carries the box on the page and the turn about its centre.
  XmlNodeRecord* group = First(builder, "v:group");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(Attr(group, "coordsize"), "14400,2400");
  EXPECT_EQ(Attr(group, "style"),
            "position:absolute;left:0;text-align:left;margin-left:72.000000pt;margin-top:144.000000pt;"
            "width:144.000000pt;height:24.000000pt;z-index:5;mso-position-horizontal-relative:page;"
            "mso-position-vertical-relative:page;rotation:333");
  // Its one member is an unwrapped text box filling it, upright inside it.
  auto members = Elements(group, "v:shape");
  // The turn sits on the group alone. The member starts at 0,0 and takes the group's full
  // coordinate size, 2880 * 5 = 14400 by 480 * 5 = 2400, so it follows the group without a
  // rotation or text flow of its own.
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(Attr(members[0], "type"), "#_x0000_t202");
  EXPECT_EQ(Attr(members[0], "style"),
            "position:absolute;left:0;top:0;text-align:left;mso-wrap-style:none;width:14400;height:2400;z-index:5");
  EXPECT_EQ(Attr(Elements(members[0], "v:textbox")[0], "style").find("layout-flow"), std::string::npos);
  ASSERT_EQ(Elements(members[0], "w:p").size(), 1u);
  auto texts = Elements(members[0], "w:t");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(TextOf(texts[0]), "Rotated");
  EXPECT_EQ(Attr(Elements(members[0], "w:rFonts")[0], "w:ascii"), "Arial");
  // Word stores font sizes in half points, so 12 points are written as 24.
  EXPECT_EQ(Attr(Elements(members[0], "w:sz")[0], "w:val"), "24");
  EXPECT_EQ(Attr(Elements(members[0], "w:color")[0], "w:val"), "102030");
  EXPECT_EQ(Elements(members[0], "w:b").size(), 1u);
  // The text must stay ordinary text in a run, with font, size and colour as run properties, and
  // not become a text path drawn as a shape.
  EXPECT_TRUE(builder.Find("v:textpath").empty());

  // An upright run writes no turn; an invisible one keeps its text, unpainted.
  auto upright = page->AddWordRun();
  upright->SetBounds({100, 100, 500, 300});
  upright->SetText(L"Hidden");
  // An opacity of zero must not drop the run: its text is still written, and a w14:textFill
  // element carries the transparency.
  upright->SetOpacity(0.0f);
  upright->Finish();
  XmlNodeRecord* second = First(builder, "v:group", 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Attr(second, "style").find("rotation"), std::string::npos);
  EXPECT_EQ(Elements(second, "w14:textFill").size(), 1u);
}

}  // namespace
