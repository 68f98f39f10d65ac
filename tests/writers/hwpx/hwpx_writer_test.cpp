// The HWPX writer as a host drives it: its lifecycle and failures, the
// units of its layout target, and whole packages of scripted pages checked
// by unzip, xmllint and owpml_check.py.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "api/std_file_stream.h"
#include "api/utf8_conversion.h"
#include "layout/export/graphic_targets.h"
#include "layout/export/text_targets.h"
#include "tests/support/scripted_pages.h"
#include "tests/writers/hwpx/hwpx_test_util.h"
#include "tests/writers/ooxml/test_memory_stream.h"
#include "writers/hwpx/hwpx_header_part.h"
#include "writers/hwpx/hwpx_layout_target.h"
#include "writers/hwpx/hwpx_package.h"
#include "writers/hwpx/hwpx_preview_text.h"

namespace {

using namespace vantrel::testing;
using namespace hwpx_test;
using scripted_test::ExportScriptedPage;
using scripted_test::ScriptedPage;

std::string Header(const std::string& hwpx) { return ZipEntry(hwpx, "Contents/header.xml"); }
std::string Section(const std::string& hwpx) { return ZipEntry(hwpx, "Contents/section0.xml"); }

// A page of text lines with the script's other settings at their defaults; a test may change these
// before exporting it.
ScriptedPage Lines(std::vector<std::wstring> lines) {
  ScriptedPage page;
  page.lines = std::move(lines);
  return page;
}

TEST(HwpxWriter, CallsBeforeOpenAndBadArgumentsFail) {
  // This writer is not wrapped in an OpenedWriter, so the test releases it itself at the end.
  auto* writer = static_cast<hwpx::CHwpxWriter*>(hwpx::NewHwpxWriter());
  ASSERT_TRUE(writer);
  EXPECT_EQ(writer->GetType(), 15u);
  EXPECT_FALSE(writer->QueryInterface(PdfInterfaceId{}, nullptr));
  EXPECT_FALSE(writer->Save(nullptr)) << "Save before Open";
  // Closing a document that was not opened must be harmless, and there is still no package
  // afterwards.
  writer->CloseDocument();
  EXPECT_EQ(writer->GetDocument(), nullptr);
  EXPECT_FALSE(writer->WritePage(nullptr, nullptr));
  EXPECT_FALSE(writer->WritePageInternal(nullptr));
  // A refused Open leaves the writer usable: the Open with a real folder further down succeeds on
  // the same object.
  EXPECT_FALSE(writer->Open(nullptr));
  EXPECT_FALSE(writer->SetOutputStream(nullptr)) << "a null stream holder";
  TestStreamHolder empty(nullptr);  // hands out no stream
  EXPECT_FALSE(writer->SetOutputStream(&empty));
  TestWideString folder(Wide(ScratchDir()));
  ASSERT_TRUE(writer->Open(&folder));
  // Open alone is not enough: Save also needs an output stream, and both attempts to set one
  // failed above.
  EXPECT_FALSE(writer->Save(nullptr)) << "no stream";
  writer->Release();
}

TEST(HwpxWriter, TargetUnitsAndLimits) {
  auto opened = OpenWriter("units.hwpx");
  ASSERT_TRUE(opened);
  hwpx::CHwpxLayoutTarget& target = *opened->writer->GetWriterDocument().GetLayoutTarget();
  // One point is 20 units, rounded to the nearest with halves away from zero: 0.024 x 20 = 0.48
  // gives 0, 0.025 x 20 = 0.5 gives 1, and -0.025 gives -1. Values beyond 32 bits saturate at the
  // limits, and a value that is not a number gives 0.
  struct {
    float points;
    int32_t units;
  } cases[] = {{1.0f, 20},
               {0.024f, 0},
               {0.025f, 1},
               {-0.025f, -1},
               {1e12f, std::numeric_limits<int32_t>::max()},
               {-1e12f, std::numeric_limits<int32_t>::min()},
               {std::nanf(""), 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(target.PointsToUnits(c.points), c.units) << c.points;
    EXPECT_EQ(target.PointsToTextUnits(c.points), c.units) << c.points;
  }
  // Font sizes use hundredths of a point, unlike the lengths above.
  EXPECT_EQ(target.FontSizeToUnits(10.5f), 1050);
  EXPECT_EQ(target.ColorComponent(0), 0u);
  // Eight bits widen to sixteen by a factor of 257, which maps 255 exactly to 65535; 128 x 257 =
  // 32896.
  EXPECT_EQ(target.ColorComponent(1), 257u);
  EXPECT_EQ(target.ColorComponent(128), 32896u);
  EXPECT_EQ(target.ColorComponent(255), 65535u);
  EXPECT_EQ(target.UnitsPerPoint(), 20.0f);
  EXPECT_EQ(target.TextUnitsPerPoint(), 20.0f);
  EXPECT_EQ(target.GetKind(), 8u);
  EXPECT_EQ(target.GetLayoutFamily(), 0u);
  // At 20 units per point the limits are 1584 points and 7.2 points.
  EXPECT_EQ(target.GetMaxPageSize(), 31680);
  EXPECT_EQ(target.GetMinPageSize(), 144);
  auto page = target.StartPage();
  ASSERT_TRUE(page);
  // The page accepts a size and a margin here but does not report them back: the getters below
  // still give the default size and 0.
  page->SetPageSize({11906, 16838});
  page->SetLeftMargin(5);
  EXPECT_EQ(page->GetPageSize(), LayoutPageSize{});
  EXPECT_EQ(page->GetLeftMargin(), 0);
}

// No page written: the fixed parts, the built-in header entries and their
// counts, an empty section and an empty preview.
TEST(HwpxWriter, PackageWithoutPages) {
  auto opened = OpenWriter("empty.hwpx");
  ASSERT_TRUE(opened);
  ASSERT_TRUE(opened->Save());
  EXPECT_EQ(PackageProblems(opened->output), "");
  std::vector<std::string> entries = ZipEntries(opened->output);
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.front(), "mimetype");
  for (const char* name : {"version.xml", "settings.xml", "META-INF/container.xml", "Contents/content.hpf",
                           "Contents/header.xml", "Contents/section0.xml", "Preview/PrvText.txt"})
    EXPECT_NE(std::find(entries.begin(), entries.end(), name), entries.end()) << name;
  // The prefix has no slash, so an entry for the folder itself would be counted too.
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const std::string& e) { return e.starts_with("BinData"); }),
            0);
  std::string header = Header(opened->output);
  // These built-in counts fix the ids that other tests expect. With four character properties
  // numbered from 0, the first one a run adds is 4; with two border fills numbered from 1, the
  // first one a table adds is 3.
  EXPECT_NE(header.find("<hh:charProperties itemCnt=\"4\">"), std::string::npos);
  EXPECT_NE(header.find("<hh:borderFills itemCnt=\"2\">"), std::string::npos);
  EXPECT_NE(header.find("<hh:tabProperties itemCnt=\"2\">"), std::string::npos);
  EXPECT_NE(header.find("<hh:numberings itemCnt=\"1\">"), std::string::npos);
  EXPECT_NE(header.find("<hh:paraProperties itemCnt=\"0\""), std::string::npos);
  EXPECT_EQ(Count(header, "<hh:fontface "), 7u);
  // The attribute is absent while the groups hold just their two built-in fonts, 7 x 2 = 14 in
  // all; PagesFlowIntoOneSection shows it once a face is added.
  EXPECT_EQ(Count(header, "fontCnt"), 0u);
  EXPECT_EQ(Count(header, "<hh:font "), 14u);
  EXPECT_EQ(Count(header, "<hh:paraHead "), 7u);
  EXPECT_EQ(Count(header, "hh:layoutCompatibility"), 2u);
  std::string section = Section(opened->output);
  // Without a trailing space the needle also matches longer names such as hp:pic, so none of those
  // may be present either.
  EXPECT_EQ(Count(section, "<hp:p"), 0u);
  EXPECT_EQ(Count(section, "hp:secPr"), 0u);
  EXPECT_EQ(ZipEntry(opened->output, "Preview/PrvText.txt"), "");
  std::string version = ZipEntry(opened->output, "version.xml");
  EXPECT_NE(version.find("tagetApplication=\"WORDPROCESSOR\" major=\"5\""), std::string::npos);
}

