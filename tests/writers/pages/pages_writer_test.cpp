// The Pages writer driven as the conversion task drives it, with pages
// exported through its layout target the way the page exporter does (one
// drawable at a time): the package of zero pages, the fixed texts the part
// files open and close with, page sizes, styles reused for equal
// drawables, rotated text, links, hostile text, and the writer's refusals
// and failures.

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

#include "layout/export/graphic_targets.h"
#include "layout/export/text_targets.h"
#include "tests/support/host_corpus_conversion.h"
#include "tests/support/scripted_pages.h"
#include "tests/writers/pages/pages_test_util.h"
#include "writers/pages/pages_index_part.h"
#include "writers/pages/pages_layout_target.h"
#include "writers/pages/pages_package.h"

namespace {

using namespace vantrel::testing;
using namespace pages_test;

std::vector<std::string> ListFolder(const std::string& folder) { return FolderEntries(folder); }

std::shared_ptr<ILayoutTarget> TargetOf(OpenedWriter& opened) {
  return opened.writer->GetWriterDocument().GetLayoutTarget();
}

// Collects the first capture group of each match in text order, so callers can compare sequences
// as well as counts. The pattern needs a group. The regex has a name because the iterator keeps a
// pointer to it, and a temporary would be gone before the loop runs.
std::vector<std::string> Matches(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1].str());
  return found;
}

// One text line with one run of `text` in 12-point Helvetica at the top
// left; a link around it when `kind` is not 0.
void AddLine(ILayoutPage& page, const std::wstring& text, const std::wstring& target = {}, int32_t kind = 0) {
  auto line = page.AddTextLine();
  // Bounds are in hundredths of a point: the box starts 72 points from the left and the top and is
  // 228 wide and 14 high.
  line->SetBounds({7200, 7200, 30000, 8600});
  line->SetZOrder(3);
  auto paragraph = line->NewParagraph();
  // A failed ASSERT leaves only this function. The calling test goes on and fails later at its own
  // checks.
  ASSERT_TRUE(paragraph);
  std::shared_ptr<IWriterRun> run;
  if (kind != 0) {
    // The run is made by the hyperlink and not by the paragraph, which is what puts its text
    // inside the link.
    auto link = paragraph->NewHyperlink();
    link->SetTarget(target, kind);
    run = link->NewRun(0);
  } else {
    run = paragraph->NewRun(0);
  }
  auto properties = run->NewProperties();
  properties->SetFontName(L"Helvetica");
  properties->SetFontSize(1200);
  run->SetText(text, 1);
  // Finish comes last, once the run has both its properties and its text.
  paragraph->Finish();
}

TEST(PagesWriter, ZeroPagesGiveACompleteMainDocument) {
  auto opened = OpenWriter("zero.pages");
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->writer->GetType(), 8u);
  ASSERT_TRUE(opened->Save());
  EXPECT_EQ(ZipEntries(opened->output), std::vector<std::string>{"index.xml"});
  std::string index = ZipEntry(opened->output, "index.xml");
  // rfind with position 0 can match only at the very start, so this is a test for the prefix.
  EXPECT_EQ(index.rfind(pages::kPagesIndexStart, 0), 0u);
  // The part files follow one another in their order, each closed by its
  // own fixed text.
  EXPECT_NE(index.find(std::string(pages::kPagesIndexStart) + "<sl:slprint-info sl:page-width=\"0.000000\" "
                                                                "sl:page-height=\"0.000000\" sl:page-scale=\"1\">\n"
                                                                "\t<sf:page-margins sf:top=\"0\" sf:left=\"0\" "
                                                                "sf:bottom=\"0\" sf:right=\"0\" sf:header=\"0\" "
                                                                "sf:footer=\"0\"/>\n</sl:slprint-info>\n"
                                                                "<sl:stylesheet sfa:ID=\"style-sheet-default\">\n"),
            std::string::npos)
      << index.substr(0, 800);
  EXPECT_NE(index.find("\t<sf:anon-styles>\n    </sf:anon-styles>\n</sl:stylesheet>\n<sl:drawables>\n</sl:drawables>"
                       "<sf:text-storage sf:kind=\"body\">\n"),
            std::string::npos);
  // Even without pages the body text is opened and closed, and nothing follows the end of the
  // document element.
  EXPECT_TRUE(index.ends_with("\t<sf:text-body>\n</sf:text-body>    </sf:text-storage></sl:document>"));
  EXPECT_EQ(PackageProblems(opened->output, "-", 0), "");
  // Ten named defaults, and the two parents the table styles name.
  for (const char* ident :
       {"section-style-default", "graphic-shape-style-default", "graphic-image-style-default",
        "paragraph-style-default", "character-style-default", "layout-style-default",
        "graphic-textbox-layout-style-default", "graphic-textbox-style-default",
        "graphic-text-layout-style-default", "tabular-default-style-id", "tabular-default-border-vector-style-id",
        "tabular-default-body-cell-style-id"})
    EXPECT_EQ(Count(index, std::string("sf:ident=\"") + ident + "\""), 1u) << ident;
  EXPECT_NE(index.find("sf:ident=\"tabular-default-style-id\" sfa:ID=\"sf:tabular-style-0\""), std::string::npos);
}

