// Pages through OCR: the engine started with the host's parameters and the
// OCR option, the page rendered at 300 dpi into a private temporary BMP
// that is gone afterwards, the result loaded into the page, every word's
// font resolved and each line's words aligned; every failing step fails
// the page, which is left empty with its page image gone.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/utf8_conversion.h"
#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/model/text_frame.h"
#include "layout/pipeline/page_pipeline.h"
#include "platform/image/image_codec.h"
#include "platform/image/pixel_image.h"
#include "tests/layout/model/page_fixture.h"
#include "tests/layout/pipeline/stage_recorder.h"
#include "tests/support/ocr_double/layout_recognizer_double.h"

namespace {

using ocr_double::ScriptedLayoutRecognizer;
using pipeline_test::CStageRecorder;

// Only the address matters: no IPdfUnknown object lives there, so calling through the pointer
// would be undefined behaviour. The static gives a non-null pointer that stays valid and is the
// same on each call.
IPdfUnknown* FakeOcrParameters() {
  static char object;
  return reinterpret_cast<IPdfUnknown*>(&object);
}

// One line of two words at different heights and one of a single word.
void FillTwoLines(CLayoutPage& page) {
  auto frame = std::make_shared<CTextFrame>();
  auto line = std::make_unique<CTextLine>();
  // The two boxes differ on purpose: bottoms 700 and 702 average 701, tops 712 and 718 average
  // 715, the values the first test expects on both words once the line is aligned. Changing a
  // height here means changing those numbers too.
  for (CPdfiumRect rect : {CPdfiumRect::FromLRBT(10, 50, 700, 712), CPdfiumRect::FromLRBT(60, 90, 702, 718)}) {
    line->words.push_back(std::make_unique<CTextWord>());
    line->words.back()->rect = rect;
  }
  frame->rawLines.push_back(std::move(line));
  // This third word accounts for the third resolveWordFont in the first test's trace.
  frame->rawLines.push_back(std::make_unique<CTextLine>());
  frame->rawLines.back()->words.push_back(std::make_unique<CTextWord>());
  frame->rawLines.back()->words.back()->rect = CPdfiumRect::FromLRBT(10, 40, 600, 610);
  page.items.push_back(frame);
}

// Holds what outlives a single layout: the loaded page, the scripted recogniser, the stage
// recorder and what was seen of the page image. The context is not kept here; LayOut builds a new
// one for each call.
class OcrBranch : public ::testing::Test {
 protected:
  void SetUp() override {
    loaded_ = layout_test::LoadPage(layout_test::OnePagePdf("0 0 1 rg 100 100 100 100 re f"));
    ASSERT_TRUE(loaded_.page);
    recognizer_ = std::make_shared<ScriptedLayoutRecognizer>();
    recognizer_->fillPage = FillTwoLines;
    // The image is read inside the callback because the file is expected to be gone once Load
    // returns; later checks can use only what is stored here. The lambda holds this, so the
    // recogniser must not report an image after the fixture is destroyed.
    recognizer_->onPageImage = [this](const std::wstring& path) {
      WideToUtf8(path.data(), path.size(), &imagePath_);
      image::PixelImage picture;
      imageLoaded_ = image::Load(imagePath_, image::ImageFormat::kBmp, &picture) == image::Status::kOk;
      imageDpi_ = picture.XDpi();
      imageWidth_ = picture.Width();
    };
  }

  // Lays the page out as plain text with OCR on; true when Load succeeds.
  bool LayOut(CLayoutPage& page) {
    auto context = std::make_shared<CLayoutContext>();
    InstallPagePipeline(*context, recorder_.Stages());
    context->SetRecognizer(recognizer_);
    context->OpenDocument(loaded_.document.get());
    context->SetOutputKind(3);
    context->ocrEnabled = 1;
    // The 7 comes back at the end of the journal entry "EnsureEngine params 7", which shows that
    // the option reached the engine.
    context->ocrOption = 7;
    context->ocrParameters = FakeOcrParameters();
    // Cleared last, so the journal holds only the calls made by this Load.
    recognizer_->journal.clear();
    return page.Load(loaded_.page, context);
  }

