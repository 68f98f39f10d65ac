// The shared OCR engine's lifetime on the scripted engine: one start for
// many users, one stop at the last release, a failed start retried by the
// next user, and concurrent first users; recognition language names.

#include <gtest/gtest.h>

#include <thread>

#include "ocr/engine/fr_engine_ptr.h"
#include "ocr/engine/process_params.h"
#include "platform/ocr/ocr_settings.h"
#include "platform/ocr/ocr_text.h"
#include "tests/support/ocr_double/ocr_double.h"

namespace {

using ocr_double::Lines;
using ocr_double::ScopedEngine;
using ocr_double::ScriptedOcrEngine;

// Counts calls, not successes: a start that fails is logged as well, so one failure followed by
// one good load gives 2.
size_t Starts(const ScriptedOcrEngine& engine) { return Lines(engine, "InitializeEngine").size(); }
size_t Stops(const ScriptedOcrEngine& engine) { return Lines(engine, "DeinitializeEngine").size(); }

TEST(EngineLifetime, TwoLoadsThenTwoUnloadsStartAndStopOnce) {
  ScriptedOcrEngine engine;
  // Declared after the engine and before any owner, so destruction runs owners first, then this
  // scope, then the engine. The last release therefore still reaches the scripted engine.
  ScopedEngine scoped(&engine);
  {
    CFREnginePtr first = LoadFREngine();
    // Nothing resets this owner by hand. The closing brace below releases it, taking the count
    // from 1 to 0, and that is what causes the single stop checked after the block.
    CFREnginePtr second = LoadFREngine();
    ASSERT_TRUE(first);
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(FREngineLoadCount(), 2);
    first.Reset();
    EXPECT_EQ(Stops(engine), 0u) << "the second user still holds it";
  }
  EXPECT_EQ(Starts(engine), 1u);
  EXPECT_EQ(Stops(engine), 1u);
  EXPECT_EQ(FREngineLoadCount(), 0);
  // A later first user starts it again.
  CFREnginePtr again = LoadFREngine();
  EXPECT_TRUE(again);
  EXPECT_EQ(Starts(engine), 2u);
}

TEST(EngineLifetime, AFailedStartIsRetriedByTheNextUser) {
  ScriptedOcrEngine engine;
  // The trailing 1 limits the failure to the first call, so the second load succeeds without
  // clearing the entry.
  engine.failures["InitializeEngine"] = {ocr::kOcrFail, L"OCR engine library not found", 1};
  ScopedEngine scoped(&engine);
  ::testing::internal::CaptureStderr();
  CFREnginePtr failed = LoadFREngine();
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(failed);
  EXPECT_NE(log.find("InitializeEngine failed!"), std::string::npos) << log;
  EXPECT_NE(log.find("OCR engine library not found"), std::string::npos) << log;
  // A failed start must not leave a count behind. If it stayed at 1, the good load would make it 2
  // and the reset at the end would only bring it back to 1, with no stop.
  EXPECT_EQ(FREngineLoadCount(), 0);
  failed.Reset();  // an owner without an engine gives nothing back
  EXPECT_EQ(Stops(engine), 0u);

  CFREnginePtr loaded = LoadFREngine();
  EXPECT_TRUE(loaded);
  EXPECT_EQ(Starts(engine), 2u);
  loaded.Reset();
  EXPECT_EQ(Stops(engine), 1u);
}

TEST(EngineLifetime, ConcurrentFirstUsersShareOneStart) {
  ScriptedOcrEngine engine;
  ScopedEngine scoped(&engine);
  for (int round = 0; round < 20; ++round) {
    std::vector<ocr::IOcrEngine*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
      // Each thread writes its own element of a vector sized beforehand, so no lock is needed. The
      // owner dies with the lambda, and the pointer kept in seen is only compared afterwards.
      threads.emplace_back([&seen, i] {
        CFREnginePtr owner = LoadFREngine();
        seen[i] = owner.Get();
      });
    }
    for (std::thread& thread : threads) thread.join();
    for (ocr::IOcrEngine* got : seen) EXPECT_EQ(got, &engine) << "round " << round;
    EXPECT_EQ(FREngineLoadCount(), 0);
    // Threads may overlap or run one after another, so a round can start the engine once or
    // several times. Only the balance of starts and stops is fixed, not their number.
    EXPECT_EQ(Starts(engine), Stops(engine)) << "every start is matched by one stop";
  }
}

TEST(LanguageNames, CodesNameTheEnginesLanguages) {
  struct Case {
    uint32_t code;
    const wchar_t* name;
  };
  // Both ends of the 32-bit range, 0 and 0xFFFFFFFF, give the same name as 298 instead of an empty
  // one.
  const Case cases[] = {{0, L"English"}, {298, L"English"}, {100, L"ChinesePRC+English"}, {7, L"German"},
                        {6, L"French"},  {0xFFFFFFFF, L"English"}};
  for (const Case& c : cases) {
    CFREngineString name = GetLanguageName(c.code);
    EXPECT_STREQ(name.Get(), c.name) << c.code;
  }
}

TEST(LanguageNames, SeveralCodesBecomeOneJoinedLanguage) {
  ScriptedOcrEngine engine;
  ScopedEngine scoped(&engine);
  CFREnginePtr owner = LoadFREngine();
  ASSERT_TRUE(owner);
  CProcessParams params;
  // Init ties the parameters to the engine; without it the language call below would only log, as
  // the last test shows.
  ASSERT_EQ(params.Init(owner.Get()), 0);
  const uint32_t codes[] = {7, 6};
  SetRecogniseLanguages(&params, codes, 2);
  // The names follow the order of the codes: 7 gives German, 6 gives French, joined by a comma.
  EXPECT_EQ(ocr::OcrUtf8(ocr::RecognitionLanguageText(params.recognitionParams.Get())), "German,French");
  // A count of 0 keeps the language set last.
  params.SetRecognitionLanguage(100);
  SetRecogniseLanguages(&params, nullptr, 0);
  EXPECT_EQ(ocr::OcrUtf8(ocr::RecognitionLanguageText(params.recognitionParams.Get())), "ChinesePRC+English");
}

TEST(LanguageNames, WithoutAnEngineNothingChanges) {
  CProcessParams params;
  const uint32_t codes[] = {7};
  ::testing::internal::CaptureStderr();
  // Init was not called, so there is no engine to build a language with. The call logs and
  // returns, leaving the parameters empty.
  SetRecogniseLanguages(&params, codes, 1);
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Can not set languages without an valid engine."), std::string::npos) << log;
  EXPECT_TRUE(params.IsEmpty());
}

}  // namespace