TEST(PagesWriter, ScriptedPagesMakeAPackageThatPassesTheChecks) {
  auto opened = OpenWriter("scripted.pages");
  ASSERT_TRUE(opened);
  scripted_test::ScriptedPage first;
  first.lines = {L"First line of text", L"Second line"};
  first.shape = true;
  first.picture = ScratchDir() + "/pages-picture.jpg";
  // The shell receives the Python script as $0 and the picture's path as $1, so neither needs
  // quoting inside the command. Standard error is joined to the output so that the assertion below
  // can show why the picture was not made.
  ToolResult made = RunToolUncached(
      {"sh", "-c", "exec /usr/bin/python3 -c \"$0\" \"$1\" 2>&1",
       "import sys\nfrom PIL import Image\nImage.new('RGB', (64, 48), (0, 128, 255)).save(sys.argv[1], 'JPEG')\n",
       first.picture});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  first.link = L"https://example.org/a";
  first.jumpToPage = 1;
  first.group = true;
  first.frame = {L"A frame paragraph", L"and another one"};
  scripted_test::ScriptedPage second;
  // A landscape page of 792 by 612. The document size expected below is 792 by 792, so its width
  // has to come from this page and its height from the first one.
  second.width = 792;
  second.height = 612;
  second.lines = {L"Landscape page"};
  ASSERT_TRUE(scripted_test::ExportScriptedPage(*TargetOf(*opened), first));
  ASSERT_TRUE(scripted_test::ExportScriptedPage(*TargetOf(*opened), second));
  ASSERT_TRUE(opened->Save());
  EXPECT_EQ(PackageProblems(opened->output, "-", 2), "");
  std::string index = ZipEntry(opened->output, "index.xml");
  EXPECT_NE(index.find("<sf:data sf:path=\"picture-1.jpg\""), std::string::npos);
  // The largest width and the largest height, from different pages.
  EXPECT_NE(index.find("sl:page-width=\"792.000000\" sl:page-height=\"792.000000\""), std::string::npos);
  for (const char* text : {"First line of text", "Second line", "Landscape page", "A frame paragraph"})
    EXPECT_NE(index.find(text), std::string::npos) << text;
  EXPECT_NE(index.find("<sf:link href=\"https://example.org/a\">"), std::string::npos);
  // Two pages give one section break, not one for each page.
  EXPECT_EQ(Count(index, "<sf:sectbr/>"), 1u);
  EXPECT_NE(index.find("<sf:page-start sf:page-index=\"1\"/>"), std::string::npos);
  // Geometry IDs run over the document.
  std::vector<std::string> ids = Matches(index, "sfa:ID=\"sf:geometry-([0-9]+)\"");
  // Without this check an index with no geometry at all would pass the loop below.
  ASSERT_FALSE(ids.empty());
  // The numbers must be 1, 2, 3 and so on in text order, with no gap, no repeat and no fresh start
  // on the second page.
  for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], std::to_string(i + 1));
}

