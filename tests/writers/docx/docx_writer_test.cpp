// The Word writer as the conversion task drives it: an empty document
// saved into a host stream, checked with unzip, xmllint, python-docx and
// LibreOffice; the slot table; properties; and the saves that must fail.

#include "writers/docx/docx_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/api/slot_call.h"
#include "tests/support/office_tools.h"
#include "tests/writers/docx/docx_test_package.h"
#include "writers/docx/docx_document_part.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/wml/body.h"
#include "writers/docx/wml/document.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/run.h"

namespace {

using namespace vantrel::testing;

// A writer as the factory makes it, released at the end of the test.
struct Writer {
  Writer() : object(static_cast<CDocxWriter*>(NewDocxWriter())) {}
  // Runs on every way out of a test, so a failed ASSERT, which returns early, still gives the
  // writer back.
  ~Writer() {
    if (object) object->Release();
  }
  // Forwards to the concrete class, which lets tests call both the interface's setters and
  // accessors such as GetDocument and GetStream.
  CDocxWriter* operator->() const { return object; }
  CDocxWriter* object;
};

// Takes the writer by reference because a copy would release the same object a second time.
bool OpenIn(Writer& writer, const std::string& folder) {
  TestWideString path(Wide(folder));
  return writer->Open(&path);
}

TEST(DocxWriter, AnEmptyDocumentIsTheFixedPackage) {
  std::string folder = ScratchDir();
  TestMemoryStream stream;
  TestStreamHolder holder(&stream);
  // Declared after the stream and its holder, so it is destroyed first and can still drop a stream
  // reference it holds.
  Writer writer;
  ASSERT_TRUE(OpenIn(writer, folder));
  TestWideString title(L"Quarterly report \u00e9"), author(L"Vantrel Tests");
  // One date carries an offset and one is UTC. The first must come out an hour earlier, 03:04:05
  // at +01'00' becoming 02:04:05, while the second keeps 08:09:10.
  TestByteString created("D:20240102030405+01'00'"), modified("D:20240607080910Z");
  EXPECT_TRUE(writer->SetTitle(&title));
  EXPECT_TRUE(writer->SetAuthor(&author));
  EXPECT_TRUE(writer->SetCreationDate(&created));
  EXPECT_TRUE(writer->SetModDate(&modified));
  ASSERT_TRUE(writer->SetOutputStream(&holder));
  ASSERT_TRUE(writer->Save(nullptr));
  // The count of 1 is the test's own reference. The writer is still alive here, so the save itself
  // must have let go, not the writer's release.
  EXPECT_EQ(stream.refs, 1) << "the sink gives its reference back once the zip is closed";
  std::string docx = WriteDocx(stream.bytes, "empty.docx");

  EXPECT_EQ(RunToolUncached({"unzip", "-tq", docx}).exitCode, 0);
  std::vector<std::string> entries = ZipEntries(docx);
  // Sorting takes the archive's own entry order out of the comparison. The order is by byte value,
  // which puts '[' before '_' and '_' before the lower-case letters.
  std::sort(entries.begin(), entries.end());
  // The list is exact: a new part must be added here. The entry word/theme/ is a folder with no
  // part inside it.
  EXPECT_EQ(entries,
            (std::vector<std::string>{
                "[Content_Types].xml", "_rels/", "_rels/.rels", "docProps/", "docProps/app.xml",
                "docProps/core.xml", "word/", "word/_rels/", "word/_rels/document.xml.rels",
                "word/document.xml", "word/fontTable.xml", "word/settings.xml", "word/styles.xml",
                "word/theme/", "word/webSettings.xml"}));
  for (const std::string& entry : entries) {
    // Folder entries end in a slash and hold no XML to check.
    if (entry.back() == '/') continue;
    EXPECT_EQ(PartProblems(entry, ZipEntry(docx, entry)), "");
  }

  std::string types = ZipEntry(docx, "[Content_Types].xml");
  // Without a list or a picture, neither the numbering part nor the jpg extension may be declared.
  EXPECT_EQ(types.find("numbering"), std::string::npos);
  EXPECT_EQ(types.find("Extension=\"jpg\""), std::string::npos);
  for (const char* part :
       {"/docProps/core.xml", "/docProps/app.xml", "/word/document.xml", "/word/fontTable.xml",
        "/word/settings.xml", "/word/styles.xml", "/word/webSettings.xml"}) {
    EXPECT_NE(types.find(std::string("PartName=\"") + part + "\""), std::string::npos) << part;
  }
  // The whole text is compared, so ids, order, tabs and the blank line at the end are all fixed.
  EXPECT_EQ(
      ZipEntry(docx, "_rels/.rels"),
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
      "\t<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/package/2006/"
      "relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>\n"
      "\t<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
      "2006/relationships/extended-properties\" Target=\"docProps/app.xml\"/>\n"
      "\t<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
      "2006/relationships/officeDocument\" Target=\"word/document.xml\"/>\n"
      "</Relationships>\n\n");
  std::string rels = ZipEntry(docx, "word/_rels/document.xml.rels");
  const char* targets[] = {"fontTable.xml", "settings.xml", "styles.xml", "webSettings.xml"};
  // Ids count from 1 in the order of the targets: index 0 is rId1 for fontTable.xml and index 3 is
  // rId4 for webSettings.xml. The target is searched from the id onwards, so one standing only
  // ahead of its id does not count.
  for (int i = 0; i < 4; ++i) {
    std::string id = "Id=\"rId" + std::to_string(i + 1) + "\"";
    size_t at = rels.find(id);
    ASSERT_NE(at, std::string::npos) << id;
    EXPECT_NE(rels.find(std::string("Target=\"") + targets[i] + "\"", at), std::string::npos);
  }
  EXPECT_EQ(rels.find("rId5"), std::string::npos);
  std::string app = ZipEntry(docx, "docProps/app.xml");
  // The count is of pages written through the writer, none here, although LibreOffice lays the
  // empty body out as one page further down.
  EXPECT_NE(app.find("<Pages>0</Pages>"), std::string::npos) << app;
  EXPECT_NE(app.find("<Template>Normal.dotm</Template>"), std::string::npos) << app;

  auto read = RunDebianPython(
      "import docx, sys\n"
      "c = docx.Document(sys.argv[1]).core_properties\n"
      "print(c.title, '|', c.author, '|', c.created.isoformat(), '|', c.modified.isoformat(),\n"
      "      '|', c.revision, '|', c.subject == '', '|', len(docx.Document(sys.argv[1]).styles))\n",
      {docx});
  // Both times are in UTC, the accented letter arrives as the two UTF-8 bytes C3 A9, and the
  // subject that was never set reads as an empty string.
  EXPECT_EQ(read.output,
            "Quarterly report \xC3\xA9 | Vantrel Tests | 2024-01-02T02:04:05 | "
            "2024-06-07T08:09:10 | 2 | True | 4\n");

  std::string pdf = ConvertWithLibreOffice(docx);
  EXPECT_EQ(PdfPageCount(pdf), 1);
}

TEST(DocxWriter, SlotsAnswerAsTheConversionTaskExpects) {
  TestMemoryStream stream;
  TestStreamHolder holder(&stream), none(nullptr);
  Writer writer;
  // The slots are called through an untyped pointer, so the object is first converted to the
  // interface whose slots are being numbered.
  void* object = static_cast<IDocumentWriter*>(writer.object);
  EXPECT_EQ(CallSlot<uint32_t>(object, 5), 1u);
  // There is no package before Open, and the slot answers null instead of making one.
  EXPECT_EQ(CallSlot<CDocxPackage*>(object, 19), nullptr);
  PdfInterfaceId id{};
  // Pointing the result at a known address beforehand shows that a refused query writes nothing to
  // it, not even null.
  void* untouched = &id;
  EXPECT_FALSE(writer->QueryInterface(id, &untouched));
  EXPECT_EQ(untouched, &id);
  EXPECT_FALSE(writer->WritePage(nullptr, nullptr));
  // The nulls are cast so that the slot receives arguments of definite pointer types.
  EXPECT_FALSE(
      CallSlot<bool>(object, 18, static_cast<CLayoutPage*>(nullptr), static_cast<void*>(nullptr)));

  TestWideString title(L"T"), empty(L"");
  // Setting through the slot number and reading back through the class ties slot 10 to the title;
  // slot 17 is tied to the modification date the same way.
  EXPECT_TRUE(CallSlot<bool>(object, 10, static_cast<IPdfWideString*>(&title)));
  EXPECT_EQ(writer->GetProperties().title, L"T");
  // Null is reported as a failure and still clears the title set before. An empty string also
  // leaves an empty title but counts as success.
  EXPECT_FALSE(writer->SetTitle(nullptr));
  EXPECT_EQ(writer->GetProperties().title, L"");
  EXPECT_TRUE(writer->SetTitle(&empty));
  TestByteString date("D:2020");
  EXPECT_TRUE(CallSlot<bool>(object, 17, static_cast<IPdfByteString*>(&date)));
  // The setter keeps the text as given, so a date with nothing but a year is stored unchanged.
  EXPECT_EQ(writer->GetProperties().modDate, "D:2020");

  // No holder keeps the stream; a holder without a stream drops it.
  EXPECT_FALSE(writer->SetOutputStream(nullptr));
  EXPECT_TRUE(writer->SetOutputStream(&holder));
  EXPECT_EQ(writer->GetStream(), &stream);
  EXPECT_FALSE(writer->SetOutputStream(nullptr));
  EXPECT_EQ(writer->GetStream(), &stream);
  EXPECT_FALSE(writer->SetOutputStream(&none));
  EXPECT_EQ(writer->GetStream(), nullptr);
  // Each reference the writer took has been returned by the time the stream is dropped, leaving
  // the test's own.
  EXPECT_EQ(stream.refs, 1);
}

TEST(DocxWriter, HostileSavesWithoutPackageOrStreamWriteNothing) {
  TestMemoryStream stream;
  TestStreamHolder holder(&stream);
  {
    // The inner scope ends the writer before the checks on the stream, so they also cover what its
    // release does.
    Writer writer;
    EXPECT_TRUE(writer->SetOutputStream(&holder));
    EXPECT_FALSE(writer->Save(nullptr));
    // Closing must cope with a writer that was never opened and has no package.
    writer->CloseDocument();
  }
  EXPECT_TRUE(stream.bytes.empty());
  EXPECT_EQ(stream.refs, 1);

  std::string folder = ScratchDir();
  Writer writer;
  ASSERT_TRUE(OpenIn(writer, folder));
  std::string package = Narrow(writer->GetDocument()->GetFolder());
  // The missing stream is noticed before the body goes to disk. The failure does not use up the
  // document, since the save below succeeds once a stream is set.
  EXPECT_FALSE(writer->Save(nullptr));
  EXPECT_FALSE(PathExists(package + "/word/document.xml")) << "nothing is written";
  ASSERT_TRUE(writer->SetOutputStream(&holder));
  EXPECT_TRUE(writer->Save(nullptr));
  EXPECT_FALSE(stream.bytes.empty());
  // The stream went with the zip: a second save has none.
  EXPECT_FALSE(writer->Save(nullptr));
}

TEST(DocxWriter, HostileOpenOnAFileWorksInAFreshTemporaryFolder) {
  std::string file = ScratchDir() + "/output.docx";
  ASSERT_TRUE(WriteFileBytes(file, "keep", 4));
  Writer writer;
  ASSERT_TRUE(OpenIn(writer, file));
  std::string package = Narrow(writer->GetDocument()->GetFolder());
  // A search for the file's path at position 0 only is a prefix test; finding nothing means the
  // package lies elsewhere.
  EXPECT_EQ(package.rfind(file, 0), std::string::npos) << package;
  EXPECT_TRUE(PathExists(package + "/word/theme"));
  EXPECT_EQ(ReadText(file), "keep");

  // A folder given by the caller gets a subfolder of the package's own;
  // only that goes when the writer does.
  std::string folder = ScratchDir() + "/given";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ASSERT_TRUE(WriteFileBytes(folder + "/mine.txt", "x", 1));
  {
    // The scope releases this writer before the folder is listed again, which is when its own
    // subfolder has to be gone.
    Writer inFolder;
    ASSERT_TRUE(OpenIn(inFolder, folder));
    std::string own = Narrow(inFolder->GetDocument()->GetFolder());
    EXPECT_EQ(own.rfind(folder + "/", 0), 0u) << own;
    EXPECT_TRUE(PathExists(own + "/word/theme"));
    // The writer holds its parts in memory: no folder is made for them.
    EXPECT_FALSE(PathExists(own + "/word/_rels"));
    EXPECT_FALSE(PathExists(own + "/docProps"));
  }
  EXPECT_TRUE(PathExists(folder + "/mine.txt"));
  // The folder is handed to the shell as $1 and so is never parsed as part of the command; the
  // second "sh" fills $0.
  EXPECT_EQ(RunToolUncached({"sh", "-c", "ls \"$1\"", "sh", folder}).output, "mine.txt\n");
}

TEST(DocxWriter, HostilePartsThatCannotBeWrittenFailTheSave) {
  TestMemoryStream stream;
  TestStreamHolder holder(&stream);
  Writer writer;
  ASSERT_TRUE(OpenIn(writer, ScratchDir()));
  std::string package = Narrow(writer->GetDocument()->GetFolder());
  // The body is the one part written into the working folder; the others
  // stay in memory, and a link put in place of one of their files is
  // never written through.
  ASSERT_EQ(symlink("/dev/full", (package + "/word/document.xml").c_str()), 0);
  ASSERT_EQ(symlink("/dev/full", (package + "/word/styles.xml").c_str()), 0);
  ASSERT_TRUE(writer->SetOutputStream(&holder));
  EXPECT_FALSE(writer->Save(nullptr));
  // The failure must show before the zip is begun, or the host would be left with part of a
  // package.
  EXPECT_TRUE(stream.bytes.empty());
}

TEST(DocxWriter, SetPropertiesReachTheCorePropertiesAndUnreadableDatesKeepTheDefaults) {
  Writer writer;
  ASSERT_TRUE(OpenIn(writer, ScratchDir()));
  TestWideString subject(L"Sub"), keywords(L"a, b"), creator(L"Not written");
  // The first date reads as year 2024 and month 13, which no calendar has.
  TestByteString bad("D:2024133"), none("");
  writer->SetSubject(&subject);
  writer->SetKeywords(&keywords);
  writer->SetCreator(&creator);
  writer->SetCreationDate(&bad);
  writer->SetModDate(&none);
  // Closing needs no output stream, so the properties can be examined in memory without a save.
  writer->CloseDocument();
  std::string core = PrintedXml(writer->GetDocument()->GetCoreProperties()->GetRoot()->GetNode());
  EXPECT_NE(core.find("<dc:subject>Sub</dc:subject>"), std::string::npos) << core;
  EXPECT_NE(core.find("<cp:keywords>a, b</cp:keywords>"), std::string::npos) << core;
  // The element dc:creator carries the author, as the first test reads it back; the text given to
  // SetCreator must not land there. Author and title were not set, and their elements stay, empty.
  EXPECT_NE(core.find("<dc:creator/>"), std::string::npos) << core;
  EXPECT_NE(core.find("<dc:title/>"), std::string::npos) << core;
  EXPECT_NE(core.find(">2017-09-30T08:42:00Z</dcterms:created>"), std::string::npos) << core;
  EXPECT_NE(core.find(">2017-09-30T08:42:00Z</dcterms:modified>"), std::string::npos) << core;
}

}  // namespace

