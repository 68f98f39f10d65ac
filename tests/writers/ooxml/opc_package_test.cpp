// Whole packages: the zip a fresh package makes as unzip, zipinfo and
// xmllint see it, saves that fail when a part, the stream or the zip's
// close fails, working folders that are always the package's own, and
// minimal documents that python-docx, openpyxl and LibreOffice open.

#include "writers/ooxml/opc_package.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <rapidxml/rapidxml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/writers/ooxml/test_memory_stream.h"
#include "tests/writers/ooxml/xml_test_util.h"
#include "tests/writers/ooxml/zip_listing.h"
#include "writers/ooxml/namespace_uris.h"
#include "writers/ooxml/opc_package_part.h"
#include "writers/ooxml/parallel_deflate.h"
#include "writers/ooxml/zip_directory.h"

namespace {

using vantrel::testing::CheckWellFormed;
using vantrel::testing::ListZip;
using vantrel::testing::ZipEntryInfo;
using vantrel::testing::ReadFileBytes;
using vantrel::testing::RunToolUncached;
using vantrel::testing::ScratchDir;
using vantrel::testing::SourcePath;
using vantrel::testing::TestMemoryStream;
using vantrel::testing::WriteFileBytes;

// Debian's interpreter, which has python3-docx and python3-openpyxl.
constexpr char kDebianPython[] = "/usr/bin/python3";

// Wide and Narrow convert character by character, which holds for ASCII paths only. The one
// accented text in these tests is written as a wide literal instead.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// lstat looks at the link itself, so a symbolic link counts as existing even when its target is
// gone.
bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// Names in sorted order, since readdir promises none. A folder that cannot be opened gives the
// same empty list as an empty folder.
std::vector<std::string> FolderNames(const std::string& path) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(path.c_str())) {
    while (dirent* e = readdir(dir)) {
      std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Calls with the same name share one path, so a test that needs two archives side by side passes
// its own names.
std::string WriteZip(const std::vector<uint8_t>& bytes, const std::string& name = "package.zip") {
  std::string path = ScratchDir() + "/" + name;
  EXPECT_TRUE(WriteFileBytes(path, bytes.data(), bytes.size()));
  return path;
}

// Runs a command line through the shell; exit code and standard output with
// standard error.
vantrel::testing::ToolResult Shell(const std::string& command) {
  // The command is parsed by a shell, so the callers put paths in single quotes; unquoted, the
  // brackets of [Content_Types].xml would be a pattern. With a chain of commands the redirection
  // covers the last one.
  return RunToolUncached({"sh", "-c", command + " 2>&1"});
}

TEST(OpcPackage, AFreshPackageIsSixEntriesThatUnzipZipinfoAndXmllintAccept) {
  auto package = COpcPackage::Create(L"");
  ASSERT_TRUE(package);
  TestMemoryStream stream;
  CWriterOutputSink sink;
  sink.SetStream(&stream);
  ASSERT_TRUE(package->SaveToStream(&sink));
  // The save takes the stream out of the sink and flushes it once. The count of 1 shows that no
  // further reference is left to a stream that lives on this function's stack.
  EXPECT_EQ(sink.GetStream(), nullptr);
  EXPECT_EQ(stream.flushes, 1);
  EXPECT_EQ(stream.refs, 1);

  std::string zip = WriteZip(stream.bytes);
  auto test = Shell("unzip -t '" + zip + "'");
  EXPECT_EQ(test.exitCode, 0) << test.output;

  // zipinfo: names in order, folders stored, files deflated.
  auto info = Shell("zipinfo -1 '" + zip + "'");
  EXPECT_EQ(info.output,
            "[Content_Types].xml\n_rels/\n_rels/.rels\ndocProps/\ndocProps/app.xml\n"
            "docProps/core.xml\n");
  auto verbose = Shell("zipinfo -s '" + zip + "'");
  std::istringstream lines(verbose.output);
  std::string line;
  int folders = 0, files = 0;
  while (std::getline(lines, line)) {
    bool stored = line.find(" stor ") != std::string::npos;
    bool deflated = line.find(" defN ") != std::string::npos;
    // The heading and total lines of zipinfo name neither method and are skipped.
    if (!stored && !deflated) continue;
    if (line.back() == '/') {
      EXPECT_TRUE(stored) << line;
      ++folders;
    } else {
      EXPECT_TRUE(deflated) << line;
      ++files;
    }
  }
  // _rels/ and docProps/ are the two folders; with the four files they make the six entries listed
  // above.
  EXPECT_EQ(folders, 2);
  EXPECT_EQ(files, 4);

  // Every part is well-formed; content types and relationships follow the
  // packaging schemas.
  std::string out = ScratchDir() + "/unzipped";
  ASSERT_EQ(Shell("unzip -q '" + zip + "' -d '" + out + "'").exitCode, 0);
  for (const char* part :
       {"[Content_Types].xml", "_rels/.rels", "docProps/app.xml", "docProps/core.xml"}) {
    // Run without a shell, so the brackets in the part name reach xmllint as they are.
    auto lint = RunToolUncached({"xmllint", "--noout", out + "/" + part});
    EXPECT_EQ(lint.exitCode, 0) << part;
  }
  auto types = Shell("xmllint --noout --schema '" +
                     SourcePath("tests/writers/ooxml/schemas/opc-content-types.xsd") + "' '" + out +
                     "/[Content_Types].xml'");
  EXPECT_EQ(types.exitCode, 0) << types.output;
  auto rels = Shell("xmllint --noout --schema '" +
                    SourcePath("tests/writers/ooxml/schemas/opc-relationships.xsd") + "' '" + out +
                    "/_rels/.rels'");
  EXPECT_EQ(rels.exitCode, 0) << rels.output;

  auto relsBytes = ReadFileBytes(out + "/_rels/.rels");
  std::string relsText(relsBytes.begin(), relsBytes.end());
  // Compared as exact text: the space before "?>", the tabs, the blank line at the end and the
  // order of the attributes all count. The core properties take rId1 and the application
  // properties rId2.
  EXPECT_EQ(relsText, std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
                                  "<Relationships xmlns=\"") +
                          ooxml::ns::kRelationships +
                          "\">\n"
                          "\t<Relationship Id=\"rId1\" Type=\"" +
                          ooxml::rel::kCoreProperties +
                          "\" Target=\"docProps/core.xml\"/>\n"
                          "\t<Relationship Id=\"rId2\" Type=\"" +
                          ooxml::rel::kExtendedProperties +
                          "\" Target=\"docProps/app.xml\"/>\n"
                          "</Relationships>\n\n");
  // Ids continue after those in use: with rId1 and rId2 taken, the next number is 3.
  EXPECT_EQ(package->GetRelationships()->AddRelationship("t", "/x.xml"), 3u);
}

TEST(OpcPackage, SavesFailWhenThePartsTheStreamOrTheCloseFail) {
  // No sink: the parts are written all the same.
  auto package = COpcPackage::Create(L"");
  ASSERT_TRUE(package);
  EXPECT_FALSE(package->SaveToStream(nullptr));
  std::string folder = Narrow(package->GetFolder());
  EXPECT_TRUE(Exists(folder + "/[Content_Types].xml"));
  EXPECT_TRUE(Exists(folder + "/docProps/core.xml"));

  struct Case {
    const char* label;
    void (*arrange)(TestMemoryStream&, const std::string& folder);
  } cases[] = {
      {"flush fails", [](TestMemoryStream& s, const std::string&) { s.failFlush = true; }},
      {"short write", [](TestMemoryStream& s, const std::string&) { s.writeLimit = 700; }},
      {"part cannot be written",
       [](TestMemoryStream&, const std::string& f) {
         // The part's path now leads to /dev/full, the Linux device on which writes fail as on a
         // full disk. The old file goes first because symlink does not replace an existing name.
         unlink((f + "/docProps/core.xml").c_str());
         ASSERT_EQ(symlink("/dev/full", (f + "/docProps/core.xml").c_str()), 0);
       }},
      {"part folder replaced by a file",
       [](TestMemoryStream&, const std::string& f) {
         // With a plain file in the place of the folder, _rels/.rels has nowhere to be created.
         ASSERT_EQ(RunToolUncached({"rm", "-rf", f + "/_rels"}).exitCode, 0);
         ASSERT_TRUE(WriteFileBytes(f + "/_rels", "x", 1));
       }},
  };
  // A stream that cannot seek takes a small package all the same: the
  // archive's seeks stay within the bytes its io holds.
  {
    auto p = COpcPackage::Create(L"");
    ASSERT_TRUE(p);
    TestMemoryStream stream;
    stream.seekAnswer = -1;
    CWriterOutputSink sink;
    sink.SetStream(&stream);
    EXPECT_TRUE(p->SaveToStream(&sink));
    // Stronger than a successful save: the stream was not even asked to seek.
    EXPECT_EQ(stream.seeks, 0);
  }
  for (const Case& c : cases) {
    auto p = COpcPackage::Create(L"");
    ASSERT_TRUE(p);
    TestMemoryStream stream;
    CWriterOutputSink sink;
    sink.SetStream(&stream);
    // The change is made between Create and the save, because some cases need the path of a
    // working folder that already exists.
    c.arrange(stream, Narrow(p->GetFolder()));
    EXPECT_FALSE(p->SaveToStream(&sink)) << c.label;
    // Starts with one byte, so that finding it empty later proves that the failed save cleared it.
    std::vector<uint8_t> bytes{1};
    // The label decides which checks run: the cases starting with "part" fail before the archive
    // is begun, so the stream must have received nothing and the other two ways to save must fail
    // as well. The stream cases leave the parts intact and skip this.
    if (std::string(c.label).rfind("part", 0) == 0) {
      EXPECT_TRUE(stream.bytes.empty()) << c.label;
      EXPECT_FALSE(p->SaveToMemory(bytes)) << c.label;
      EXPECT_TRUE(bytes.empty()) << c.label;
      EXPECT_FALSE(p->SaveToPath(Wide(ScratchDir() + "/never.zip"))) << c.label;
    }
  }
}

// Parts held in memory leave no file in the working folder and zip into
// the archive a package writing them to files makes. Past the held-byte
// budget a part is written to its file, and stays there once it has been.
TEST(OpcPackage, PartsHeldInMemoryZipAsTheirFilesWouldWithinTheBudget) {
  auto onDisk = COpcPackage::Create(L"");
  auto held = COpcPackage::Create(L"");
  ASSERT_TRUE(onDisk && held);
  // Holding begins after Create has made the folders, so _rels and docProps are on disk but stay
  // empty. The package `bare` below starts holding earlier and gets no folders at all.
  held->HoldPartsInMemory();
  std::vector<uint8_t> fromFiles, fromMemory;
  ASSERT_TRUE(onDisk->SaveToMemory(fromFiles));
  ASSERT_TRUE(held->SaveToMemory(fromMemory));
  const std::string folder = Narrow(held->GetFolder());
  EXPECT_EQ(FolderNames(folder), (std::vector<std::string>{"_rels", "docProps"}));
  EXPECT_TRUE(FolderNames(folder + "/_rels").empty());
  EXPECT_TRUE(FolderNames(folder + "/docProps").empty());
  EXPECT_GT(held->GetHeldBytes(), 0u);
  auto a = ListZip(fromFiles);
  auto b = ListZip(fromMemory);
  ASSERT_EQ(a.size(), 6u);
  ASSERT_EQ(b.size(), a.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].name, b[i].name);
    EXPECT_EQ(a[i].size, b[i].size) << a[i].name;
    EXPECT_EQ(a[i].method, b[i].method) << a[i].name;
  }
  const std::string left = WriteZip(fromFiles, "files.zip"), right = WriteZip(fromMemory, "held.zip");
  // unzip reads names as patterns: "[[]" is a plain "[".
  for (const char* part : {"[[]Content_Types].xml", "_rels/.rels", "docProps/app.xml", "docProps/core.xml"}) {
    // The sizes above could agree while the contents differ, so each part is extracted from both
    // archives and compared.
    auto one = Shell("unzip -p '" + left + "' '" + part + "'");
    auto two = Shell("unzip -p '" + right + "' '" + part + "'");
    EXPECT_EQ(one.exitCode, 0) << part;
    EXPECT_EQ(one.output, two.output) << part;
  }

  // A budget spent by another file: the parts go to their files, and stay
  // there when the room comes back.
  auto full = COpcPackage::Create(L"");
  ASSERT_TRUE(full);
  full->HoldPartsInMemory();
  auto big = std::make_shared<minizpp::HeldFile>();
  // Leaves 16 bytes of the budget, too few for a part, so the parts of this package have to go to
  // disk.
  big->bytes.assign(COpcPackage::kMaxHeldBytes - 16, 'x');
  full->HoldFile(L"/big.bin", big);
  ASSERT_TRUE(full->SaveParts());
  const std::string fullFolder = Narrow(full->GetFolder());
  EXPECT_TRUE(Exists(fullFolder + "/[Content_Types].xml"));
  EXPECT_TRUE(Exists(fullFolder + "/docProps/core.xml"));
  full->DropHeldFile(L"/big.bin");
  // Zero once the big file is dropped shows that it was the one thing held: no part had been
  // counted.
  EXPECT_EQ(full->GetHeldBytes(), 0u);
  ASSERT_TRUE(full->SaveParts());
  // There is room again, yet saving a second time moves no part back into memory; the files
  // written before stay in use.
  EXPECT_EQ(full->GetHeldBytes(), 0u);
  std::vector<uint8_t> again;
  ASSERT_TRUE(full->SaveToMemory(again));
  EXPECT_EQ(ListZip(again).size(), 6u);

  // Holding from the start, the working folder has no folder for the held
  // parts, yet the archive lists them as before; a part past the budget
  // makes its folder.
  auto bare = std::make_shared<COpcPackage>(L"/", std::make_shared<COpcContentTypesPart>());
  // Must come before CreateFolders, which then makes the working folder without the folders for
  // the parts.
  bare->HoldPartsInMemory();
  ASSERT_TRUE(bare->CreateFolders(L""));
  std::vector<uint8_t> bareBytes;
  ASSERT_TRUE(bare->SaveToMemory(bareBytes));
  EXPECT_TRUE(FolderNames(Narrow(bare->GetFolder())).empty());
  auto listed = ListZip(bareBytes);
  ASSERT_EQ(listed.size(), a.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(listed[i].name, a[i].name);
  // The same large file now uses up this package's budget. The next SaveParts has to create
  // docProps and _rels itself before it can write into them.
  bare->HoldFile(L"/big.bin", big);
  ASSERT_TRUE(bare->SaveParts());
  EXPECT_TRUE(Exists(Narrow(bare->GetFolder()) + "/docProps/app.xml"));
  EXPECT_TRUE(Exists(Narrow(bare->GetFolder()) + "/_rels/.rels"));

  // A package that let go of its folder holds nothing more: the next
  // package's parts are its own.
  held->RemoveFolder();
  EXPECT_TRUE(held->GetFolder().empty());
}

