/*
 * Tests how a picture reaches the output: first as a lone element with defaults and a placement,
 * then as page items that become files under BinData, hp:pic elements and manifest entries. In the
 * page tests the work folder is set on the builder before BuildPage, because building a page is
 * what writes the image files. The section root, the head's item count, the manifest and the files
 * on disk are then compared, since all of them must agree on the same image numbers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "api/file_utils.h"
#include "tests/writers/hwpx_iterator/section/section_print.h"
#include "writers/hwpx_iterator/iterator/page/iterator_bitmap.h"
#include "writers/hwpx_iterator/iterator/page/iterator_page.h"
#include "writers/hwpx_iterator/iterator/page/iterator_picture_file.h"
#include "writers/hwpx_iterator/section/picture.h"
#include "writers/hwpx_iterator/section/picture_item.h"
#include "writers/hwpx_iterator/section/polygon.h"
#include "writers/hwpx_iterator/section/shape_placement.h"

namespace hwpx_iterator {
namespace {

using namespace testing_support;

// Boxes are left, top, width, height in points: 72 + 468 + 72 = 612 and 72 + 648 + 72 = 792, so
// the content box leaves 72 on each side.
std::shared_ptr<CIteratorPage> PageWith(std::vector<PageElementRef> items) {
  auto page = std::make_shared<CIteratorPage>();
  page->geometry.pageBox = {0, 0, 612, 792};
  page->geometry.contentBox = {72, 72, 468, 648};
  page->groupKind = kGroupStack;
  page->children = std::move(items);
  return page;
}

// Kind 0x30020 is what gives the written file its .png name; the bytes play no part, so a test may
// pass any text, or none to get an empty picture.
std::shared_ptr<CIteratorPictureFile> Png(std::string bytes) {
  auto png = std::make_shared<CIteratorPictureFile>(0x30020);
  png->data.assign(bytes.begin(), bytes.end());
  png->rect = {5, 7.5f, 10, 20};
  return png;
}

TEST(HwpxPicture, DefaultsAndPlacement) {
  auto pic = CreateDefaultPicture(0);
  std::string xml = Print(*pic);
  const char* order[] = {"<hp:offset", "<hp:orgSz", "<hp:curSz", "<hp:flip", "<hp:rotationInfo",
                         "<hp:renderingInfo", "<hp:imgClip", "<hp:imgRect", "<hp:inMargin", "<hc:img",
                         "<hp:effects", "<hp:sz", "<hp:pos", "<hp:outMargin", "<hp:shapeComment"};
  // Each search starts at the beginning of the text, so it is the first occurrence of each tag
  // that has to come in this order.
  size_t at = 0;
  for (const char* tag : order) {
    size_t next = xml.find(tag);
    ASSERT_NE(next, std::string::npos) << tag;
    EXPECT_GE(next, at) << tag;
    at = next;
  }
  EXPECT_NE(xml.find("binaryItemIDRef=\"image1\""), std::string::npos);
  // The default picture already has an image, and this call must leave one hc:img rather than add
  // a second. The 3 shows up in no number: effect prints as an empty name.
  pic->AddImg(L"image7", 0, 0, 3, 0);
  xml = Print(*pic);
  EXPECT_EQ(Count(xml, "<hc:img "), 1u);
  EXPECT_NE(xml.find("<hc:img alpha=\"0\" binaryItemIDRef=\"image7\" bright=\"0\" contrast=\"0\" effect=\"\" />"),
            std::string::npos)
      << xml;

  // One point becomes 100 units, so 10 x 20 prints as 1000 x 2000 and the corner 5, 7.5 as 500,
  // 750. The rotation centre is half the size, 500 and 1000, measured from the shape's own corner
  // and not from the page.
  PlacePicture(*pic, {5, 7.5f, 10, 20}, kIdentityPageMatrix);
  xml = Print(*pic);
  EXPECT_NE(xml.find("<hp:sz height=\"2000\" heightRelTo=\"ABSOLUTE\" protect=\"0\" width=\"1000\""),
            std::string::npos);
  EXPECT_NE(xml.find("<hp:orgSz height=\"2000\" width=\"1000\" />"), std::string::npos);
  EXPECT_NE(xml.find("horzOffset=\"500\""), std::string::npos);
  EXPECT_NE(xml.find("vertOffset=\"750\""), std::string::npos);
  EXPECT_NE(xml.find("centerX=\"500\" centerY=\"1000\""), std::string::npos);
  // A picture's position is carried by hp:pos alone; hp:offset stays zero, unlike the drawing
  // below.
  EXPECT_NE(xml.find("<hp:offset x=\"0\" y=\"0\" />"), std::string::npos);
  EXPECT_NE(xml.find("<hp:imgClip bottom=\"2000\" left=\"0\" right=\"1000\" top=\"0\" />"), std::string::npos);

  auto drawing = CreateDefaultPolygon(0);
  // The matrix is a quarter turn and must come out as angle 90, while curSz keeps the unturned
  // 1000 x 2000.
  PlaceDrawing(*drawing, {5, 7.5f, 10, 20}, {0, 1, 0, -1, 0, 0, 0, 0, 1});
  xml = Print(*drawing);
  EXPECT_NE(xml.find("<hp:offset x=\"500\" y=\"750\" />"), std::string::npos);
  EXPECT_NE(xml.find("<hp:curSz height=\"2000\" width=\"1000\" />"), std::string::npos);
  EXPECT_NE(xml.find("angle=\"90\""), std::string::npos);
  EXPECT_EQ(Count(xml, "<hc:pt "), 0u);
  // Points are kept in the order they are added, as that order is the outline of the polygon.
  drawing->AddPolygonPoint({1, 2});
  drawing->AddPolygonPoint({3, 4});
  xml = Print(*drawing);
  EXPECT_LT(xml.find("<hc:pt x=\"1\" y=\"2\" />"), xml.find("<hc:pt x=\"3\" y=\"4\" />"));
  EXPECT_NE(xml.find("This&#160;is&#160;Polygon."), std::string::npos);
}

TEST(HwpxPictureItem, PngThenBmpBecomeBinDataItems) {
  TempFolder tmp;
  CHwpxSectionBuilder builder;
  builder.SetWorkFolder(tmp.path);
  auto bmp = std::make_shared<CIteratorBitmap>();
  bmp->rect = {0, 0, 30, 30};
  auto jpg = std::make_shared<CIteratorPictureFile>();
  jpg->data = {'G', 'I', 'F'};  // the name follows the kind, not the bytes
  // Numbers follow the order of the page items and are shared by the kinds, giving image1.png,
  // image2.bmp and image3.jpg.
  builder.BuildPage(*PageWith({Png("\x89PNG-bytes"), bmp, jpg}));
  std::string xml = Print(builder.SectionRoot());
  EXPECT_EQ(Count(xml, "<hp:pic "), 3u);
  EXPECT_NE(xml.find("binaryItemIDRef=\"image1\""), std::string::npos);
  EXPECT_NE(xml.find("binaryItemIDRef=\"image2\""), std::string::npos);
  EXPECT_EQ(ReadFile(tmp.path + "/BinData/image1.png"), "\x89PNG-bytes");
  std::string bmpFile = ReadFile(tmp.path + "/BinData/image2.bmp");
  // 59 counts the whole file: the 14-byte header and 45 bytes after it.
  EXPECT_EQ(bmpFile.size(), 59u);
  EXPECT_EQ(bmpFile.substr(0, 2), "BM");  // the 14-byte file header is kept
  EXPECT_EQ(ReadFile(tmp.path + "/BinData/image3.jpg"), "GIF");
  TiXmlElement manifest("opf:manifest");
  builder.WriteManifestItems(&manifest);
  std::string items = testing_support::PrintXml(&manifest);
  EXPECT_NE(items.find("href=\"BinData/image1.png\" id=\"image1\" isEmbeded=\"1\" media-type=\"image/png\""),
            std::string::npos)
      << items;
  EXPECT_NE(items.find("href=\"BinData/image2.bmp\" id=\"image2\" isEmbeded=\"1\" media-type=\"image/bmp\""),
            std::string::npos);
  EXPECT_NE(items.find("media-type=\"image/jpg\""), std::string::npos);
  // Not in a layer, not rotated: the picture keeps textWrap "TIGHT".
  EXPECT_EQ(Count(xml, "textWrap=\"THROUGH\""), 0u);
}

// A picture that can't be stored must vanish from the section and from the head's items alike;
// otherwise the document would refer to an image that has no file.
TEST(HwpxPictureItem, UnwritablePicturesAreDropped) {
  struct Case {
    const char* name;
    std::string folder;
    std::string bytes;
  } cases[] = {
      {"no work folder", "", "png"},
      {"unwritable folder", "/proc/no-such-folder", "png"},
      {"empty bytes", "", ""},
  };
  TempFolder tmp;
  // The third case gets a writable folder, so that its empty bytes are the only reason left to
  // drop the picture.
  cases[2].folder = tmp.path;
  for (const Case& c : cases) {
    // A new builder for each case keeps the counts from carrying over.
    CHwpxSectionBuilder builder;
    builder.SetWorkFolder(c.folder);
    builder.BuildPage(*PageWith({Png(c.bytes)}));
    EXPECT_EQ(Count(Print(builder.SectionRoot()), "<hp:pic "), 0u) << c.name;
    EXPECT_EQ(builder.Head().GetBinItemCount(), 0u) << c.name;
  }
  // A failing stat shows that the empty picture did not leave an empty file behind either.
  struct stat info {};
  EXPECT_NE(stat((tmp.path + "/BinData/image1.png").c_str(), &info), 0);
}

// The page has no children of its own, so the one picture found can only come from the layer, and
// being there is what changes its textWrap to THROUGH.
TEST(HwpxPictureItem, LayerPicturesGoThroughTheText) {
  TempFolder tmp;
  CHwpxSectionBuilder builder;
  builder.SetWorkFolder(tmp.path);
  auto page = PageWith({});
  page->layer = std::make_shared<CIteratorGroup>();
  page->layer->children = {Png("png")};
  builder.BuildPage(*page);
  std::string xml = Print(builder.SectionRoot());
  EXPECT_EQ(Count(xml, "<hp:pic "), 1u);
  EXPECT_NE(xml.find("textWrap=\"THROUGH\""), std::string::npos);
}

TEST(HostileHwpxPictureItem, BadBitmapsAndALargePicture) {
  TempFolder tmp;
  CHwpxSectionBuilder builder;
  builder.SetWorkFolder(tmp.path);
  std::vector<PageElementRef> items;
  // The sizes lie below, at and above the 14 bytes of a bitmap file header, with the empty one as
  // the extreme.
  for (size_t size : {0, 7, 14, 40}) {
    auto bmp = std::make_shared<CIteratorBitmap>();
    bmp->bytes.resize(size, 0xFF);
    items.push_back(bmp);
  }
  auto large = std::make_shared<CIteratorPictureFile>(0x30020);
  // 100 << 20 is 104857600 bytes; the size read back from the disk must match it exactly.
  large->data.assign(size_t{100} << 20, 0x5A);
  items.push_back(large);
  builder.BuildPage(*PageWith(items));
  // The 0-byte bitmap writes nothing; the others keep their bytes as given.
  EXPECT_EQ(builder.Head().GetBinItemCount(), 4u);
  struct stat info {};
  // The dropped empty bitmap uses up no number: the other three bitmaps take 1 to 3 and the large
  // picture gets 4.
  ASSERT_EQ(stat((tmp.path + "/BinData/image4.png").c_str(), &info), 0);
  EXPECT_EQ(static_cast<size_t>(info.st_size), size_t{100} << 20);
}

}  // namespace
}  // namespace hwpx_iterator
