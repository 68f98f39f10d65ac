// The PowerPoint 97 layout target, its page builders and slide drawings on
// the stored blank presentation: unit conversions, slide sizes, shape ids
// and the slides written by the file's save read back by the checker.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "api/byte_vector_stream.h"
#include "tests/support/office_tools.h"
#include "tests/support/test_paths.h"
#include "writers/office97/ppt/builder/ppt_container.h"
#include "writers/office97/ppt/builder/ppt_layout_page.h"
#include "writers/office97/ppt/builder/ppt_layout_target.h"
#include "writers/office97/ppt/builder/ppt_picture.h"
#include "writers/office97/ppt/builder/ppt_shape.h"
#include "writers/office97/ppt/builder/ppt_slide_drawing.h"
#include "tests/writers/office97/ppt/builder/saved_ppt.h"
#include "writers/office97/ppt/builder/ppt_text_box.h"
#include "writers/office97/ppt/ppt_file.h"
#include "writers/office97/storage/compound_storage.h"
#include "writers/office97/storage/compound_storage_factory.h"

using namespace ppt97;
using namespace vantrel::testing;

using ppt97_test::SaveAndCheck;

// Runs on a target without a file: the conversions need none, while StartPage gives no page and
// Save returns 0.
TEST(PptLayoutTarget, ConversionCases) {
  CPptLayoutTarget target(nullptr);
  struct PointCase {
    float points;
    int32_t units;
  };
  // A point is 8 units, and halves round away from zero: 0.0625 * 8 = 0.5 gives 1, -0.5 gives -1,
  // and 0.06 * 8 = 0.48 gives 0. 4031.99 points are 32255.92 units, hence 32256. A product beyond
  // int32_t stops at INT32_MAX.
  for (const PointCase& c : {PointCase{0.0f, 0}, PointCase{-0.0625f, -1}, PointCase{0.0625f, 1}, PointCase{0.06f, 0},
                             PointCase{72.0f, 576}, PointCase{4031.99f, 32256}, PointCase{1e30f, INT32_MAX}}) {
    EXPECT_EQ(target.PointsToUnits(c.points), c.units) << c.points;
    EXPECT_EQ(target.PointsToTextUnits(c.points), c.units) << c.points;
  }
  // Font sizes drop their fraction toward zero, unlike the lengths above, which round.
  EXPECT_EQ(target.FontSizeToUnits(10.9f), 10);
  EXPECT_EQ(target.FontSizeToUnits(-3.7f), -3);
  EXPECT_EQ(target.ColorComponent(0), 0u);
  // An 8-bit component is spread over 16 bits by a factor of 257: 128 gives 32896 and 255 gives
  // 65535. For 256, just past the range, the product is 65792, and the expected 256 equals its low
  // 16 bits.
  EXPECT_EQ(target.ColorComponent(128), 32896u);
  EXPECT_EQ(target.ColorComponent(255), 65535u);
  EXPECT_EQ(target.ColorComponent(256), 256u);
  EXPECT_EQ(target.StartPage(), nullptr);
  EXPECT_EQ(target.Save(nullptr), 0);
}