TEST(OpcPackage, HeldFoldersZipAsFoldersOnDiskWouldWithNothingOnDisk) {
  auto onDisk = COpcPackage::Create(L"");
  auto held = COpcPackage::Create(L"");
  ASSERT_TRUE(onDisk && held);
  held->HoldPartsInMemory();
  const std::string diskFolder = Narrow(onDisk->GetFolder());
  // One package gets real folders and the other the same three as held ones. HoldFolder takes a
  // path with or without the slash at its end: "/xl/tables" is still listed as "xl/tables/".
  ASSERT_EQ(mkdir((diskFolder + "/xl").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((diskFolder + "/xl/tables").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((diskFolder + "/xl/media").c_str(), 0700), 0);
  held->HoldFolder(L"/xl/");
  held->HoldFolder(L"/xl/tables");
  held->HoldFolder(L"/xl/media/");
  std::vector<uint8_t> fromDisk, fromMemory;
  ASSERT_TRUE(onDisk->SaveToMemory(fromDisk));
  ASSERT_TRUE(held->SaveToMemory(fromMemory));
  // The held folders appear in the archive alone; on disk there are just the two that Create made.
  EXPECT_EQ(FolderNames(Narrow(held->GetFolder())), (std::vector<std::string>{"_rels", "docProps"}));
  auto a = ListZip(fromDisk);
  auto b = ListZip(fromMemory);
  // The six entries of a fresh package and the three added folders.
  ASSERT_EQ(a.size(), 9u);
  ASSERT_EQ(b.size(), a.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].name, b[i].name);
  EXPECT_NE(std::find_if(b.begin(), b.end(), [](const ZipEntryInfo& e) { return e.name == "xl/tables/"; }), b.end());

  // A file written into a held folder makes the folder on disk: the folder
  // is listed once, with the file.
  const std::string heldFolder = Narrow(held->GetFolder());
  // Takes the path of a file and makes the folders above it on disk. The ofstream below cannot
  // create folders, so this has to come first.
  held->MakeFoldersFor(L"/xl/media/image1.png");
  {
    // The inner block closes the file, which writes out its buffer before the package is saved.
    std::ofstream file(heldFolder + "/xl/media/image1.png", std::ios::binary);
    file << "not really a picture";
  }
  std::vector<uint8_t> withFile;
  ASSERT_TRUE(held->SaveToMemory(withFile));
  auto c = ListZip(withFile);
  // One entry more, for the picture. xl/ and xl/media/ are now both held and on disk and must not
  // be listed twice.
  ASSERT_EQ(c.size(), a.size() + 1);
  EXPECT_EQ(std::count_if(c.begin(), c.end(), [](const ZipEntryInfo& e) { return e.name == "xl/media/"; }), 1);
  EXPECT_EQ(std::count_if(c.begin(), c.end(), [](const ZipEntryInfo& e) { return e.name == "xl/media/image1.png"; }), 1);
}

TEST(OpcPackage, APartDeflatedWhereItWasSavedZipsAsTheSaveWouldDeflateIt) {
  std::string text;
  for (int row = 0; text.size() < 60000; ++row) text += "<row r=\"" + std::to_string(row) + "\"><c t=\"s\"><v>7</v></c></row>";
  // A part of several chunks, the last one short, which the save deflates
  // chunk by chunk.
  std::string longText;
  // Rows are added until the text holds two full chunks and at least 5000 bytes more.
  for (int row = 0; longText.size() < 2 * minizpp::CParallelDeflate::kChunkSize + 5000; ++row)
    longText += "<row r=\"" + std::to_string(row) + "\"><c><v>" + std::to_string(row * 7919 % 100003) + "</v></c></row>";
  const std::vector<uint8_t> bytes(text.begin(), text.end());
  const std::vector<uint8_t> large(longText.begin(), longText.end());
  auto plain = COpcPackage::Create(L"");
  auto ahead = COpcPackage::Create(L"");
  ASSERT_TRUE(plain && ahead);
  for (COpcPackage* package : {plain.get(), ahead.get()}) {
    package->HoldPartsInMemory();
    ASSERT_TRUE(package->HoldPart(L"/xl/worksheets/sheet1.xml", bytes));
    ASSERT_TRUE(package->HoldPart(L"/xl/worksheets/sheet2.xml", large));
  }
  const uint64_t before = ahead->GetHeldBytes();
  ahead->DeflateHeldPart(L"/xl/worksheets/sheet1.xml");
  ahead->DeflateHeldPart(L"/xl/worksheets/sheet2.xml");
  // No part of this name is held. The call must do nothing, and the check on sheet3 below shows
  // that it does not create an entry either.
  ahead->DeflateHeldPart(L"/xl/worksheets/sheet3.xml");
  auto deflated = ahead->FindHeldFile(L"/xl/worksheets/sheet1.xml");
  auto deflatedLarge = ahead->FindHeldFile(L"/xl/worksheets/sheet2.xml");
  ASSERT_TRUE(deflated && deflatedLarge);
  // The level is recorded with the deflated bytes, so that a save can tell whether they suit the
  // level it uses itself.
  EXPECT_EQ(deflated->deflatedLevel, COpcPackage::kZipLevel);
  EXPECT_EQ(deflatedLarge->deflatedLevel, COpcPackage::kZipLevel);
  // The plain bytes are kept beside the deflated ones and both count as held, so deflating ahead
  // uses up more of the budget.
  EXPECT_EQ(ahead->GetHeldBytes(), before + deflated->deflated.size() + deflatedLarge->deflated.size());
  EXPECT_FALSE(ahead->FindHeldFile(L"/xl/worksheets/sheet3.xml"));

  std::vector<uint8_t> one, two;
  ASSERT_TRUE(plain->SaveToMemory(one));
  ASSERT_TRUE(ahead->SaveToMemory(two));
  auto a = ListZip(one);
  auto b = ListZip(two);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].name, b[i].name);
    // Equal compressed sizes show that deflating ahead gives output as long as deflating during
    // the save. The contents are checked with unzip below.
    EXPECT_EQ(a[i].compressedSize, b[i].compressedSize) << a[i].name;
    EXPECT_EQ(a[i].size, b[i].size) << a[i].name;
  }
  const std::string path = WriteZip(two, "ahead.zip");
  EXPECT_EQ(Shell("unzip -tq '" + path + "'").exitCode, 0);
  EXPECT_EQ(Shell("unzip -p '" + path + "' xl/worksheets/sheet1.xml").output, text);
  EXPECT_EQ(Shell("unzip -p '" + path + "' xl/worksheets/sheet2.xml").output, longText);
}

