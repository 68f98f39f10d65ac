// Drawing objects of a sheet: pictures with their media files, freeform
// shapes with their outline and fill, and text boxes with DrawingML runs,
// each in an anchor of its own.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

#include "api/binary_stream.h"
#include "api/held_bytes_stream.h"
#include "api/std_file_stream.h"
#include "tests/support/test_paths.h"
#include "tests/writers/docx/docx_test_package.h"
#include "tests/writers/ooxml/xml_test_util.h"
#include "tests/writers/pptx/pptx_test_util.h"
#include "tests/writers/xlsx/xlsx_test_support.h"
#include "writers/ooxml/opc_package.h"
#include "writers/xlsx/xlsx_drawing_part.h"
#include "writers/xlsx/xlsx_freeform.h"
#include "writers/xlsx/xlsx_package.h"
#include "writers/xlsx/xlsx_picture.h"
#include "writers/xlsx/xlsx_text_box.h"
#include "writers/xlsx/xlsx_workbook.h"
#include "writers/xlsx/xlsx_workbook_part.h"
#include "writers/xlsx/xlsx_worksheet.h"
#include "writers/xlsx/xlsx_worksheet_part.h"

namespace {

using vantrel::testing::PrintToLine;
using namespace vantrel::testing;
using pptx_test::Attr;
using pptx_test::ChildNames;
using pptx_test::ParsedXml;
using xlsx_test::TestWorkbook;

// A sheet of a fresh workbook, begun, whose drawing the test reads.
struct DrawingFixture {
  // Members are built in declaration order, so the workbook has to come before the sheet that its
  // NewSheet creates.
  TestWorkbook book{0};
  std::shared_ptr<ISheetWriter> sheet = book.workbook->NewSheet();
  DrawingFixture() { sheet->Begin(0, 0); }
  // The cast is unchecked: it relies on the workbook's sheets being CXlsxWorksheet objects.
  std::shared_ptr<CXlsxWorksheetPart> Part() const {
    return std::static_pointer_cast<CXlsxWorksheet>(sheet)->GetPart();
  }
  // The printed drawing, parsed.
  std::unique_ptr<ParsedXml> Drawing() const {
    // Prints the tree as it stands at the call, so a change made afterwards shows only in a new
    // call. A sheet without a drawing part passes a null node on to the printer.
    auto drawing = Part()->GetDrawing();
    return std::make_unique<ParsedXml>(PrintToString(drawing ? drawing->GetDocument()->GetNode() : nullptr));
  }
};

// A readable stream over `bytes`, or over nothing.
class BytesStream : public IBinaryStream {
 public:
  explicit BytesStream(std::string bytes) : bytes_(std::move(bytes)), size_(static_cast<int64_t>(bytes_.size())) {}
  // A stream that reports `size` whatever it holds.
  BytesStream(std::string bytes, int64_t size) : bytes_(std::move(bytes)), size_(size) {}
  // Reports the standard kind although the bytes sit in memory, so StoreImage meets an ordinary
  // stream here and not a CHeldBytesStream. The last test uses this to stand for a picture file.
  uint32_t GetKind() override { return kBinaryStreamKindStandard; }
  bool IsOpen() override { return true; }
  void Destroy() override {}
  bool IsEnd() override { return at_ >= bytes_.size(); }
  // The claimed size, which the two-argument constructor lets differ from the bytes present. With
  // "short" and 100, reads deliver 5 bytes and then 0, which is how the picture tests get an
  // incomplete image.
  int64_t GetSize() override { return size_; }
  // Hands out at most what is left and returns 0 at the end. The subtraction is unsigned, so at_
  // has to stay within bytes_.size().
  int64_t Read(void* buffer, int64_t count) override {
    size_t n = std::min<size_t>(static_cast<size_t>(count), bytes_.size() - at_);
    std::copy(bytes_.data() + at_, bytes_.data() + at_ + n, static_cast<char*>(buffer));
    at_ += n;
    return static_cast<int64_t>(n);
  }
  // The offset is taken as a position from the start; the second argument plays no part.
  int64_t Seek(int64_t offset, int32_t) override { return static_cast<int64_t>(at_ = static_cast<size_t>(offset)); }
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Tell() override { return static_cast<int64_t>(at_); }
  bool Flush() override { return true; }