// Two pages of text: one section, the section properties and the column
// control once, equal runs sharing one character property, a new face
// added to every language group, and the preview lines in paragraph order.
TEST(HwpxWriter, PagesFlowIntoOneSection) {
  auto opened = OpenWriter("two-pages.hwpx");
  ASSERT_TRUE(opened);
  auto& target = *opened->writer->GetWriterDocument().GetLayoutTarget();
  ASSERT_TRUE(ExportScriptedPage(target, Lines({L"Hello world", L"second line"})));
  ASSERT_TRUE(ExportScriptedPage(target, Lines({L"page two \u4e2d\u6587"})));
  ASSERT_TRUE(opened->Save());
  EXPECT_EQ(PackageProblems(opened->output), "");
  std::string section = Section(opened->output);
  EXPECT_EQ(Count(section, "<hs:sec "), 1u);
  EXPECT_EQ(Count(section, "<hp:secPr "), 1u);
  EXPECT_EQ(Count(section, "<hp:colPr "), 1u);
  // The space in the needle keeps hp:pagePr and hp:pic out of the count: two lines on the first
  // page and one on the second.
  EXPECT_EQ(Count(section, "<hp:p "), 3u);
  size_t run = section.find("<hp:run");
  size_t secPr = section.find("<hp:secPr");
  size_t ctrl = section.find("<hp:ctrl");
  size_t text = section.find("<hp:t>");
  EXPECT_TRUE(run < secPr && secPr < ctrl && ctrl < text) << "the first run carries secPr, ctrl, then its text";
  // The three runs look alike, so they share the first entry after the built-in ones, 0 to 3.
  EXPECT_EQ(Count(section, "charPrIDRef=\"4\""), 3u);
  EXPECT_EQ(Count(section, "paraPrIDRef=\"1\""), 3u);
  EXPECT_EQ(Count(section, "<hp:p id=\"0\" paraPrIDRef=\"1\">"), 1u) << "only the first paragraph is given the id";
  std::string header = Header(opened->output);
  EXPECT_EQ(Count(header, "<hh:charPr "), 5u) << "equal runs on two pages share one entry";
  EXPECT_NE(header.find("<hh:charProperties itemCnt=\"5\">"), std::string::npos);
  // The new face gets the id 2, after the built-in 0 and 1, in each of the seven language groups,
  // and the count there becomes 3.
  EXPECT_EQ(Count(header, "<hh:font id=\"2\" face=\"Liberation Sans\""), 7u);
  EXPECT_EQ(Count(header, "fontCnt=\"3\""), 7u);
  EXPECT_NE(header.find("<hh:paraProperties itemCnt=\"1\">"), std::string::npos);
  EXPECT_EQ(ZipEntry(opened->output, "Preview/PrvText.txt"), "Hello world\nsecond line\npage two \u4e2d\u6587\n");
}

