#include "api/file_utils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/sysbase/temp_folder.h"
#include "tests/support/pattern_match.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::MatchesPattern;

bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  lstat(path.c_str(), &info);
  return info.st_mode;
}

void Touch(const std::string& path) { ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, "x", 1)); }

// scratch/{a.txt, b.log, sub/{c.txt, deeper/{d.txt}}, link -> sub}
std::string MakeTree() {
  std::string root = vantrel::testing::ScratchDir();
  Touch(root + "/a.txt");
  Touch(root + "/b.log");
  mkdir((root + "/sub").c_str(), 0700);
  Touch(root + "/sub/c.txt");
  mkdir((root + "/sub/deeper").c_str(), 0700);
  Touch(root + "/sub/deeper/d.txt");
  EXPECT_EQ(symlink((root + "/sub").c_str(), (root + "/link").c_str()), 0);
  return root;
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

TEST(TempFiles, CreateTempDirectoryMakesAPrivateEmptyFolderOfTheDocumentedForm) {
  std::string path;
  ASSERT_TRUE(CreateTempDirectory(&path));
  const std::string form = "^" + sysbase::SystemTempFolder() +
                           "/[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}_.{6}$";
  EXPECT_TRUE(MatchesPattern(path, form)) << path;
  EXPECT_TRUE(S_ISDIR(ModeOf(path)));
  EXPECT_EQ(ModeOf(path) & 0777, 0700u);
  CDirectoryNode node;
  ASSERT_TRUE(WalkDirectory(path.data(), path.size(), &node, nullptr, -1));
  EXPECT_TRUE(node.files.empty());
  EXPECT_TRUE(node.folders.empty());
  EXPECT_TRUE(RemoveDirectoryTree(path.data(), path.size()));
}

TEST(TempFiles, TempFilesAreMadePrivatelyAndNeverShared) {
  std::string first, second;
  ASSERT_TRUE(GetTempFilePath(&first));
  ASSERT_TRUE(GetTempFilePath(&second));
  EXPECT_NE(first, second);
  EXPECT_TRUE(S_ISREG(ModeOf(first)));
  EXPECT_EQ(ModeOf(first) & 0777, 0600u);
  // The folder holding them belongs to this process alone.
  std::string folder = first.substr(0, first.rfind('/'));
  EXPECT_EQ(ModeOf(folder) & 0777, 0700u);
  EXPECT_EQ(folder.rfind(sysbase::SystemTempFolder() + "/vantrel-", 0), 0u) << folder;
  EXPECT_TRUE(MatchesPattern(first, "/[0-9A-F-]{36}_.{6}$")) << first;

  int fd = -1;
  std::string open;
  ASSERT_TRUE(GetTempFilePath(&open, &fd));
  ASSERT_GE(fd, 0);
  EXPECT_EQ(write(fd, "abc", 3), 3);
  close(fd);
  EXPECT_EQ(vantrel::testing::ReadFileBytes(open).size(), 3u);

  std::string unnamed;
  ASSERT_TRUE(MakeTempFileName(&unnamed));
  EXPECT_FALSE(Exists(unnamed));
  EXPECT_EQ(unnamed.rfind(folder + "/ut", 0), 0u) << unnamed;
  EXPECT_EQ(unnamed.size(), folder.size() + 9);
}

TEST(TempFiles, MakeUniqueTempNameFailsWithoutTouchingThePath) {
  std::string path = "unchanged";
  EXPECT_FALSE(MakeUniqueTempName("/nonexistent/folder/", &path));
  EXPECT_EQ(path, "unchanged");
  std::string prefix = vantrel::testing::ScratchDir() + "/pre_";
  ASSERT_TRUE(MakeUniqueTempName(prefix, &path));
  EXPECT_EQ(path.rfind(prefix, 0), 0u);
  EXPECT_TRUE(Exists(path));
}

TEST(CreateDirectoriesTest, OneLevelOnly) {
  std::string root = vantrel::testing::ScratchDir();
  EXPECT_FALSE(CreateDirectories(""));
  EXPECT_FALSE(CreateDirectories(root + "/missing/child"));
  EXPECT_FALSE(Exists(root + "/missing"));
  EXPECT_TRUE(CreateDirectories(root + "/made"));
  EXPECT_TRUE(S_ISDIR(ModeOf(root + "/made")));
  Touch(root + "/file");
  EXPECT_TRUE(CreateDirectories(root + "/file"));  // something exists: true
  EXPECT_TRUE(S_ISREG(ModeOf(root + "/file")));
}

TEST(WalkDirectoryTest, DepthFilterAndLinks) {
  std::string root = MakeTree();
  CDirectoryNode flat;
  ASSERT_TRUE(WalkDirectory(root.data(), root.size(), &flat, nullptr, 1));
  EXPECT_EQ(flat.path, root + "/");
  // The link to a folder is listed as a file, not walked.
  EXPECT_EQ(Sorted(flat.files), (std::vector<std::string>{root + "/a.txt", root + "/b.log", root + "/link"}));
  ASSERT_EQ(flat.folders.size(), 1u);
  EXPECT_TRUE(flat.folders[0].path.empty());
  EXPECT_TRUE(flat.folders[0].files.empty());

  CDirectoryNode two;
  ASSERT_TRUE(WalkDirectory(root.data(), root.size(), &two, nullptr, 2));
  ASSERT_EQ(two.folders.size(), 1u);
  const CDirectoryNode& sub = two.folders[0];
  EXPECT_EQ(sub.path, root + "/sub/");
  EXPECT_EQ(sub.files, (std::vector<std::string>{root + "/sub/c.txt"}));
  ASSERT_EQ(sub.folders.size(), 1u);
  EXPECT_TRUE(sub.folders[0].path.empty());  // grandchildren listed flat

  CDirectoryNode all;
  auto onlyTxt = [](const std::string& path) { return path.size() > 4 && path.substr(path.size() - 4) == ".txt"; };
  std::string withSlash = root + "/";
  ASSERT_TRUE(WalkDirectory(withSlash.data(), withSlash.size(), &all, onlyTxt, -1));
  EXPECT_EQ(all.files, (std::vector<std::string>{root + "/a.txt"}));
  EXPECT_EQ(all.folders[0].folders[0].files, (std::vector<std::string>{root + "/sub/deeper/d.txt"}));

  EXPECT_FALSE(WalkDirectory(nullptr, 3, &all, nullptr, -1));
  EXPECT_FALSE(WalkDirectory(root.data(), 0, &all, nullptr, -1));
  std::string missing = root + "/nothing";
  EXPECT_FALSE(WalkDirectory(missing.data(), missing.size(), &all, nullptr, -1));
}

// One thread, and files deleted on several (a tree with enough files for
// every remover), give the same result.
TEST(RemoveDirectoryTreeTest, RemovesTheTreeButNeverALinksTarget) {
  for (size_t threads : {size_t{0}, size_t{1}, size_t{4}, size_t{8}}) {
    SCOPED_TRACE(threads);
    auto remove = [threads](const std::string& path) {
      return threads == 0 ? RemoveDirectoryTree(path.data(), path.size())
                          : RemoveDirectoryTreeOn(path.data(), path.size(), threads);
    };
    std::string outside = vantrel::testing::ScratchDir();
    Touch(outside + "/keep.txt");
    std::string root = vantrel::testing::ScratchDir();
    mkdir((root + "/inner").c_str(), 0700);
    mkdir((root + "/inner/deeper").c_str(), 0700);
    Touch(root + "/inner/x");
    for (int i = 0; i < 150; ++i) Touch(root + (i % 2 ? "/inner/deeper/f" : "/f") + std::to_string(i));
    ASSERT_EQ(symlink(outside.c_str(), (root + "/inner/to-outside").c_str()), 0);
    ASSERT_EQ(symlink((outside + "/keep.txt").c_str(), (root + "/inner/deeper/to-file").c_str()), 0);
    EXPECT_TRUE(remove(root + "/"));
    EXPECT_FALSE(Exists(root));
    EXPECT_TRUE(Exists(outside + "/keep.txt"));

    // A link named as the tree itself is not a folder: nothing is removed.
    std::string link = vantrel::testing::ScratchDir() + "/link";
    ASSERT_EQ(symlink(outside.c_str(), link.c_str()), 0);
    EXPECT_FALSE(remove(link));
    EXPECT_TRUE(Exists(outside + "/keep.txt"));
    EXPECT_FALSE(remove(outside + "/keep.txt"));
  }
  EXPECT_FALSE(RemoveDirectoryTree(nullptr, 4));
  EXPECT_FALSE(RemoveDirectoryTreeOn(nullptr, 4, 4));
  std::string link = "x";
  EXPECT_FALSE(RemoveDirectoryTree(link.data(), 0));
  EXPECT_FALSE(RemoveDirectoryTreeOn(link.data(), 0, 4));
}

TEST(ProgramFacts, ExecutableFolderAndOsVersion) {
  EXPECT_TRUE(Exists(GetExecutableDirectory() + "/test_api"));
  int64_t major = -1, minor = -1, patch = -1;
  GetOsVersion(&major, &minor, &patch);
  EXPECT_GT(major, 0);
  EXPECT_GE(minor, 0);
  EXPECT_GE(patch, 0);
}

}  // namespace