TEST(PagesWriter, PageSizeSaturatesAtTheLargestPage) {
  auto opened = OpenWriter("big.pages");
  ASSERT_TRUE(opened);
  auto page = TargetOf(*opened)->StartPage();
  // The width is above the largest page and is cut when it is set, as the getter shows before
  // anything is saved. The height is within range and stays 79200.
  page->SetPageSize({3000000, 79200});
  EXPECT_EQ(page->GetPageSize(), (LayoutPageSize{2829717, 79200}));
  // The page remembers the margin and gives it back, but the saved print info does not take it
  // over.
  page->SetLeftMargin(5000);
  EXPECT_EQ(page->GetLeftMargin(), 5000);
  // Wherever a test here holds a page itself, it lets go of it before saving. Keep that order in
  // new tests.
  page.reset();
  ASSERT_TRUE(opened->Save());
  std::string index = ZipEntry(opened->output, "index.xml");
  // The match stops after the first decimal because 28297.17 has no exact float, and the digits
  // printed after that depend on the nearest one.
  EXPECT_NE(index.find("sl:page-width=\"28297.1"), std::string::npos);
  EXPECT_NE(index.find("sl:page-height=\"792.000000\""), std::string::npos);
  EXPECT_NE(index.find("sf:left=\"0\""), std::string::npos) << "margins stay zero";
}

TEST(PagesWriter, EqualDrawablesShareTheLastStyleOfTheirKind) {
  auto opened = OpenWriter("styles.pages");
  ASSERT_TRUE(opened);
  auto page = TargetOf(*opened)->StartPage();
  // Everything but the line width is the same in each call, so a new style can only come from the
  // width.
  auto shape = [&](float width) {
    auto s = page->AddShape();
    s->SetBounds({0, 0, 1000, 1000});
    s->MoveTo(0, 0);
    s->LineTo(1000, 1000);
    s->SetLineWidth(width);
    s->SetLineColor(0, 0, 0);
    s->SetFillColor(255, 0, 0);
    s->Commit();
  };
  shape(1);
  auto picture = page->AddPicture();
  picture->SetBounds({0, 0, 2000, 2000});
  // No image data is given, yet the picture must still get its own style, a reference in the index
  // and an entry in the package.
  picture->SetImage(nullptr, 1, 1);
  // The picture between this shape and the first must not make the writer forget the shape style:
  // the last style is kept for each kind separately, so this one gets shape-style-1 again.
  shape(1);
  shape(1);
  shape(2);
  page.reset();
  ASSERT_TRUE(opened->Save());
  std::string index = ZipEntry(opened->output, "index.xml");
  // The references follow the order of drawing: width 1, the picture, width 1 twice, then width 2.
  // Only the last shape differs from the shape before it and gets a second style.
  EXPECT_EQ(Matches(index, "<sf:graphic-style-ref sfa:IDREF=\"([a-z0-9-]+)\""),
            (std::vector<std::string>{"shape-style-1", "image-style-1", "shape-style-1", "shape-style-1",
                                      "shape-style-2"}));
  // Four shapes share two definitions, so reuse saves the style itself and not just its name.
  EXPECT_EQ(Count(index, "sfa:ID=\"shape-style-"), 2u);
  // The coordinates were given as 1000 hundredths and are written as 10 points.
  EXPECT_NE(index.find("sfa:path=\"M 0 0 L 10 10\""), std::string::npos);
  // A picture whose data cannot be read still has its file.
  EXPECT_NE(index.find("<sf:data sf:path=\"picture-1.jpg\" sf:displayname=\"\"/>"), std::string::npos);
  EXPECT_EQ(ZipEntries(opened->output), (std::vector<std::string>{"index.xml", "picture-1.jpg"}));
}