// Every page after the first starts with a pageBreak="1" paragraph of the
// section (a table's own paragraph, never one inside its cells), and a
// page whose size differs from the page before carries hp:secPr with that
// size in HWPUNIT (points x 100) and its column control.
TEST(HwpxWriter, PagesStartWithABreakAndTheirSize) {
  auto opened = OpenWriter("page-sizes.hwpx");
  ASSERT_TRUE(opened);
  auto& target = *opened->writer->GetWriterDocument().GetLayoutTarget();
  // The second page repeats the first one's size and gets a break alone. The third and fourth
  // change the size, so with the first page there are three hp:secPr, and with four pages three
  // breaks.
  struct Page {
    float width;
    float height;
    bool table;
  } pages[] = {{595, 842, false}, {595, 842, false}, {792, 612, false}, {595, 842, true}};
  for (const Page& page : pages) {
    ScriptedPage script = Lines({L"line"});
    script.width = page.width;
    script.height = page.height;
    // The last page holds a table as well as its line, to show which paragraph takes the break.
    if (page.table) script.cells = {L"a", L"b", L"c", L"d"};
    ASSERT_TRUE(ExportScriptedPage(target, script));
  }
  ASSERT_TRUE(opened->Save());
  EXPECT_EQ(PackageProblems(opened->output), "");
  std::string section = Section(opened->output);
  EXPECT_EQ(Count(section, "pageBreak=\"1\""), 3u);
  EXPECT_EQ(Count(section, "<hp:secPr "), 3u);
  EXPECT_EQ(Count(section, "<hp:colPr "), 3u);
  std::vector<std::string> sizes;
  for (size_t at = section.find("<hp:pagePr "); at != std::string::npos; at = section.find("<hp:pagePr ", at + 1)) {
    // The added 7 and 8 are the lengths of width=" and height=", so both positions point at the
    // first digit, and the value runs to the next quote.
    const size_t width = section.find("width=\"", at) + 7;
    const size_t height = section.find("height=\"", at) + 8;
    sizes.push_back(section.substr(width, section.find('"', width) - width) + "x" +
                    section.substr(height, section.find('"', height) - height));
  }
  // Points times 100: 595 by 842 becomes 59500x84200. The repeated size of the second page is not
  // listed twice.
  EXPECT_EQ(sizes, (std::vector<std::string>{"59500x84200", "79200x61200", "59500x84200"}));
  // The first paragraph starts the document without a break; the table's
  // paragraph starts the last page, with the secPr in its run before hp:tbl.
  EXPECT_EQ(section.find("pageBreak"), section.find("pageBreak=\"1\""));
  const size_t lastBreak = section.rfind("pageBreak=\"1\"");
  const size_t lastSecPr = section.rfind("<hp:secPr ");
  const size_t table = section.find("<hp:tbl ");
  EXPECT_TRUE(lastBreak < lastSecPr && lastSecPr < table);
  EXPECT_EQ(section.find("pageBreak", table), std::string::npos) << "no break inside the table or after it";
}

