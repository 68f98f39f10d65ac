#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include "platform/ocr/ocr_counted.h"
#include "platform/ocr/ocr_provider.h"
#include "platform/ocr/ocr_text.h"
#include "platform/pdf/render/pdfium_render_module.h"
#include "tests/platform/pdf/page/platform_environment.h"
#include "tests/support/test_paths.h"

namespace {
[[maybe_unused]] ::testing::Environment* const kPlatform =
    ::testing::AddGlobalTestEnvironment(new pagetest::PlatformEnvironment(&CPdfiumRenderModule::RegisterModule));

TEST(Smoke, Recognize) {
  using namespace ocr;
  OcrPtr<IOcrEngine> engine;
  ASSERT_EQ(InitializeOcrEngine(OcrEngineFolder().c_str(), engine.Out()), 0) << OcrUtf8(GetOcrErrorText());
  OcrPtr<IOcrDocument> doc;
  ASSERT_EQ(engine->CreateDocument(doc.Out()), 0);
  std::string path = vantrel::testing::CorpusPath("scan-jpeg.pdf");
  std::wstring wide(path.begin(), path.end());
  ASSERT_EQ(doc->AddImageFile(wide.c_str(), nullptr, nullptr), 0) << OcrUtf8(GetOcrErrorText());
  auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(doc->Process(nullptr), 0) << OcrUtf8(GetOcrErrorText());
  auto t1 = std::chrono::steady_clock::now();
  std::printf("process %.2f s\n", std::chrono::duration<double>(t1 - t0).count());
  std::string out = vantrel::testing::ScratchDir() + "/out.txt";
  std::wstring wout(out.begin(), out.end());
  ASSERT_EQ(doc->Export(wout.c_str(), 6, nullptr), 0) << OcrUtf8(GetOcrErrorText());
  std::string hocr = vantrel::testing::ScratchDir() + "/out.hocr";
  ASSERT_EQ(doc->Export(std::wstring(hocr.begin(), hocr.end()).c_str(), 2, nullptr), 0) << OcrUtf8(GetOcrErrorText());
  std::string pdf = vantrel::testing::ScratchDir() + "/out.pdf";
  ASSERT_EQ(doc->Export(std::wstring(pdf.begin(), pdf.end()).c_str(), 4, nullptr), 0) << OcrUtf8(GetOcrErrorText());
  auto bytes = vantrel::testing::ReadFileBytes(out);
  std::printf("%.*s\n", static_cast<int>(std::min<size_t>(bytes.size(), 3000)), reinterpret_cast<const char*>(bytes.data()));
}
}
