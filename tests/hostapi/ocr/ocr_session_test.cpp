// OCR sessions, their temporary files and streams, on the scripted engine
// and on documents made through the library factory.

#include <gtest/gtest.h>


#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "api/file_utils.h"
#include "api/pdf_factory.h"
#include "api/public/ocr_session.h"
#include "api/public/pdf_ref.h"
#include "lib/library_wiring.h"
#include "hostapi/ocr/ocr_factory.h"
#include "hostapi/ocr/ocr_file_helpers.h"
#include "hostapi/ocr/ocr_session.h"
#include "hostapi/ocr/ocr_temp_file_stream.h"
#include "tests/support/ocr_double/ocr_double.h"
#include "tests/hostapi/ocr/ocr_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using ocr_double::Lines;
using ocr_double::ScopedEngine;
using ocr_double::ScriptedOcrEngine;
using vantrel::testing::ScratchDir;

// Widens char by char, one wide character for each byte, so a path keeps its meaning only while it
// is plain ASCII.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Records every position the session reports.
class RecordingProgress final : public IPdfProgress {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  // The recorder lives on the test's stack, so both counts are constants: Release never reports 0
  // and nothing here deletes the object.
  int64_t AddRef() override { return 2; }
  int64_t Release() override { return 1; }
  bool IsStopRequested() override { return false; }
  void SetRange(float, float) override { ++ranges; }
  void SetPosition(float position) override { positions.push_back(position); }
  std::vector<float> positions;
  int ranges = 0;
};

// A new document of `pages` blank pages.
PdfRef<IPdfDocument> BlankDocument(IPdfFactory* factory, int pages) {
  PdfRef<IPdfDocument> document(factory->CreateDocument());
  EXPECT_TRUE(document->CreateNew());
  PdfRef<IPdfPages> collection(document->GetPages());
  // The temporary PdfRef takes the reference that AppendNewPage returns and drops it at the end of
  // the statement; a bare call would leave that reference held.
  for (int i = 0; i < pages; ++i) PdfRef<IPdfPage>(collection->AppendNewPage());
  return document;
}

using ocr_test::PrivateTempFiles;

// Members are built in order and destroyed in reverse: engine_ comes first because scoped_ takes
// its address, and it outlives both scoped_ and the factory. Tests script engine_ before a run and
// read its call log afterwards.
class OcrSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WireLibrary();
    factory_ = PdfRef<IPdfFactory>(CreateFactoryInternal());
  }
  ScriptedOcrEngine engine_;
  ScopedEngine scoped_{&engine_};
  PdfRef<IPdfFactory> factory_;
};

TEST(OcrFiles, SaveImageWritesATopDownBmpThatPilReads) {
  std::string path = ScratchDir() + "/two.bmp";
  // Four bytes a pixel in the order blue, green, red, unused: 0 0 255 0 is red and 255 0 0 0 is
  // blue.
  const uint8_t pixels[8] = {0, 0, 255, 0, 255, 0, 0, 0};  // red, blue
  ztOCR::SaveImage(pixels, sizeof pixels, 2, 1, Wide(path));
  std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(path);
  // 14 bytes of file header, 40 of info header and 2 x 4 bytes of pixels make 62.
  ASSERT_EQ(bytes.size(), 62u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[2] | bytes[3] << 8, 62);
  // The height is a little-endian signed field at offset 22; a negative value marks rows stored
  // from the top down, so one row reads as -1.
  int32_t height = bytes[22] | bytes[23] << 8 | bytes[24] << 16 | bytes[25] << 24;
  EXPECT_EQ(height, -1);
  {
    std::string empty = ScratchDir() + "/empty.bmp";
    ztOCR::SaveImage(nullptr, 8, 2, 1, Wide(empty));
    EXPECT_TRUE(vantrel::testing::ReadFileBytes(empty).empty()) << "opened, nothing written";
  }
  // The skip leaves the test at once, so it stands after the byte checks, which therefore run on
  // machines without PIL too.
  if (vantrel::testing::RunToolUncached({"python3", "-c", "import PIL"}).exitCode != 0)
    GTEST_SKIP() << "python3-pil is not installed";
  auto pil = vantrel::testing::RunToolUncached(
      {"python3", "-c", "import sys; from PIL import Image; im = Image.open(sys.argv[1]).convert('RGB'); "
                        "print(im.size, im.getpixel((0, 0)), im.getpixel((1, 0)))", path});
  EXPECT_EQ(pil.output, "(2, 1) (255, 0, 0) (0, 0, 255)\n");
}

