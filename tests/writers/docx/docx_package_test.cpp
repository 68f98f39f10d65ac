// The package's media parts and relationships (scratch picture files moved
// in where they can be), its fixed parts and their default content, and
// part saves.

#include "writers/docx/docx_package.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "api/held_bytes_stream.h"
#include "api/std_file_stream.h"
#include "tests/writers/docx/docx_test_package.h"
#include "writers/docx/docx_default_content.h"
#include "writers/docx/docx_document_part.h"
#include "writers/docx/docx_fixed_parts.h"
#include "writers/docx/docx_numbering_part.h"
#include "writers/docx/limits.h"
#include "writers/docx/wml/body.h"
#include "writers/docx/wml/document.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/run.h"

namespace {

using namespace vantrel::testing;

// Prints the part's tree as it stands in memory, so no save is needed before a check.
std::string Printed(const std::shared_ptr<COpcPart>& part) {
  return PrintedXml(part->GetDocument()->GetNode());
}

TEST(DocxPackage, MediaPartsAreNumberedWithTheirRelationships) {
  auto package = CreateDocxPackage(L"");
  ASSERT_TRUE(package);
  std::wstring first, second;
  // Relationship ids and picture numbers are separate counters: the first picture is image1 but
  // gets id 5. The path comes back through the argument.
  EXPECT_EQ(package->ReserveImage(first), 5u);
  EXPECT_EQ(first, package->GetFolder() + L"/word/media/image1.jpg");
  EXPECT_EQ(package->ReserveImage(second), 6u);
  EXPECT_EQ(second, package->GetFolder() + L"/word/media/image2.jpg");
  std::string source = ScratchDir() + "/picture.png";
  ASSERT_TRUE(WriteFileBytes(source, "\x89PNG", 4));
  // The part's name comes from the picture counter and not from the source, and the bytes arrive
  // unchanged.
  EXPECT_EQ(package->AddImage(Wide(source)), 7u);
  EXPECT_EQ(ReadText(Narrow(package->GetFolder()) + "/word/media/image3.jpg"), "\x89PNG");
  // 0 means failure. The missing file must not be registered either, so the map below still holds
  // three pictures.
  EXPECT_EQ(package->AddImage(Wide(ScratchDir() + "/missing.jpg")), 0u);
  EXPECT_EQ(package->GetImages().size(), 3u);
  // The map keeps names from the package root, with a leading slash, while the relationship's
  // target below is relative to the word folder.
  EXPECT_EQ(package->GetImages().at(5), L"/word/media/image1.jpg");

  std::string types = Printed(package->GetContentTypes());
  EXPECT_NE(types.find("<Default Extension=\"jpg\" ContentType=\"image/jpeg\"/>"),
            std::string::npos);
  // The first and the last match are the same place, so three pictures share one Default entry.
  // The packaging standard allows one per extension.
  EXPECT_EQ(types.find("Extension=\"jpg\""), types.rfind("Extension=\"jpg\""));
  std::string rels = Printed(package->GetDocumentPart()->GetRelationships());
  EXPECT_NE(rels.find("Id=\"rId5\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                      "relationships/image\" Target=\"media/image1.jpg\""),
            std::string::npos)
      << rels;
}

// lstat looks at the name itself: a link counts as existing even when its target is gone, which
// the tests on links rely on.
bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// The picture file at `path` handed to the package as a scratch image.
uint64_t AddScratch(CDocxPackage& package, const std::string& path, int64_t limit) {
  // The stream stays open on the file during the call, so the package may rename a file that is
  // still being held open, which POSIX permits.
  CStdFileStream stream(path, std::ios_base::in | std::ios_base::binary);
  return package.AddScratchImage(stream, limit);
}

// This stream has bytes but no file behind it, so there is nothing to move and the package has to
// hold or write the bytes.
uint64_t AddHeld(CDocxPackage& package, const std::string& bytes, int64_t limit) {
  CHeldBytesStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  return package.AddScratchImage(stream, limit);
}

// Pictures handed over in memory stay there until the save, which zips
// them; a picture over the limit or with a name taken in the folder is
// refused, and pictures beyond the held budget are written into the
// folder.
TEST(DocxPackage, PicturesInMemoryAreHeldUntilTheSaveWithinTheirBudget) {
  auto package = CreateDocxPackage(L"");
  ASSERT_TRUE(package);
  const std::string media = Narrow(package->GetFolder()) + "/word/media/";
  EXPECT_EQ(AddHeld(*package, "JPEG", 100), 5u);
  EXPECT_FALSE(Exists(media + "image1.jpg"));
  // The budget counts the bytes of the held pictures, here the four of "JPEG".
  EXPECT_EQ(package->GetHeldBytes(), 4u);
  // Ten bytes against a limit of nine. The refusal uses up neither an id nor a picture number: the
  // next picture accepted below still gets 6 and image2.jpg.
  EXPECT_EQ(AddHeld(*package, "0123456789", 9), 0u) << "over the limit";

  EXPECT_FALSE(Exists(media)) << "held pictures need no media folder";
  // The test has to create the folder itself to plant a file under the next picture's name, as the
  // held picture created none.
  ASSERT_EQ(mkdir(media.c_str(), 0700), 0);
  ASSERT_TRUE(WriteFileBytes(media + "image2.jpg", "OLD", 3));
  EXPECT_EQ(AddHeld(*package, "NEW", 100), 0u) << "a name taken";
  EXPECT_EQ(ReadText(media + "image2.jpg"), "OLD");
  // With the name free again, the next picture can become image2.jpg.
  unlink((media + "image2.jpg").c_str());

  auto large = std::make_shared<minizpp::HeldFile>();
  // This picture is as large as the whole budget, and four bytes are already held, so it exceeds
  // the budget by four and has to go to the folder.
  large->bytes.assign(COpcPackage::kMaxHeldBytes, 0x5A);
  EXPECT_EQ(package->AddHeldImage(large, docx_limits::kMaxPictureBytes), 6u);
  // A picture written to the folder must not be charged to the budget, so the count stays at the
  // first picture's four bytes.
  EXPECT_EQ(package->GetHeldBytes(), 4u) << "beyond the budget";
  struct stat st {};
  ASSERT_EQ(stat((media + "image2.jpg").c_str(), &st), 0);
  EXPECT_EQ(static_cast<uint64_t>(st.st_size), COpcPackage::kMaxHeldBytes);

  std::vector<uint8_t> zip;
  // The zip must join both kinds of picture: the held one from memory and the large one from the
  // folder.
  ASSERT_TRUE(package->SaveToMemory(zip));
  const std::string path = ScratchDir() + "/held.docx";
  ASSERT_TRUE(WriteFileBytes(path, zip.data(), zip.size()));
  // unzip -t unpacks every entry and compares its checksum, so exit code 0 means the archive is
  // intact.
  EXPECT_EQ(RunToolUncached({"unzip", "-tqq", path}).exitCode, 0);
  // unzip -p writes the entry's bare bytes to the output, which makes a direct comparison
  // possible.
  const auto read = RunToolUncached({"unzip", "-p", path, "word/media/image1.jpg"});
  EXPECT_EQ(read.output, "JPEG");
  EXPECT_FALSE(Exists(media + "image1.jpg")) << "nothing written for the save";
}

// A scratch picture file becomes its media part by a move; a link, a file
// over the limit or a name already taken is copied or refused, and the
// source stays where it was.
TEST(DocxPackage, AScratchPictureFileIsMovedInWhereItCanBe) {
  auto package = CreateDocxPackage(L"");
  ASSERT_TRUE(package);
  const std::string media = Narrow(package->GetFolder()) + "/word/media/";
  const std::string moved = ScratchDir() + "/scratch-moved.jpg";
  ASSERT_TRUE(WriteFileBytes(moved, "JPEG", 4));
  EXPECT_EQ(AddScratch(*package, moved, 100), 5u);
  // The source being gone is what tells a move from a copy.
  EXPECT_FALSE(Exists(moved));
  EXPECT_EQ(ReadText(media + "image1.jpg"), "JPEG");

  // A link is not moved: its target's bytes are written through a new file.
  const std::string target = ScratchDir() + "/scratch-target.jpg";
  const std::string link = ScratchDir() + "/scratch-link.jpg";
  ASSERT_TRUE(WriteFileBytes(target, "LINKED", 6));
  // symlink fails when the name exists, so a link left by an earlier run is removed first.
  unlink(link.c_str());
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  EXPECT_EQ(AddScratch(*package, link, 100), 6u);
  EXPECT_TRUE(Exists(link));
  struct stat st {};
  // ReadText follows links, so a link moved into the folder would pass the content check. lstat
  // shows that the part is a regular file of its own.
  ASSERT_EQ(lstat((media + "image2.jpg").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(ReadText(media + "image2.jpg"), "LINKED");

  // Over the limit: neither moved nor copied.
  const std::string large = ScratchDir() + "/scratch-large.jpg";
  ASSERT_TRUE(WriteFileBytes(large, "0123456789", 10));
  // Ten bytes with a limit of nine: the size is checked before the file is moved, so the source
  // stays and no part appears.
  EXPECT_EQ(AddScratch(*package, large, 9), 0u);
  EXPECT_TRUE(Exists(large));
  EXPECT_FALSE(Exists(media + "image3.jpg"));

  // The next name taken already (a file the package did not register):
  // the scratch file stays and the picture gets no part.
  ASSERT_TRUE(WriteFileBytes(media + "image3.jpg", "OLD", 3));
  const std::string blocked = ScratchDir() + "/scratch-blocked.jpg";
  ASSERT_TRUE(WriteFileBytes(blocked, "NEW", 3));
  EXPECT_EQ(AddScratch(*package, blocked, 100), 0u);
  EXPECT_TRUE(Exists(blocked));
  // An existing file must not be overwritten, neither by the move nor by a copy in its place.
  EXPECT_EQ(ReadText(media + "image3.jpg"), "OLD");
  // The moved file and the copied link are registered, the two refused pictures are not.
  EXPECT_EQ(package->GetImages().size(), 2u);
  // The moved source is gone already; the files that stayed behind are removed here.
  unlink(target.c_str());
  unlink(link.c_str());
  unlink(large.c_str());
  unlink(blocked.c_str());
}

TEST(DocxPackage, NumberingComesWithTheFirstList) {
  auto package = CreateDocxPackage(L"");
  ASSERT_TRUE(package);
  // The plain getter does not create the part, so a document without lists has none.
  EXPECT_EQ(package->GetNumberingPart(), nullptr);
  // Reserving a picture first takes id 5, which shows below that the numbering part draws its id 6
  // from the same counter.
  std::wstring image;
  package->ReserveImage(image);
  auto numbering = package->GetOrCreateNumberingPart();
  // A second call must return the same part, or lists would be spread over two parts.
  EXPECT_EQ(package->GetOrCreateNumberingPart(), numbering);
  std::string rels = Printed(package->GetDocumentPart()->GetRelationships());
  EXPECT_NE(rels.find("Id=\"rId6\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                      "relationships/numbering\" Target=\"numbering.xml\""),
            std::string::npos)
      << rels;
  EXPECT_NE(Printed(package->GetContentTypes()).find("PartName=\"/word/numbering.xml\""),
            std::string::npos);
  ASSERT_TRUE(package->SaveParts());
  EXPECT_TRUE(PathExists(Narrow(package->GetFolder()) + "/word/numbering.xml"));
}

TEST(DocxPackage, TheDefaultContentIsOneFontFourStylesAndThreeSettings) {
  auto package = CreateDocxPackage(L"");
  ASSERT_TRUE(package);
  WriteDefaultContent(*package);
  WriteDefaultContent(*package);  // settings stay single; fonts and styles do not de-duplicate
  std::string settings = Printed(package->GetSettingsPart());
  // The expected text runs from the end of the root's start tag to its closing tag, so a second
  // copy of any setting would break the match.
  EXPECT_NE(settings.find(">\n\t<w:hideSpellingErrors/>\n\t<w:hideGrammaticalErrors/>\n"
                          "\t<w:compat>\n\t\t<w:spaceForUL/>\n\t\t<w:noColumnBalance/>\n\t</w:compat>\n</w:settings>"),
            std::string::npos)
      << settings;

  // A new package is needed, since the first one now has its fonts and styles twice.
  auto fresh = CreateDocxPackage(L"");
  WriteDefaultContent(*fresh);
  std::string fonts = Printed(fresh->GetFontTablePart());
  EXPECT_NE(fonts.find("\t<w:font w:name=\"Times New Roman\">\n"
                       "\t\t<w:panose1 w:val=\"02020603050405020304\"/>\n"
                       "\t\t<w:charset w:val=\"00\"/>\n\t\t<w:family w:val=\"roman\"/>\n"
                       "\t\t<w:pitch w:val=\"variable\"/>\n"
                       "\t\t<w:sig w:usb0=\"E0002AFF\" w:usb1=\"C0007841\" w:usb2=\"00000009\" "
                       "w:usb3=\"00000000\" w:csb0=\"000001FF\" w:csb1=\"00000000\"/>\n"
                       "\t</w:font>\n"),
            std::string::npos)
      << fonts;
  std::string styles = Printed(fresh->GetStylesPart());
  // Each fragment is matched with its line breaks and tabs, so nesting depth and the order of
  // neighbouring elements are checked as well. The cell margin of 108 twips is 5.4 points, and the
  // border size 4, in eighths of a point, is half a point.
  for (const char* style :
       {"<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"a\">\n\t\t<w:name "
        "w:val=\"Normal\"/>\n\t\t<w:qFormat/>\n\t\t<w:pPr>\n\t\t\t<w:widowControl w:val=\"0\"/>\n"
        "\t\t\t<w:jc w:val=\"both\"/>\n\t\t</w:pPr>\n\t</w:style>",
        "<w:style w:type=\"character\" w:default=\"1\" w:styleId=\"a0\">\n\t\t<w:name "
        "w:val=\"Default Paragraph Font\"/>\n\t\t<w:uiPriority w:val=\"1\"/>\n\t\t<w:semiHidden/>\n"
        "\t\t<w:unhideWhenUsed/>\n\t</w:style>",
        "<w:tblInd w:w=\"0\" w:type=\"dxa\"/>\n\t\t\t<w:tblCellMar>\n\t\t\t\t<w:top w:w=\"0\" "
        "w:type=\"dxa\"/>\n\t\t\t\t<w:left w:w=\"108\" w:type=\"dxa\"/>\n",
        "<w:style w:type=\"table\" w:styleId=\"a3\">\n\t\t<w:name w:val=\"Table Grid\"/>\n"
        "\t\t<w:basedOn w:val=\"a1\"/>\n\t\t<w:uiPriority w:val=\"39\"/>\n"
        "\t\t<w:rsid w:val=\"005C3953\"/>\n",
        "<w:insideV w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"}) {
    EXPECT_NE(styles.find(style), std::string::npos) << style << "\n" << styles;
  }
  // The style ids go from a1 to a3. The search covers the whole printed part, so these two
  // characters may not occur in any other value either.
  EXPECT_EQ(styles.find("a2"), std::string::npos);
  EXPECT_EQ(PartProblems("styles", styles), "");
  // These settings come from the package that was filled twice, so the repeated write must also
  // leave a valid part.
  EXPECT_EQ(PartProblems("settings", settings), "");
  EXPECT_EQ(PartProblems("fonts", fonts), "");
}

TEST(DocxPackage, DefaultPropertiesAreTheFixedValues) {
  auto package = CreateDocxPackage(L"");
  ASSERT_TRUE(package);
  package->SetDefaultCoreProperties();
  package->SetDefaultAppProperties();
  // Both times are constants and do not come from the clock, so the same input gives the same
  // properties on each run. The empty elements are written and not left out.
  std::string core = Printed(package->GetCoreProperties());
  for (const char* element :
       {"<dc:title/>", "<dc:creator/>", "<cp:lastModifiedBy/>", "<cp:revision>2</cp:revision>",
        "<dcterms:created xsi:type=\"dcterms:W3CDTF\">2017-09-30T08:42:00Z</dcterms:created>",
        "<dcterms:modified xsi:type=\"dcterms:W3CDTF\">2017-09-30T08:42:00Z</dcterms:modified>"}) {
    EXPECT_NE(core.find(element), std::string::npos) << element << "\n" << core;
  }
  std::string app = Printed(package->GetAppProperties());
  EXPECT_NE(app.find("<Template>Normal.dotm</Template>\n\t<TotalTime>0</TotalTime>\n\t<Pages>0"
                     "</Pages>\n\t<Words>0</Words>"),
            std::string::npos)
      << app;
  EXPECT_NE(app.find("<AppVersion>16.0000</AppVersion>"), std::string::npos) << app;
  EXPECT_NE(app.find("<HyperlinksChanged>false</HyperlinksChanged>"), std::string::npos) << app;
}

TEST(DocxPackage, DamagedFoldersFailTheSavesThatNeedThem) {
  auto package = CreateDocxPackage(L"");
  ASSERT_TRUE(package);
  std::string folder = Narrow(package->GetFolder());
  // Saving the main part on its own is refused outside stream mode, so this has to be checked
  // before the mode is switched on.
  ASSERT_TRUE(package->SaveMainPart() == false) << "no stream mode yet";
  package->SetStreamMode(true);
  // This save succeeds, so the failures below come from the damage and not from the setup.
  ASSERT_TRUE(package->SaveMainPart());
  // The relationships cannot be written: the part save reports it.
  ASSERT_EQ(RunToolUncached({"rm", "-rf", folder + "/word/_rels"}).exitCode, 0);
  // The name now leads to a device and not to a folder, so no file can be opened below it. The
  // real folder had to go first, as symlink does not replace an existing name.
  ASSERT_EQ(symlink("/dev/full", (folder + "/word/_rels").c_str()), 0);
  EXPECT_FALSE(package->SaveMainPart());
  // The full save writes the same relationships and must pass the failure on too.
  EXPECT_FALSE(package->SaveParts());
}

}  // namespace

namespace {

using namespace vantrel::testing;

// Only a streamed part may drop its body after a save: a part saved whole
// needs it again at the next save.
TEST(DocxPackage, AWholePartKeepsItsBodyAcrossSaves) {
  auto package = CreateDocxPackage(L"");
  ASSERT_TRUE(package);
  package->SetOption2(true);
  // The handle is kept across the saves to compare it with the part's root afterwards.
  auto root = package->GetDocumentPart()->GetRoot();
  root->GetBody()->AddParagraph()->AddRun()->AddText(L"kept", false);
  ASSERT_TRUE(package->SaveParts());
  // The second save is the one that matters: a body dropped by the first would leave this file
  // without its text.
  ASSERT_TRUE(package->SaveParts());
  std::string file = ReadText(Narrow(package->GetFolder()) + "/word/document.xml");
  EXPECT_NE(file.find("<w:t>kept</w:t>"), std::string::npos) << file;
  // The part still has the very same root object, so handles taken before a whole save stay
  // usable.
  EXPECT_EQ(package->GetDocumentPart()->GetRoot(), root);

  // A streamed part drops it, and the old root handle is emptied.
  package->SetStreamMode(true);
  ASSERT_TRUE(package->SaveMainPart());
  // A streamed save gives the part a new root, so callers must fetch it again after each such
  // save.
  EXPECT_NE(package->GetDocumentPart()->GetRoot(), root);
  // The test still owns the old handle, so the object is alive, but its node is cleared. It
  // answers with null and does not point into a tree that was dropped.
  EXPECT_EQ(root->GetNode(), nullptr);
  EXPECT_EQ(root->GetBody(), nullptr);
}

}  // namespace