TEST(PptLayoutTarget, PagesGetSlidesClampedSizesAndTheirOwnIds) {
  auto target = CreatePptLayoutTarget();
  ASSERT_NE(target->GetFile(), nullptr);
  struct SizeCase {
    LayoutPageSize given;
    LayoutPageSize stored;
  };
  // Width and height are clamped separately to 576 through 32256, so 40000 by 80 is stored as
  // 32256 by 576.
  const SizeCase cases[] = {{{400, 400}, {576, 576}}, {{40000, 80}, {32256, 576}}, {{4896, 6336}, {4896, 6336}}};
  // Shape ids come in clusters of 1024 and a new slide starts a cluster of its own. The first
  // slide here starts at 2048, the third at 4096.
  uint32_t expectedBase = 2048;
  for (const auto& c : cases) {
    auto page = std::static_pointer_cast<CPptLayoutPage>(target->StartPage());
    ASSERT_NE(page->GetSlide(), nullptr);
    page->SetPageSize(c.given);
    EXPECT_EQ(page->GetPageSize(), c.stored);
    // The document has one slide size, which follows the page sized last: the third case brings
    // the width down from 32256 to 4896.
    const auto& atom = target->GetFile()->GetDocument()->documentAtom;
    EXPECT_EQ(atom.slideSize.x, c.stored.width);
    EXPECT_EQ(atom.slideSize.y, c.stored.height);

    // The patriarch is the only shape left from the template slide; new
    // shapes follow it.
    auto slide = page->GetSlide();
    EXPECT_EQ(slide->GetBaseId(), expectedBase);
    // Held by reference, so the counts checked further down include the shapes added in between.
    const auto& drawing = slide->GetSlide()->drawing.drawing;
    ASSERT_EQ(drawing.groupShape.members.size(), 1u);
    auto patriarch = officeart::GroupMemberAsShape(drawing.groupShape.members[0]);
    ASSERT_NE(patriarch, nullptr);
    EXPECT_EQ(patriarch->shapeProp.spid, expectedBase);
    EXPECT_TRUE(patriarch->shapeProp.flags & officeart::kFspPatriarch);
    // The drawing's number is its cluster number: 2048 >> 10 is 2 for the first slide, then 3 and
    // 4.
    EXPECT_EQ(GetRecordInstance(drawing.drawingData.header), expectedBase >> 10);

    auto line = std::static_pointer_cast<CPptTextBox>(page->AddTextLine());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetShape()->shapeProp.spid, expectedBase + 1);
    EXPECT_EQ(drawing.drawingData.spidCur, expectedBase + 1);
    // Two segments of one frame line are two text boxes.
    auto frameLine = page->AddTextFrame()->NewParagraph();
    auto first = std::static_pointer_cast<CPptContainer>(frameLine->NewLineBox());
    auto second = std::static_pointer_cast<CPptContainer>(frameLine->NewLineBox());
    EXPECT_EQ(first->GetTextBox()->GetShape()->shapeProp.spid, expectedBase + 2);
    EXPECT_EQ(second->GetTextBox()->GetShape()->shapeProp.spid, expectedBase + 3);
    // The patriarch, the text line and the two segments make four members; the frame and its
    // paragraph add no shape and use no id.
    EXPECT_EQ(drawing.groupShape.members.size(), 4u);
    expectedBase += 1024;
  }
  // The largest size is taken per axis from the sizes as given, before clamping: 40000 comes from
  // the second page and 6336 from the third.
  EXPECT_EQ(target->GetLargestPageSize(), (LayoutPageSize{40000, 6336}));
  EXPECT_EQ(target->GetFile()->GetSlides().size(), 3u);
}

// A frame-line segment of one-line blocks does not wrap, unless it also
// holds a table: its box then spans the table, and a reader centres the
// one line of a wide box that does not wrap.
TEST(PptContainer, ASegmentWithATableWraps) {
  auto target = CreatePptLayoutTarget();
  auto page = target->StartPage();
  page->SetPageSize({4896, 6336});
  auto frameLine = page->AddTextFrame()->NewParagraph();
  // The two segments differ only in the table, so the first serves as the control for the second.
  for (const bool table : {false, true}) {
    auto segment = std::static_pointer_cast<CPptContainer>(frameLine->NewLineBox());
    ASSERT_NE(segment, nullptr);
    segment->SetSingleLine(1);
    segment->SetBounds({680, 4720, 4180, 5620});
    if (table) {
      // The table is added after SetSingleLine, so NewTable has to undo the no-wrap setting
      // already made.
      EXPECT_NE(segment->NewTable(), nullptr);
    }
    const auto& options = segment->GetTextBox()->GetShape()->shapePrimaryOptions.properties;
    const int64_t at = officeart::FindFoptProperty(options, 0x0085);
    ASSERT_GE(at, 0);
    // In property 0x0085 the value 2 stands for no wrapping and 0 for wrapping.
    EXPECT_EQ(options.entries[static_cast<size_t>(at)]->GetValue(), table ? 0u : 2u) << table;
  }
}

