// The removal the host runs when a signal ends it: whole trees, never
// through a symbolic link, and only the staged names beside an output.

#include "tools/vantrel/remove_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::FolderEntries;
using vantrel::testing::ScratchDir;
using vantrel::testing::WriteFileBytes;

// A failed ASSERT returns from this helper only: the test is marked as failed but carries on. The
// macro also needs a function that returns void.
void Touch(const std::string& path) { ASSERT_TRUE(WriteFileBytes(path, "x", 1)) << path; }

TEST(RemovePathNow, RemovesATreeButNotWhatItsLinksPointTo) {
  std::string dir = ScratchDir();
  std::string outside = dir + "/outside";
  mkdir(outside.c_str(), 0700);
  Touch(outside + "/keep");
  std::string tree = dir + "/tree";
  mkdir(tree.c_str(), 0700);
  std::string deep = tree;
  // Nests level0 to level4 inside each other with 200 files in each, 1000 files in all, so listing
  // has to work at every depth.
  for (int level = 0; level < 5; ++level) {
    deep += "/level" + std::to_string(level);
    mkdir(deep.c_str(), 0700);
    for (int i = 0; i < 200; ++i) Touch(deep + "/file" + std::to_string(i));  // more than one listing buffer
  }
  // Following this link would delete "keep" in the sibling folder, which the second expectation
  // below would show.
  ASSERT_EQ(symlink(outside.c_str(), (tree + "/link").c_str()), 0);
  // Mode 0 stops an ordinary user from listing the folder, yet an empty one can still be removed,
  // since that takes write permission on its parent only.
  mkdir((tree + "/unreadable").c_str(), 0);
  RemovePathNow(tree.c_str());
  EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"outside"});
  EXPECT_EQ(FolderEntries(outside), std::vector<std::string>{"keep"});

  Touch(dir + "/file");
  RemovePathNow((dir + "/file").c_str());
  RemovePathNow((dir + "/missing").c_str());
  RemovePathNow("");
  EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"outside"});
}

TEST(RemovePathNow, FoldersDeeperThanTheLimitStay) {
  std::string dir = ScratchDir();
  std::string deep = dir + "/tree";
  // Both bounds count, so this makes kMaxRemoveDepth + 2 nested folders: a limit of 3 would give
  // levels 0 to 4, five folders.
  for (int level = 0; level <= kMaxRemoveDepth + 1; ++level) {
    mkdir(deep.c_str(), 0700);
    deep += "/d";
  }
  RemovePathNow((dir + "/tree").c_str());
  // Bounded on a hostile depth: the top stays, nothing crashed.
  EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"tree"});
}

TEST(RemoveEntriesNow, TakesOnlyTheStagedNamesBesideAnOutput) {
  std::string dir = ScratchDir();
  for (const char* name : {".out.docx.AbC123", ".out.docx.short", ".out.docx.TooLong1", "out.docx", ".other.AbC123"})
    Touch(dir + "/" + name);
  mkdir((dir + "/.out.docx.Folder").c_str(), 0700);
  Touch(dir + "/.out.docx.Folder/page1.png");
  // The prefix has 10 characters, so only names of exactly 16 go: "AbC123" and "Folder" fit, the
  // latter with its page inside, while "short" makes 15 and "TooLong1" 18.
  RemoveEntriesNow(dir.c_str(), ".out.docx.", std::string(".out.docx.").size() + 6);
  EXPECT_EQ(FolderEntries(dir),
            (std::vector<std::string>{".other.AbC123", ".out.docx.TooLong1", ".out.docx.short", "out.docx"}));
}

}  // namespace