TEST(OpcPackage, SaveToPathAndToMemoryGiveTheSameArchive) {
  auto package = COpcPackage::Create(L"");
  ASSERT_TRUE(package);
  std::string path = ScratchDir() + "/out.zip";
  ASSERT_TRUE(package->SaveToPath(Wide(path)));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(package->SaveToMemory(bytes));
  EXPECT_EQ(Shell("unzip -tq '" + path + "'").exitCode, 0);
  EXPECT_EQ(Shell("unzip -tq '" + WriteZip(bytes) + "'").exitCode, 0);
  auto fromFile = ListZip(ReadFileBytes(path));
  auto fromMemory = ListZip(bytes);
  ASSERT_EQ(fromFile.size(), 6u);
  ASSERT_EQ(fromMemory.size(), 6u);
  for (size_t i = 0; i < fromFile.size(); ++i) {
    EXPECT_EQ(fromFile[i].name, fromMemory[i].name);
    EXPECT_EQ(fromFile[i].size, fromMemory[i].size);
  }
  // An empty path and a path in a folder that does not exist both make the save fail; the missing
  // folders are not created.
  EXPECT_FALSE(package->SaveToPath(L""));
  EXPECT_FALSE(package->SaveToPath(Wide(ScratchDir() + "/no/such/folder/out.zip")));
}

