// Word runs, pictures and shapes on recording targets.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <tuple>

#include "api/held_bytes_stream.h"
#include "layout/export/graphic_targets.h"
#include "layout/export/leaf_boxes.h"
#include "layout/export/page_exporter.h"
#include "layout/export/picture_export.h"
#include "layout/export/shape_export.h"
#include "layout/export/unit_rounding.h"
#include "layout/export/word_run_export_job.h"
#include "layout/extract/word_joining.h"
#include "layout/model/image_output_stream.h"
#include "layout/model/raster_element.h"
#include "layout/model/rotated_text_word.h"
#include "layout/model/text_line.h"
#include "layout/pipeline/page_image_builder.h"
#include "tests/layout/export/text_export_support.h"
#include "tests/platform/image/pil_reader.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/test_paths.h"

namespace {

using export_test::ExportSetup;
using export_test::MakeWord;
using export_test::PinnedTextWidth;
using export_test::TestPage;

TEST(WordRuns, GapsBecomeSpacesByTheSpaceWidth) {
  TestPage page;
  const float s = PinnedTextWidth(L" ", L"Arial", false, false, 10);
  struct Case {
    float gap;  // in space widths
    int32_t spaces;
  } cases[] = {{0.8f, 1}, {0.32f, 0}, {0.44f, 1}, {0.0f, 0}, {-1.0f, 0}, {2.6f, 3}};
  for (const Case& c : cases) {
    auto previous = MakeWord(page, L"a", {100, 100, 120, 110}, L"Arial", 10);
    auto word = MakeWord(page, L"b", {120 + c.gap * s, 100, 140, 110}, L"Arial", 10);
    EXPECT_EQ(GapToSpaceCount(*previous, *word), c.spaces) << c.gap;
  }
}

// A line's text reads along the page image: on a page turned half round
// the words stand in page space order, against the image's direction, and
// are read from the end; gaps are measured on the image. A drawn space
// glyph gives a blank however close the next word stands. Lines of an
// unturned page keep their order.
TEST(WordRuns, LineTextReadsAlongThePageImage) {
  const float s = PinnedTextWidth(L" ", L"Arial", false, false, 10);
  struct Case {
    const char* entries;
    bool spaceFollows;
    float gap;  // in space widths, on the page image
    const wchar_t* text;
  } cases[] = {
      {"/Rotate 180", false, 1.5f, L"This agreement"},
      {"/Rotate 180", false, 0.0f, L"Thisagreement"},
      {"/Rotate 180", true, 0.1f, L"This agreement"},
      // Kept as stored (right-to-left scripts): no gap forwards.
      {"", false, 1.5f, L"agreementThis"},
  };
  for (const Case& c : cases) {
    TestPage page(612, 792, c.entries);
    const float start = 130 + c.gap * s;
    std::vector<std::unique_ptr<CTextWord>> words;
    // Page space order: on the turned page "agreement" comes first.
    words.push_back(MakeWord(page, L"agreement", {start, 100, start + 50, 110}, L"Arial", 10));
    words.push_back(MakeWord(page, L"This", {100, 100, 130, 110}, L"Arial", 10));
    for (auto& word : words) word->spaceFollows = c.spaceFollows;
    auto line = export_test::MakeLine(std::move(words));
    CWordRunBox box(line.get(), nullptr, &page.Page());
    EXPECT_EQ(BuildLineText(box, 0), c.text) << c.entries << " " << c.gap;
  }
}

// Text drawn upside down on an unturned page reads from its right end:
// "angle 180" of a run turned half round, not "180angle".
TEST(WordRuns, UpsideDownTextReadsFromItsRightEnd) {
  const float s = PinnedTextWidth(L" ", L"Arial", false, false, 10);
  TestPage page;
  std::vector<std::unique_ptr<CTextWord>> words;
  // Page space order: the upside-down line's last word stands leftmost.
  words.push_back(MakeWord(page, L"180", {100, 100, 118, 110}, L"Arial", 10));
  words.push_back(MakeWord(page, L"angle", {118 + s, 100, 150 + s, 110}, L"Arial", 10));
  auto line = export_test::MakeLine(std::move(words));
  CWordRunBox box(line.get(), nullptr, &page.Page());
  EXPECT_EQ(BuildLineText(box, 180), L"angle 180");
  // Upright, the same words keep their stored order.
  EXPECT_EQ(BuildLineText(box, 0), L"180 angle");
}

// A line of words at an angle between the axes: its run box is the box of
// its text before the turn, as long as the text along its baseline and as
// high across it, centred where the turned text's centre lies, and it
// turns by its words' angle; the bounds are that box in writer units.
TEST(WordRuns, ASlantedLineIsItsTextBeforeTheTurn) {
  TestPage page;
  auto target = export_test::MakeRecordingLayoutTarget(kLayoutTargetDocx, std::make_shared<export_test::CallLog>());
  const double radians = -30.0 * M_PI / 180.0;
  auto line = std::make_unique<CTextLine>();
  // Two words along one baseline (upright y 100), 60 and 40 points long,
  // 12 high, 10 apart.
  for (const auto& [text, left, right] : {std::tuple{L"slanted", 200.0f, 260.0f}, std::tuple{L"text", 270.0f, 310.0f}}) {
    auto word = std::make_unique<CRotatedTextWord>();
    word->text = text;
    word->spaceAngle = -30.0f;
    word->upright = CPdfiumRect::FromLRBT(left, right, 97.0f, 109.0f);
    word->rect = word->upright;
    line->words.push_back(std::move(word));
  }
  CWordRunBox box(line.get(), nullptr, &page.Page());
  EXPECT_EQ(box.ComputeRotation(), 30);
  const double u = 255.0, v = 103.0;
  const CPdfiumPoint centre = page.Page().PageToDevicePoint(static_cast<float>(u * std::cos(radians) - v * std::sin(radians)),
                                                            static_cast<float>(u * std::sin(radians) + v * std::cos(radians)));
  EXPECT_NEAR(0.5f * (box.deviceRect.left + box.deviceRect.right), centre.x, 0.01f);
  EXPECT_NEAR(0.5f * (box.deviceRect.bottom + box.deviceRect.top), centre.y, 0.01f);
  EXPECT_NEAR(box.deviceRect.right - box.deviceRect.left, 110.0f, 0.01f);
  EXPECT_NEAR(box.deviceRect.top - box.deviceRect.bottom, 12.0f, 0.01f);
  const LayoutRect bounds = ComputeRunBounds(*target, box);
  EXPECT_EQ(bounds.x1, target->PointsToUnits(box.deviceRect.left));
  EXPECT_EQ(bounds.x2, target->PointsToUnits(box.deviceRect.right));
  EXPECT_EQ(bounds.y1, target->PointsToUnits(box.deviceRect.bottom));
  EXPECT_EQ(bounds.y2, target->PointsToUnits(box.deviceRect.top));
  // The words part along their baseline, not across the page.
  EXPECT_FLOAT_EQ(WordGapAlongLine(page.Page(), 30, *line->words.front(), *line->words.back()), 10.0f);
}

// A line of upright words keeps its own box, whatever the rotation.
TEST(WordRuns, OtherLinesKeepTheirBox) {
  TestPage page;
  auto target = export_test::MakeRecordingLayoutTarget(kLayoutTargetDocx, std::make_shared<export_test::CallLog>());
  CWordRunBox box(nullptr, nullptr, &page.Page());
  box.deviceRect = CPdfiumRect::FromLRBT(100, 200, 300, 312);
  EXPECT_EQ(ComputeRunBounds(*target, box), (LayoutRect{2000, 6000, 4000, 6240}));
}

TEST(WordRuns, LineTextFontAndStyleFromTheFirstWord) {
  TestPage page;
  ExportSetup setup(kLayoutTargetDocx, page.Page());
  auto frame = std::make_shared<CTextFrame>();
  frame->direction = CTextFrame::kNoDirection;
  const float s = PinnedTextWidth(L" ", L"Arial", true, false, 10);
  std::vector<std::unique_ptr<CTextWord>> words;
  words.push_back(MakeWord(page, L"Total", {100, 100, 130, 110}, L"Arial", 10, kTextStyleBold));
  words.back()->fillAlpha = 51;
  words.push_back(MakeWord(page, L"42", {130 + 2 * s, 100, 145, 110}, L"Arial", 10));
  frame->rawLines.push_back(export_test::MakeLine(std::move(words)));
  page.Page().items.push_back(frame);
  auto exporter = std::make_shared<CPageExporter>(setup.target, L"");
  exporter->ExportPage(&page.Page());
  const auto made = setup.log->Find("AddWordRun");
  ASSERT_EQ(made.size(), 1u);
  std::vector<std::string> calls;
  for (const auto& call : setup.log->On(made[0].result)) calls.push_back(call.Text());
  EXPECT_EQ(calls, (std::vector<std::string>{"SetRotation(0)", "SetBounds([2000,2000,2900,2200])", "SetZOrder(0)",
                                             "SetColor([0,0,0])", "SetOpacity(0.2)", "SetBold(1)", "SetItalic(0)",
                                             "SetText(\"Total  42\")", "SetFontName(\"Arial\")", "SetFontSize(10)",
                                             "Finish()"}));
}

// A page with a red square and its image builder.
struct PicturePage {
  TestPage page{612, 792, "", "1 0 0 rg 100 600 80 40 re f"};
  std::shared_ptr<CPageImageBuilder> builder = std::make_shared<CPageImageBuilder>(page.EnginePage());
  PicturePage() { EXPECT_TRUE(builder->Render(true, 72)); }
  std::shared_ptr<CPageElement> Picture(const export_test::DeviceBox& box, uint64_t order) {
    auto element = builder->MakePicture(page.PageRect(box), &page.Page());
    element->orderNumber = order;
    return element;
  }
};

TEST(PictureExport, FilesAreNumberedThroughTheDocumentAndDecode) {
  PicturePage pictures;
  const std::string folder = vantrel::testing::ScratchDir();
  pictures.page.Page().pictureElements.push_back(pictures.Picture({100, 152, 180, 192}, 1));
  pictures.page.Page().pictureElements.push_back(pictures.Picture({300, 300, 340, 320}, 2));
  auto log = std::make_shared<export_test::CallLog>();
  auto target = export_test::MakeRecordingLayoutTarget(kLayoutTargetDocx, log);
  const std::wstring wideFolder(folder.begin(), folder.end());
  // The second page of a document whose first page wrote pictures 0 to 4.
  auto exporter = std::make_shared<CPageExporter>(target, wideFolder, 5);
  exporter->ExportPage(&pictures.page.Page());
  EXPECT_EQ(exporter->GetPictureNumber(), 7u);
  const auto names = log->Find("SetName", "IPictureTarget");
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].Text(), "SetName(\"5\")");
  EXPECT_EQ(names[1].Text(), "SetName(\"6\")");
  const auto images = log->Find("SetImage", "IPictureTarget");
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].args[1], "80");
  EXPECT_EQ(images[0].args[2], "40");
  const auto pil = image_test::ReadWithPil(folder + "/5.jpg");
  ASSERT_TRUE(pil.ok);
  EXPECT_EQ(pil.format, "JPEG");
  EXPECT_EQ(pil.width, 80);
  EXPECT_EQ(pil.height, 40);
  // The picture is red.
  EXPECT_GT(pil.rgba[0], 200);
  EXPECT_LT(pil.rgba[1], 60);
  // Bounds pass the upper edge (device "bottom") as y1.
  EXPECT_EQ(log->Find("SetBounds", "IPictureTarget")[0].Text(), "SetBounds([2000,3040,3600,3840])");
}