TEST(PagesWriter, RotatedTextKeepsItsOpacityAndSnapsItsAngle) {
  auto opened = OpenWriter("rotated.pages");
  ASSERT_TRUE(opened);
  auto page = TargetOf(*opened)->StartPage();
  auto run = page->AddWordRun();
  // A rotation of 90 is written as an angle of 270, the quarter that -90 snaps to, so the sign is
  // turned on the way to the file.
  run->SetRotation(90);
  // The run is 200 points wide and 10 high on the page. The geometry checked below has these two
  // exchanged.
  run->SetBounds({10000, 10000, 30000, 11000});
  run->SetZOrder(1);
  run->SetColor(255, 0, 0);
  run->SetOpacity(0.5f);
  run->SetBold(1);
  run->SetText(L"Turned text");
  run->SetFontName(L"Times");
  // The word run takes its size as a float, 10.0, whereas the run properties used in the other
  // tests take hundredths, such as 1200 for 12 points.
  run->SetFontSize(10.0f);
  run->Finish();
  page.reset();
  ASSERT_TRUE(opened->Save());
  EXPECT_EQ(PackageProblems(opened->output, "-", 1), "");
  std::string index = ZipEntry(opened->output, "index.xml");
  EXPECT_NE(index.find("<sf:opacity>\n"), std::string::npos);
  EXPECT_NE(index.find("<sf:number sfa:number=\"0.500000\" sfa:type=\"f\"/>"), std::string::npos) << index;
  EXPECT_NE(index.find("sf:angle=\"270.000000\""), std::string::npos);
  // The box turned about its centre: 10 wide and 200 high.
  EXPECT_NE(index.find("<sf:size sfa:w=\"10.000000\" sfa:h=\"200.000000\"/>"), std::string::npos);
  EXPECT_NE(index.find(">Turned text</sf:span>"), std::string::npos);
  EXPECT_NE(index.find("<sf:fontColor>"), std::string::npos) << "the colour is the text's";
  EXPECT_EQ(index.find("<sf:fill>"), std::string::npos) << "the box is not filled";
}

TEST(PagesWriter, LinksOnlyForWebMailAndPageTargets) {
  auto opened = OpenWriter("links.pages");
  ASSERT_TRUE(opened);
  auto page = TargetOf(*opened)->StartPage();
  // The last argument is the link kind: 1 for web, 2 for file and 3 for mail. The file line is
  // refused for its kind, and the script line for its scheme although its kind is web.
  AddLine(*page, L"web", L"http://x/a\"b[1]", 1);
  AddLine(*page, L"mail", L"abc", 3);
  AddLine(*page, L"file", L"C:\\a b.pdf", 2);
  AddLine(*page, L"script", L"javascript:x", 1);
  page.reset();
  ASSERT_TRUE(opened->Save());
  EXPECT_EQ(PackageProblems(opened->output, "-", 1), "");
  std::string index = ZipEntry(opened->output, "index.xml");
  // The list must match exactly, so a link for either refused target would fail here. The quote in
  // the web target has to be encoded, since a bare one would end the attribute.
  EXPECT_EQ(Matches(index, "<sf:link href=\"([^\"]*)\""),
            (std::vector<std::string>{"http://x/a%22b%5b1%5d", "mailto:abc"}));
  // Refusing a link drops only the link: the text of the line is still written.
  for (const char* text : {">file</sf:span>", ">script</sf:span>"}) EXPECT_NE(index.find(text), std::string::npos);
}

