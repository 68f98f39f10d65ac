// The workbook package: folders, part names, content types, relationships,
// sheet, drawing and media numbering, the order of the saves and the saves
// that must fail.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "api/std_file_stream.h"
#include "tests/support/test_paths.h"
#include "tests/writers/docx/docx_test_package.h"
#include "tests/writers/pptx/pptx_test_util.h"
#include "tests/writers/xlsx/xlsx_test_support.h"
#include "writers/xlsx/xlsx_package.h"
#include "writers/xlsx/xlsx_picture.h"
#include "writers/xlsx/xlsx_workbook.h"
#include "writers/xlsx/xlsx_workbook_part.h"

namespace {

using namespace vantrel::testing;
using pptx_test::Attr;
using pptx_test::ParsedXml;
using xlsx_test::TestWorkbook;

// "Id Target" of every relationship of a relationships part.
std::vector<std::string> Relationships(const std::string& text) {
  std::vector<std::string> list;
  ParsedXml xml(text);
  // Entries come in file order, so a comparison with a literal list checks the order of the
  // relationships as well as their Ids and targets.
  for (const XmlNodeRecord* entry : xml.All("Relationships/Relationship")) {
    list.push_back(Attr(entry, "Id") + " " + Attr(entry, "Target"));
  }
  return list;
}

// Part names of the Override entries in file order. Default entries, which go by file extension,
// are not among them, so a test of those has to search the text itself.
std::vector<std::string> Overrides(const std::string& text) {
  std::vector<std::string> list;
  ParsedXml xml(text);
  for (const XmlNodeRecord* entry : xml.All("Types/Override")) list.push_back(Attr(entry, "PartName"));
  return list;
}

// A JPEG-named file of a few bytes, opened for reading.
std::shared_ptr<IBinaryStream> ImageStream(const std::string& bytes) {
  std::string path = ScratchDir() + "/picture.jpg";
  // The bytes go to disk first because the stream reads the file, not the string.
  WriteFileBytes(path, bytes.data(), bytes.size());
  return std::make_shared<CStdFileStream>(path, std::ios::in | std::ios::binary);
}

// Ids and names count from 1 and contents from 0, and all of them start over at each call: the
// first picture of any sheet is "image1.jpg" holding "jpeg 0". The asserted picture ends only this
// helper when it is null; the calling test runs on.
void AddPictures(ISheetWriter& sheet, int count) {
  for (int i = 0; i < count; ++i) {
    auto picture = sheet.AddPicture();
    ASSERT_TRUE(picture);
    picture->SetName(L"image" + std::to_wstring(i + 1) + L".jpg");
    picture->SetId(static_cast<uint64_t>(i + 1));
    picture->SetBounds({0, 0, 12700, 12700});
    picture->SetAnchor(0, 0, 0, 0);
    picture->SetImage(ImageStream("jpeg " + std::to_string(i)), 1, 1);
  }
}

TEST(XlsxPackage, AFolderThatDoesNotExistGivesAFreshTemporaryFolder) {
  std::string missing = ScratchDir() + "/not/there";
  auto package = CreateXlsxPackage(Wide(missing));
  ASSERT_TRUE(package);
  std::string folder = Narrow(package->GetFolder());
  // A search from the back limited to position 0 matches only a prefix, so npos means that the
  // folder does not lie under the missing path.
  EXPECT_EQ(folder.rfind(missing, 0), std::string::npos);
  for (const char* sub : {"_rels", "docProps", "xl/_rels", "xl/worksheets/_rels", "xl/tables", "xl/drawings/_rels"}) {
    EXPECT_TRUE(PathExists(folder + "/" + sub)) << sub;
  }
  package.reset();
  // The last reference is gone here and the temporary folder with it. Its path was copied before,
  // as the package can no longer be asked.
  EXPECT_FALSE(PathExists(folder));
  EXPECT_FALSE(PathExists(missing));
}

TEST(XlsxPackage, SheetsAreNumberedNamedRelatedAndOverriddenInOrder) {
  TestWorkbook book(1);
  ASSERT_TRUE(book.workbook->NewSheet());
  ASSERT_TRUE(book.workbook->NewSheet());
  ASSERT_TRUE(book.SaveParts());
  ParsedXml workbook(book.Part("xl/workbook.xml"));
  std::vector<std::string> sheets;
  for (const XmlNodeRecord* sheet : workbook.All("workbook/sheets/sheet")) {
    sheets.push_back(Attr(sheet, "name") + " " + Attr(sheet, "sheetId") + " " + Attr(sheet, "r:id"));
  }
  // The styles part takes rId1, so a sheet's relationship number is one above its sheetId: sheet 2
  // has rId3.
  EXPECT_EQ(sheets, (std::vector<std::string>{"sheet1 1 rId2", "sheet2 2 rId3"}));
  EXPECT_EQ(Relationships(book.Part("xl/_rels/workbook.xml.rels")),
            (std::vector<std::string>{"rId1 styles.xml", "rId2 worksheets/sheet1.xml", "rId3 worksheets/sheet2.xml"}));
  EXPECT_EQ(Relationships(book.Part("_rels/.rels")),
            (std::vector<std::string>{"rId1 docProps/core.xml", "rId2 docProps/app.xml", "rId3 xl/workbook.xml"}));
  EXPECT_EQ(Overrides(book.Part("[Content_Types].xml")),
            (std::vector<std::string>{"/docProps/core.xml", "/docProps/app.xml", "/xl/workbook.xml", "/xl/styles.xml",
                                      "/xl/worksheets/sheet1.xml", "/xl/worksheets/sheet2.xml"}));
  // The app properties list the sheets.
  ParsedXml app(book.Part("docProps/app.xml"));
  std::vector<std::string> titles;
  for (const XmlNodeRecord* title : app.All("Properties/TitlesOfParts/vt:vector/vt:lpstr")) {
    titles.push_back(pptx_test::Value(title));
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"sheet1", "sheet2"}));
  // The count in the heading pairs has to agree with the two titles above.
  EXPECT_EQ(pptx_test::Value(app.First("Properties/HeadingPairs/vt:vector/vt:variant/vt:i4")), "2");
}