// Pictures kept in memory reach the writer as their JPEG bytes, numbered
// as files would be, and no file or media folder is asked for.
TEST(PictureExport, PicturesKeptInMemoryAreHandedOverAsTheirJpegBytes) {
  PicturePage pictures;
  pictures.page.Page().pictureElements.push_back(pictures.Picture({100, 152, 180, 192}, 1));
  pictures.page.Page().pictureElements.push_back(pictures.Picture({300, 300, 340, 320}, 2));
  auto log = std::make_shared<export_test::CallLog>();
  auto exporter =
      std::make_shared<CPageExporter>(export_test::MakeRecordingLayoutTarget(kLayoutTargetDocx, log), L"", 5);
  int asked = 0;
  exporter->MakeMediaFolderAtFirstPicture([&] {
    ++asked;
    return std::wstring();
  });
  exporter->KeepPicturesInMemory();
  EXPECT_TRUE(exporter->ExportPage(&pictures.page.Page()));
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(exporter->GetPictureNumber(), 7u);
  const auto names = log->Find("SetName", "IPictureTarget");
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[1].Text(), "SetName(\"6\")");

  std::shared_ptr<IBinaryStream> bytes = EncodePictureBytes(*pictures.page.Page().pictureElements.front());
  ASSERT_NE(dynamic_cast<CHeldBytesStream*>(bytes.get()), nullptr);
  const auto images = log->Find("SetImage", "IPictureTarget");
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].args[0], std::to_string(bytes->GetSize())) << "the element's JPEG bytes";
  std::vector<uint8_t> jpeg(static_cast<size_t>(bytes->GetSize()));
  ASSERT_EQ(bytes->Read(jpeg.data(), bytes->GetSize()), bytes->GetSize());
  const std::string path = vantrel::testing::ScratchDir() + "/held.jpg";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, jpeg.data(), jpeg.size()));
  const auto pil = image_test::ReadWithPil(path);
  ASSERT_TRUE(pil.ok);
  EXPECT_EQ(pil.format, "JPEG");
  EXPECT_EQ(pil.width, 80);
  EXPECT_EQ(pil.height, 40);
  EXPECT_GT(pil.rgba[0], 200);
}