TEST(OcrFiles, TemporaryStreamModesAndPositions) {
  std::string path = ScratchDir() + "/ten";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, "0123456789", 10));
  const struct {
    const wchar_t* mode;
    bool writable;
  } modes[] = {{L"rb", false}, {L"r+b", true}, {L"ab", true}};
  for (const auto& m : modes) {
    // Each mode needs a new stream, because one that is already open refuses a second OpenW.
    PdfRef<COcrTempFileStream> stream(NewOcrTempFileStream());
    ASSERT_TRUE(stream->OpenW(Wide(path).c_str(), m.mode));
    EXPECT_EQ(stream->IsWritable(), m.writable);
    EXPECT_FALSE(stream->OpenW(Wide(path).c_str(), L"rb")) << "opened once";
  }
  PdfRef<COcrTempFileStream> stream(NewOcrTempFileStream());
  EXPECT_TRUE(stream->IsReadable());
  // Before Open the size is -1 and a read yields 0 bytes, although IsReadable already answers
  // true.
  EXPECT_EQ(stream->GetSize(), -1);
  char buffer[4];
  EXPECT_EQ(stream->Read(buffer, 4), 0u);
  ASSERT_TRUE(stream->Open(path.c_str(), "r+b"));
  EXPECT_EQ(stream->Seek(3, 0), 3);
  EXPECT_EQ(stream->GetSize(), 10);
  EXPECT_EQ(stream->GetPosition(), 3) << "GetSize keeps the position";
  // A seek beyond the end succeeds: position 100 in a 10-byte file is accepted, and the read there
  // gives 0 bytes. SetSize then cuts the file to 4 from that same position.
  EXPECT_EQ(stream->Seek(100, 0), 100);
  EXPECT_EQ(stream->Read(buffer, 4), 0u);
  EXPECT_TRUE(stream->SetSize(4));
  EXPECT_EQ(stream->GetSize(), 4);
  EXPECT_TRUE(stream->Close());
  EXPECT_EQ(stream->GetPosition(), -1);
  EXPECT_EQ(stream->Read(buffer, 4), 0u);
}

TEST_F(OcrSessionTest, SettingsAndScale) {
  PdfRef<IOcrFactory> factory(NewOcrFactory());
  // Starts at 1 so that the 0 checked below must have been written by CreateSession.
  uint32_t result = 1;
  PdfRef<IOcrSession> session(factory->CreateSession(&result));
  ASSERT_TRUE(session);
  EXPECT_EQ(result, 0u);
  // The setter returns the value it replaces, here the 144 a new session starts with.
  EXPECT_EQ(session->SetResolution(360), 144);
  EXPECT_DOUBLE_EQ(COcrSession::ScaleOf(144), 2.0);
  // 144 / 72 is 2, but 360 / 72 would be 5: the scale is held at 4.
  EXPECT_DOUBLE_EQ(COcrSession::ScaleOf(360), 4.0);
  EXPECT_EQ(session->SetLanguages(nullptr, 0), 0);
  EXPECT_EQ(session->RecognizeDocument(nullptr, nullptr), -1);
  void* out = &out;
  EXPECT_FALSE(session->QueryInterface(kOcrParamsObjectId, &out));
}

TEST_F(OcrSessionTest, FourPagesReportTheRenderingThenTheEngineStage) {
  PdfRef<IPdfDocument> document = BlankDocument(factory_.Get(), 4);
  PdfRef<IOcrSession> session(NewOcrSession());
  engine_.progress = {0, 50, 100};
  RecordingProgress progress;
  // The scripted engine's export is no PDF: the run fails to load it back.
  EXPECT_EQ(session->RecognizeDocument(document.Get(), &progress), kOcrRunTempPdfNotLoaded);
  ASSERT_GE(progress.positions.size(), 4u);
  // Rendering fills the first 20 %, shared evenly by the pages: with four pages each one adds 5.
  EXPECT_EQ(std::vector<float>(progress.positions.begin(), progress.positions.begin() + 4),
            (std::vector<float>{5, 10, 15, 20}));
  EXPECT_EQ(progress.positions.back(), 100) << "the engine stage ends at 100 %";
  // Engine positions must lie on a grid of 0.8 steps: 63.5 gives (6350 - 2350) / 80 = 50, a whole
  // number. The closing 100 is off that grid (7650 / 80 = 95.625), so the loop stops before it.
  // Starting at index 4 also compares the first engine position with the last rendering one, 20.
  for (size_t i = 4; i + 1 < progress.positions.size(); ++i) {
    float hundredths = progress.positions[i] * 100;
    float p = (hundredths - 2350) / 80;
    EXPECT_NEAR(p, std::round(p), 1e-3) << progress.positions[i];
    EXPECT_GT(progress.positions[i], progress.positions[i - 1]);
  }
  EXPECT_EQ(progress.ranges, 0);
  EXPECT_EQ(Lines(engine_, "AddImageFile").size(), 4u);
  EXPECT_EQ(PdfRef<IPdfPages>(document->GetPages())->GetCount(), 4) << "the document keeps its pages";
  // The run failed, yet its page images and exported file are gone from the private folder.
  EXPECT_TRUE(PrivateTempFiles().empty());

  // A second run without ResetCancel reports nothing more.
  RecordingProgress second;
  session->RecognizeDocument(document.Get(), &second);
  EXPECT_TRUE(second.positions.empty());
}

