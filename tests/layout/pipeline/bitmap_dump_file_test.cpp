// Page dumps saved again and again under one name: after every save the
// file holds exactly the BMP image::Encode makes of the image, whichever
// rows were written again, and whatever happened to the file in between.

#include "layout/pipeline/bitmap_dump_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "layout/pipeline/page_image_builder.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/image/image_codec.h"
#include "platform/image/pixel_image.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/support/test_paths.h"

namespace {

// A white 24-bit image with the given rows painted (a stripe of colour
// `shade` across each), and the list of its white rows.
struct Page {
  image::PixelImage picture;
  std::vector<uint8_t> whiteRows;
};

Page MakePage(int width, int height, const std::vector<int>& painted, uint8_t shade, int dpi = 96) {
  Page page;
  EXPECT_EQ(page.picture.Create(width, height, 24), image::Status::kOk);
  std::memset(page.picture.Bits(), 0xFF, page.picture.BufferSize());
  page.picture.SetXDpi(dpi);
  page.picture.SetYDpi(dpi);
  page.whiteRows.assign(static_cast<size_t>(height), 1);
  for (int y : painted) {
    for (int x = width / 4; x < width / 2; ++x) page.picture.SetPixelColor(x, y, image::Color{shade, 0, 40});
    page.whiteRows[static_cast<size_t>(y)] = 0;
  }
  return page;
}

std::vector<uint8_t> Encoded(const image::PixelImage& picture) {
  std::vector<uint8_t> bytes;
  EXPECT_EQ(image::Encode(picture, image::ImageFormat::kBmp, &bytes), image::Status::kOk);
  return bytes;
}

class BitmapDumpFile : public ::testing::Test {
 protected:
  void SetUp() override {
    CBitmapDumpFile::Forget();
    path_ = vantrel::testing::ScratchDir() + "/no_text.bmp";
  }
  void TearDown() override { CBitmapDumpFile::Forget(); }

  void SaveAndCheck(const Page& page, const std::vector<uint8_t>& whiteRows) {
    ASSERT_TRUE(CBitmapDumpFile::Save(page.picture, path_, whiteRows));
    EXPECT_EQ(vantrel::testing::ReadFileBytes(path_), Encoded(page.picture));
  }

  std::string path_;
};

TEST_F(BitmapDumpFile, EverySaveLeavesTheImagesBmp) {
  // Pages one after the other under one name: rows painted on both, on one
  // of them only, and nowhere; the size, resolution or row list changing.
  struct Step {
    const char* what;
    Page page;
    bool withRows;
  };
  std::vector<Step> steps;
  steps.push_back({"first save", MakePage(37, 50, {3, 4, 20}, 10), true});
  steps.push_back({"rows painted again, moved and cleared", MakePage(37, 50, {4, 21, 22, 49}, 200), true});
  steps.push_back({"the same page again", MakePage(37, 50, {4, 21, 22, 49}, 200), true});
  steps.push_back({"a white page", MakePage(37, 50, {}, 0), true});
  steps.push_back({"the top and bottom rows", MakePage(37, 50, {0, 49}, 90), true});
  steps.push_back({"another resolution", MakePage(37, 50, {0, 49}, 90, 150), true});
  steps.push_back({"a smaller page", MakePage(20, 30, {5}, 60), true});
  steps.push_back({"a larger page", MakePage(41, 64, {1, 2, 63}, 70), true});
  steps.push_back({"rows not known", MakePage(41, 64, {7}, 80), false});
  steps.push_back({"rows known again", MakePage(41, 64, {8}, 90), true});
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    SaveAndCheck(step.page, step.withRows ? step.page.whiteRows : std::vector<uint8_t>());
  }
}

TEST_F(BitmapDumpFile, AFileChangedByOthersIsWrittenWhole) {
  const Page first = MakePage(30, 40, {2, 3}, 10);
  const Page second = MakePage(30, 40, {3, 9}, 99);
  const std::vector<uint8_t> size = Encoded(first.picture);
  // What others may do to the file between two saves.
  const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> changes = {
      {"removed", [](const std::string& path) { std::remove(path.c_str()); }},
      {"cut short", [](const std::string& path) { std::ofstream(path, std::ios::binary) << "BM"; }},
      {"replaced by a longer file",
       [&size](const std::string& path) {
         std::ofstream(path, std::ios::binary) << std::string(size.size() + 100, 'x');
       }},
      {"replaced by a file of the same length",
       [&size](const std::string& path) {
         std::string temporary = path + ".new";
         std::ofstream(temporary, std::ios::binary) << std::string(size.size(), '\xFF');
         ASSERT_EQ(std::rename(temporary.c_str(), path.c_str()), 0);
       }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    SaveAndCheck(first, first.whiteRows);
    change(path_);
    SaveAndCheck(second, second.whiteRows);
  }
}

TEST_F(BitmapDumpFile, AFolderThatIsGoneFailsTheSave) {
  const Page page = MakePage(8, 8, {1}, 10);
  EXPECT_FALSE(CBitmapDumpFile::Save(page.picture, vantrel::testing::ScratchDir() + "/gone/no_text.bmp",
                                     page.whiteRows));
  EXPECT_FALSE(CBitmapDumpFile::Save(page.picture, "", page.whiteRows));
  EXPECT_FALSE(CBitmapDumpFile::Save(image::PixelImage(), path_, {}));
}

// The files of this process open on a name ending in `suffix`, deleted
// ones included ("… (deleted)").
int OpenFilesEndingIn(const std::string& suffix) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    if (!error && target.find(suffix) != std::string::npos) ++count;
  }
  return count;
}