// A writer's folder made at the first picture: asked for once, only by a
// page with pictures, whose files go there; a folder that cannot be made
// fails the page rather than leaving its pictures out.
TEST(PictureExport, AFolderMadeAtTheFirstPictureIsAskedForOnceAndFailsThePageWhenNotMade) {
  struct Case {
    const char* name;
    size_t pictures;
    bool made;
    int asked;
    bool exported;
    uint64_t next;
  } cases[] = {{"no picture", 0, true, 0, true, 0},
               {"two pictures", 2, true, 1, true, 2},
               {"no folder", 2, false, 1, false, 0}};
  for (const Case& c : cases) {
    PicturePage pictures;
    for (size_t i = 0; i < c.pictures; ++i) {
      const float y = 152.0f + 50.0f * static_cast<float>(i);
      pictures.page.Page().pictureElements.push_back(pictures.Picture({100, y, 180, y + 40}, i));
    }
    const std::string folder = vantrel::testing::ScratchDir();
    auto log = std::make_shared<export_test::CallLog>();
    auto exporter = std::make_shared<CPageExporter>(export_test::MakeRecordingLayoutTarget(kLayoutTargetDocx, log),
                                                    L"");
    int asked = 0;
    exporter->MakeMediaFolderAtFirstPicture([&] {
      ++asked;
      return c.made ? std::wstring(folder.begin(), folder.end()) : std::wstring();
    });
    EXPECT_EQ(exporter->ExportPage(&pictures.page.Page()), c.exported) << c.name;
    EXPECT_EQ(asked, c.asked) << c.name;
    EXPECT_EQ(exporter->GetPictureNumber(), c.next) << c.name;
    EXPECT_EQ(log->Find("AddPicture").size(), c.next) << c.name;
    struct stat info;
    EXPECT_EQ(stat((folder + "/1.jpg").c_str(), &info) == 0, c.next == 2) << c.name;
  }
}

