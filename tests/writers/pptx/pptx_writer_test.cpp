// The PowerPoint writer as the conversion task drives it: its lifecycle and
// failures, the slide size, the document properties and fixed defaults,
// and whole presentations of scripted pages checked by unzip, xmllint,
// lxml and LibreOffice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/export/graphic_targets.h"
#include "layout/export/table_targets.h"
#include "layout/export/text_targets.h"
#include "layout/model/layout_page.h"
#include "tests/support/office_tools.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/writers/docx/docx_test_package.h"
#include "tests/writers/pptx/pptx_test_util.h"
#include "tests/writers/ooxml/test_memory_stream.h"
#include "tests/support/scripted_pages.h"
#include "writers/pptx/pptx_layout_target.h"
#include "writers/pptx/pptx_package.h"
#include "writers/pptx/pptx_slide_ahead.h"
#include "writers/pptx/pptx_writer.h"

namespace {

using namespace vantrel::testing;
using namespace pptx_test;
using namespace scripted_test;

// Reads a part from an unpacked folder; tests that need a single part read it straight from the
// package with ZipEntry.
std::string Entry(const std::string& folder, const std::string& name) { return ReadText(folder + "/" + name); }

// The lower left corner sits at the origin, so the extents equal the arguments, in points.
CPdfiumRect Page(float width, float height) { return CPdfiumRect::FromLRBT(0, width, 0, height); }

// Runs through the calls on a writer that is never opened: each one that needs a package or an
// argument has to report failure, and the writer must stay usable for the calls after it.
TEST(PptxWriter, CallsBeforeOpenAndBadArgumentsFail) {
  auto* writer = static_cast<CPptxWriter*>(NewPptxWriter());
  ASSERT_TRUE(writer);
  EXPECT_EQ(writer->GetType(), 3u);
  EXPECT_FALSE(writer->QueryInterface(PdfInterfaceId{}, nullptr));
  EXPECT_FALSE(writer->Save(nullptr));
  // Closing with nothing open has to be harmless; the document is still null afterwards.
  writer->CloseDocument();
  EXPECT_EQ(writer->GetDocument(), nullptr);
  EXPECT_FALSE(writer->WritePage(nullptr, nullptr));
  EXPECT_FALSE(writer->WritePageInternal(nullptr));
  EXPECT_FALSE(writer->Open(nullptr));
  EXPECT_FALSE(writer->SetOutputStream(nullptr));

  TestMemoryStream stream;
  TestStreamHolder holder(&stream);
  EXPECT_TRUE(writer->SetOutputStream(&holder));
  // One reference is the test's own and the other is the writer's, taken from the holder.
  EXPECT_EQ(stream.refs, 2);
  TestStreamHolder empty(nullptr);  // hands out no stream
  EXPECT_FALSE(writer->SetOutputStream(&empty));
  EXPECT_EQ(stream.refs, 1) << "the stream set before is released";
  EXPECT_FALSE(writer->Save(nullptr)) << "no package";

  TestWideString title(L"T");
  EXPECT_TRUE(writer->SetTitle(&title));
  EXPECT_EQ(writer->GetProperties().title, L"T");
  // A null title is a failure but still clears the title set before, so "T" does not survive.
  EXPECT_FALSE(writer->SetTitle(nullptr));
  EXPECT_TRUE(writer->GetProperties().title.empty());
  writer->Release();
}

// A save that fails for want of a stream must not use up the package: the document stays, and the
// same writer saves once it is given a stream.
TEST(PptxWriter, SaveWithoutStreamFailsAndKeepsTheWriter) {
  auto* writer = static_cast<CPptxWriter*>(NewPptxWriter());
  TestWideString folder(Wide(ScratchDir()));
  ASSERT_TRUE(writer->Open(&folder));
  EXPECT_FALSE(writer->Save(nullptr));
  EXPECT_NE(writer->GetDocument(), nullptr);
  TestMemoryStream stream;
  TestStreamHolder holder(&stream);
  ASSERT_TRUE(writer->SetOutputStream(&holder));
  EXPECT_TRUE(writer->Save(nullptr));
  EXPECT_EQ(stream.refs, 1) << "the sink released the stream after the save";
  writer->Release();
}

TEST(PptxWriter, PresentationWithoutPages) {
  auto opened = OpenWriter("empty.pptx");
  ASSERT_TRUE(opened->Save());
  std::string folder = Unpack(opened->output);
  ASSERT_FALSE(folder.empty());
  ParsedXml presentation(Entry(folder, "ppt/presentation.xml"));
  auto* size = presentation.First("p:presentation/p:sldSz");
  // A point is 12700 units, so 914400 is 72 points, or one inch. With no page to measure, both
  // sides take this lower limit.
  EXPECT_EQ(Attr(size, "cx") + " " + Attr(size, "cy"), "914400 914400");
  // The exact order is compared because the presentation schema defines these children as a
  // sequence; the same elements in another order would make the part invalid.
  EXPECT_EQ(ChildNames(presentation.First("p:presentation")),
            (std::vector<std::string>{"p:sldMasterIdLst", "p:sldIdLst", "p:sldSz", "p:notesSz",
                                      "p:defaultTextStyle", "p:extLst"}));
  EXPECT_FALSE(PathExists(folder + "/ppt/slides"));
  EXPECT_EQ(Value(ParsedXml(Entry(folder, "docProps/app.xml")).First("Properties/Slides")), "0");
  EXPECT_EQ(PackageProblems(opened->output), "");
  EXPECT_EQ(LintFolder(folder), "");
}

// Width and height are taken separately over all pages and then limited to 914400 to 51206400.
// Pages of 612 x 792 and 792 x 612 give 792 on both sides, 792 * 12700 = 10058400. A width of 4032
// points is exactly the upper limit, 14400 is cut down to it, and an empty page is raised to the
// lower one.
TEST(PptxWriter, SlideSizeIsTheLargestWidthAndHeightClamped) {
  struct Case {
    std::vector<CPdfiumRect> pages;
    std::string size;
  } cases[] = {
      {{Page(4032, 72)}, "51206400 914400"},
      {{Page(14400, 14400)}, "51206400 51206400"},
      {{Page(612, 792), Page(792, 612)}, "10058400 10058400"},
      {{Page(841.89f, 595.28f), Page(595.28f, 841.89f)}, "10692003 10692003"},
      {{Page(0, 0)}, "914400 914400"},
      {{CPdfiumRect::FromLRBT(-1e9f, 1e9f, -1e9f, 1e9f)}, "51206400 51206400"},
  };
  for (const Case& c : cases) {
    auto opened = OpenWriter("size.pptx");
    // Only the extents are recorded and no slide is written, which is enough because the size is
    // worked out from the extents.
    for (const CPdfiumRect& page : c.pages) opened->writer->GetWriterDocument().AddPageExtent(page);
    ASSERT_TRUE(opened->Save());
    ParsedXml presentation(ZipEntry(opened->output, "ppt/presentation.xml"));
    auto* size = presentation.First("p:presentation/p:sldSz");
    EXPECT_EQ(Attr(size, "cx") + " " + Attr(size, "cy"), c.size);
  }
}

TEST(PptxWriter, APageThatKeptOnlyASlideThatCannotBeWrittenFails) {
  // A slide built for another layout part does not belong to the
  // package: a page left with nothing else (its lane let go of its layout)
  // fails rather than becoming an empty slide.
  auto opened = OpenWriter("kept-only.pptx");
  CLayoutPage page;
  page.writerAhead = std::make_unique<CPptxSlideAhead>();
  EXPECT_FALSE(opened->writer->GetWriterDocument().WritePage(&page));
  // The failed page must leave the package fit to save, and must not be counted among its slides.
  ASSERT_TRUE(opened->Save());
  EXPECT_EQ(Value(ParsedXml(ZipEntry(opened->output, "docProps/app.xml")).First("Properties/Slides")), "0");
}

// Each property that is set replaces its default on its own; the others keep theirs. The second
// writer, with nothing set, shows what the defaults are.
TEST(PptxWriter, PropertiesThatAreSetReplaceTheFixedOnes) {
  auto opened = OpenWriter("properties.pptx");
  TestWideString title(L"Quarterly <review> & plan");
  TestWideString author(L"Ann Author");
  TestWideString keywords(L"a, b");
  TestByteString created("D:20170930164200+08'00'");
  TestByteString broken("not a date");
  opened->writer->SetTitle(&title);
  opened->writer->SetAuthor(&author);
  opened->writer->SetKeywords(&keywords);
  opened->writer->SetCreationDate(&created);
  opened->writer->SetModDate(&broken);
  ASSERT_TRUE(opened->Save());
  ParsedXml core(ZipEntry(opened->output, "docProps/core.xml"));
  auto* root = core.First("cp:coreProperties");
  ASSERT_TRUE(root);
  // The parser turns the entities back into characters, so the title compares equal to the raw
  // text although its markup characters were escaped in the part.
  EXPECT_EQ(Value(ParsedXml::Below(root, "dc:title")[0]), "Quarterly <review> & plan");
  EXPECT_EQ(Value(ParsedXml::Below(root, "dc:creator")[0]), "Ann Author");
  EXPECT_EQ(Value(ParsedXml::Below(root, "cp:keywords")[0]), "a, b");
  // A property with neither a value nor a default gets no element at all, rather than an empty
  // one.
  EXPECT_TRUE(ParsedXml::Below(root, "dc:subject").empty());
  // The date is converted to UTC: 16:42:00 at +08'00' becomes 08:42:00Z.
  EXPECT_EQ(Value(ParsedXml::Below(root, "dcterms:created")[0]), "2017-09-30T08:42:00Z");
  // The text that is no date is ignored, so the modification time stays at the default seen in the
  // second writer below.
  EXPECT_EQ(Value(ParsedXml::Below(root, "dcterms:modified")[0]), "2017-10-23T09:06:44Z");
  // Setting the author changes the creator only; the last modifier keeps its default.
  EXPECT_EQ(Value(ParsedXml::Below(root, "cp:lastModifiedBy")[0]), "zt");

  auto defaults = OpenWriter("defaults.pptx");
  ASSERT_TRUE(defaults->Save());
  ParsedXml fixed(ZipEntry(defaults->output, "docProps/core.xml"));
  EXPECT_EQ(Value(fixed.First("cp:coreProperties/dc:title")), "PowerPoint 演示文稿");
  EXPECT_EQ(Value(fixed.First("cp:coreProperties/dc:creator")), "zt");
  EXPECT_EQ(Value(fixed.First("cp:coreProperties/dcterms:created")), "2017-10-23T09:06:44Z");
}

TEST(PptxWriter, FixedDefaultsAreWrittenOnceWhateverTheSaves) {
  auto opened = OpenWriter("twice.pptx");
  ASSERT_TRUE(opened->Save());
  // The first save released the stream, so it must be set again. Clearing the bytes and the
  // position makes the second package start at zero instead of following the first.
  opened->stream.bytes.clear();
  opened->stream.pos = 0;
  TestStreamHolder holder(&opened->stream);
  ASSERT_TRUE(opened->writer->SetOutputStream(&holder));
  ASSERT_TRUE(opened->Save());
  std::string folder = Unpack(opened->output);
  ParsedXml view(Entry(folder, "ppt/viewProps.xml"));
  // If the second save added the defaults again, the lists and counts from here on would come out
  // doubled, for example four guides in place of two.
  EXPECT_EQ(ChildNames(view.First("p:viewPr")),
            (std::vector<std::string>{"p:normalViewPr", "p:slideViewPr", "p:notesTextViewPr", "p:gridSpacing"}));
  EXPECT_EQ(view.All("p:viewPr/p:slideViewPr/p:cSldViewPr/p:guideLst/p:guide").size(), 2u);
  auto* scale = view.First("p:viewPr/p:slideViewPr/p:cSldViewPr/p:cViewPr/p:scale/a:sx");
  EXPECT_EQ(Attr(scale, "n") + "/" + Attr(scale, "d"), "115/100");
  ParsedXml properties(Entry(folder, "ppt/presProps.xml"));
  auto extensions = properties.All("p:presentationPr/p:extLst/p:ext");
  ASSERT_EQ(extensions.size(), 3u);
  EXPECT_EQ(Attr(ParsedXml::Below(extensions[1], "p14:defaultImageDpi")[0], "val"), "220");
  ParsedXml styles(Entry(folder, "ppt/tableStyles.xml"));
  // rapidxml reports a namespace declaration as an ordinary attribute, so it is listed here too.
  EXPECT_EQ(AttributeNames(styles.First("a:tblStyleLst")), (std::vector<std::string>{"xmlns:a", "def"}));
  ParsedXml presentation(Entry(folder, "ppt/presentation.xml"));
  auto levels = presentation.All("p:presentation/p:defaultTextStyle/*");
  // One default entry comes first and nine levels follow, so index 9 is the ninth level. Its
  // margin is eight steps of 457200, which makes 3657600.
  ASSERT_EQ(levels.size(), 10u);
  EXPECT_EQ(Attr(levels[9], "marL"), "3657600");
  EXPECT_EQ(Attr(ParsedXml::Below(levels[0], "a:defRPr")[0], "lang"), "") << "no language the text may not have";
  EXPECT_EQ(Attr(ParsedXml::Below(levels[1], "a:defRPr")[0], "lang"), "");
  EXPECT_EQ(presentation.All("p:presentation/p:extLst/p:ext/p15:sldGuideLst/p15:guide").size(), 2u);
  ParsedXml app(Entry(folder, "docProps/app.xml"));
  EXPECT_EQ(Value(app.First("Properties/Application")), "Microsoft Office PowerPoint");
  EXPECT_EQ(app.All("Properties/TitlesOfParts/vt:vector/vt:lpstr").size(), 5u);
}

// A stream that takes part of the bytes, or whose flush fails, fails the
// save.
TEST(PptxWriter, HostileStreamsFailTheSave) {
  // Variant 0 accepts no more than 1000 bytes; variant 1 takes everything and fails only at the
  // flush. The second shows that the result of the flush counts towards that of Save.
  for (int variant = 0; variant < 2; ++variant) {
    auto* writer = static_cast<CPptxWriter*>(NewPptxWriter());
    TestWideString folder(Wide(ScratchDir()));
    ASSERT_TRUE(writer->Open(&folder));
    TestMemoryStream stream;
    if (variant == 0) stream.writeLimit = 1000;
    if (variant == 1) stream.failFlush = true;
    TestStreamHolder holder(&stream);
    ASSERT_TRUE(writer->SetOutputStream(&holder));
    EXPECT_FALSE(writer->Save(nullptr)) << variant;
    // The writer goes first, while the stream and its holder are still in scope, as it may still
    // hold a reference after a failed save.
    writer->Release();
  }
}

// Three scripted pages: the package passes every check and LibreOffice
// shows three slides of the page size with their texts.
TEST(PptxWriter, ScriptedPagesMakeAPresentationLibreOfficeShows) {
  // The pages go through the layout target directly instead of WritePage, so this covers the path
  // from the exporter's calls to the finished package without laying out a PDF.
  auto opened = OpenWriter("scripted.pptx");
  CPptxWriterDocument& document = opened->writer->GetWriterDocument();
  std::shared_ptr<CPptxLayoutTarget> target = document.GetLayoutTarget();
  ASSERT_TRUE(target);
  std::string jpeg = ScratchDir() + "/picture.jpg";
  ToolResult made = RunDebianPython(
      "import sys\nfrom PIL import Image\nImage.new('RGB', (64, 48), (0, 128, 255)).save(sys.argv[1], 'JPEG')\n",
      {jpeg});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  // The picture's file is handed over as the exporter's own, which the
  // writer may take.
  const auto jpegBytes = ReadFileBytes(jpeg);
  std::vector<ScriptedPage> pages(3);
  pages[0].lines = {L"Vantrel slide one", L"第二行 中文"};
  pages[0].shape = true;
  pages[0].link = L"https://example.com/a";
  pages[0].jumpToPage = 2;
  pages[1].cells = {L"North", L"41", L"South", L""};
  pages[1].group = true;
  pages[1].frame = {L"framed paragraph", L"second framed"};
  // There is no such page among the three, so this jump has no slide to lead to; the package must
  // still pass its checks. The jump of the first page does have a target.
  pages[1].jumpToPage = 9;
  pages[2].lines = {L"third page"};
  pages[2].picture = jpeg;
  for (const ScriptedPage& page : pages) {
    // WritePage is not involved here, so the extent has to be added by hand; otherwise the slides
    // would not get the 612 x 792 points checked at the end.
    document.AddPageExtent(Page(page.width, page.height));
    ASSERT_TRUE(ExportScriptedPage(*target, page));
  }
  ASSERT_TRUE(opened->Save());
  std::string folder = Unpack(opened->output);
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(LintFolder(folder), "");
  EXPECT_EQ(PackageProblems(opened->output), "");
  EXPECT_EQ(Value(ParsedXml(Entry(folder, "docProps/app.xml")).First("Properties/Slides")), "3");

  // The JPEG is stored byte for byte, not encoded again. The comparison uses the bytes read before
  // the export because the file itself may have been taken.
  EXPECT_EQ(ReadFileBytes(folder + "/ppt/media/image1.jpg"), jpegBytes);
  std::string pdf = ConvertWithLibreOffice(opened->output);
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(PdfPageCount(pdf), 3);
  std::string text = PdfText(pdf);
  // Single words are looked for, so it does not matter where the converted text breaks its lines.
  // "grouped" and "jump" are not set above; they come from the scripted page export itself.
  for (const char* word : {"Vantrel", "slide", "中文", "North", "South", "41", "grouped", "framed", "second",
                           "third", "example.com", "jump"}) {
    EXPECT_NE(text.find(word), std::string::npos) << word << " in " << text;
  }
  ToolResult info = RunToolUncached({"pdfinfo", pdf});
  EXPECT_NE(info.output.find("612 x 792 pts"), std::string::npos) << info.output;
}

// Texts with characters XML cannot carry reach the slide without them and
// leave every part well-formed.
TEST(PptxWriter, HostileTextsKeepThePartsWellFormed) {
  auto opened = OpenWriter("hostile.pptx");
  auto target = opened->writer->GetWriterDocument().GetLayoutTarget();
  ScriptedPage page;
  // The surrogate and the value past the last code point are added by cast because a string
  // literal cannot name them as universal characters. 0x110000 needs a wchar_t wider than 16 bits.
  std::wstring hostile = L"a\u0001b\uFFFEc";
  hostile.push_back(static_cast<wchar_t>(0xD800));
  hostile += L"d<&>\"e";
  hostile.push_back(static_cast<wchar_t>(0x110000));
  page.lines = {hostile};
  // The same text also goes into the link, a table cell and the title, so relationships and
  // document properties are tested along with the slide.
  page.link = hostile;
  page.cells = {hostile, L"x", L"y", L"z"};
  ASSERT_TRUE(ExportScriptedPage(*target, page));
  TestWideString title(hostile);
  opened->writer->SetTitle(&title);
  ASSERT_TRUE(opened->Save());
  std::string folder = Unpack(opened->output);
  EXPECT_EQ(LintFolder(folder), "");
  EXPECT_EQ(PackageProblems(opened->output), "");
  std::string slide = Entry(folder, "ppt/slides/slide1.xml");
  // U+0001, U+FFFE and the lone surrogate disappear, which joins "a", "b", "c" and "d". The markup
  // characters are escaped, and the value beyond Unicode becomes U+FFFD, the three bytes EF BF BD.
  EXPECT_NE(slide.find("<a:t>abcd&lt;&amp;&gt;&quot;e\xEF\xBF\xBD</a:t>"), std::string::npos) << slide;
}

// Geometry at the ends of the 32-bit range stays within the schema's.
TEST(PptxWriter, HostileCoordinatesStayInRange) {
  auto opened = OpenWriter("coordinates.pptx");
  auto target = opened->writer->GetWriterDocument().GetLayoutTarget();
  auto builder = target->StartPage();
  // 1e9 points would be 1.27e13 units, far above the 32-bit limit of 2147483647, and 1e30 is past
  // the 64-bit range as well. The negative value hands over a box with its ends swapped.
  for (float value : {1e9f, -1e9f, 1e30f}) {
    LayoutRect box{target->PointsToUnits(-value), target->PointsToUnits(-value), target->PointsToUnits(value),
                   target->PointsToUnits(value)};
    auto line = builder->AddTextLine();
    line->SetRotation(90);
    line->SetBounds(box);
    line->SetRuleWidth(value);
    auto shape = builder->AddShape();
    shape->SetBounds(box);
    // After clearing, the path holds a single point, so it has no extent of its own to set against
    // the huge bounds.
    shape->ClearPath();
    shape->MoveTo(box.x2, box.y2);
    shape->SetLineWidth(value);
    auto table = builder->AddTable();
    table->SetBounds(box);
    table->SetColumnWidths({box.x1, box.x2});
    auto row = table->NewRow();
    row->SetHeight(box.x1);
    TableCellBorder border;
    // The sign is turned round, so the positive values also try a negative border width.
    border.width = -value;
    row->NewCell()->SetLeftBorder({}, border);
  }
  // One builder served every pass, so all lines, shapes and tables stand on a single slide, and
  // one bad number would show up in that part.
  ASSERT_TRUE(opened->Save());
  std::string folder = Unpack(opened->output);
  EXPECT_EQ(LintFolder(folder), "");
  EXPECT_EQ(PackageProblems(opened->output), "");
}

}  // namespace