// A lane's work folder removed: its kept dumps are let go at once (their
// blocks freed), the dumps of folders still there stay kept.
TEST_F(BitmapDumpFile, DumpsOfARemovedFolderAreLetGo) {
  const std::string gone = vantrel::testing::ScratchDir() + "/lane-a";
  const std::string kept = vantrel::testing::ScratchDir() + "/lane-b";
  ASSERT_TRUE(std::filesystem::create_directory(gone));
  ASSERT_TRUE(std::filesystem::create_directory(kept));
  const Page page = MakePage(30, 40, {2, 3}, 10);
  for (const std::string& folder : {gone, kept})
    ASSERT_TRUE(CBitmapDumpFile::Save(page.picture, folder + "/with_text.bmp", page.whiteRows));
  EXPECT_EQ(OpenFilesEndingIn("/lane-a/with_text.bmp"), 1) << "a dump stays open after its save";
  std::filesystem::remove_all(gone);
  EXPECT_EQ(OpenFilesEndingIn("/lane-a/with_text.bmp"), 1) << "the removed file is still held";
  CBitmapDumpFile::ForgetRemoved();
  EXPECT_EQ(OpenFilesEndingIn("/lane-a/with_text.bmp"), 0);
  EXPECT_EQ(OpenFilesEndingIn("/lane-b/with_text.bmp"), 1);
  const Page next = MakePage(30, 40, {9}, 99);
  ASSERT_TRUE(CBitmapDumpFile::Save(next.picture, kept + "/with_text.bmp", next.whiteRows));
  EXPECT_EQ(vantrel::testing::ReadFileBytes(kept + "/with_text.bmp"), Encoded(next.picture));
}

// Lanes saving at once: each its own name page after page, and all of
// them one shared name. Every file ends as the BMP of the last image
// saved under it, whole: saves of one name never mix their rows.
TEST_F(BitmapDumpFile, SavesOnSeveralThreadsLeaveEachFileWhole) {
  constexpr int kThreads = 4;
  constexpr int kPages = 12;
  const std::string folder = vantrel::testing::ScratchDir();
  const std::string shared = folder + "/shared.bmp";
  std::vector<Page> pages;
  for (int i = 0; i < kPages; ++i) pages.push_back(MakePage(400, 600, {i, 2 * i + 7, 599 - i}, static_cast<uint8_t>(20 * i)));
  std::vector<std::vector<uint8_t>> encoded;
  for (const Page& page : pages) encoded.push_back(Encoded(page.picture));
  std::vector<std::thread> lanes;
  for (int t = 0; t < kThreads; ++t) {
    lanes.emplace_back([&, t] {
      const std::string own = folder + "/lane" + std::to_string(t) + ".bmp";
      for (int i = 0; i < kPages; ++i) {
        const Page& page = pages[static_cast<size_t>((i + t) % kPages)];
        EXPECT_TRUE(CBitmapDumpFile::Save(page.picture, own, page.whiteRows));
        EXPECT_TRUE(CBitmapDumpFile::Save(page.picture, shared, page.whiteRows));
      }
    });
  }
  for (std::thread& lane : lanes) lane.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(vantrel::testing::ReadFileBytes(folder + "/lane" + std::to_string(t) + ".bmp"),
              encoded[static_cast<size_t>((kPages - 1 + t) % kPages)])
        << t;
  }
  const std::vector<uint8_t> last = vantrel::testing::ReadFileBytes(shared);
  EXPECT_NE(std::find(encoded.begin(), encoded.end(), last), encoded.end()) << "the shared file is one whole image";
  SaveAndCheck(pages[3], pages[3].whiteRows);
}

TEST_F(BitmapDumpFile, RenderedPagesDumpedOneAfterAnotherAreTheirBmps) {
  // The renderer's own white rows: every page of a real manual, with and
  // without its text, dumped under one name, twice over.
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "gs-manpage.pdf"), kEngineLoadSuccess);
  ASSERT_EQ(document.GetPageCount(), 4);
  for (int round = 0; round < 2; ++round) {
    for (int index = 0; index < document.GetPageCount(); ++index) {
      SCOPED_TRACE("round " + std::to_string(round) + " page " + std::to_string(index));
      auto builder = std::make_shared<CPageImageBuilder>(document.GetPage(index));
      ASSERT_TRUE(builder->Render(round == 0, 96));
      ASSERT_TRUE(builder->GetImage());
      ASSERT_TRUE(builder->SaveBitmap(path_));
      EXPECT_EQ(vantrel::testing::ReadFileBytes(path_), Encoded(*builder->GetImage()));
    }
  }
}

}  // namespace