// Paragraph and run records: equal records share an entry, any difference
// makes a new one; the colour flag alone counts; an alignment past the
// table gives LEFT.
TEST(HwpxWriter, RegistriesFindEqualRecordsAndAddNewOnes) {
  auto opened = OpenWriter("registries.hwpx");
  ASSERT_TRUE(opened);
  auto target = opened->writer->GetWriterDocument().GetLayoutTarget();
  auto page = target->StartPage();
  // Lines one and two are equal and share their records. The third differs in alignment and colour
  // flag, the fourth in alignment and weight, which makes three new character and three new
  // paragraph properties.
  struct Line {
    int32_t alignment;
    int32_t colorFlag;
    bool bold;
  } lines[] = {{0, 0, false}, {0, 0, false}, {9, 1, false}, {1, 0, true}};
  for (const Line& line : lines) {
    auto text = page->AddTextLine();
    auto paragraph = text->NewParagraph();
    paragraph->NewProperties()->SetAlignment(line.alignment);
    auto run = paragraph->NewRun(0);
    {
      auto properties = run->NewProperties();
      // The colour itself is the same red on all four lines; only the flag differs, so that the
      // flag is what tells the third record from the first.
      properties->SetColor(line.colorFlag, 255, 0, 0);
      properties->SetBold(line.bold);
      properties->SetSpacing(0);
    }
    run->SetText(L"x", 1);
  }
  // Page and target are released by hand before Save, where other tests use a block for it.
  page.reset();
  target.reset();
  ASSERT_TRUE(opened->Save());
  EXPECT_EQ(PackageProblems(opened->output), "");
  std::string header = Header(opened->output);
  EXPECT_EQ(Count(header, "<hh:charPr "), 4u + 3u);
  EXPECT_EQ(Count(header, "textColor=\"#FF0000\""), 3u) << "the flag alone makes a second entry";
  EXPECT_EQ(Count(header, "<hh:bold/>"), 1u);
  EXPECT_EQ(Count(header, "hangul=\"10\""), 3u) << "spacing 0 is written 10";
  // Alignments 0, 9 and 1 give three entries although two of them print as LEFT: records are
  // compared by the value they were given, not by the text it prints as.
  EXPECT_EQ(Count(header, "<hh:paraPr "), 3u);
  EXPECT_EQ(Count(header, "horizontal=\"LEFT\""), 2u);
  EXPECT_EQ(Count(header, "horizontal=\"CENTER\""), 1u);
  std::string section = Section(opened->output);
  // Ids follow the order of first use: lines one and two use 4, the flagged one gets 5 and the
  // bold one 6.
  EXPECT_EQ(Count(section, "charPrIDRef=\"4\""), 2u);
  EXPECT_EQ(Count(section, "charPrIDRef=\"6\""), 1u);
}