// An element that encodes a few bytes but has no pixel width.
class CZeroWidthPicture final : public CRasterElement {
 public:
  using CRasterElement::CRasterElement;
  uint64_t GetWidth() const override { return 0; }
  bool WriteImage(IImageOutputStream* stream, PageImageType) const override { return stream->Write("jpeg", 4) == 4; }
};

TEST(PictureExport, PicturesThatWriteNothingOrCannotBeFiledAreSkipped) {
  struct Case {
    const char* name;
    bool raster;
    bool missingFolder;
    bool zeroWidth;
  } cases[] = {{"plain raster element", true, false, false},
               {"missing media folder", false, true, false},
               {"zero width", false, false, true}};
  for (const Case& c : cases) {
    PicturePage pictures;
    std::string folder = vantrel::testing::ScratchDir();
    if (c.missingFolder) folder += "/missing";
    const CPdfiumRect rect = pictures.page.PageRect({100, 152, 180, 192});
    std::shared_ptr<CPageElement> element = c.raster      ? std::make_shared<CRasterElement>(rect)
                                            : c.zeroWidth ? std::make_shared<CZeroWidthPicture>(rect)
                                                          : pictures.Picture({100, 152, 180, 192}, 1);
    pictures.page.Page().pictureElements.push_back(element);
    auto log = std::make_shared<export_test::CallLog>();
    auto exporter = std::make_shared<CPageExporter>(export_test::MakeRecordingLayoutTarget(kLayoutTargetDocx, log),
                                                    std::wstring(folder.begin(), folder.end()));
    EXPECT_TRUE(exporter->ExportPage(&pictures.page.Page())) << c.name << ": a skipped picture fails no page";
    EXPECT_TRUE(log->Find("AddPicture").empty()) << c.name;
    EXPECT_EQ(exporter->GetPictureNumber(), 0u) << c.name;
    struct stat info;
    EXPECT_NE(stat((folder + "/0.jpg").c_str(), &info), 0) << c.name;
  }
}