  // Also false when no image path was ever reported, so the first test checks imageLoaded_ as
  // well.
  bool ImageStillThere() const {
    struct stat info {};
    return !imagePath_.empty() && stat(imagePath_.c_str(), &info) == 0;
  }

  layout_test::LoadedPage loaded_;
  std::shared_ptr<ScriptedLayoutRecognizer> recognizer_;
  CStageRecorder recorder_;
  std::string imagePath_;
  bool imageLoaded_ = false;
  int imageDpi_ = 0;
  int imageWidth_ = 0;
};

TEST_F(OcrBranch, ARecognisedPageGetsItsTextWithFontsAndAlignedLines) {
  CLayoutPage page;
  testing::internal::CaptureStdout();
  ASSERT_TRUE(LayOut(page));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Using Tesseract OCR\n"), std::string::npos);
  EXPECT_EQ(recognizer_->journal,
            (std::vector<std::string>{"EnsureEngine params 7", "RecognizePageImage", "LoadResultIntoPage 1"}));
  EXPECT_TRUE(imageLoaded_);
  EXPECT_EQ(imageDpi_, 300);
  // A Letter page is 612 points wide: 612 / 72 * 300 = 2550 pixels.
  EXPECT_EQ(imageWidth_, 2550);
  EXPECT_FALSE(ImageStillThere());
  EXPECT_EQ(recorder_.Trace(),
            "getElement recognizeWithOcr resolveWordFont resolveWordFont resolveWordFont textLayout group postPass "
            "direction(2)");
  ASSERT_EQ(page.items.size(), 1u);
  const auto& words = page.items[0]->rawLines.front()->words;
  for (const auto& word : words) {
    EXPECT_FLOAT_EQ(word->rect.bottom, 701);
    EXPECT_FLOAT_EQ(word->rect.top, 715);
  }
}

TEST_F(OcrBranch, AFailingStepFailsThePage) {
  struct Case {
    const char* name;
    std::function<void(ScriptedLayoutRecognizer&)> script;
    // The whole journal expected for the case, in order, ending with the step that fails.
    std::vector<std::string> tail;
  };
  const std::vector<Case> cases = {
      {"engine does not start", [](ScriptedLayoutRecognizer& r) { r.engineStarts = false; }, {"EnsureEngine params 7"}},
      {"page image not recognised", [](ScriptedLayoutRecognizer& r) { r.recognizeResult = 0; },
       {"EnsureEngine params 7", "RecognizePageImage"}},
      {"engine dropped", [](ScriptedLayoutRecognizer& r) { r.recognizeResult = -1; },
       {"EnsureEngine params 7", "RecognizePageImage"}},
      {"result not loaded", [](ScriptedLayoutRecognizer& r) { r.loadResult = -1; },
       {"EnsureEngine params 7", "RecognizePageImage", "LoadResultIntoPage 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Run again by hand for each case, so that a script set on one recogniser does not carry over
    // to the next. SetUp does not replace the recorder, hence the separate Clear.
    SetUp();
    recorder_.Clear();
    c.script(*recognizer_);
    CLayoutPage page;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(LayOut(page));
    // The text is dropped, but the capture has to be ended: GoogleTest allows one stdout capture
    // at a time and the next round starts another.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(recognizer_->journal, c.tail);
    EXPECT_TRUE(page.items.empty());
    EXPECT_FALSE(ImageStillThere());
    // The trace stops at the OCR stage: no font is resolved and no layout stage runs after a
    // failure.
    EXPECT_EQ(recorder_.Trace(), "getElement recognizeWithOcr");
  }
}

TEST_F(OcrBranch, WithoutARecogniserThePageFails) {
  recorder_.Clear();
  // Built by hand instead of through LayOut, which would set a recogniser.
  auto context = std::make_shared<CLayoutContext>();
  InstallPagePipeline(*context, recorder_.Stages());
  context->OpenDocument(loaded_.document.get());
  context->SetOutputKind(4);
  context->ocrEnabled = 1;
  context->ocrParameters = FakeOcrParameters();
  CLayoutPage page;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(page.Load(loaded_.page, context));
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(page.items.empty());
  EXPECT_TRUE(imagePath_.empty()) << "no page image is rendered without an engine";
}

}  // namespace