namespace {

using namespace vantrel::testing;

// Texts straight from PDF pages: control characters, non-characters, stray
// surrogates and a run of a mebibyte leave every part well-formed, and
// what XML can carry of each text arrives.
TEST(DocxWriter, HostileTextsKeepEveryPartWellFormed) {
  std::wstring hostile = L"T";
  hostile += wchar_t(0x0001);
  hostile += L"i";
  hostile += wchar_t(0xFFFE);
  hostile += wchar_t(0xD800);
  hostile += L"t<&>";
  hostile += wchar_t(0xDC00);
  hostile += L"le";
  TestMemoryStream stream;
  TestStreamHolder holder(&stream);
  CDocxWriter* writer = static_cast<CDocxWriter*>(NewDocxWriter());
  TestWideString path(Wide(ScratchDir())), title(hostile), author(hostile);
  ASSERT_TRUE(writer->Open(&path));
  writer->SetTitle(&title);
  writer->SetAuthor(&author);
  ASSERT_TRUE(writer->SetOutputStream(&holder));
  // Text goes straight into the body's model, which Open has already set up, without passing
  // through a page.
  auto body = writer->GetDocument()->GetDocumentPart()->GetRoot()->GetBody();
  body->AddParagraph()->AddRun()->AddText(hostile, true);
  // 1 << 20 is 1048576 characters. The one at index 7 becomes U+FFFF, which XML does not allow, so
  // 1048575 come back.
  std::wstring long_run(1 << 20, L'x');
  long_run[7] = 0xFFFF;
  body->AddParagraph()->AddRun()->AddText(long_run, false);
  ASSERT_TRUE(writer->Save(nullptr));
  writer->Release();

  std::string docx = WriteDocx(stream.bytes, "hostile.docx");
  for (const std::string& entry : ZipEntries(docx)) {
    if (entry.back() == '/') continue;
    EXPECT_EQ(PartProblems(entry, ZipEntry(docx, entry)), "");
  }
  auto read = RunDebianPython(
      "import docx, sys\n"
      "d = docx.Document(sys.argv[1])\n"
      "print(d.core_properties.title, d.core_properties.author, d.paragraphs[0].text,\n"
      "      len(d.paragraphs[1].text))\n",
      {docx});
  EXPECT_EQ(read.output, "Tit<&>le Tit<&>le Tit<&>le 1048575\n");
}

}  // namespace