TEST(OpcPackage, TheWorkingFolderIsAlwaysThePackagesOwn) {
  std::string caller = ScratchDir() + "/caller";
  ASSERT_EQ(mkdir(caller.c_str(), 0700), 0);
  ASSERT_TRUE(WriteFileBytes(caller + "/mine.txt", "keep", 4));
  std::string outside = ScratchDir() + "/outside.txt";
  ASSERT_TRUE(WriteFileBytes(outside, "secret", 6));
  std::string working;
  {
    auto package = COpcPackage::Create(Wide(caller + "/"));
    ASSERT_TRUE(package);
    working = Narrow(package->GetFolder());
    // rfind with position 0 can match at the start alone, so this reads "starts with". The package
    // works in an opc_ folder of its own inside the caller's folder and does not use that folder
    // directly.
    EXPECT_EQ(working.rfind(caller + "/opc_", 0), 0u) << working;
    // Links planted in the working folder are neither zipped nor followed.
    ASSERT_EQ(symlink(outside.c_str(), (working + "/docProps/evil.xml").c_str()), 0);
    // This link leads back to the caller's folder, which contains the working folder. Following it
    // would put mine.txt into the archive and lead round in a circle.
    ASSERT_EQ(symlink(caller.c_str(), (working + "/word").c_str()), 0);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(package->SaveToMemory(bytes));
    // Still the six entries of a fresh package, so neither link was added.
    EXPECT_EQ(ListZip(bytes).size(), 6u);
  }
  // Leaving the block destroyed the package and its folder. The checks that follow show that the
  // removal deleted the links and not what they point to.
  EXPECT_FALSE(Exists(working));
  EXPECT_EQ(FolderNames(caller), std::vector<std::string>{"mine.txt"});
  EXPECT_TRUE(Exists(outside));

  // A folder that does not exist, or a file, is never used: the package
  // works in a fresh temporary folder.
  std::string missing = ScratchDir() + "/missing";
  auto p1 = COpcPackage::Create(Wide(missing));
  ASSERT_TRUE(p1);
  // The missing folder is not created on the caller's behalf.
  EXPECT_FALSE(Exists(missing));
  EXPECT_TRUE(Exists(Narrow(p1->GetFolder()) + "/_rels"));
  auto p2 = COpcPackage::Create(Wide(outside));
  ASSERT_TRUE(p2);
  // The path of a file cannot serve as the parent folder, so the working folder must not start
  // with it. The contents read next show that the file was not written to.
  EXPECT_NE(Narrow(p2->GetFolder()).rfind(outside, 0), 0u);
  auto bytes = ReadFileBytes(outside);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "secret");

  // Destroying a package that saved nothing removes its folder too.
  std::string unsaved = Narrow(p1->GetFolder());
  p1.reset();
  EXPECT_FALSE(Exists(unsaved));
}