TEST(XlsxPackage, DrawingsFollowTheirSheetsAndMediaTheWorkbook) {
  // Three sheets holding 2, 0 and 1 pictures, each saved at its page end.
  TestWorkbook book(0);
  // The pictures become image1 and image2 on the first sheet and image3 on the third. Drawings
  // take the number of their sheet, so the second sheet leaves a gap at drawing2 instead of
  // passing its number on.
  for (int pictures : {2, 0, 1}) {
    auto sheet = xlsx_test::WriteTextSheet(*book.workbook, 1, 1);
    AddPictures(*sheet, pictures);
    book.workbook->EndPage();
  }
  ASSERT_TRUE(book.SaveParts());
  EXPECT_TRUE(book.Exists("xl/drawings/drawing1.xml"));
  EXPECT_FALSE(book.Exists("xl/drawings/drawing2.xml"));
  EXPECT_TRUE(book.Exists("xl/drawings/drawing3.xml"));
  EXPECT_EQ(Relationships(book.Part("xl/drawings/_rels/drawing1.xml.rels")),
            (std::vector<std::string>{"rId1 ../media/image1.jpg", "rId2 ../media/image2.jpg"}));
  EXPECT_EQ(Relationships(book.Part("xl/drawings/_rels/drawing3.xml.rels")),
            (std::vector<std::string>{"rId1 ../media/image3.jpg"}));
  // The third sheet's only picture was made with i = 0 and named image1.jpg; the media file is
  // numbered through the workbook all the same, so names set on two sheets do not collide.
  EXPECT_EQ(book.Part("xl/media/image3.jpg"), "jpeg 0");
  EXPECT_EQ(Relationships(book.Part("xl/worksheets/_rels/sheet3.xml.rels")),
            (std::vector<std::string>{"rId1 ../drawings/drawing3.xml"}));
  // A sheet without drawing objects still has its (empty) relationships.
  EXPECT_TRUE(Relationships(book.Part("xl/worksheets/_rels/sheet2.xml.rels")).empty());
  EXPECT_TRUE(ParsedXml(book.Part("xl/worksheets/_rels/sheet2.xml.rels")).First("Relationships"));
  EXPECT_EQ(book.Part("xl/worksheets/sheet2.xml").find("<drawing"), std::string::npos);
  // Relationship ids start over in each sheet's own relationships part, hence rId1 on the third
  // sheet too.
  EXPECT_NE(book.Part("xl/worksheets/sheet3.xml").find("<drawing r:id=\"rId1\"/>"), std::string::npos);
  // Media files are JPEGs by their extension, without overrides.
  std::string types = book.Part("[Content_Types].xml");
  EXPECT_NE(types.find("<Default Extension=\"jpg\" ContentType=\"image/jpeg\"/>"), std::string::npos) << types;
  EXPECT_EQ(types.find("/xl/media/"), std::string::npos);
  EXPECT_NE(types.find("/xl/drawings/drawing3.xml"), std::string::npos);
}