TEST(PptSlideDrawing, TemplateShapesAreHarvestedAndIdsEndWithTheSlidesRange) {
  auto file = std::make_shared<CPptFile>();
  ASSERT_TRUE(file->IsLoaded());
  auto slide = std::make_shared<CPptSlideDrawing>(file);
  ASSERT_TRUE(slide->HasSlide());
  // FindFoptProperty returns an index into the entries, or a negative number when the property is
  // missing, so 0 counts as found.
  EXPECT_GE(officeart::FindFoptProperty(slide->GetPathTemplate().properties, 0x0144), 0);
  EXPECT_FALSE(slide->GetPlainTemplate().properties.entries.empty());
  const uint32_t base = slide->GetBaseId();
  // The patriarch holds the base id, which leaves 1023 of the cluster's 1024 ids for shapes.
  for (int i = 1; i <= 1023; ++i) ASSERT_NE(slide->CreateShapeRecord(), nullptr) << i;
  EXPECT_EQ(slide->GetSlide()->drawing.drawing.drawingData.spidCur, base + 1023);
  // The first cluster used up, the slide goes on in the next one (its
  // first id unused); a slide made then starts after it.
  auto further = slide->CreateShapeRecord();
  ASSERT_NE(further, nullptr);
  EXPECT_EQ(further->shapeProp.spid, base + 1024 + 1);
  auto next = std::make_shared<CPptSlideDrawing>(file);
  ASSERT_TRUE(next->HasSlide());
  // The first slide now occupies two clusters, so the new slide starts at base + 2048 and not at
  // base + 1024.
  EXPECT_EQ(next->GetBaseId(), base + 2048);
  // Making another slide does not disturb the first one, which carries on in its second cluster.
  EXPECT_EQ(slide->CreateShapeRecord()->shapeProp.spid, base + 1024 + 2);
  // A slide holds kMaxClustersPerSlide clusters at most, after which the
  // ids are used up; the next slide's clusters are apart from its own.
  size_t made = 1023 + 2;
  while (slide->CreateShapeRecord()) ++made;
  // A cluster yields 1023 shapes: the first one gives its lowest id to the patriarch and the later
  // ones leave theirs unused. The count started at 1025 for the shapes made above, and the loop
  // ended when CreateShapeRecord returned null.
  EXPECT_EQ(made, 1023u * CPptSlideDrawing::kMaxClustersPerSlide);
  // The first slide has meanwhile taken clusters beyond this one, yet the second slide still gets
  // the first id of its own.
  EXPECT_EQ(next->CreateShapeRecord()->shapeProp.spid, base + 2048 + 1);

  EXPECT_FALSE(CPptSlideDrawing(nullptr).HasSlide());
}