TEST(OpcPackage, SaveToMemoryLeavesNothingInTheTemporaryFolder) {
  std::string tmp = ScratchDir() + "/tmpdir";
  ASSERT_EQ(mkdir(tmp.c_str(), 0700), 0);
  const char* previous = getenv("TMPDIR");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  std::string saved = previous ? previous : "";
  setenv("TMPDIR", tmp.c_str(), 1);
  {
    auto package = COpcPackage::Create(L"");
    ASSERT_TRUE(package);
    // TMPDIR is read when the package is created, so it has to be set before Create for the folder
    // to land here.
    EXPECT_EQ(Narrow(package->GetFolder()).rfind(tmp + "/", 0), 0u);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(package->SaveToMemory(bytes));
    EXPECT_EQ(Shell("unzip -tq '" + WriteZip(bytes) + "'").exitCode, 0);
    EXPECT_EQ(FolderNames(tmp).size(), 1u);  // the working folder alone
  }
  // Checked after the block, because the working folder goes away with the package.
  EXPECT_TRUE(FolderNames(tmp).empty());
  // A variable that was not set is removed again; setting it to an empty string would not be the
  // same for the tests that follow.
  if (previous) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

// A package that also saves the parts a test adds.
class CTestPackage : public COpcPackage {
 public:
  // Construction makes no working folder. The tests call CreateFolders before they save.
  explicit CTestPackage(std::wstring mainFolder)
      : COpcPackage(std::move(mainFolder), std::make_shared<COpcContentTypesPart>()) {}
  // Saves the package's own parts first, then the added ones in the order they were added. The
  // first failure stops the loop and fails the whole save.
  bool SaveParts() override {
    if (!COpcPackage::SaveParts()) return false;
    for (const auto& part : extra) {
      if (!part->Save(GetFolder())) return false;
    }
    return true;
  }
  // Counts the call and passes it on. CreateThemePart reaches this override, which is how a test
  // can see that new themes go through AddThemePart.
  void AddThemePart(const std::shared_ptr<COpcPart>& part) override {
    ++themesAdded;
    COpcPackage::AddThemePart(part);
  }
  std::vector<std::shared_ptr<COpcPart>> extra;
  int themesAdded = 0;
};

TEST(OpcPackage, ThemePartsAreNumberedByThePartList) {
  CTestPackage package(L"/ppt/");
  ASSERT_TRUE(package.CreateFolders(L""));
  auto first = package.CreateThemePart();
  EXPECT_EQ(first->GetFullPath(), L"/ppt/theme/theme1.xml");
  auto second = package.CreateThemePart();
  EXPECT_EQ(second->GetFullPath(), L"/ppt/theme/theme2.xml");
  EXPECT_EQ(package.themesAdded, 2);
  package.SetPartList({first, second, first});
  package.SetThemeRootMaker([](CXmlDocument* doc) {
    auto root = MakeEmptyThemeRoot(doc);
    root->SetAttributeString("name", "Office");
    return root;
  });
  auto fourth = package.CreateThemePart();
  // The new number is the count of entries plus one, with duplicates counted: the list holds three
  // entries, `first` twice, so this is theme4 and there is no theme3.
  EXPECT_EQ(fourth->GetFullPath(), L"/ppt/theme/theme4.xml");
  EXPECT_EQ(fourth->GetTheme()->GetAttribute("name"), "Office");
  auto overrides = package.GetContentTypes()->GetRoot()->GetChildren("Override");
  ASSERT_EQ(overrides.size(), 5u);  // core, app and three themes
  CXmlNode last(package.GetContentTypes()->GetDocument(), overrides.back());
  EXPECT_EQ(last.GetAttribute("PartName"), "/ppt/theme/theme4.xml");
  EXPECT_EQ(last.GetAttribute("ContentType"), ooxml::content_type::kTheme);
  // The three entries set above and the fourth theme, which was appended to them.
  EXPECT_EQ(package.CopyPartList().size(), 4u);
}

// An element with one text run, as the main parts of the documents below use.
void AddText(CXmlDocument* doc, CXmlNode& parent, const char* element, const char* text) {
  // The text is passed unescaped; characters such as & and < are escaped when the document is
  // written.
  CXmlNode(doc, parent.AddChild(element)).SetValue(text);
}

std::shared_ptr<COpcPackagePart> AddMainPart(CTestPackage& package, const std::wstring& folder,
                                             const std::wstring& name, const char* contentType) {
  // The relationships are made with the same folder and name as the part they belong to. The part
  // then needs two more things: a place in `extra`, without which SaveParts would not write it,
  // and an override that gives its content type under its full path.
  auto rels = std::make_shared<COpcRelationships>(folder, name);
  auto part = std::make_shared<COpcPackagePart>(folder, name, rels);
  package.extra.push_back(part);
  package.GetContentTypes()->AddOverride(Narrow(folder + name), contentType);
  return part;
}

// A root element declaring its namespace with `xmlns` (or "xmlns:<prefix>").
CXmlNode AddRoot(COpcXmlPart& part, const char* name, const char* xmlns, const char* ns) {
  CXmlDocument* doc = part.GetDocument();
  // A new element belongs to the document but is not yet in its tree; append_node below puts it
  // there as the root.
  CXmlNode root = CXmlNode::NewElement(doc, name);
  root.SetAttributeString(xmlns, ns);
  doc->GetNode()->append_node(root.GetNode());
  return root;
}

// What Debian's python prints running `code` on `file`; the exit status
// must be 0.
std::string RunPython(const std::string& code, const std::string& file) {
  // The code goes into a script file, so its quotes and line breaks need no escaping for the
  // shell. Each call writes to the same name.
  std::string script = ScratchDir() + "/read.py";
  EXPECT_TRUE(WriteFileBytes(script, code.data(), code.size()));
  // After sh -c the first operand becomes $0 and the second $1, here the script and the file.
  auto run =
      RunToolUncached({"sh", "-c", std::string(kDebianPython) + " \"$0\" \"$1\"", script, file});
  EXPECT_EQ(run.exitCode, 0) << code;
  return run.output;
}

// Converts with LibreOffice into a fresh folder and returns pdftotext's text.
std::string LibreOfficeText(const std::string& document) {
  std::string dir = ScratchDir();
  // The profile lies in the scratch folder, which keeps the conversion apart from the user's own
  // settings and from an office already running under them.
  auto convert =
      Shell("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
            "/profile --headless --convert-to pdf --outdir '" + dir + "' '" + document + "'");
  EXPECT_EQ(convert.exitCode, 0) << convert.output;
  // LibreOffice names its output after the input: /x/minimal.docx becomes minimal.pdf in the
  // output folder.
  std::string base = document.substr(document.find_last_of('/') + 1);
  std::string pdf = dir + "/" + base.substr(0, base.find_last_of('.')) + ".pdf";
  return RunToolUncached({"pdftotext", pdf, "-"}).output;
}

TEST(OpcPackage, AMinimalDocxOpensInPythonDocxAndLibreOffice) {
  CTestPackage package(L"/word/");
  ASSERT_TRUE(package.CreateFolders(L""));
  // The part alone is not enough. The office document relationship added next is what a reader
  // follows from _rels/.rels to find the main part.
  auto main = AddMainPart(package, L"/word/", L"document.xml", ooxml::content_type::kWordDocument);
  package.GetRelationships()->AddOfficeDocument(main->GetFullPath());
  CXmlDocument* doc = main->GetDocument();
  CXmlNode root = AddRoot(*main, "w:document", "xmlns:w", ooxml::ns::kW);
  CXmlNode body(doc, root.AddChild("w:body"));
  // The second text has & and angle brackets in it, so it comes back whole only if it was escaped
  // when written.
  for (const char* text : {"Vantrel package check", "Second & <last> paragraph"}) {
    CXmlNode p(doc, body.AddChild("w:p"));
    CXmlNode r(doc, p.AddChild("w:r"));
    AddText(doc, r, "w:t", text);
  }
  // Nothing in the body refers to this relationship; it gives the main part a relationship of its
  // own, and the file must still open.
  main->GetRelationships()->WriteRelationship(L"https://example.com/");
  package.GetCoreProperties()->SetTitle(L"Title \u00e9");
  package.GetCoreProperties()->SetCreator(L"Vantrel");
  package.GetCoreProperties()->SetCreated(L"2017-09-30T08:42:00Z");
  package.GetAppProperties()->SetApplication(L"Vantrel");

  std::vector<uint8_t> bytes;
  ASSERT_TRUE(package.SaveToMemory(bytes));
  std::string docx = WriteZip(bytes, "minimal.docx");
  EXPECT_EQ(RunPython("import docx, sys\n"
                      "d = docx.Document(sys.argv[1])\n"
                      "print('|'.join(p.text for p in d.paragraphs))\n"
                      "print(d.core_properties.title)\n"
                      "print(d.core_properties.author)\n"
                      "print(d.core_properties.created.isoformat())\n",
                      docx),
            "Vantrel package check|Second & <last> paragraph\nTitle \xC3\xA9\nVantrel\n"
            "2017-09-30T08:42:00\n");

  std::string text = LibreOfficeText(docx);
  // Searched for and not compared whole, because pdftotext adds line and page breaks of its own.
  EXPECT_NE(text.find("Vantrel package check"), std::string::npos) << text;
  EXPECT_NE(text.find("Second & <last> paragraph"), std::string::npos) << text;
}

TEST(OpcPackage, AMinimalXlsxOpensInOpenpyxlAndLibreOffice) {
  CTestPackage package(L"/xl/");
  ASSERT_TRUE(package.CreateFolders(L""));
  auto workbook = AddMainPart(package, L"/xl/", L"workbook.xml", ooxml::content_type::kWorkbook);
  package.GetRelationships()->AddOfficeDocument(workbook->GetFullPath());
  auto sheet =
      AddMainPart(package, L"/xl/worksheets/", L"sheet1.xml", ooxml::content_type::kWorksheet);
  // The number returned here ties the workbook to its sheet: it goes into the r:id attribute
  // below, and a reader finds sheet1.xml by looking that id up in the workbook's relationships.
  uint64_t sheetId = workbook->GetRelationships()->AddRelationship(ooxml::rel::kWorksheet,
                                                                   Narrow(sheet->GetFullPath()));

  CXmlDocument* wdoc = workbook->GetDocument();
  CXmlNode wroot = AddRoot(*workbook, "workbook", "xmlns", ooxml::ns::kX);
  // The r:id attribute on the sheet entry uses this prefix, and without the declaration the XML
  // would not be namespace well-formed.
  wroot.SetAttributeString("xmlns:r", ooxml::ns::kR);
  CXmlNode sheets(wdoc, wroot.AddChild("sheets"));
  CXmlNode entry(wdoc, sheets.AddChild("sheet"));
  entry.SetAttributeString("name", "Data");
  entry.SetAttributeUInt("sheetId", 1);
  entry.SetAttributeRelId("r:id", static_cast<int64_t>(sheetId));

  CXmlDocument* sdoc = sheet->GetDocument();
  CXmlNode sroot = AddRoot(*sheet, "worksheet", "xmlns", ooxml::ns::kX);
  CXmlNode data(sdoc, sroot.AddChild("sheetData"));
  for (int r = 1; r <= 3; ++r) {
    CXmlNode row(sdoc, data.AddChild("row"));
    row.SetAttributeInt("r", r);
    CXmlNode text(sdoc, row.AddChild("c"));
    text.SetAttributeString("r", "A" + std::to_string(r));
    // Inline strings keep the text in the cell itself, so the package needs no shared strings
    // part.
    text.SetAttributeString("t", "inlineStr");
    CXmlNode is(sdoc, text.AddChild("is"));
    AddText(sdoc, is, "t", r == 1 ? "Vantrel" : "row");
    CXmlNode number(sdoc, row.AddChild("c"));
    number.SetAttributeString("r", "B" + std::to_string(r));
    // These cells have no type attribute, which makes them numbers. openpyxl gives "3" back as the
    // integer 3 and "1.5" as a float, as the expected rows show.
    AddText(sdoc, number, "v", r == 1 ? "1.5" : r == 2 ? "3" : "4.5");
  }

  std::vector<uint8_t> bytes;
  ASSERT_TRUE(package.SaveToMemory(bytes));
  std::string xlsx = WriteZip(bytes, "minimal.xlsx");
  // This workbook has no styles part, which openpyxl may warn about; with warnings silenced the
  // output is the rows alone.
  EXPECT_EQ(RunPython("import openpyxl, sys, warnings\n"
                      "warnings.simplefilter('ignore')\n"
                      "ws = openpyxl.load_workbook(sys.argv[1])['Data']\n"
                      "for row in ws.iter_rows(values_only=True): print(row)\n",
                      xlsx),
            "('Vantrel', 1.5)\n('row', 3)\n('row', 4.5)\n");

  std::string text = LibreOfficeText(xlsx);
  EXPECT_NE(text.find("Vantrel"), std::string::npos) << text;
  EXPECT_NE(text.find("4.5"), std::string::npos) << text;
}

}  // namespace
