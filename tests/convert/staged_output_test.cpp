// What a conversion leaves at its output path: a whole conversion puts its
// file or folder in place, one that fails part-way (a page that cannot be
// laid out late in the file, a failed save, a cancel from the progress
// callback, a folder that cannot be written) leaves nothing new, and a file
// that was there keeps its bytes. Also CStagedOutput itself.

#include "api/staged_output.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "tests/convert/driver_fixture.h"
#include "tests/convert/test_objects.h"
#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using vantrel::testing::ScratchDir;
using vantrel::testing::WidePath;

// Every name below `folder`, dot names included, relative to it.
std::set<std::string> Tree(const std::string& folder) {
  std::set<std::string> names;
  std::error_code ignored;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ignored))
    names.insert(fs::relative(entry.path(), folder).string());
  return names;
}

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A fresh empty folder for one case.
std::string FreshFolder(const std::string& name) {
  std::string folder = ScratchDir() + "/staged-" + name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

class StagedConversionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver_test::UseMakers(driver_test::RecordingMakers());
    library_ = driver_test::LibraryFactory();
    PdfRef<IDocumentObjectFactory> objects(library_->CreateDocumentObjectFactory());
    converters_ = PdfRef<IConverterFactory>(objects->CreateConverterFactory(kConverterEngineDefault));
    ASSERT_TRUE(converters_);
    input_ = driver_test::PagesPdf(4);
  }

  // Converts the four-page input to text, page images or HTML at `output`.
  bool Convert(int kind, const std::string& output, IConvertProgress* progress) {
    auto input = WidePath(input_);
    auto path = WidePath(output);
    ::testing::internal::CaptureStdout();
    bool converted = false;
    if (kind == 0) {
      PdfRef<ITextConverter> converter(converters_->CreateTextConverter());
      converted = converter->Open(&input, nullptr) == 1 && converter->Convert(&path, progress);
    } else if (kind == 1) {
      PdfRef<IImageConverter> converter(converters_->CreateImageConverter());
      converted = converter->Open(&input, nullptr) == 1 && converter->Convert(&path, progress);
    } else {
      PdfRef<IHtmlConverter> converter(converters_->CreateHtmlConverter());
      converted = converter->Open(&input, nullptr) == 1 && converter->ConvertToFolder(&path, progress);
    }
    ::testing::internal::GetCapturedStdout();
    return converted;
  }

  PdfRef<IPdfFactory> library_;
  PdfRef<IConverterFactory> converters_;
  std::string input_;
};

TEST_F(StagedConversionTest, ADamagedLatePageACancelOrAFailedSaveLeaveNothingNewAndKeepAnOldFile) {
  struct Case {
    const char* name;
    std::function<void()> script;
    int cancelAt;
  };
  const Case cases[] = {
      {"damaged last page", [] { driver_test::Layout().failingPages = {3}; }, 0},
      {"throwing layout", [] { driver_test::Layout().throwingPages = {2}; }, 0},
      {"failed save", [] { driver_test::Writer().saveFails = true; }, 0},
      {"cancel", [] {}, 5},
  };
  for (int kind = 0; kind < 3; ++kind) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " kind " + std::to_string(kind));
      for (bool existing : {false, true}) {
        driver_test::UseMakers(driver_test::RecordingMakers());
        c.script();
        std::string folder = FreshFolder("fail");
        std::string output = folder + (kind == 0 ? "/out.txt" : "/out");
        if (existing && kind == 0) Put(output, "old bytes");
        if (existing && kind != 0) {
          fs::create_directories(output);
          Put(output + "/page1_1.png", "old image");
        }
        std::set<std::string> before = Tree(folder);
        driver_test::RecordingProgress progress;
        progress.cancelAt = c.cancelAt;
        EXPECT_FALSE(Convert(kind, output, &progress));
        EXPECT_EQ(Tree(folder), before);
        if (existing) {
          EXPECT_EQ(Contents(kind == 0 ? output : output + "/page1_1.png"), kind == 0 ? "old bytes" : "old image");
        }
      }
    }
  }
}

