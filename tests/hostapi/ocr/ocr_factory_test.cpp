// The host's OCR factory and parameter object on the scripted engine.

#include <gtest/gtest.h>

#include "api/public/ocr_field_recognizer.h"
#include "api/public/ocr_session.h"
#include "api/public/pdf_ref.h"
#include "hostapi/ocr/ocr_factory.h"
#include "ocr/engine/fr_engine_ptr.h"
#include "ocr/engine/ocr_params_object.h"
#include "platform/ocr/ocr_settings.h"
#include "platform/ocr/ocr_text.h"
#include "tests/support/ocr_double/ocr_double.h"

namespace {

using ocr_double::Lines;
using ocr_double::ScopedEngine;
using ocr_double::ScriptedOcrEngine;

TEST(OcrFactory, TheSlotsMakeSessionsAndFieldRecognizers) {
  PdfRef<IOcrFactory> factory(NewOcrFactory());
  ASSERT_TRUE(factory);
  // Preset to a nonzero value, so that the 0 below proves the call wrote it.
  uint32_t result = 1;
  PdfRef<IOcrSession> session(factory->CreateSession(&result));
  EXPECT_TRUE(session);
  EXPECT_EQ(result, 0u);
  result = 1;
  PdfRef<IOcrFieldRecognizer> recognizer(factory->CreateFieldRecognizer(&result));
  EXPECT_TRUE(recognizer);
  EXPECT_EQ(result, 0u);
  // The result pointer is optional; null must not stop the session from being made.
  PdfRef<IOcrSession> unreported(factory->CreateSession(nullptr));
  EXPECT_TRUE(unreported);
  EXPECT_EQ(factory->Reserved9(), 0u);
  void* out = &out;
  // The factory must not answer to the parameter object's id; AsOcrParamsObject below has to tell
  // the two apart as well.
  EXPECT_FALSE(factory->QueryInterface(kOcrParamsObjectId, &out));
}

TEST(OcrFactory, TheParameterObjectHoldsTheEngineAndTheLanguages) {
  ScriptedOcrEngine engine;
  ScopedEngine scoped(&engine);
  PdfRef<IOcrFactory> factory(NewOcrFactory());
  {
    // `params` lives in this inner block so that its last reference goes before the load count is
    // checked after it.
    PdfRef<IOcrParamsObject> params(factory->CreateParams());
    ASSERT_TRUE(params);
    EXPECT_EQ(FREngineLoadCount(), 1);
    void* held = nullptr;
    EXPECT_TRUE(params->QueryInterface(kOcrParamsObjectId, &held));
    // This id hands out the engine pointer and not the parameter object itself.
    EXPECT_EQ(held, &engine);
    EXPECT_TRUE(params->EnsureEngine());

    const uint32_t codes[] = {7, 6};
    EXPECT_TRUE(params->SetLanguages(codes, 2));
    COcrParamsObject* own = AsOcrParamsObject(params.Get());
    ASSERT_NE(own, nullptr);
    // The languages keep the order of the codes: 7 is German, 6 is French.
    EXPECT_EQ(ocr::OcrUtf8(ocr::RecognitionLanguageText(own->GetProcessParams()->recognitionParams.Get())),
              "German,French");

    // Reset gives the engine back; the next use loads it again.
    params->Reset();
    EXPECT_EQ(FREngineLoadCount(), 0);
    EXPECT_TRUE(params->EnsureEngine());
    EXPECT_EQ(FREngineLoadCount(), 1);
    // One start came from CreateParams and one from the use after Reset; the EnsureEngine call
    // while the engine was loaded added none.
    EXPECT_EQ(Lines(engine, "InitializeEngine").size(), 2u);
  }
  EXPECT_EQ(FREngineLoadCount(), 0) << "the last reference stops the engine";
  // One stop from Reset and one from the last release, matching the two starts.
  EXPECT_EQ(Lines(engine, "DeinitializeEngine").size(), 2u);
  EXPECT_EQ(AsOcrParamsObject(nullptr), nullptr);
  EXPECT_EQ(AsOcrParamsObject(factory.Get()), nullptr) << "a foreign object is not taken for one";
}

TEST(OcrFactory, NoEngineNoParameterObject) {
  ScriptedOcrEngine engine;
  // The scripted text stands in for the engine's own reason and must turn up in the log.
  engine.failures["InitializeEngine"] = {ocr::kOcrFail, L"OCR engine library not found"};
  ScopedEngine scoped(&engine);
  PdfRef<IOcrFactory> factory(NewOcrFactory());
  ::testing::internal::CaptureStderr();
  // Without an engine the caller gets null, not a half-made object, and the reason goes to stderr.
  EXPECT_EQ(factory->CreateParams(), nullptr);
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("OCR engine library not found"), std::string::npos) << log;
  // A failed start must not be counted, or a later release would be out of balance.
  EXPECT_EQ(FREngineLoadCount(), 0);
}

}  // namespace