TEST_F(OcrSessionTest, ACancelBeforeARunRendersNothingUntilReset) {
  PdfRef<IPdfDocument> document = BlankDocument(factory_.Get(), 2);
  PdfRef<IOcrSession> session(NewOcrSession());
  session->Cancel();
  // Two cancels are undone by the single ResetCancel below, so the request is a flag and not a
  // count.
  session->Cancel();
  RecordingProgress progress;
  EXPECT_EQ(session->RecognizeDocument(document.Get(), &progress), kOcrRunCancelled);
  const int64_t both[] = {0, 1};
  // The refused run above did not use up the cancel; it holds for this entry point as well.
  EXPECT_EQ(session->RecognizePages(document.Get(), both, 2, &progress), kOcrRunCancelled);
  EXPECT_TRUE(Lines(engine_, "AddImageFile").empty());
  EXPECT_TRUE(progress.positions.empty());
  session->ResetCancel();
  EXPECT_EQ(session->RecognizeDocument(document.Get(), &progress), kOcrRunTempPdfNotLoaded);
  // The cancelled runs added no images, so both calls come from the run after the reset.
  EXPECT_EQ(Lines(engine_, "AddImageFile").size(), 2u);
}

TEST_F(OcrSessionTest, BadPageListsAndPagesFailBeforeAnythingIsMade) {
  PdfRef<IPdfDocument> document = BlankDocument(factory_.Get(), 3);
  PdfRef<IOcrSession> session(NewOcrSession());
  // Out of order, repeated, past the end (a three-page document has indexes 0 to 2) and negative:
  // a list must rise strictly and stay within the document.
  const std::vector<std::vector<int64_t>> lists = {{2, 1}, {1, 1}, {0, 3}, {-1}};
  for (const auto& list : lists) {
    EXPECT_EQ(session->RecognizePages(document.Get(), list.data(), static_cast<int64_t>(list.size()), nullptr), -1);
  }
  // The lists are checked before the engine is asked for a document, so a bad one leaves nothing
  // to undo.
  EXPECT_TRUE(Lines(engine_, "CreateDocument").empty());
  PdfRef<IPdfDocument> empty = BlankDocument(factory_.Get(), 0);
  EXPECT_EQ(session->RecognizeDocument(empty.Get(), nullptr), -1);

  EXPECT_TRUE(PrivateTempFiles().empty());
  EXPECT_EQ(PdfRef<IPdfPages>(document->GetPages())->GetCount(), 3);
}

TEST_F(OcrSessionTest, AFailingImageGivesMinusThreeAndAFailingProcessOne) {
  PdfRef<IPdfDocument> document = BlankDocument(factory_.Get(), 3);
  PdfRef<IOcrSession> session(NewOcrSession());
  engine_.failures["AddImageFile"] = {ocr::kOcrFail, L"refused", 2};
  EXPECT_EQ(session->RecognizeDocument(document.Get(), nullptr), kOcrRunImageRefused);
  // Without this the next run would stop at the images again and never reach Process.
  engine_.failures.clear();
  engine_.failures["Process"] = {};
  // A failing Process gives the same result as a cancel, so the code alone does not tell a caller
  // which of the two happened.
  EXPECT_EQ(session->RecognizeDocument(document.Get(), nullptr), kOcrRunCancelled);
  EXPECT_EQ(PdfRef<IPdfPages>(document->GetPages())->GetCount(), 3);
  EXPECT_TRUE(PrivateTempFiles().empty());
}

}  // namespace
