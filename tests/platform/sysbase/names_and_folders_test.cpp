#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/sysbase/alert.h"
#include "platform/sysbase/os_version.h"
#include "platform/sysbase/process_paths.h"
#include "platform/sysbase/temp_folder.h"
#include "platform/sysbase/uuid.h"
#include "tests/support/test_paths.h"

namespace {

// 8-4-4-4-12 upper-case hexadecimal digits, version 4, RFC 4122 variant.
bool IsUuidText(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    char c = text[i];
    if (dash != (c == '-')) return false;
    if (!dash && !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return text[14] == '4' && std::string("89AB").find(text[19]) != std::string::npos;
}

TEST(Uuid, IsUpperCaseVersionFour) {
  for (int i = 0; i < 50; ++i) {
    std::string text = sysbase::NewUuidText();
    EXPECT_TRUE(IsUuidText(text)) << text;
  }
}

TEST(Uuid, EightThreadsNeverShareAName) {
  std::mutex lock;
  std::set<std::string> seen;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      std::vector<std::string> mine;
      for (int i = 0; i < 500; ++i) mine.push_back(sysbase::NewUuidText());
      std::lock_guard<std::mutex> guard(lock);
      seen.insert(mine.begin(), mine.end());
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(seen.size(), 8u * 500u);
}

// Restores TMPDIR after a test changes it.
class TmpdirScope {
 public:
  TmpdirScope() {
    const char* value = getenv("TMPDIR");
    if (value) saved_ = value, hadValue_ = true;
  }
  ~TmpdirScope() {
    if (hadValue_) setenv("TMPDIR", saved_.c_str(), 1);
    else unsetenv("TMPDIR");
  }

 private:
  std::string saved_;
  bool hadValue_ = false;
};

TEST(TempFolder, FollowsTmpdirOnlyWhenItIsAnExistingAbsoluteFolder) {
  TmpdirScope scope;
  std::string scratch = vantrel::testing::ScratchDir();
  std::string file = scratch + "/plain-file";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(file, "x", 1));
  struct Case {
    const char* tmpdir;  // null: unset
    std::string expected;
  };
  const Case cases[] = {
      {nullptr, "/tmp"},
      {"", "/tmp"},
      {"relative/folder", "/tmp"},
      {"/no/such/folder/anywhere", "/tmp"},
      {file.c_str(), "/tmp"},
      {scratch.c_str(), scratch},
  };
  for (const auto& c : cases) {
    if (c.tmpdir) setenv("TMPDIR", c.tmpdir, 1);
    else unsetenv("TMPDIR");
    EXPECT_EQ(sysbase::SystemTempFolder(), c.expected) << (c.tmpdir ? c.tmpdir : "(unset)");
  }
  std::string withSlash = scratch + "//";
  setenv("TMPDIR", withSlash.c_str(), 1);
  EXPECT_EQ(sysbase::SystemTempFolder(), scratch);
}

TEST(TempFolder, CreatesPrivateUniqueFilesAndFolders) {
  std::string scratch = vantrel::testing::ScratchDir();
  std::string fileTemplate = scratch + "/f_XXXXXX";
  int fd = sysbase::CreateUniqueFile(&fileTemplate);
  ASSERT_GE(fd, 0);
  close(fd);
  struct stat info {};
  ASSERT_EQ(stat(fileTemplate.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(fileTemplate.find("XXXXXX"), std::string::npos);

  std::string folderTemplate = scratch + "/d_XXXXXX";
  ASSERT_TRUE(sysbase::CreateUniqueFolder(&folderTemplate));
  ASSERT_EQ(stat(folderTemplate.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  std::string bad = scratch + "/no-template";
  EXPECT_EQ(sysbase::CreateUniqueFile(&bad), -1);
  EXPECT_FALSE(sysbase::CreateUniqueFolder(&bad));
  std::string missingParent = scratch + "/missing/d_XXXXXX";
  EXPECT_FALSE(sysbase::CreateUniqueFolder(&missingParent));
}

TEST(ProcessPaths, NameTheFolderOfTheRunningBinary) {
  std::string folder = sysbase::ExecutableDirectory();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
  EXPECT_NE(folder.back(), '/');
  EXPECT_EQ(access((folder + "/test_platform_sysbase").c_str(), X_OK), 0) << folder;
  // Linked statically into the test, the library's folder is the test's.
  EXPECT_EQ(sysbase::LibraryDirectory(), folder);
}

TEST(OsVersion, ParsesTheLeadingNumbersOfTheRelease) {
  struct Case {
    const char* release;
    int64_t major, minor, patch;
  };
  const Case cases[] = {
      {"6.1.0-18-amd64", 6, 1, 0}, {"5.15.90.1-microsoft", 5, 15, 90}, {"4.19", 4, 19, 0},
      {"7", 7, 0, 0},               {"", 0, 0, 0},                      {"abc", 0, 0, 0},
      {nullptr, 0, 0, 0},
  };
  for (const auto& c : cases) {
    sysbase::OsVersion v = sysbase::ParseOsRelease(c.release);
    EXPECT_EQ(v.major, c.major);
    EXPECT_EQ(v.minor, c.minor);
    EXPECT_EQ(v.patch, c.patch);
  }
  EXPECT_GT(sysbase::GetOsVersion().major, 0);
}

TEST(Alert, AnswersIgnoreUnlessATestSetsAnother) {
  EXPECT_EQ(sysbase::ShowAlert("Critical Error", "text"), sysbase::AlertAnswer::kIgnore);
  sysbase::SetAlertAnswerForTesting(sysbase::AlertAnswer::kAbort);
  EXPECT_EQ(sysbase::ShowAlert("Fatal Error", "text"), sysbase::AlertAnswer::kAbort);
  sysbase::SetAlertAnswerForTesting(sysbase::AlertAnswer::kIgnore);
}

}  // namespace