TEST_F(StagedConversionTest, AWholeConversionReplacesTheOldFileAndMergesIntoAnOldFolder) {
  std::string folder = FreshFolder("whole");
  Put(folder + "/out.txt", "old bytes");
  ASSERT_TRUE(Convert(0, folder + "/out.txt", nullptr));
  EXPECT_EQ(Contents(folder + "/out.txt"), "saved");
  // Page images land in the existing folder beside what it held.
  fs::create_directories(folder + "/images");
  Put(folder + "/images/keep.txt", "kept");
  Put(folder + "/images/page1_1.png", "old image");
  ASSERT_TRUE(Convert(1, folder + "/images", nullptr));
  EXPECT_EQ(Tree(folder + "/images"), (std::set<std::string>{"keep.txt", "page1_1.png", "page2_1.png",
                                                                "page3_1.png", "page4_1.png"}));
  EXPECT_EQ(Contents(folder + "/images/page1_1.png"), "image");
  EXPECT_EQ(Contents(folder + "/images/keep.txt"), "kept");
  // A new folder appears only at the end, under its own name.
  ASSERT_TRUE(Convert(2, folder + "/site", nullptr));
  EXPECT_EQ(Tree(folder), (std::set<std::string>{"out.txt", "images", "images/keep.txt", "images/page1_1.png",
                                                 "images/page2_1.png", "images/page3_1.png",
                                                 "images/page4_1.png", "site"}));
}

TEST_F(StagedConversionTest, AnUnwritableFolderFailsTheConversionAndKeepsTheOldFile) {
  std::string folder = FreshFolder("unwritable");
  // A folder whose parent is a file cannot be made by anyone.
  Put(folder + "/file", "a file");
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    EXPECT_FALSE(Convert(kind, folder + "/file/out", nullptr));
    EXPECT_EQ(Tree(folder), std::set<std::string>{"file"});
  }
  if (geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop the superuser";
  std::string locked = folder + "/locked";
  fs::create_directories(locked);
  Put(locked + "/out.txt", "old bytes");
  chmod(locked.c_str(), 0555);
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    EXPECT_FALSE(Convert(kind, locked + (kind == 0 ? "/out.txt" : "/out"), nullptr));
    EXPECT_EQ(Tree(locked), std::set<std::string>{"out.txt"});
    EXPECT_EQ(Contents(locked + "/out.txt"), "old bytes");
  }
  chmod(locked.c_str(), 0755);
}

TEST(StagedOutputTest, StagesBesideTheOutputAndRemovesWhatWasNotCommitted) {
  std::string folder = FreshFolder("unit");
  {
    auto file = CStagedOutput::ForFile(folder + "/a.docx");
    ASSERT_TRUE(file);
    EXPECT_EQ(fs::path(file->StagingPath()).parent_path(), fs::path(folder));
    EXPECT_EQ(fs::path(file->StagingPath()).filename().string().rfind(".a.docx.", 0), 0u);
    auto staged = CStagedOutput::ForFolder(folder + "/new/deeper/b");
    ASSERT_TRUE(staged);
    EXPECT_TRUE(fs::is_directory(staged->StagingPath()));
  }
  // Nothing committed: only the made parents stay.
  EXPECT_EQ(Tree(folder), (std::set<std::string>{"new", "new/deeper"}));
  auto file = CStagedOutput::ForFile(folder + "/a.docx");
  Put(file->StagingPath(), "whole");
  EXPECT_TRUE(file->Commit());
  EXPECT_FALSE(file->Commit());
  EXPECT_EQ(Contents(folder + "/a.docx"), "whole");
  EXPECT_FALSE(CStagedOutput::ForFile(folder + "/new"));
  EXPECT_FALSE(CStagedOutput::ForFile(folder + "/missing/a.docx"));
  EXPECT_FALSE(CStagedOutput::ForFile(""));
}

}  // namespace