TEST(PictureExport, AnExistingFileIsNeverReplaced) {
  PicturePage pictures;
  const std::string folder = vantrel::testing::ScratchDir();
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(folder + "/0.jpg", "kept", 4));
  auto element = pictures.Picture({100, 152, 180, 192}, 1);
  bool writeFailed = true;
  EXPECT_FALSE(WritePictureFile(*element, std::wstring(folder.begin(), folder.end()) + L"/0.jpg", &writeFailed));
  EXPECT_FALSE(writeFailed) << "a name already taken is a skipped picture, not a failed write";
  EXPECT_EQ(vantrel::testing::ReadFileBytes(folder + "/0.jpg").size(), 4u);
}

// A picture file the disk refuses part-way (a file size limit of a few
// bytes stands in for a full disk) fails the page instead of leaving the
// picture out of an export that reports success; with room again the same
// page exports whole.
TEST(PictureExport, APictureFileTheDiskRefusesFailsThePage) {
  PicturePage pictures;
  const std::string folder = vantrel::testing::ScratchDir();
  const std::wstring wideFolder(folder.begin(), folder.end());
  pictures.page.Page().pictureElements.push_back(pictures.Picture({100, 152, 180, 192}, 1));
  auto log = std::make_shared<export_test::CallLog>();
  auto exporter = std::make_shared<CPageExporter>(export_test::MakeRecordingLayoutTarget(kLayoutTargetDocx, log),
                                                  wideFolder);
  bool exported = true;
  bool writeFailed = false;
  {
    vantrel::testing::FileSizeLimit full(16);
    exported = exporter->ExportPage(&pictures.page.Page());
    EXPECT_FALSE(WritePictureFile(*pictures.page.Page().pictureElements.front(), wideFolder + L"/direct.jpg",
                                  &writeFailed));
  }
  EXPECT_FALSE(exported);
  EXPECT_TRUE(writeFailed);
  EXPECT_TRUE(log->Find("AddPicture").empty());
  EXPECT_EQ(exporter->GetPictureNumber(), 0u);
  struct stat info;
  EXPECT_NE(stat((folder + "/0.jpg").c_str(), &info), 0) << "the cut-off file is removed";
  EXPECT_NE(stat((folder + "/direct.jpg").c_str(), &info), 0);

  auto roomy = std::make_shared<CPageExporter>(export_test::MakeRecordingLayoutTarget(kLayoutTargetDocx, log),
                                               wideFolder);
  EXPECT_TRUE(roomy->ExportPage(&pictures.page.Page()));
  EXPECT_EQ(roomy->GetPictureNumber(), 1u);
  EXPECT_EQ(log->Find("AddPicture").size(), 1u);
}

// A shape page: the path elements of `content`, exported with `kind`.
struct ShapeRun {
  TestPage page;
  std::shared_ptr<export_test::CallLog> log = std::make_shared<export_test::CallLog>();
  explicit ShapeRun(const std::string& content, uint32_t kind = kLayoutTargetDocx) : page(612, 792, "", content) {
    export_test::AddPathElements(page);
    auto exporter = std::make_shared<CPageExporter>(export_test::MakeRecordingLayoutTarget(kind, log), L"");
    exporter->ExportPage(&page.Page());
  }
  std::vector<std::string> ShapeCalls(size_t index = 0) const {
    std::vector<std::string> calls;
    const auto shapes = log->Find("AddShape");
    EXPECT_LT(index, shapes.size());
    if (index >= shapes.size()) return calls;
    for (const auto& call : log->On(shapes[index].result)) calls.push_back(call.Text());
    return calls;
  }
};

