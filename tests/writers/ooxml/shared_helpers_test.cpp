// Helpers the writers share: Base64 text against coreutils' base64, space
// trimming, replace-all, and whole-file copies with their failures.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "api/base64.h"
#include "writers/ooxml/file_copy.h"
#include "writers/ooxml/text_helpers.h"

namespace {

using vantrel::testing::FreshScratchFolder;
using vantrel::testing::ReadFileBytes;
using vantrel::testing::RunToolUncached;
using vantrel::testing::ScratchDir;
using vantrel::testing::WriteFileBytes;

// Widens byte by byte with no decoding, so it fits ASCII paths only; a multibyte UTF-8 name would
// come out as one wide character per byte.
std::wstring Wide(const std::string& path) { return std::wstring(path.begin(), path.end()); }

// Builds the string from the byte range, not from a C string, so zero bytes stay in and a
// comparison covers the full length.
std::string ReadText(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// The sizes cover each padding case around 2048: 2048 bytes leave two over after the groups of
// three and end in one "=", 2049 divide evenly and end in none, 2050 leave one and end in two. The
// fixed seed gives the same bytes on every run.
TEST(Base64, MatchesCoreutilsForEveryChunkEdge) {
  std::mt19937 rng(2049);
  std::string dir = ScratchDir();
  for (size_t size : {0, 1, 2, 3, 4, 682, 2047, 2048, 2049, 2050, 2051, 4098, 100000}) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    std::string path = dir + "/in" + std::to_string(size);
    ASSERT_TRUE(WriteFileBytes(path, bytes.data(), bytes.size()));
    // -w0 turns off line wrapping and the final newline, so the output compares as it stands.
    auto expected = RunToolUncached({"base64", "-w0", path});
    ASSERT_EQ(expected.exitCode, 0);
    EXPECT_EQ(Base64EncodeString(bytes), expected.output) << size;
  }
}

// Tabs and the ideographic space U+3000 stay, even at the ends, and a text of spaces alone becomes
// empty.
TEST(TextHelpers, TrimSpacesOnlyTouchesU0020) {
  struct Case {
    std::wstring in, out;
  } cases[] = {{L"  total  ", L"total"}, {L"   ", L""}, {L"", L""},
               {L"\tx\t", L"\tx\t"},     {L" a b ", L"a b"}, {L"\u3000x ", L"\u3000x"}};
  // Taken by value because the helper edits its argument in place.
  for (auto c : cases) {
    TrimSpaces(c.in);
    EXPECT_EQ(c.in, c.out);
  }
}

// In "aaa" each "a" becomes "aa", giving six; searching the inserted text again would never end.
// An empty pattern leaves the text as it was.
TEST(TextHelpers, ReplaceAllSearchesOnAfterTheReplacement) {
  struct Case {
    std::string text, pattern, replacement, out;
  } cases[] = {{"var x=[];", "[]", "[1,2]", "var x=[1,2];"},
               {"aaa", "a", "aa", "aaaaaa"},
               {"abab", "ab", "", ""},
               {"abc", "", "x", "abc"},
               {"none", "z", "y", "none"}};
  for (auto c : cases) {
    ReplaceAllNarrow(c.text, c.pattern, c.replacement);
    EXPECT_EQ(c.text, c.out);
  }
}

// The target starts at 20000 bytes, so a tail left behind would show after the 10000-byte copy.
// The zero byte at 5000 catches a copy that stops at string ends.
TEST(FileCopy, CopiesWholeFilesAndTruncatesLongerTargets) {
  std::string dir = ScratchDir();
  std::string empty = dir + "/empty", src = dir + "/src", dst = dir + "/dst";
  ASSERT_TRUE(WriteFileBytes(empty, "", 0));
  std::string data(10000, 'x');
  data[5000] = '\0';
  ASSERT_TRUE(WriteFileBytes(src, data.data(), data.size()));
  std::string longer(20000, 'y');
  ASSERT_TRUE(WriteFileBytes(dst, longer.data(), longer.size()));
  EXPECT_TRUE(CopyFileByPath(Wide(src), Wide(dst)));
  EXPECT_EQ(ReadText(dst), data);
  EXPECT_TRUE(CopyFileByPath(Wide(empty), Wide(dst)));
  EXPECT_EQ(ReadText(dst), "");
}

// A regular file of the size asked moves; anything else stays where it is
// and nothing at the target is replaced.
TEST(FileCopy, OnlyARegularFileOfTheSizeAskedMovesAndNothingIsReplaced) {
  const std::string dir = FreshScratchFolder("file_move");
  const std::string taken = dir + "/taken";
  ASSERT_TRUE(WriteFileBytes(taken, "keep", 4));
  // The source holds the 5 bytes of "bytes". The link row asks for the size of the file it points
  // to, so a check that followed the link would find a match.
  const struct Case {
    const char* what;
    bool link;
    int64_t size;
    const char* target;
    bool moves;
  } cases[] = {{"a file of its size", false, 5, "moved", true},
               {"another size", false, 4, "resized", false},
               {"a link", true, 5, "linked", false},
               {"a taken name", false, 5, "taken", false}};
  for (const Case& c : cases) {
    const std::string file = dir + "/source", source = c.link ? dir + "/source-link" : file;
    // Written anew in each pass, since the first row moves it away.
    ASSERT_TRUE(WriteFileBytes(file, "bytes", 5));
    if (c.link) {
      ASSERT_EQ(symlink(file.c_str(), source.c_str()), 0);
    }
    EXPECT_EQ(MoveRegularFile(source, c.size, AT_FDCWD, dir + "/" + c.target), c.moves) << c.what;
    struct stat st {};
    // lstat looks at the name itself, so for the link row it tells whether the link is still
    // there, not its target.
    EXPECT_EQ(lstat(source.c_str(), &st) == 0, !c.moves) << c.what;
    if (c.moves) {
      EXPECT_EQ(ReadText(dir + "/" + c.target), "bytes");
    }
  }
  EXPECT_EQ(ReadText(taken), "keep");
}

TEST(FileCopy, FailuresAreReported) {
  std::string dir = ScratchDir();
  std::string src = dir + "/src", missingTarget = dir + "/never";
  ASSERT_TRUE(WriteFileBytes(src, "abc", 3));

  // A missing source creates nothing.
  EXPECT_FALSE(CopyFileByPath(Wide(dir + "/missing"), Wide(missingTarget)));
  struct stat st {};
  // lstat would also find a dangling link left at the target.
  EXPECT_NE(lstat(missingTarget.c_str(), &st), 0);

  // A link in the target's place is not followed.
  std::string victim = dir + "/victim", link = dir + "/link";
  ASSERT_TRUE(WriteFileBytes(victim, "keep", 4));
  ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
  EXPECT_FALSE(CopyFileByPath(Wide(src), Wide(link)));
  EXPECT_EQ(ReadText(victim), "keep");

  // A full device fails the flush; a folder as source fails the read.
  FILE* in = std::fopen(src.c_str(), "rb");
  // Opening and buffered writes succeed on this device; three bytes fit in the stream's buffer, so
  // the error first appears when they are flushed. The copy must therefore flush before it reports
  // success.
  FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_TRUE(in && full);
  EXPECT_FALSE(CopyOpenFile(in, full));
  std::fclose(full);
  // On Linux a folder opens for reading, and only the read itself fails.
  FILE* folder = std::fopen(dir.c_str(), "rb");
  FILE* out = std::fopen((dir + "/out").c_str(), "wb");
  ASSERT_TRUE(folder && out);
  EXPECT_FALSE(CopyOpenFile(folder, out));
  EXPECT_FALSE(CopyOpenFile(nullptr, out));
  EXPECT_FALSE(CopyOpenFile(in, nullptr));
  // The copy leaves both streams open, even when it fails; closing them is up to the caller.
  std::fclose(folder);
  std::fclose(out);
  std::fclose(in);
}

}  // namespace