// A shape needs a drawing part but refers to no media, so the drawing's relationships have no
// entries. The sheet has no rows or columns, which leaves the shape as its only content.
TEST(XlsxPackage, ASheetWithOnlyAShapeHasADrawingWithoutRelationships) {
  TestWorkbook book(0);
  auto sheet = xlsx_test::WriteTextSheet(*book.workbook, 0, 0);
  ASSERT_TRUE(sheet->AddShape());
  book.workbook->EndPage();
  ASSERT_TRUE(book.SaveParts());
  EXPECT_TRUE(book.Exists("xl/drawings/drawing1.xml"));
  EXPECT_TRUE(Relationships(book.Part("xl/drawings/_rels/drawing1.xml.rels")).empty());
}

TEST(XlsxPackage, AWorkbookWithoutSheetsIsAValidPackage) {
  TestWorkbook book(0);
  std::string xlsx = book.SaveXlsx("empty.xlsx");
  // An empty path is how the helper reports a failed save.
  ASSERT_FALSE(xlsx.empty());
  EXPECT_EQ(RunToolUncached({"unzip", "-tq", xlsx}).exitCode, 0);
  std::vector<std::string> files;
  for (const std::string& entry : xlsx_test::SortedEntries(xlsx)) {
    // Folder entries of the archive end in a slash and are left out, so the list below holds files
    // only.
    if (entry.back() != '/') files.push_back(entry);
  }
  // The order is by byte value, not by position in the archive: '[' sorts before '_', and both
  // before the small letters.
  EXPECT_EQ(files, (std::vector<std::string>{"[Content_Types].xml", "_rels/.rels", "docProps/app.xml",
                                             "docProps/core.xml", "xl/_rels/workbook.xml.rels", "xl/styles.xml",
                                             "xl/workbook.xml"}));
  EXPECT_EQ(pptx_test::LintFolder(pptx_test::Unpack(xlsx)), "");
  ParsedXml workbook(ZipEntry(xlsx, "xl/workbook.xml"));
  ASSERT_TRUE(workbook.First("workbook/sheets"));
  // The sheets element is written even when it has no children.
  EXPECT_TRUE(workbook.All("workbook/sheets/sheet").empty());
  EXPECT_EQ(pptx_test::ChildNames(workbook.First("workbook")),
            (std::vector<std::string>{"fileVersion", "workbookPr", "bookViews", "sheets", "calcPr"}));
  std::string app = ZipEntry(xlsx, "docProps/app.xml");
  EXPECT_EQ(app.find("TitlesOfParts"), std::string::npos);
  EXPECT_EQ(app.find("HeadingPairs"), std::string::npos);
  std::string core = ZipEntry(xlsx, "docProps/core.xml");
  EXPECT_NE(core.find(">2017-09-30T08:42:00Z</dcterms:created>"), std::string::npos) << core;
}

// Writes to /dev/full fail for lack of space although opening it succeeds, so each case reaches
// the write itself. The first sheet is tried in both modes because it is written at different
// times: at the save in mode 1, for its page in mode 0. The second failure comes from work begun
// at the page end and must still be known when the parts are saved.
TEST(XlsxPackage, HostilePartsThatCannotBeWrittenFailTheSave) {
  struct Case {
    const char* part;
    uint32_t mode;
  } cases[] = {{"xl/styles.xml", 0}, {"xl/workbook.xml", 0}, {"xl/worksheets/sheet1.xml", 1},
               {"xl/drawings/drawing1.xml", 1}, {"xl/worksheets/sheet1.xml", 0}};
  for (const Case& c : cases) {
    TestWorkbook book(c.mode);
    // The link has to be in place before the page ends, since mode 0 may write the sheet from then
    // on. The folders of the parts already exist at this point.
    ASSERT_EQ(symlink("/dev/full", (book.Folder() + "/" + c.part).c_str()), 0) << c.part;
    auto sheet = xlsx_test::WriteTextSheet(*book.workbook, 2, 2);
    // Without a drawing object there would be no drawing1.xml to write, and that case could not
    // fail.
    sheet->AddShape();
    book.workbook->EndPage();
    EXPECT_FALSE(book.SaveParts()) << c.part << " mode " << c.mode;
  }
}

}  // namespace