TEST(PagesWriter, CharacterStylesCarryEveryRunProperty) {
  auto opened = OpenWriter("character.pages");
  ASSERT_TRUE(opened);
  auto page = TargetOf(*opened)->StartPage();
  auto line = page->AddTextLine();
  line->SetBounds({7200, 7200, 30000, 8600});
  auto paragraph = line->NewParagraph();
  ASSERT_TRUE(paragraph);
  auto run = paragraph->NewRun(0);
  auto properties = run->NewProperties();
  // The name holds characters that XML must escape inside an attribute and one outside ASCII. The
  // expected text has the first kind as entities, the accented letter as its two UTF-8 bytes, and
  // the apostrophe unchanged.
  properties->SetFontName(L"A&B <\"Sans\"> \u00e9'");
  properties->SetFontSize(1050);
  properties->SetBold(1);
  properties->SetItalic(1);
  properties->SetStrike(1);
  properties->SetUnderline(1);
  // The last three arguments are the red, green and blue that reach the file: 255, 0 and 51 become
  // 1.0, 0.0 and 0.2. Alpha is written as 1.
  properties->SetColor(0, 255, 0, 51);
  properties->SetBackgroundColor(0, 0, 0, 255);
  // Spacing is in hundredths of a point and may be negative: -125 becomes a tracking of -1.25.
  properties->SetSpacing(-125);
  run->SetText(L"styled", 1);
  // This run sets nothing but a font name, so whatever else its style holds comes from the
  // defaults and not from the run before it.
  auto plain = paragraph->NewRun(0);
  plain->NewProperties()->SetFontName(L"Helvetica");
  plain->SetText(L"plain", 1);
  paragraph->Finish();
  line.reset();
  page.reset();
  ASSERT_TRUE(opened->Save());
  EXPECT_EQ(PackageProblems(opened->output, "-", 1), "");
  std::string index = ZipEntry(opened->output, "index.xml");
  // The whole element is compared as one text, so the order of the properties, the indentation and
  // the number types count too: bold and italic use type c, strike-through and underline type i.
  const std::string styled =
      "<sf:characterstyle sf:parent-ident=\"character-style-default\" sfa:ID=\"character-style-1\">\n"
      "\t<sf:property-map>\n"
      "\t\t<sf:bold>\n\t\t\t<sf:number sfa:number=\"1\" sfa:type=\"c\"/>\n\t\t</sf:bold>\n"
      "\t\t<sf:italic>\n\t\t\t<sf:number sfa:number=\"1\" sfa:type=\"c\"/>\n\t\t</sf:italic>\n"
      "\t\t<sf:strikethru>\n\t\t\t<sf:number sfa:number=\"1\" sfa:type=\"i\"/>\n\t\t</sf:strikethru>\n"
      "\t\t<sf:strikethruWidth/>\n"
      "\t\t<sf:strikethruColor>\n\t\t\t<sf:null/>\n\t\t</sf:strikethruColor>\n"
      "\t\t<sf:underline>\n\t\t\t<sf:number sfa:number=\"1\" sfa:type=\"i\"/>\n\t\t</sf:underline>\n"
      "\t\t<sf:underlineWidth/>\n"
      "\t\t<sf:underlineColor>\n\t\t\t<sf:null/>\n\t\t</sf:underlineColor>\n"
      "\t\t<sf:fontName>\n\t\t\t<sf:string sfa:string=\"A&amp;B &lt;&quot;Sans&quot;&gt; \xc3\xa9'\"/>\n\t\t</sf:fontName>\n"
      "\t\t<sf:fontSize>\n\t\t\t<sf:number sfa:number=\"10.500000\" sfa:type=\"f\"/>\n\t\t</sf:fontSize>\n"
      "\t\t<sf:fontColor>\n\t\t\t<sf:color xsi:type=\"sfa:calibrated-rgb-color-type\" sfa:r=\"1.000000\" "
      "sfa:g=\"0.000000\" sfa:b=\"0.200000\" sfa:a=\"1.000000\"/>\n\t\t</sf:fontColor>\n"
      "\t\t<sf:textBackground>\n\t\t\t<sf:color xsi:type=\"sfa:calibrated-rgb-color-type\" sfa:r=\"0.000000\" "
      "sfa:g=\"0.000000\" sfa:b=\"1.000000\" sfa:a=\"1.000000\"/>\n\t\t</sf:textBackground>\n"
      "\t\t<sf:tracking>\n\t\t\t<sf:number sfa:number=\"-1.250000\" sfa:type=\"f\"/>\n\t\t</sf:tracking>\n"
      "\t</sf:property-map>\n"
      "</sf:characterstyle>\n";
  EXPECT_NE(index.find(styled), std::string::npos) << index.substr(index.find("<sf:anon-styles"), 3000);
  // The plain run: no colours, everything off, a style of its own.
  EXPECT_EQ(Count(index, "<sf:characterstyle sf:parent-ident"), 2u);
  EXPECT_EQ(Count(index, "<sf:fontColor>"), 1u);
}