// A slide of more shapes than one cluster of ids holds: every text box
// is saved, the drawing group lists a cluster for each 1024 ids used, and
// readers show all of the text.
TEST(PptSlideDrawing, ASlideOfManyShapesKeepsThemAll) {
  auto target = CreatePptLayoutTarget();
  auto builder = target->StartPage();
  builder->SetPageSize({32256, 32256});
  // More than the 1023 shapes of one cluster, so the slide has to go on into a second.
  constexpr int kLines = 1500;
  for (int i = 0; i < kLines; ++i) {
    auto line = builder->AddTextLine();
    ASSERT_NE(line, nullptr) << i;
    const int32_t row = i % 60;
    const int32_t column = i / 60;
    // The grid of 25 columns and 60 rows stays on the page without overlap. The last column ends
    // at 1300 + 24 * 1280 = 32020 and the last row at 600 + 59 * 530 = 31870, both below 32256.
    line->SetBounds({100 + column * 1280, 100 + row * 530, 1300 + column * 1280, 600 + row * 530});
    auto run = line->NewParagraph()->NewRun(0);
    run->NewProperties()->SetFontName(L"Courier New");
    run->SetText(L"w" + std::to_wstring(i), 1);
  }
  const std::string path = SaveAndCheck(*target, "many-shapes.ppt");
  const std::string pdf = ConvertWithLibreOffice(path);
  ASSERT_FALSE(pdf.empty());
  std::istringstream words(PdfText(pdf));
  // The text is split at white space and looked up as whole words; a plain substring search would
  // find w1 inside w10 and miss a lost box.
  std::set<std::string> seen{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
  for (int i = 0; i < kLines; ++i) EXPECT_TRUE(seen.count("w" + std::to_string(i))) << i;
}

TEST(PptSlideDrawing, SavedSlidesPassTheChecker) {
  auto target = CreatePptLayoutTarget();
  for (int page = 0; page < 2; ++page) {
    auto builder = target->StartPage();
    builder->SetPageSize({4896, 6336});
    auto line = builder->AddTextLine();
    line->SetBounds({80, 80, 800, 200});
    auto run = line->NewParagraph()->NewRun(0);
    run->NewProperties()->SetFontName(L"Courier New");
    run->SetText(L"page text \U0001F600", 1);
  }
  const std::string path = SaveAndCheck(*target, "slides.ppt");
  const std::string pdf = ConvertWithLibreOffice(path);
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(PdfPageCount(pdf), 2);
  // The expected words leave out the emoji, so the recall rests on the plain words of both pages.
  EXPECT_GE(TokenRecall("page text page text", PdfText(pdf)), 0.99);
}

namespace {

// A stream that reports more bytes than it gives.
class ShortStream final : public IBinaryStream {
 public:
  uint32_t GetKind() override { return kBinaryStreamKindStandard; }
  bool IsOpen() override { return true; }
  void Destroy() override {}
  bool IsEnd() override { return false; }
  int64_t GetSize() override { return 1000; }
  // Fills and reports at most 10 bytes per call whatever was asked for. A caller that relied on
  // GetSize would take 990 bytes it never received as image data.
  int64_t Read(void* buffer, int64_t count) override {
    std::memset(buffer, 0xFF, static_cast<size_t>(std::min<int64_t>(count, 10)));
    return std::min<int64_t>(count, 10);
  }
  int64_t Seek(int64_t, int32_t) override { return 0; }
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Tell() override { return 0; }
  bool Flush() override { return true; }
};

// Uses GetId and not opid, since opid also carries flag bits: 0x4104 there is id 0x0104. The order
// of the entries is kept, so a comparison checks the order as well.
std::vector<uint16_t> PropertyIds(const officeart::CSpContainerData& shape) {
  std::vector<uint16_t> ids;
  for (const auto& entry : shape.shapePrimaryOptions.properties.entries) ids.push_back(entry->GetId());
  return ids;
}

}  // namespace

TEST(PptPicture, ImagesGoIntoTheStoreWithTheirProperties) {
  auto file = std::make_shared<CPptFile>();
  auto slide = std::make_shared<CPptSlideDrawing>(file);
  auto picture = slide->CreatePictureShape();
  ASSERT_NE(picture, nullptr);
  // A new shape is appended to the slide's group, so the last member is the picture just made.
  auto shape = officeart::GroupMemberAsShape(slide->GetSlide()->drawing.drawing.groupShape.members.back());
  EXPECT_EQ(GetRecordInstance(shape->shapeProp.header), 75);
  // Bits 0x200 and 0x800 must be set and bit 0x001 clear; other flags are left out of the check.
  EXPECT_EQ(shape->shapeProp.flags & 0xA01u, 0xA00u);

  picture->SetName(L"7");
  picture->SetBounds({100, 200, 300, 400});
  std::vector<uint8_t> jpeg(1000, 0x11);
  EXPECT_TRUE(picture->WriteImage(std::make_shared<CByteVectorStream>(jpeg)));
  EXPECT_EQ(PropertyIds(*shape), (std::vector<uint16_t>{0x007F, 0x0104, 0x0105, 0x0106}));
  const auto& list = shape->shapePrimaryOptions.properties;
  EXPECT_EQ(list.entries[0]->GetValue(), 0x00800080u);
  // Pictures are numbered from 1 in the store, and this is the file's first.
  EXPECT_EQ(list.entries[1]->GetValue(), 1u);
  EXPECT_EQ(list.entries[1]->opid, 0x4104);
  EXPECT_EQ(list.entries[2]->opid, 0xC105);
  // The name "7" takes one 16-bit character and a terminator, 4 bytes in all. For a property with
  // a complex part the value is that part's length.
  EXPECT_EQ(list.entries[2]->GetValue(), 4u);
  // Only pibName has a complex part; the other slots are empty.
  ASSERT_EQ(list.complexParts.size(), 4u);
  EXPECT_EQ(list.complexParts[0], nullptr);
  EXPECT_NE(list.complexParts[2], nullptr);
  EXPECT_EQ(list.complexParts[3], nullptr);
  // The record instance of the option header holds the number of properties and must agree with
  // the list.
  EXPECT_EQ(GetRecordInstance(shape->shapePrimaryOptions.header), 4);
  SmallRectStruct anchor{};
  ASSERT_TRUE(GetClientAnchorSmall(shape->clientAnchor, anchor));
  EXPECT_EQ((std::vector<int>{anchor.top, anchor.left, anchor.right, anchor.bottom}),
            (std::vector<int>{200, 100, 300, 400}));
  EXPECT_EQ(file->GetPictures().size(), 1u);
}

TEST(HostilePptPicture, EmptyAndShortStreamsWriteNothing) {
  auto file = std::make_shared<CPptFile>();
  auto slide = std::make_shared<CPptSlideDrawing>(file);
  struct Case {
    const char* name;
    std::shared_ptr<IBinaryStream> stream;
  };
  const Case cases[] = {{"no stream", nullptr},
                        {"0 bytes", std::make_shared<CByteVectorStream>(std::vector<uint8_t>{})},
                        {"short", std::make_shared<ShortStream>()}};
  for (const auto& c : cases) {
    auto picture = slide->CreatePictureShape();
    // The shape is in the group before its image is read. A failed image leaves that shape without
    // properties and adds nothing to the file's pictures.
    EXPECT_FALSE(picture->WriteImage(c.stream)) << c.name;
    auto shape = officeart::GroupMemberAsShape(slide->GetSlide()->drawing.drawing.groupShape.members.back());
    EXPECT_TRUE(shape->shapePrimaryOptions.properties.entries.empty()) << c.name;
  }
  EXPECT_TRUE(file->GetPictures().empty());
}

TEST(PptShape, BoundsGiveTheExtentAndTheAnchor) {
  auto file = std::make_shared<CPptFile>();
  auto slide = std::make_shared<CPptSlideDrawing>(file);
  auto shape = slide->CreateVectorShape();
  ASSERT_NE(shape, nullptr);
  auto container = shape->GetContainer();
  // The shape starts from the template line's properties.
  EXPECT_GE(officeart::FindFoptProperty(container->shapePrimaryOptions.properties, 0x0144), 0);
  shape->SetBounds({0, 0, 10, 10});
  // The corners are given in reverse. The extent is the absolute difference, |100 - 300| = 200 and
  // |200 - 400| = 200, while the anchor keeps the corners as given, with left 300 and right 100.
  shape->SetBounds({300, 400, 100, 200});
  size_t right = 0;
  size_t bottom = 0;
  for (const auto& entry : container->shapePrimaryOptions.properties.entries) {
    if (entry->GetId() == 0x0142) {
      ++right;
      EXPECT_EQ(entry->GetValue(), 200u);
    }
    if (entry->GetId() == 0x0143) {
      ++bottom;
      EXPECT_EQ(entry->GetValue(), 200u);
    }
  }
  // Bounds were set twice, so a count of 1 shows that the second call replaced the extent
  // properties and did not append duplicates.
  EXPECT_EQ(right, 1u);
  EXPECT_EQ(bottom, 1u);
  SmallRectStruct anchor{};
  ASSERT_TRUE(GetClientAnchorSmall(container->clientAnchor, anchor));
  EXPECT_EQ((std::vector<int>{anchor.top, anchor.left, anchor.right, anchor.bottom}),
            (std::vector<int>{400, 300, 100, 200}));
  EXPECT_EQ(shape->GetZOrder(), -1);
}

// A path of 100,000 vertices ends at what the arrays can count and the
// presentation still saves and checks.
TEST(HostilePptShape, HugePathSavesAndChecks) {
  auto target = CreatePptLayoutTarget();
  auto page = target->StartPage();
  page->SetPageSize({4896, 6336});
  auto shape = page->AddShape();
  ASSERT_NE(shape, nullptr);
  shape->SetBounds({0, 0, 4000, 4000});
  shape->ClearPath();
  shape->MoveTo(0, 0);
  // The remainders keep the points between 0 and 3999, inside the bounds, so the number of
  // vertices is the one extreme here. The largest product, 99999 * 7, fits an int.
  for (int i = 0; i < 100000; ++i) shape->LineTo(i % 4000, (i * 7) % 4000);
  shape->ClosePath();
  shape->Commit();
  const std::string path = SaveAndCheck(*target, "path.ppt");
}

// Dashed lines end their dashes flat, in either order of the calls, since
// round or square caps close the one-width gaps of the system dashes.
TEST(PptShape, DashedLinesGetFlatCaps) {
  auto file = std::make_shared<CPptFile>();
  auto slide = std::make_shared<CPptSlideDrawing>(file);
  ASSERT_TRUE(slide->HasSlide());
  struct CapCase {
    int32_t dash;
    int32_t cap;
    bool capFirst;
    uint32_t dashing;
    uint32_t written;
  };
  // Cap 2 is the flat one. A dash of 1, 2 or 3 forces it whatever cap was asked for, while dash 0
  // keeps the requested cap. Dash 5 is written as 0, a solid line, and so its cap 0 is kept as
  // well.
  for (const CapCase& c : {CapCase{1, 1, false, 1, 2}, CapCase{3, 0, true, 3, 2}, CapCase{0, 1, false, 0, 1},
                           CapCase{5, 0, true, 0, 0}, CapCase{2, 2, false, 2, 2}}) {
    auto shape = slide->CreateVectorShape();
    ASSERT_NE(shape, nullptr);
    // Setting the cap first means that SetDashStyle has to change a cap already stored; in the
    // other order SetLineCap has to take account of the dash already set.
    if (c.capFirst) shape->SetLineCap(c.cap);
    shape->SetDashStyle(c.dash);
    if (!c.capFirst) shape->SetLineCap(c.cap);
    const auto& list = shape->GetContainer()->shapePrimaryOptions.properties;
    const int64_t dashing = officeart::FindFoptProperty(list, 0x01CE);
    const int64_t cap = officeart::FindFoptProperty(list, 0x01D7);
    ASSERT_GE(dashing, 0);
    ASSERT_GE(cap, 0);
    EXPECT_EQ(list.entries[static_cast<size_t>(dashing)]->GetValue(), c.dashing) << c.dash;
    EXPECT_EQ(list.entries[static_cast<size_t>(cap)]->GetValue(), c.written) << c.dash << " " << c.cap;
  }
}