bool Has(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

TEST(ShapeExport, UnstrokedFillsAreOutlinedInTheirColour) {
  for (uint32_t kind : {kLayoutTargetDocx, kLayoutTargetPptx}) {
    ShapeRun run("0 0 0 rg 1 1 1 1 re f 1 0 0 rg 100 712 50 30 re f", kind);
    const auto calls = run.ShapeCalls(1);
    EXPECT_TRUE(Has(calls, "SetLineWidth(0)"));
    EXPECT_TRUE(Has(calls, "SetLineColor([255,0,0])"));
    EXPECT_TRUE(Has(calls, "SetFillColor([255,0,0])"));
    EXPECT_TRUE(Has(calls, kind == kLayoutTargetDocx ? "SetFillOpacity(65535)" : "SetFillOpacity(100000)"));
    // Points relative to the shape's upper left corner (device 100, 50).
    EXPECT_TRUE(Has(calls, kind == kLayoutTargetDocx ? "MoveTo(0,600)" : "MoveTo(0,381000)"));
    EXPECT_EQ(calls.back(), "Commit()");
  }
}

TEST(ShapeExport, StrokeWidthsUnderThePathMatrixDashesAndCaps) {
  struct Case {
    const char* content;
    std::vector<std::string> expected;
    std::vector<std::string> absent;
  } cases[] = {
      // A straight line's stroke is its width across the line: the y scale
      // for a horizontal line, the x scale for a vertical one, the whole
      // scale for a slanted one under a uniform matrix; a line drawn in
      // pieces counts as one. Other paths take the mean axis scale.
      {"0 0 0 rg 1 1 1 1 re f q 2 0 0 1 0 0 cm 2 w 10 10 m 50 10 l S Q", {"SetLineWidth(2)"}, {}},
      {"0 0 0 rg 1 1 1 1 re f q 2 0 0 1 0 0 cm 2 w 10 10 m 10 50 l S Q", {"SetLineWidth(4)"}, {}},
      {"0 0 0 rg 1 1 1 1 re f q 0.6 0 0 1 0 0 cm 4 w 10 10 m 50 10 l 90 10 l S Q", {"SetLineWidth(4)"}, {}},
      {"0 0 0 rg 1 1 1 1 re f q 3 0 0 3 0 0 cm 1 w 10 10 m 50 40 l S Q", {"SetLineWidth(3)"}, {}},
      {"0 0 0 rg 1 1 1 1 re f q 2 0 0 1 0 0 cm 2 w 10 10 40 40 re S Q", {"SetLineWidth(3)"}, {}},
      {"0 0 0 rg 1 1 1 1 re f 0 w 10 10 m 50 30 l S", {}, {"SetLineWidth(0)"}},
      {"0 0 0 rg 1 1 1 1 re f [1 1] 0 d 0 J 10 10 m 50 10 l S", {"SetDashStyle(2)", "SetLineCap(2)"}, {}},
      {"0 0 0 rg 1 1 1 1 re f [6 3] 0 d 1 J 10 10 m 50 10 l S", {"SetDashStyle(1)", "SetLineCap(0)"}, {}},
      {"0 0 0 rg 1 1 1 1 re f 2 J 10 10 m 50 10 l S", {"SetDashStyle(0)", "SetLineCap(1)"}, {}},
  };
  for (const Case& c : cases) {
    ShapeRun run(c.content);
    const auto calls = run.ShapeCalls(1);
    for (const auto& call : c.expected) EXPECT_TRUE(Has(calls, call)) << c.content << " " << call;
    for (const auto& call : c.absent) EXPECT_FALSE(Has(calls, call)) << c.content << " " << call;
    EXPECT_TRUE(Has(calls, "SetLineColor([0,0,0])")) << c.content;
  }
}

}  // namespace