TEST(HostilePagesWriter, TextAndGeometryStayWellFormed) {
  auto opened = OpenWriter("hostile.pages");
  ASSERT_TRUE(opened);
  auto page = TargetOf(*opened)->StartPage();
  // XML 1.0 has no way to hold U+0001, U+FFFE or a lone surrogate, not even as a character
  // reference, so the writer cannot pass them through by escaping. The surrogate is added by a
  // cast because a string literal may not name one.
  std::wstring text = L"a\u0001b";
  text += static_cast<wchar_t>(0xFFFE);
  text += static_cast<wchar_t>(0xD800);
  text += L"c";
  AddLine(*page, text);
  // A single run of 1048576 characters, to show that the length of a text does not break the
  // package.
  AddLine(*page, std::wstring(1 << 20, L'x'));
  auto shape = page->AddShape();
  // The width and height of this box are 4294967295, which does not fit in int32_t, so the
  // difference of two edges cannot be taken in that type.
  shape->SetBounds({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
  shape->MoveTo(INT32_MIN, INT32_MAX);
  shape->SetLineWidth(std::numeric_limits<float>::quiet_NaN());
  shape->Commit();
  // One side is negative and the other far above the largest page, and both are set after the
  // drawables were added.
  page->SetPageSize({-5, INT32_MAX});
  page.reset();
  ASSERT_TRUE(opened->Save());
  EXPECT_EQ(PackageProblems(opened->output, "-", 1), "");
}

TEST(PagesWriter, RefusalsAndFailuresAreReported) {
  // Save before Open.
  {
    auto* writer = static_cast<pages::CPagesWriter*>(pages::NewPagesWriter());
    // Neither call has a document to work on, and both must answer false instead of failing on the
    // missing one.
    EXPECT_FALSE(writer->Save(nullptr));
    EXPECT_FALSE(writer->WritePageInternal(nullptr));
    writer->Release();
  }
  // A path that names a file is refused and the file left alone.
  {
    std::string file = ScratchDir() + "/a-file.txt";
    // The four bytes are counted again after the refused Open, which shows that the file was
    // neither removed nor emptied.
    WriteFileBytes(file, "keep", 4);
    auto* writer = static_cast<pages::CPagesWriter*>(pages::NewPagesWriter());
    TestWideString path(Wide(file));
    EXPECT_FALSE(writer->Open(&path));
    writer->Release();
    EXPECT_EQ(ReadFileBytes(file).size(), 4u);
  }
  // A caller's folder with files of its own: they stay, unzipped.
  {
    std::string folder = ScratchDir() + "/callers";
    // Leftovers of an earlier run would spoil the exact folder listing at the end of this block.
    RunToolUncached({"rm", "-rf", folder});
    RunToolUncached({"mkdir", "-p", folder});
    WriteFileBytes(folder + "/mine.txt", "mine", 4);
    auto opened = OpenWriter("callers.pages", folder);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(opened->Save());
    // The caller's file lies in the folder handed to the writer, but the package holds only what
    // the writer made.
    EXPECT_EQ(ZipEntries(opened->output), std::vector<std::string>{"index.xml"});
    // A second Save does not finish the document again.
    EXPECT_FALSE(opened->writer->Save(nullptr));
    // The listing is taken only after the opened writer is destroyed, because the writer's own
    // folder is expected to be gone by then, and the caller's file to remain.
    opened.reset();
    EXPECT_EQ(ReadFileBytes(folder + "/mine.txt").size(), 4u);
    EXPECT_EQ(ListFolder(folder), std::vector<std::string>{"mine.txt"}) << "the writer's own folder is gone";
  }
  // A short write into the host stream.
  {
    auto opened = OpenWriter("short.pages");
    ASSERT_TRUE(opened);
    // The stream takes no more than 100 bytes, fewer than the package needs, so Save must notice
    // the shortfall and not report success.
    opened->stream.writeLimit = 100;
    EXPECT_FALSE(opened->writer->Save(nullptr));
  }
  // A part file that cannot be written makes Save answer false.
  {
    auto opened = OpenWriter("unwritable.pages");
    ASSERT_TRUE(opened);
    std::wstring wide = opened->writer->GetDocument()->GetWorkingFolder();
    // The path is narrowed one character at a time, which works only while the scratch folder's
    // name is plain ASCII.
    std::string folder(wide.begin(), wide.end());
    // The drawables file replaced by a folder: nothing can be joined from it.
    unlink((folder + "/drawables.xml").c_str());
    // The file has to be unlinked first, since mkdir fails on a name that exists. A folder in its
    // place cannot be read as a file by any user, whereas removing permissions would not stop a
    // test run as root.
    mkdir((folder + "/drawables.xml").c_str(), 0700);
    EXPECT_FALSE(opened->writer->Save(nullptr));
  }
}

}  // namespace