 private:
  // Has to stay declared before size_: the first constructor moves its argument into bytes_ and
  // then takes size_ from bytes_, which works only in this order.
  std::string bytes_;
  int64_t size_;
  size_t at_ = 0;
};

// Stores two pictures through an ordinary stream and checks the anchor XML, the relationship ids
// and the media files. The files are read without a SaveParts call, so StoreImage itself must have
// put them in place.
TEST(XlsxDrawing, PicturesAreStoredReferencedAndRenamedIntoTheSheetDrawing) {
  DrawingFixture f;
  // 10000 bytes are two full blocks of 4096 and a rest of 1808, so a partly filled last block is
  // covered too.
  const std::string big(10000, 'j');  // copied in several 4 KiB blocks
  for (const std::string& bytes : {big, std::string("second")}) {
    auto picture = std::static_pointer_cast<CXlsxPicture>(f.sheet->AddPicture());
    // Both pictures get the same name. It only goes into the name attribute of xdr:cNvPr; the
    // media file is numbered by the package, so the second one is stored as image2.jpg.
    picture->SetName(L"image1.jpg");
    picture->SetId(7);
    // Bounds are in EMU, 12700 to the point. Three by two points must come out as cx 38100 and cy
    // 25400, both in the anchor's xdr:ext and in the shape's a:ext.
    picture->SetBounds({12700 * 3, 0, 0, 12700 * 2});
    // The arguments are row, column, column offset and row offset, while the XML puts the column
    // first. The negative row offset of -5 must be written as 0.
    picture->SetAnchor(4, 2, 6350, -5);
    // The stream ends with each pass of the loop, so the image has to be taken in during
    // StoreImage and cannot be fetched later.
    BytesStream stream(bytes);
    EXPECT_TRUE(picture->StoreImage(&stream));
    // A picture reports an empty rectangle even after SetBounds, unlike a freeform, which gives
    // its bounds back.
    EXPECT_EQ(picture->GetRect(), LayoutRect());
  }
  auto xml = f.Drawing();
  auto anchors = xml->All("xdr:wsDr/xdr:oneCellAnchor");
  ASSERT_EQ(anchors.size(), 2u);
  EXPECT_EQ(ChildNames(anchors[0]), (std::vector<std::string>{"xdr:from", "xdr:ext", "xdr:pic", "xdr:clientData"}));
  EXPECT_EQ(PrintToLine(ParsedXml::Below(anchors[0], "xdr:from").front()),
            "<xdr:from><xdr:col>2</xdr:col><xdr:colOff>6350</xdr:colOff><xdr:row>4</xdr:row>"
            "<xdr:rowOff>0</xdr:rowOff></xdr:from>");
  EXPECT_EQ(PrintToLine(ParsedXml::Below(anchors[0], "xdr:ext").front()), "<xdr:ext cx=\"38100\" cy=\"25400\"/>");
  const XmlNodeRecord* pic = ParsedXml::Below(anchors[0], "xdr:pic").front();
  EXPECT_EQ(ChildNames(pic), (std::vector<std::string>{"xdr:nvPicPr", "xdr:blipFill", "xdr:spPr"}));
  EXPECT_EQ(PrintToLine(ParsedXml::Below(pic, "xdr:nvPicPr").front()),
            "<xdr:nvPicPr><xdr:cNvPr name=\"image1.jpg\" id=\"7\"/><xdr:cNvPicPr><a:picLocks noChangeAspect=\"1\"/>"
            "</xdr:cNvPicPr></xdr:nvPicPr>");
  EXPECT_EQ(PrintToLine(ParsedXml::Below(pic, "xdr:blipFill").front()),
            "<xdr:blipFill><a:blip r:embed=\"rId1\"/><a:stretch><a:fillRect/></a:stretch></xdr:blipFill>");
  EXPECT_EQ(PrintToLine(ParsedXml::Below(pic, "xdr:spPr").front()),
            "<xdr:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"38100\" cy=\"25400\"/></a:xfrm>"
            "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></xdr:spPr>");
  // The second picture has a relationship of its own, so the two blips lead to different media
  // parts despite the equal names.
  EXPECT_EQ(Attr(xml->All("xdr:wsDr/xdr:oneCellAnchor/xdr:pic/xdr:blipFill/a:blip")[1], "r:embed"), "rId2");
  EXPECT_EQ(f.book.Part("xl/media/image1.jpg"), big);
  EXPECT_EQ(f.book.Part("xl/media/image2.jpg"), "second");
}

// Each failing case must return false and take its anchor back out of the drawing. The empty
// stream at the end shows that later pictures still work after the failures.
TEST(XlsxDrawing, APictureWhoseImageCannotBeStoredLeavesNothing) {
  BytesStream shorter("short", 100), unknown("x", -2), empty("");
  struct Case {
    const char* what;
    IBinaryStream* stream;
  } cases[] = {{"no stream", nullptr}, {"a stream shorter than its size", &shorter},
               {"a stream of unknown size", &unknown}};
  DrawingFixture f;
  for (const Case& c : cases) {
    auto picture = std::static_pointer_cast<CXlsxPicture>(f.sheet->AddPicture());
    EXPECT_FALSE(picture->StoreImage(c.stream)) << c.what;
  }
  auto picture = std::static_pointer_cast<CXlsxPicture>(f.sheet->AddPicture());
  EXPECT_TRUE(picture->StoreImage(&empty));  // an empty image counts as complete
  auto xml = f.Drawing();
  // Four pictures were added and three failed, so a single anchor is left.
  EXPECT_EQ(xml->All("xdr:wsDr/xdr:oneCellAnchor").size(), 1u);
  ASSERT_TRUE(f.book.SaveParts());
  std::vector<std::string> targets;
  // Kept in a named variable because the loop walks over nodes that belong to this document; a
  // temporary would be gone before the loop body ran.
  const auto rels = ParsedXml(f.book.Part("xl/drawings/_rels/drawing1.xml.rels"));
  for (auto* entry : rels.All("Relationships/Relationship")) {
    targets.push_back(Attr(entry, "Id") + " " + Attr(entry, "Target"));
  }
  // The fourth picture gets number 3: two of the three failures used up a number, and a used
  // number is not given out again. The relationship id and the media file name stay in step.
  EXPECT_EQ(targets, (std::vector<std::string>{"rId3 ../media/image3.jpg"}));
  EXPECT_FALSE(f.book.Exists("xl/media/image1.jpg"));
  EXPECT_FALSE(f.book.Exists("xl/media/image2.jpg"));
  EXPECT_TRUE(f.book.Exists("xl/media/image3.jpg"));
}

// The exporter hands each picture over as a file of its own: once the
// package's media folder is there the file moves in, while a link is
// copied and stays.
TEST(XlsxDrawing, APictureFileMovesIntoThePackageAndALinkIsCopied) {
  const std::string folder = FreshScratchFolder("xlsx_picture_move");
  auto write = [&](const std::string& name, const std::string& bytes) {
    // The unnamed stream is closed at the end of the statement, so the bytes are on disk before
    // the path is returned.
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    return folder + "/" + name;
  };
  const std::string first = write("1.jpg", "first picture");
  const std::string second = write("2.jpg", "second picture");
  const std::string target = write("3.jpg", "linked picture");
  const std::string link = folder + "/link.jpg";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  DrawingFixture f;
  // The order matters: storing the first picture gets the media folder made, so the second is the
  // one that can be moved. The link comes last and must be copied even though the folder exists by
  // then.
  for (const std::string& path : {first, second, link}) {
    auto picture = std::static_pointer_cast<CXlsxPicture>(f.sheet->AddPicture());
    CStdFileStream stream(path, std::ios_base::in | std::ios_base::binary);
    EXPECT_TRUE(picture->StoreImage(&stream)) << path;
  }
  EXPECT_EQ(f.book.Part("xl/media/image1.jpg"), "first picture");
  EXPECT_EQ(f.book.Part("xl/media/image2.jpg"), "second picture");
  EXPECT_EQ(f.book.Part("xl/media/image3.jpg"), "linked picture");
  struct stat st {};
  // A non-zero result means that the path is gone. lstat is used throughout because stat would
  // follow the link and report its target, so the link check below could not succeed.
  EXPECT_NE(lstat(second.c_str(), &st), 0) << "moved";
  EXPECT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  // The package holds a copy of the linked file, not the link.
  ASSERT_EQ(lstat((f.book.Folder() + "/xl/media/image3.jpg").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  // The file behind the link must survive as well; moving it would leave the link dangling.
  EXPECT_EQ(lstat(target.c_str(), &st), 0);
}

// Picture bytes handed over in memory stay there until the save, which
// zips them as media parts; none is written into the working folder.
TEST(XlsxDrawing, PicturesInMemoryAreHeldUntilTheSave) {
  DrawingFixture f;
  for (const char* bytes : {"first picture", "second picture"}) {
    auto picture = std::static_pointer_cast<CXlsxPicture>(f.sheet->AddPicture());
    // The range stops before the terminating zero, so the held bytes are exactly the characters of
    // the string.
    CHeldBytesStream stream(std::vector<uint8_t>(bytes, bytes + std::strlen(bytes)));
    EXPECT_TRUE(picture->StoreImage(&stream)) << bytes;
  }
  EXPECT_FALSE(f.book.Exists("xl/media/image1.jpg"));
  // "first picture" has 13 bytes and "second picture" 14, which makes 27 held in the package.
  EXPECT_EQ(f.book.package->GetHeldBytes(), 27u);
  const std::string xlsx = f.book.SaveXlsx("held_pictures.xlsx");
  ASSERT_FALSE(xlsx.empty());
  // unzip -t checks every entry against its checksum, so exit code 0 means that the archive as a
  // whole can be read.
  EXPECT_EQ(RunToolUncached({"unzip", "-tqq", xlsx}).exitCode, 0);
  EXPECT_EQ(ZipEntry(xlsx, "xl/media/image1.jpg"), "first picture");
  EXPECT_EQ(ZipEntry(xlsx, "xl/media/image2.jpg"), "second picture");
  // The save zips the bytes straight from memory, so the working folder still has no media file
  // afterwards.
  EXPECT_FALSE(f.book.Exists("xl/media/image2.jpg"));
}

TEST(XlsxDrawing, FreeformOutlinesFillsAndPaths) {
  // Widths are points times 12700, held between 0 and 2.4 points: 3.5 is cut to 2.4, giving 30480,
  // and -2 becomes 0, while 0.1 gives 1270.
  struct Width {
    float points;
    const char* w;
  } widths[] = {{3.5f, "30480"}, {1.0f, "12700"}, {-2.0f, "0"}, {2.4f, "30480"}, {0.1f, "1270"}};
  // One code goes to both the cap and the dash setter. Code 5 lies beyond the known ones and shows
  // the fallbacks, a square cap and a solid line.
  struct Code {
    int32_t code;
    const char* cap;
    const char* dash;
  } codes[] = {{0, "rnd", "solid"}, {1, "sq", "sysDash"}, {2, "flat", "sysDot"}, {3, "sq", "sysDashDot"},
               {4, "sq", "sysDashDotDot"}, {5, "sq", "solid"}};
  // Opacity runs from 0 to 65535 and is scaled to 100000. 32768 * 100000 / 65535 is 50000.76,
  // written as 50000 because the fraction is dropped; 70000 is capped at full opacity.
  struct Alpha {
    uint32_t opacity;
    const char* val;
  } alphas[] = {{65535, "100000"}, {0, "0"}, {32768, "50000"}, {70000, "100000"}};
  DrawingFixture f;
  for (const Width& w : widths) {
    auto shape = f.sheet->AddShape();
    shape->SetLineWidth(w.points);
  }
  for (const Code& c : codes) {
    auto shape = f.sheet->AddShape();
    shape->SetLineCap(c.code);
    shape->SetDashStyle(c.code);
  }
  for (const Alpha& a : alphas) {
    auto shape = f.sheet->AddShape();
    shape->SetFillColor(0x12, 0x34, 0x56);
    shape->SetFillOpacity(a.opacity);
  }
  // An opacity before the colour writes no alpha; a shape without fill
  // colour whose opacity is 0 gets no fill at all.
  auto early = f.sheet->AddShape();
  early->SetFillOpacity(40000);
  early->SetFillColor(0x12, 0x34, 0x56);
  f.sheet->AddShape()->SetFillOpacity(0);
  auto xml = f.Drawing();
  auto lines = xml->All("xdr:wsDr/xdr:oneCellAnchor/xdr:sp/xdr:spPr/a:ln");
  // Every shape writes an a:ln, even one whose line was never set. That gives 5 + 6 + 4 + 2 = 17,
  // in the order of adding, and the index arithmetic below depends on both.
  ASSERT_EQ(lines.size(), std::size(widths) + std::size(codes) + std::size(alphas) + 2);
  for (size_t i = 0; i < std::size(widths); ++i) EXPECT_EQ(Attr(lines[i], "w"), widths[i].w) << widths[i].points;
  for (size_t i = 0; i < std::size(codes); ++i) {
    const XmlNodeRecord* line = lines[std::size(widths) + i];
    EXPECT_EQ(Attr(line, "cap"), codes[i].cap) << codes[i].code;
    EXPECT_EQ(Attr(ParsedXml::Below(line, "a:prstDash").front(), "val"), codes[i].dash) << codes[i].code;
  }
  // The path takes only fills directly under xdr:spPr; a line colour sits inside a:ln and would
  // not be counted. The four alpha shapes and the early one have a fill colour.
  auto colours = xml->All("xdr:wsDr/xdr:oneCellAnchor/xdr:sp/xdr:spPr/a:solidFill/a:srgbClr");
  ASSERT_EQ(colours.size(), std::size(alphas) + 1);
  // The early shape was added after the alpha shapes, so its colour is the last one.
  EXPECT_EQ(PrintToLine(colours.back()), "<a:srgbClr val=\"123456\"/>");
  for (size_t i = 0; i < std::size(alphas); ++i) {
    EXPECT_EQ(PrintToLine(colours[i]), std::string("<a:srgbClr val=\"123456\"><a:alpha val=\"") + alphas[i].val + "\"/>"
                                    "</a:srgbClr>");
  }
  // Exactly one: a shape with neither colour nor opacity writes no fill element, and a coloured
  // shape with opacity 0 keeps its solid fill with an alpha of 0.
  EXPECT_EQ(xml->All("xdr:wsDr/xdr:oneCellAnchor/xdr:sp/xdr:spPr/a:noFill").size(), 1u);
}

TEST(XlsxDrawing, AFreeformIsACustomGeometryShapeWithItsPath) {
  DrawingFixture f;
  auto shape = std::static_pointer_cast<CXlsxFreeform>(f.sheet->AddShape());
  // The bounds also give the path its own coordinate box, w 25400 and h 12700, so path points are
  // in the same units as the shape's size.
  shape->SetBounds({25400, 12700, 0, 0});
  shape->SetAnchor(1, 2, 100, 200);
  shape->SetName(L"path3");
  shape->SetId(3);
  shape->ClearPath();
  shape->MoveTo(0, 0);
  shape->CurveTo(1, 2, 3, 4, 5, 6);
  // This point lies outside the path box; its negative y must be written unchanged, not clipped.
  shape->LineTo(25400, -12700);
  shape->ClosePath();
  shape->EndPath();
  shape->SetLineWidth(1.0f);
  shape->SetLineColor(1, 2, 3);
  shape->SetFillColor(4, 5, 6);
  shape->SetFillOpacity(65535);
  shape->SetDashStyle(0);
  shape->SetLineCap(0);
  EXPECT_EQ(shape->GetRect(), (LayoutRect{25400, 12700, 0, 0}));
  auto xml = f.Drawing();
  const XmlNodeRecord* sp = xml->First("xdr:wsDr/xdr:oneCellAnchor/xdr:sp");
  ASSERT_TRUE(sp);
  EXPECT_EQ(Attr(sp, "macro"), "");
  EXPECT_EQ(ChildNames(sp), (std::vector<std::string>{"xdr:nvSpPr", "xdr:spPr", "xdr:style", "xdr:txBody"}));
  EXPECT_EQ(PrintToLine(ParsedXml::Below(sp, "xdr:nvSpPr").front()),
            "<xdr:nvSpPr><xdr:cNvPr name=\"path3\" id=\"3\"/><xdr:cNvSpPr/></xdr:nvSpPr>");
  const XmlNodeRecord* properties = ParsedXml::Below(sp, "xdr:spPr").front();
  // The line was set before the fill, yet a:solidFill has to come ahead of a:ln. DrawingML fixes
  // the order of these children, so it must not follow the order of the calls.
  EXPECT_EQ(ChildNames(properties), (std::vector<std::string>{"a:xfrm", "a:custGeom", "a:solidFill", "a:ln"}));
  EXPECT_EQ(PrintToLine(ParsedXml::Below(properties, "a:custGeom/a:pathLst").front()),
            "<a:pathLst><a:path w=\"25400\" h=\"12700\"><a:moveTo><a:pt x=\"0\" y=\"0\"/></a:moveTo><a:cubicBezTo>"
            "<a:pt x=\"1\" y=\"2\"/><a:pt x=\"3\" y=\"4\"/><a:pt x=\"5\" y=\"6\"/></a:cubicBezTo><a:lnTo>"
            "<a:pt x=\"25400\" y=\"-12700\"/></a:lnTo><a:close/></a:path></a:pathLst>");
  EXPECT_EQ(PrintToLine(ParsedXml::Below(properties, "a:ln").front()),
            "<a:ln w=\"12700\" cap=\"rnd\"><a:solidFill><a:srgbClr val=\"010203\"/></a:solidFill>"
            "<a:prstDash val=\"solid\"/></a:ln>");
  EXPECT_EQ(PrintToLine(ParsedXml::Below(sp, "xdr:style").front()),
            "<xdr:style><a:lnRef idx=\"2\"><a:schemeClr val=\"accent1\"/></a:lnRef><a:fillRef idx=\"1\">"
            "<a:schemeClr val=\"accent1\"/></a:fillRef><a:effectRef idx=\"0\"><a:schemeClr val=\"accent1\"/>"
            "</a:effectRef><a:fontRef idx=\"major\"><a:schemeClr val=\"accent1\"/></a:fontRef></xdr:style>");
  // A freeform without text still carries a text body, holding one empty, centred paragraph.
  EXPECT_EQ(PrintToLine(ParsedXml::Below(sp, "xdr:txBody").front()),
            "<xdr:txBody><a:bodyPr rtlCol=\"0\" anchor=\"ctr\"/><a:lstStyle/><a:p><a:pPr algn=\"ctr\"/>"
            "<a:endParaRPr lang=\"en-US\" altLang=\"zh-CN\"/></a:p></xdr:txBody>");
}

TEST(XlsxDrawing, TextBoxesCarryDrawingMlRuns) {
  DrawingFixture f;
  auto box = std::static_pointer_cast<CXlsxTextBox>(f.sheet->AddTextBox());
  box->SetName(L"TextBox 3");
  box->SetId(3);
  // Repeated on purpose: a second call must replace the id. Two id attributes on one element would
  // make the XML malformed.
  box->SetId(3);
  box->SetBounds({12700, 0, 0, 12700});
  box->SetAnchor(0, 1, 0, 0);
  // A negative size is the smallest one.
  box->NewRun()->NewRunProperties()->SetFontSize(-1);
  for (const wchar_t* word : {L"one ", L"two"}) {
    auto run = box->NewRun();
    auto properties = run->NewRunProperties();
    properties->SetFontName(L"Arial");
    properties->SetColor(0, 0x11, 0x22, 0x33);
    properties->SetBold(1);
    properties->SetItalic(0);
    properties->SetUnderline(1);
    // Sizes are in hundredths of a point, so 1050 is 10.5 points.
    properties->SetFontSize(1050);
    run->AddText(word, 1);
  }
  EXPECT_EQ(box->GetRect(), LayoutRect());
  auto xml = f.Drawing();
  const XmlNodeRecord* sp = xml->First("xdr:wsDr/xdr:oneCellAnchor/xdr:sp");
  ASSERT_TRUE(sp);
  EXPECT_EQ(PrintToLine(ParsedXml::Below(sp, "xdr:nvSpPr").front()),
            "<xdr:nvSpPr><xdr:cNvPr name=\"TextBox 3\" id=\"3\"/><xdr:cNvSpPr/></xdr:nvSpPr>");
  EXPECT_EQ(PrintToLine(ParsedXml::Below(sp, "xdr:spPr").front()),
            "<xdr:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"12700\" cy=\"12700\"/></a:xfrm>"
            "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom><a:noFill/></xdr:spPr>");
  EXPECT_EQ(PrintToLine(xml->First("xdr:wsDr/xdr:oneCellAnchor/xdr:ext")), "<xdr:ext cx=\"12700\" cy=\"12700\"/>");
  EXPECT_EQ(PrintToLine(ParsedXml::Below(sp, "xdr:txBody/a:bodyPr").front()),
            "<a:bodyPr vertOverflow=\"overflow\" horzOverflow=\"overflow\" wrap=\"none\" lIns=\"0\" tIns=\"0\" "
            "rIns=\"0\" bIns=\"0\" rtlCol=\"0\" anchor=\"ctr\" anchorCtr=\"0\"><a:spAutoFit/></a:bodyPr>");
  // All three runs share the first paragraph: the one with only a font size, then "one " and
  // "two".
  auto runs = ParsedXml::Below(sp, "xdr:txBody/a:p/a:r");
  ASSERT_EQ(runs.size(), 3u);
  // The size of -1 was raised to 100, which is one point.
  EXPECT_EQ(Attr(ParsedXml::Below(runs[0], "a:rPr").front(), "sz"), "100");
  // The trailing space must survive, or the two words would run together in the box.
  EXPECT_EQ(pptx_test::Value(ParsedXml::Below(runs[1], "a:t").front()), "one ");
  EXPECT_EQ(pptx_test::Value(ParsedXml::Below(runs[2], "a:t").front()), "two");
  const XmlNodeRecord* rPr = ParsedXml::Below(runs[1], "a:rPr").front();
  EXPECT_EQ(Attr(rPr, "b"), "1");
  EXPECT_EQ(Attr(rPr, "sz"), "1050");
  EXPECT_EQ(Attr(rPr, "u"), "sng");
  EXPECT_EQ(Attr(ParsedXml::Below(rPr, "a:solidFill/a:srgbClr").front(), "val"), "112233");
  EXPECT_EQ(Attr(ParsedXml::Below(rPr, "a:latin").front(), "typeface"), "Arial");
  // The language attributes were never set here; each run's properties bring them along by
  // default.
  EXPECT_EQ(Attr(rPr, "lang"), "en-US");
  EXPECT_EQ(Attr(rPr, "altLang"), "zh-CN");

  // The body's own text: a clipped, wrapping body and a new paragraph.
  box->SetText(L"Note");
  xml = f.Drawing();
  // Looked up again because the old pointer led into the parsed document that was just replaced.
  sp = xml->First("xdr:wsDr/xdr:oneCellAnchor/xdr:sp");
  EXPECT_EQ(ChildNames(ParsedXml::Below(sp, "xdr:txBody").front()),
            (std::vector<std::string>{"a:bodyPr", "a:lstStyle", "a:p", "a:p"}));
  EXPECT_EQ(Attr(ParsedXml::Below(sp, "xdr:txBody/a:bodyPr").front(), "wrap"), "square");
}

// Saves names that would break the XML if written as they are, then checks the file from the
// working folder and not the tree in memory.
TEST(XlsxDrawing, EverySavedDrawingIsWellFormedAndEndsItsAnchors) {
  DrawingFixture f;
  f.sheet->AddShape()->SetName(L"a\u0001b\uFFFF");
  f.sheet->AddTextBox()->SetName(L"<&>");
  f.book.workbook->EndPage();
  ASSERT_TRUE(f.book.SaveParts());
  std::string text = f.book.Part("xl/drawings/drawing1.xml");
  EXPECT_EQ(CheckWellFormed(text).exitCode, 0) << text;
  ParsedXml xml(text);
  for (const XmlNodeRecord* anchor : xml.All("xdr:wsDr/xdr:oneCellAnchor")) {
    // xdr:clientData is the element that closes an anchor, so it must come last even for objects
    // that were given nothing but a name.
    EXPECT_EQ(ChildNames(anchor).back(), "xdr:clientData");
  }
  EXPECT_EQ(Attr(xml.First("xdr:wsDr/xdr:oneCellAnchor/xdr:sp/xdr:nvSpPr/xdr:cNvPr"), "name"), "ab");
  EXPECT_EQ(Attr(xml.First("xdr:wsDr"), "xmlns:xdr"),
            "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing");
}

// A drawing built on a sheet part apart, then taken over by a sheet's own
// drawing at the page's end, gives the sheet the drawing and the media
// files of building it there: a picture the package cannot store (beyond
// the held budget, and the media folder is a file) takes its anchor out
// in both, and the pictures after it keep their numbers.
TEST(XlsxDrawing, ADrawingMadeApartIsTakenOverAsIfMadeAtItsTurn) {
  // One byte over the whole budget, so this picture cannot be held by a package even when nothing
  // else is.
  const std::string big(COpcPackage::kMaxHeldBytes + 1, 'b');
  // Builds the pictures and a shape on `sheet`.
  auto build = [&](ISheetWriter& sheet) {
    for (const std::string& bytes : {std::string("first"), big, std::string("third")}) {
      auto picture = std::static_pointer_cast<CXlsxPicture>(sheet.AddPicture());
      picture->SetName(L"image.jpg");
      picture->SetAnchor(1, 2, 0, 0);
      CHeldBytesStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
      // The result is not checked, since the oversized picture is lost when built in the package
      // but held in the drawing apart.
      picture->StoreImage(&stream);
    }
    sheet.AddShape()->SetName(L"shape");
  };
  // The media folder cannot be made: the picture beyond the budget is lost.
  auto blockMedia = [](const TestWorkbook& book) {
    // Makes xl itself and then puts a plain file where the media folder would go, so no folder of
    // that name can be created.
    std::filesystem::create_directories(book.Folder() + "/xl");
    std::ofstream(book.Folder() + "/xl/media") << "a file";
  };
  DrawingFixture atTurn;
  // Has to happen before the build, because StoreImage already tries to write the oversized
  // picture.
  blockMedia(atTurn.book);
  build(*atTurn.sheet);

  std::shared_ptr<CXlsxWorksheetPart> apartPart = CXlsxWorksheetPart::MakeApart();
  CXlsxWorksheet apartSheet(apartPart, nullptr);
  apartSheet.Begin(0, 0);
  build(apartSheet);
  std::shared_ptr<CXlsxDrawingPart> apart = apartPart->GetDrawing();
  ASSERT_TRUE(apart);
  // The drawing apart keeps even the oversized picture: the budget belongs to the package, so the
  // loss shows only at the takeover.
  EXPECT_TRUE(apart->HoldsEveryPicture());
  apart->FinishApart();
  DrawingFixture taken;
  blockMedia(taken.book);
  // The prepared drawing has to be set before EndPage, where the sheet takes it over, and after
  // FinishApart.
  taken.Part()->SetPreparedDrawing(apart);
  taken.book.workbook->EndPage();

  atTurn.book.workbook->EndPage();
  ASSERT_TRUE(atTurn.book.SaveParts());
  ASSERT_TRUE(taken.book.SaveParts());
  // These parts must match byte for byte, relationships and content types included. The third
  // picture stays image3.jpg, as the lost one keeps its number.
  for (const char* part : {"xl/worksheets/sheet1.xml", "xl/worksheets/_rels/sheet1.xml.rels", "xl/drawings/drawing1.xml",
                           "xl/drawings/_rels/drawing1.xml.rels", "[Content_Types].xml", "xl/media/image1.jpg",
                           "xl/media/image3.jpg"}) {
    EXPECT_EQ(taken.book.Part(part), atTurn.book.Part(part)) << part;
    // Two missing parts would also compare equal, so each one must have content as well.
    EXPECT_FALSE(taken.book.Part(part).empty()) << part;
  }
  ParsedXml xml(taken.book.Part("xl/drawings/drawing1.xml"));
  // Three anchors are left: the first picture, the third picture and the shape.
  EXPECT_EQ(xml.All("xdr:wsDr/xdr:oneCellAnchor").size(), 3u);
  EXPECT_FALSE(taken.book.Exists("xl/media/image2.jpg"));
}

// A drawing apart holds picture bytes only: a picture from a file is lost
// there, and a sheet does not take over a drawing that lost a picture.
TEST(XlsxDrawing, ADrawingApartThatLostAPictureIsNotTakenOver) {
  std::shared_ptr<CXlsxWorksheetPart> apartPart = CXlsxWorksheetPart::MakeApart();
  CXlsxWorksheet apartSheet(apartPart, nullptr);
  apartSheet.Begin(0, 0);
  auto picture = std::static_pointer_cast<CXlsxPicture>(apartSheet.AddPicture());
  BytesStream file("not held");
  // The stream has bytes and a correct size; it fails only because it is not a held-bytes stream
  // and a drawing apart has no package folder to copy into.
  EXPECT_FALSE(picture->StoreImage(&file));
  std::shared_ptr<CXlsxDrawingPart> apart = apartPart->GetDrawing();
  ASSERT_TRUE(apart);
  EXPECT_FALSE(apart->HoldsEveryPicture());
  DrawingFixture f;
  f.Part()->SetPreparedDrawing(apart);
  f.book.workbook->EndPage();
  ASSERT_TRUE(f.book.SaveParts());
  // No anchor arrives, neither from the failed picture nor from the refused drawing.
  EXPECT_EQ(ParsedXml(f.book.Part("xl/drawings/drawing1.xml")).All("xdr:wsDr/xdr:oneCellAnchor").size(), 0u);
  EXPECT_FALSE(f.book.Exists("xl/media/image1.jpg"));
}

}  // namespace