// Short writes, failing stream closes and impossible folders fail the save
// or the open; a caller's folder keeps its files and is not zipped.
// The header prints the paragraph properties it keeps as values with the
// bytes a print of the whole tree holding their entries gives.
TEST(HwpxWriter, KeptParagraphPropertiesPrintAsTheirTree) {
  const std::string folder = ScratchDir() + "/header-print";
  // Both folders are emptied first, so a header left from an earlier run cannot be compared by
  // mistake. The Contents folder inside them is not made here; Save has to see to it.
  for (const char* name : {"/kept", "/tree"}) {
    ASSERT_EQ(system(("rm -rf '" + folder + name + "' && mkdir -p '" + folder + name + "'").c_str()), 0);
  }
  // Zero entries is a case of its own, since an empty list must also print alike by both ways.
  for (size_t count : {size_t{0}, size_t{1}, size_t{3}}) {
    hwpx::CHwpxHeaderPart kept;
    hwpx::CHwpxHeaderPart tree;
    const hwpx::HwpxHeaderLists keptLists = kept.Fill();
    const hwpx::HwpxHeaderLists treeLists = tree.Fill();
    for (size_t i = 0; i < count; ++i) {
      hwpx::owpml::ParaPrValues values;
      values.id = static_cast<int32_t>(i + 1);
      values.alignment = static_cast<int32_t>(i);
      values.leftIndent = static_cast<int32_t>(100 * i);
      values.lineSpacing = 1200;
      values.offsetBottom = -5;
      // The same values go two ways: `kept` holds them as plain values until it prints, while
      // `tree` gets them added straight to the list that Fill returned.
      kept.AddParaPr(values);
      treeLists.paraProperties.AddParaPr(values);
    }
    // The test sets the counts itself on both sides, so that a difference in the bytes can come
    // only from the entries.
    keptLists.paraProperties.SetItemCnt(static_cast<int32_t>(count));
    treeLists.paraProperties.SetItemCnt(static_cast<int32_t>(count));
    ASSERT_TRUE(kept.Save(Wide(folder + "/kept")));
    ASSERT_TRUE(tree.Save(Wide(folder + "/tree")));
    const auto keptBytes = ReadFileBytes(folder + "/kept/Contents/header.xml");
    const auto treeBytes = ReadFileBytes(folder + "/tree/Contents/header.xml");
    // Guards the comparison below, which two missing files, both read as empty, would pass.
    ASSERT_FALSE(treeBytes.empty()) << count;
    EXPECT_TRUE(keptBytes == treeBytes) << count;
    const std::string text(keptBytes.begin(), keptBytes.end());
    // Entries appear exactly when some were added.
    EXPECT_EQ(count == 0, text.find("<hh:paraPr ") == std::string::npos) << count;
  }
}

