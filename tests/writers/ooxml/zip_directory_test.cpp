// Folder trees into zip archives and back out: entry order and kinds, links
// and special files left out, and extraction that stays inside its folder.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/writers/ooxml/zip_listing.h"
#include "writers/ooxml/directory.h"
#include "writers/ooxml/zip_archive.h"
#include "writers/ooxml/zip_directory.h"

namespace minizpp {
namespace {

using vantrel::testing::ListZip;
using vantrel::testing::ReadFileBytes;
using vantrel::testing::RunTool;
using vantrel::testing::RunToolUncached;
using vantrel::testing::ScratchDir;
using vantrel::testing::WriteFileBytes;

void Write(const std::string& path, const std::string& text) {
  // ASSERT_TRUE returns from this helper alone. The failure is recorded, but the calling test runs
  // on without the file.
  ASSERT_TRUE(WriteFileBytes(path, text.data(), text.size())) << path;
}

std::string ReadText(const std::string& path) {
  std::vector<uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

bool Exists(const std::string& path) {
  struct stat st {};
  // lstat looks at the name itself, so a symbolic link counts as existing even if its target is
  // missing.
  return lstat(path.c_str(), &st) == 0;
}

// Zips `folder` into `zip` with the UTF-8 form of ZipDirectory.
bool ZipFolder(const std::string& folder, const std::string& zip, int level = -1) {
  CZipArchive archive;
  if (!archive.Open(CreateZipIo(), zip.c_str(), kZipCreate)) return false;
  // The result is kept until after the close, so the archive is also closed when the walk fails.
  // Success needs both.
  bool ok = ZipDirectory(archive, folder.c_str(), level);
  return archive.CloseWithComment(nullptr) && ok;
}

std::vector<std::string> EntryNames(const std::string& zip) {
  std::vector<std::string> names;
  for (const auto& e : ListZip(ReadFileBytes(zip))) names.push_back(e.name);
  return names;
}

// Writes a zip with the given entry names and contents through python's
// zipfile, which stores names as given (hostile ones included).
std::string MakeZipWithPython(const std::string& dir,
                              const std::vector<std::pair<std::string, std::string>>& entries) {
  // The file name is fixed, so a second call with the same folder replaces the first archive.
  // Extract one before making the next.
  std::string zip = dir + "/hostile.zip";
  std::string script = "import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1],'w')\n";
  for (const auto& [name, data] : entries) {
    // Name and data are pasted into single-quoted Python literals, so they must hold no single
    // quote or line feed. Python also resolves backslashes: four in the C++ source are two in the
    // script and one in the entry name.
    script += "z.writestr(zipfile.ZipInfo(" + std::string("'") + name + "'),'" + data + "')\n";
  }
  script += "z.close()\n";
  std::string scriptPath = dir + "/make.py";
  Write(scriptPath, script);
  EXPECT_EQ(RunToolUncached({"python3", scriptPath, zip}).exitCode, 0);
  return zip;
}

// Extracts `zip` into `target` (a folder that exists).
bool ExtractInto(const std::string& zip, const std::string& target, bool dropFolders = false) {
  CZipArchive archive;
  if (!archive.OpenForRead(CreateZipIo(), zip.c_str())) return false;
  IDirectory* dir = OpenDirectoryObject(target.c_str());
  if (!dir) return false;
  // The result is held so that Destroy runs whether or not the extraction worked; the directory
  // object has to be released through that call.
  bool ok = ExtractAll(archive, *dir, nullptr, dropFolders);
  dir->Destroy();
  return ok;
}

// Narrows by a plain cast per character, which undoes the byte-by-byte widening of the test's
// path. Calls to ToNarrow are counted, calls to ToWide are not.
class CountingConverter : public IStringConverter {
 public:
  std::string ToNarrow(const wchar_t* text, size_t length) override {
    ++calls;
    std::string out;
    for (size_t i = 0; i < length; ++i) out += static_cast<char>(text[i]);
    return out;
  }
  std::wstring ToWide(const char* text, size_t length) override {
    return std::wstring(text, text + length);
  }
  int calls = 0;
};

TEST(ZipDirectory, FoldersComeBeforeTheirContentsInNameOrder) {
  std::string dir = ScratchDir();
  std::string root = dir + "/package";
  ASSERT_EQ(mkdir(root.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((root + "/a").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((root + "/x").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((root + "/x/y").c_str(), 0700), 0);
  Write(root + "/b.txt", std::string(3000, 'b'));
  Write(root + "/x/y/z.xml", "<z/>");
  Write(root + "/zero", "");
  std::string zip = dir + "/out.zip";
  // The trailing slash must leave no trace in the entry names, which are relative to the folder:
  // a/ and not /a/.
  ASSERT_TRUE(ZipFolder(root + "/", zip));

  auto entries = ListZip(ReadFileBytes(zip));
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"a/", "b.txt", "x/", "x/y/", "x/y/z.xml", "zero"}));
  for (const auto& e : entries) {
    bool folder = e.name.back() == '/';
    // Method 8 is deflate and 0 is stored. Files are marked as deflated whatever their size, the
    // empty one included. Flag 0x800 marks names as UTF-8, and this form of ZipDirectory leaves it
    // clear.
    EXPECT_EQ(e.method, folder ? 0 : 8) << e.name;
    EXPECT_EQ(e.externalAttributes, 0u) << e.name;
    EXPECT_EQ(e.flags & 0x800, 0) << e.name;
    if (folder) {
      EXPECT_EQ(e.size, 0u) << e.name;
    }
  }
  EXPECT_EQ(entries[1].size, 3000u);
  EXPECT_EQ(RunTool({"unzip", "-tq", zip}).exitCode, 0);
}

TEST(ZipDirectory, WideFormConvertsThePathAndSetsTheUtf8Flag) {
  std::string dir = ScratchDir();
  Write(dir + "/f.txt", "f");
  std::wstring wide(dir.begin(), dir.end());
  CountingConverter converter;
  // The archive goes into a second scratch folder. Inside the zipped folder, the walk would meet
  // out.zip itself and the count of one entry would not hold.
  std::string zip = ScratchDir() + "/out.zip";
  CZipArchive archive;
  ASSERT_TRUE(archive.Open(CreateZipIo(), zip.c_str(), kZipCreate));
  // The bool argument asks for the UTF-8 flag checked below; the next call uses the overload
  // without it.
  EXPECT_TRUE(ZipDirectory(archive, wide.c_str(), converter, true, -1));
  EXPECT_TRUE(ZipDirectory(archive, L"", converter, -1));  // empty path: nothing, true
  ASSERT_TRUE(archive.CloseWithComment(nullptr));
  EXPECT_EQ(converter.calls, 2);
  auto entries = ListZip(ReadFileBytes(zip));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "f.txt");
  EXPECT_EQ(entries[0].flags & 0x800, 0x800);
}

TEST(ZipDirectory, LinksAndSpecialFilesAreNotZipped) {
  std::string dir = ScratchDir();
  std::string outside = dir + "/outside";
  std::string root = dir + "/package";
  ASSERT_EQ(mkdir(outside.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(root.c_str(), 0700), 0);
  Write(outside + "/secret.txt", "secret");
  Write(root + "/real.txt", "real");
  ASSERT_EQ(symlink((outside + "/secret.txt").c_str(), (root + "/link.txt").c_str()), 0);
  ASSERT_EQ(symlink(outside.c_str(), (root + "/linkdir").c_str()), 0);
  ASSERT_EQ(mkfifo((root + "/pipe").c_str(), 0600), 0);  // opening it would block
  std::string zip = dir + "/out.zip";
  ASSERT_TRUE(ZipFolder(root, zip));
  // Following the links would add link.txt and linkdir/secret.txt, and so carry contents from
  // outside the folder into the archive.
  EXPECT_EQ(EntryNames(zip), (std::vector<std::string>{"real.txt"}));
}

TEST(ZipDirectory, MissingFoldersAddNothing) {
  std::string dir = ScratchDir();
  std::string zip = dir + "/out.zip";
  // A missing folder counts as success and leaves a valid empty archive, so the result does not
  // tell a caller that the folder was not there.
  ASSERT_TRUE(ZipFolder(dir + "/does-not-exist", zip));
  EXPECT_TRUE(EntryNames(zip).empty());
  EXPECT_EQ(ReadFileBytes(zip).size(), 22u);  // only the end-of-directory record
}

TEST(ZipDirectory, AWalkWithoutAnOpenArchiveFails) {
  std::string dir = ScratchDir();
  Write(dir + "/f.txt", "f");
  CZipArchive closed;
  // The folder holds a file, so the walk has something to add and the archive that was not opened
  // makes it fail. The failure comes back as false, not as an exception.
  EXPECT_FALSE(ZipDirectory(closed, dir.c_str(), -1));
  EXPECT_STREQ(add_zip_file_failed().what(), "add file to zip failed.");
}

TEST(ExtractAll, RoundTripsAZippedFolder) {
  std::string dir = ScratchDir();
  std::string root = dir + "/package";
  ASSERT_EQ(mkdir(root.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((root + "/word").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((root + "/word/media").c_str(), 0700), 0);
  Write(root + "/word/document.xml", "<w:document/>");
  Write(root + "/word/media/1.jpg", std::string(70000, '\x7f'));
  Write(root + "/[Content_Types].xml", "<Types/>");
  std::string zip = dir + "/out.zip";
  ASSERT_TRUE(ZipFolder(root, zip));

  std::string target = dir + "/target";
  ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
  ASSERT_TRUE(ExtractInto(zip, target));
  EXPECT_EQ(ReadText(target + "/word/document.xml"), "<w:document/>");
  EXPECT_EQ(ReadFileBytes(target + "/word/media/1.jpg"), ReadFileBytes(root + "/word/media/1.jpg"));
  EXPECT_EQ(ReadText(target + "/[Content_Types].xml"), "<Types/>");

  std::string flat = dir + "/flat";
  ASSERT_EQ(mkdir(flat.c_str(), 0700), 0);
  // With dropFolders on, an entry keeps just the last part of its name: word/media/1.jpg lands as
  // 1.jpg, and no word folder is made. Files of the same name from different folders would share
  // one path.
  ASSERT_TRUE(ExtractInto(zip, flat, true));
  EXPECT_EQ(ReadText(flat + "/document.xml"), "<w:document/>");
  EXPECT_TRUE(Exists(flat + "/1.jpg"));
  EXPECT_FALSE(Exists(flat + "/word"));
}

TEST(ExtractAll, ParentFoldersAreMadeForArchivesWithoutFolderEntries) {
  std::string dir = ScratchDir();
  // The archive has this one entry and none for deep/ or deep/er/, so the extraction has to derive
  // both folders from the file's name.
  std::string zip = MakeZipWithPython(dir, {{"deep/er/file.txt", "content"}});
  std::string target = dir + "/target";
  ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
  ASSERT_TRUE(ExtractInto(zip, target));
  EXPECT_EQ(ReadText(target + "/deep/er/file.txt"), "content");
}

TEST(ExtractAll, RefusesNamesThatLeaveTheFolder) {
  const char* hostile[] = {"../escaped.txt", "/tmp/absolute.txt", "a/../../escaped.txt",
                           "..\\\\escaped.txt", "a/..", ".."};
  for (const char* name : hostile) {
    // A fresh folder per name keeps one round's files from affecting the checks of the next.
    std::string dir = ScratchDir();
    std::string target = dir + "/target";
    ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
    // The good entry comes first to show that extraction follows archive order and that a refused
    // name undoes nothing already written. From target, a/../../escaped.txt would resolve to
    // escaped.txt in dir, which is where the last check looks.
    std::string zip = MakeZipWithPython(dir, {{"first.txt", "ok"}, {name, "evil"}});
    EXPECT_FALSE(ExtractInto(zip, target)) << name;
    EXPECT_TRUE(Exists(target + "/first.txt")) << name;  // entries before stay
    EXPECT_FALSE(Exists(dir + "/escaped.txt")) << name;
  }
  EXPECT_FALSE(Exists("/tmp/absolute.txt"));
}

TEST(ExtractAll, DoesNotFollowLinksInTheTargetFolder) {
  std::string dir = ScratchDir();
  std::string outside = dir + "/outside";
  std::string target = dir + "/target";
  ASSERT_EQ(mkdir(outside.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
  Write(outside + "/victim.txt", "untouched");
  // Both links are in place before extraction. The archives' names are harmless in themselves, so
  // the name check alone cannot stop these writes; the links must be noticed when the files are
  // opened.
  ASSERT_EQ(symlink((outside + "/victim.txt").c_str(), (target + "/victim.txt").c_str()), 0);
  ASSERT_EQ(symlink(outside.c_str(), (target + "/sub").c_str()), 0);

  std::string viaFile = MakeZipWithPython(dir, {{"victim.txt", "overwritten"}});
  EXPECT_FALSE(ExtractInto(viaFile, target));
  std::string viaFolder = MakeZipWithPython(dir, {{"sub/victim.txt", "overwritten"}});
  EXPECT_FALSE(ExtractInto(viaFolder, target));
  // Here the archive names the folder itself first. The existing link called sub must not pass for
  // that folder, or new.txt would be written to the outside folder.
  std::string viaFolderEntry = MakeZipWithPython(dir, {{"sub/", ""}, {"sub/new.txt", "x"}});
  EXPECT_FALSE(ExtractInto(viaFolderEntry, target));
  EXPECT_EQ(ReadText(outside + "/victim.txt"), "untouched");
  EXPECT_FALSE(Exists(outside + "/new.txt"));
}

TEST(ExtractAll, NeedsAnArchiveOpenForReading) {
  std::string dir = ScratchDir();
  std::string target = dir + "/target";
  ASSERT_EQ(mkdir(target.c_str(), 0700), 0);

  CZipArchive writing;
  ASSERT_TRUE(writing.Open(CreateZipIo(), (dir + "/w.zip").c_str(), kZipCreate));
  IDirectory* folder = OpenDirectoryObject(target.c_str());
  ASSERT_NE(folder, nullptr);
  // The archive is open, but for writing, so an open archive is not enough for ExtractAll.
  EXPECT_FALSE(ExtractAll(writing, *folder, nullptr, false));  // not open for reading
  folder->Destroy();
}

TEST(EntryNames, SafeNamesStayInsideTheirFolder) {
  struct Case {
    const char* name;
    bool safe;
  };
  // Names are judged part by part, with slash and backslash both as separators. A part that is
  // exactly two dots is refused, even in a/../b, which would resolve to a name inside the folder;
  // a..b and ..a merely contain dots and pass. Empty names and names that start with a separator
  // are refused too.
  for (const Case& c : {Case{"a.txt", true}, Case{"a/b/c.xml", true}, Case{"a..b", true},
                        Case{"..a", true}, Case{"./a", true}, Case{"", false}, Case{"/a", false},
                        Case{"\\a", false}, Case{"..", false}, Case{"a/../b", false},
                        Case{"a\\..\\b", false}, Case{"a/..", false}}) {
    EXPECT_EQ(IsSafeEntryName(c.name), c.safe) << c.name;
  }
}

}  // namespace
}  // namespace minizpp

namespace minizpp {
namespace {

TEST(DirectoryDescriptor, OpensBelowTheFolderWithoutFollowingLinks) {
  std::string root = vantrel::testing::ScratchDir();
  std::string outside = vantrel::testing::ScratchDir();
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(outside + "/victim", "keep", 4));
  ASSERT_EQ(symlink((outside + "/victim").c_str(), (root + "/file").c_str()), 0);
  ASSERT_EQ(symlink(outside.c_str(), (root + "/folder").c_str()), 0);
  CDirectory directory;
  ASSERT_TRUE(directory.Open(root.c_str()));
  // The open must fail before O_TRUNC takes effect: following the link would empty victim even if
  // nothing were written. The next call does the same with a link as a parent folder.
  EXPECT_LT(directory.OpenDescriptor("file", O_WRONLY | O_TRUNC, 0), 0);
  EXPECT_LT(directory.OpenDescriptor("folder/victim", O_WRONLY | O_TRUNC, 0), 0);
  EXPECT_LT(directory.OpenDescriptor("../escape", O_WRONLY | O_CREAT, 0600), 0);
  // Without O_CREAT a missing parent is an error. With it, as in the next call, the folders made,
  // on and the are created on the way to the file.
  EXPECT_LT(directory.OpenDescriptor("missing/new", O_WRONLY, 0600), 0);
  int fd = directory.OpenDescriptor("made/on/the/way", O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(write(fd, "x", 1), 1);
  // The descriptor belongs to the caller, who has to close it.
  close(fd);
  struct stat st {};
  EXPECT_EQ(stat((root + "/made/on/the/way").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 1);
  std::vector<uint8_t> kept = vantrel::testing::ReadFileBytes(outside + "/victim");
  // The content is compared, not just the file's existence, since a truncated victim would still
  // exist.
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "keep");
}

}  // namespace
}  // namespace minizpp