// The preview text reaches its file in pieces as it grows; the save writes
// the rest, and a file that cannot be made fails the save.
TEST(HwpxWriter, PreviewTextGoesToItsFileAsItGrows) {
  // Starts from an empty folder, because the sizes below are exact.
  const std::string folder = ScratchDir() + "/preview-text";
  ASSERT_EQ(system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str()), 0);
  const std::string path = folder + "/PrvText.txt";
  hwpx::CHwpxPreviewText preview(Wide(path));
  const std::wstring line(1000, L'\u00e9');  // two UTF-8 bytes each
  // Each round adds 1000 x 2 bytes and a line feed, 2001 bytes, so 40 rounds give 80040.
  for (int i = 0; i < 40; ++i) {
    preview.AppendText(line);
    preview.AppendText(L"\n");
  }
  // Read before any Save. The file must already hold at least one flushed piece, but not the whole
  // text: the rest is still in memory.
  const auto before = ReadFileBytes(path);
  EXPECT_GE(before.size(), hwpx::kPreviewFlushBytes);
  EXPECT_LT(before.size(), 40u * 2001u);
  ASSERT_TRUE(preview.Save());
  const auto after = ReadFileBytes(path);
  ASSERT_EQ(after.size(), 40u * 2001u);
  // U+00E9 is C3 A9 in UTF-8; with 1000 such letters filling bytes 0 to 1999, the first line feed
  // is byte 2000.
  EXPECT_EQ(after[0], 0xC3);
  EXPECT_EQ(after[1], 0xA9);
  EXPECT_EQ(after[2000], '\n');
  // A second Save finds nothing left to write and must not append the text again.
  ASSERT_TRUE(preview.Save());
  EXPECT_EQ(ReadFileBytes(path).size(), 40u * 2001u);

  hwpx::CHwpxPreviewText empty(Wide(folder + "/PrvEmpty.txt"));
  // With no text at all Save still makes the file, at length zero, so the package has its preview
  // part.
  ASSERT_TRUE(empty.Save());
  struct stat st {};
  ASSERT_EQ(stat((folder + "/PrvEmpty.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0);
  hwpx::CHwpxPreviewText missing(Wide(folder + "/no-such-folder/PrvText.txt"));
  // Appending reports nothing; the failure becomes visible at Save.
  missing.AppendText(L"text");
  EXPECT_FALSE(missing.Save());
}

TEST(HwpxWriter, HostileStreamsAndFolders) {
  {
    auto opened = OpenWriter("short.hwpx");
    ASSERT_TRUE(opened);
    opened->stream.writeLimit = 100;
    EXPECT_FALSE(opened->writer->Save(nullptr)) << "a short write";
  }
  {
    auto opened = OpenWriter("flush.hwpx");
    ASSERT_TRUE(opened);
    // The bytes themselves are accepted here, and the error comes only at the end, so Save has to
    // check the closing step too.
    opened->stream.failFlush = true;
    EXPECT_FALSE(opened->writer->Save(nullptr)) << "a failing close";
  }
  // The scratch folder plays the caller's own folder, with a file in it that has to survive and
  // stay out of the package.
  std::string folder = ScratchDir();
  std::string mine = folder + "/mine.txt";
  ASSERT_TRUE(WriteFileBytes(mine, "keep", 4));
  std::string file = folder + "/not-a-folder";
  ASSERT_TRUE(WriteFileBytes(file, "x", 1));
  {
    auto* writer = static_cast<hwpx::CHwpxWriter*>(hwpx::NewHwpxWriter());
    TestWideString path(Wide(file));
    // The same writer is opened again below, so a refused path must leave it in a usable state.
    EXPECT_FALSE(writer->Open(&path)) << "a file path is refused";
    TestWideString own(Wide(folder));
    ASSERT_TRUE(writer->Open(&own));
    ASSERT_TRUE(writer->Open(&own)) << "a second Open is safe";
    // Stream and holder are declared in this block and outlive the writer, which is released at
    // the block's end.
    TestMemoryStream stream;
    TestStreamHolder holder(&stream);
    ASSERT_TRUE(writer->SetOutputStream(&holder));
    ASSERT_TRUE(writer->Save(nullptr));
    std::string output = folder + "/own.hwpx";
    ASSERT_TRUE(WriteFileBytes(output, stream.bytes.data(), stream.bytes.size()));
    for (const std::string& entry : ZipEntries(output)) EXPECT_EQ(entry.find("mine.txt"), std::string::npos);
    writer->Release();
  }
  EXPECT_EQ(ReadText(mine), "keep");
  EXPECT_EQ(ReadText(file), "x");
  std::vector<std::string> left;
  for (const auto& name : RunToolUncached({"ls", folder}).output) (void)name;
  // Runs after the writers of all three blocks have been released. Saved files such as own.hwpx do
  // not match, because the needle needs the underscore.
  EXPECT_EQ(Count(RunToolUncached({"ls", folder}).output, "hwpx_"), 0u) << "the package folders are gone";
}

// Text a reader cannot take: control characters, non-characters, lone
// surrogates and a 1 MiB run give a well-formed section.
TEST(HwpxWriter, HostileText) {
  auto opened = OpenWriter("hostile-text.hwpx");
  ASSERT_TRUE(opened);
  auto& target = *opened->writer->GetWriterDocument().GetLayoutTarget();
  std::wstring bad = L"a\u0001b\uFFFEc";
  bad += static_cast<wchar_t>(0xD800);
  bad += L"d";
  bad += static_cast<wchar_t>(0xDC00);
  // The second line, 1 << 20 letters in a single run, exercises length instead of content.
  ASSERT_TRUE(ExportScriptedPage(target, Lines({bad, std::wstring(1 << 20, L'w')})));
  ASSERT_TRUE(opened->Save());
  EXPECT_EQ(PackageProblems(opened->output), "");
  std::string section = Section(opened->output);
  // The four letters stay and the bad characters between them vanish, without a replacement
  // character and without splitting the run.
  EXPECT_NE(section.find("<hp:t>abcd</hp:t>"), std::string::npos) << section.substr(section.find("<hp:t>"), 40);
}

// One picture on each of two pages: unique names across the document;
// an empty or unreadable image leaves no file, no item and no hp:pic; a
// name that is not a number names no file.
TEST(HwpxWriter, HostilePictures) {
  std::string jpeg = ScratchDir() + "/one.jpg";
  // With sh -c the first argument after the script is $0, so the path of the picture reaches
  // Python through it. The picture is 3 by 2 pixels, the size handed to SetImage below.
  ASSERT_EQ(RunToolUncached({"sh", "-c", "exec /usr/bin/python3 -c \"from PIL import Image; "
                                         "Image.new('RGB', (3, 2)).save('$0')\"", jpeg})
                .exitCode,
            0);
  std::string empty = ScratchDir() + "/empty.jpg";
  ASSERT_TRUE(WriteFileBytes(empty, "", 0));
  auto opened = OpenWriter("pictures.hwpx");
  ASSERT_TRUE(opened);
  auto& target = *opened->writer->GetWriterDocument().GetLayoutTarget();
  // The first two entries are good and share one source file. The others fail in different ways:
  // an empty file, a missing file, and a usable picture under a name that is not a number.
  struct {
    std::wstring name;
    std::string file;
  } pictures[] = {{L"0", jpeg}, {L"1", jpeg}, {L"2", empty}, {L"3", ScratchDir() + "/missing.jpg"}, {L"../x", jpeg}};
  // Pages are started for the failing pictures too, and these must not spoil the package.
  for (const auto& picture : pictures) {
    auto page = target.StartPage();
    auto builder = page->AddPicture();
    builder->SetName(picture.name);
    builder->SetBounds({0, 0, 100, 100});
    builder->SetZOrder(0);
    builder->SetImage(std::make_shared<CStdFileStream>(picture.file, std::ios::in | std::ios::binary), 3, 2);
  }
  ASSERT_TRUE(opened->Save());
  EXPECT_EQ(PackageProblems(opened->output), "");
  std::vector<std::string> entries = ZipEntries(opened->output);
  std::vector<std::string> binData;
  for (const std::string& entry : entries)
    if (entry.starts_with("BinData/") && entry != "BinData/") binData.push_back(entry);
  // One source used under two names gives two entries, and the list is compared whole, so nothing
  // from the three failing pictures may appear.
  EXPECT_EQ(binData, (std::vector<std::string>{"BinData/image0.jpg", "BinData/image1.jpg"}));
  std::string section = ZipEntry(opened->output, "Contents/section0.xml");
  EXPECT_EQ(Count(section, "<hp:pic "), 2u);
  EXPECT_NE(section.find("<hp:pic zOrder=\"0\" textWrap=\"SQUARE\" id=\"0\" numberingType=\"PICTURE\">"),
            std::string::npos);
  // The clip is the picture's pixel size at 75 units a pixel, 7200 to the inch over 96: 3 x 75 =
  // 225 and 2 x 75 = 150. The bounds of 100 by 100 play no part in it.
  EXPECT_NE(section.find("<hp:imgClip left=\"0\" right=\"225\" top=\"0\" bottom=\"150\"/>"), std::string::npos);
  std::string content = ZipEntry(opened->output, "Contents/content.hpf");
  EXPECT_EQ(Count(content, "isEmbeded=\"1\""), 2u);
  EXPECT_NE(content.find("id=\"image1\" href=\"BinData/image1.jpg\" media-type=\"image/jpg\""), std::string::npos);
  ToolResult check = RunToolUncached(
      {"sh", "-c", "exec /usr/bin/python3 \"$@\" 2>&1", "sh", SourcePath("tests/writers/hwpx/pictures_check.py"),
       opened->output});
  EXPECT_EQ(check.exitCode, 0) << check.output;
}

// The section printed into its file page by page, as the writer does
// between pages, gives the bytes of the section written whole: the first
// run's section properties, shapes, tables, groups and frames included,
// and pages that add nothing. Each print leaves the section without nodes.
TEST(HwpxWriter, SectionPrintedPageByPageMatchesTheWholeSection) {
  // The first and last pages keep the defaults. With nothing drawn on the first page, the section
  // properties have to wait for the first content of a later one.
  std::vector<ScriptedPage> pages(5);
  pages[1].shape = true;
  pages[1].lines = {L"first line", L"second \u4e2d\u6587 line"};
  pages[2].cells = {L"a", L"b", L"c", L"d"};
  pages[2].group = true;
  pages[3].frame = {L"frame one", L"frame two"};
  pages[3].lines = {L"last <line> & \"quotes\""};
  // Exports the same pages either way and gives the path of the saved file, or an empty string on
  // failure, which the ASSERTs after the two calls catch.
  auto write = [&](const std::string& name, bool inPieces) -> std::string {
    auto opened = OpenWriter(name);
    if (!opened) return {};
    auto& target = *opened->writer->GetWriterDocument().GetLayoutTarget();
    hwpx::CHwpxPackage* package = opened->writer->GetDocument();
    for (const auto& page : pages) {
      if (!ExportScriptedPage(target, page)) return {};
      if (!inPieces) continue;
      // Printing moves the paragraphs made so far from memory to the section file, so the root
      // must be without children afterwards, also after a page that added none.
      EXPECT_TRUE(package->PrintSectionParagraphs());
      EXPECT_FALSE(package->GetSectionPart()->GetRoot().GetNode().HasChildren());
    }
    // Save completes the file from whatever was not printed yet: the whole section in one case,
    // what remains of it in the other.
    return opened->Save() ? opened->output : std::string();
  };
  std::string whole = write("section-whole.hwpx", false);
  std::string pieces = write("section-pieces.hwpx", true);
  ASSERT_FALSE(whole.empty());
  ASSERT_FALSE(pieces.empty());
  EXPECT_EQ(PackageProblems(pieces), "");
  std::string section = Section(pieces);
  EXPECT_EQ(section, Section(whole));
  // The writer has to remember that the properties were written even though the nodes holding them
  // are gone; otherwise each piece would start with its own.
  EXPECT_EQ(Count(section, "<hp:secPr "), 1u);
  // Makes sure the equal sections are not equal because both are nearly empty.
  EXPECT_GE(Count(section, "<hp:p "), 8u);
  // Ids are handed out in the same order whether or not the section was printed in between, so the
  // headers agree too.
  EXPECT_EQ(Header(pieces), Header(whole));
  EXPECT_EQ(ZipEntry(pieces, "Preview/PrvText.txt"), ZipEntry(whole, "Preview/PrvText.txt"));
}

// A section file that cannot be made (a folder or a link in its place)
// fails the print and the save; the link's target stays untouched.
TEST(HwpxWriter, HostileSectionFileFailsThePrintAndTheSave) {
  // The link will point at this existing file, so a print that followed the link would replace its
  // text.
  std::string victim = ScratchDir() + "/victim.txt";
  ASSERT_TRUE(WriteFileBytes(victim, "keep", 4));
  for (bool link : {false, true}) {
    auto opened = OpenWriter(link ? "section-link.hwpx" : "section-folder.hwpx");
    ASSERT_TRUE(opened);
    hwpx::CHwpxPackage* package = opened->writer->GetDocument();
    std::string file;
    WideToUtf8(package->GetWorkingFolder().data(), package->GetWorkingFolder().size(), &file);
    file += "/Contents/section0.xml";
    // Blocks the place of the section file. That this succeeds also shows that Open has made the
    // Contents folder but not yet the section file.
    ASSERT_EQ(link ? symlink(victim.c_str(), file.c_str()) : mkdir(file.c_str(), 0755), 0);
    // With no paragraphs waiting the print succeeds without needing the file, so the blocked path
    // is not noticed yet.
    EXPECT_TRUE(package->PrintSectionParagraphs()) << "nothing to print yet";
    ASSERT_TRUE(ExportScriptedPage(*opened->writer->GetWriterDocument().GetLayoutTarget(), Lines({L"lost"})));
    EXPECT_FALSE(package->PrintSectionParagraphs());
    EXPECT_FALSE(package->GetSectionPart()->GetRoot().GetNode().HasChildren()) << "dropped, not kept";
    // A later page starts from an empty section again, but the failure is not forgotten: this
    // print fails, and so does Save, since the first page's text is lost.
    ASSERT_TRUE(ExportScriptedPage(*opened->writer->GetWriterDocument().GetLayoutTarget(), Lines({L"later"})));
    EXPECT_FALSE(package->PrintSectionParagraphs());
    EXPECT_FALSE(opened->writer->Save(nullptr));
  }
  // Checked after both rounds, once the writers have been released.
  EXPECT_EQ(ReadText(victim), "keep");
}

}  // namespace
