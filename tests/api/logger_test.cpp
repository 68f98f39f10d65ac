#include "api/logger.h"

#include <gtest/gtest.h>

#include "platform/sysbase/alert.h"

namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStderr;
using ::testing::internal::GetCapturedStdout;

std::string StderrOf(const std::function<void()>& call) {
  CaptureStderr();
  call();
  return GetCapturedStderr();
}

TEST(Logger, MessageLayouts) {
  const struct {
    std::function<void()> call;
    std::string emitted;  // after the leading line break
  } cases[] = {
      {[] { nsUtility::LogMessage(0, nullptr, nullptr, nullptr, 12); },
       "Error : no error message. \n"},
      {[] { nsUtility::LogMessageW(0, L"\u5931\u8D25", nullptr, "ConvertToNoThrow", 1061); },
       "Error : ConvertToNoThrow() : \xE5\xA4\xB1\xE8\xB4\xA5 \n"},
      {[] { nsUtility::FormatError("m", nullptr, "a", "F", 7); },
       "a(7) : Error : F(), line 7 : m \n"},
      {[] { nsUtility::FormatWarning("low memory", "2 MB left", "ocr.cpp", nullptr, 40); },
       "ocr.cpp(40) : Warning : low memory details : 2 MB left.\n"},
      {[] { nsUtility::LogMessageWithDetails(1, "w", "d", nullptr, nullptr, 0); },
       "Warning : w details : d.\n"},
      {[] { nsUtility::LogMessageWithDetailsW(0, L"m", L"\u00E9", nullptr, "G", 3); },
       "Error : G() : m details : \xC3\xA9.\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StderrOf(c.call), "\n" + c.emitted);
  }
  EXPECT_EQ(StderrOf([] { nsUtility::LogMessage(2, "ignored", "f", "g", 1); }), "");
  EXPECT_EQ(StderrOf([] { nsUtility::LogMessageW(-1, L"ignored", "f", "g", 1); }), "");
  EXPECT_TRUE(nsUtility::ErrorStream().str().empty());
  EXPECT_TRUE(nsUtility::WarningStream().str().empty());
}

TEST(Logger, StreamsHaveTheirLevelNames) {
  EXPECT_EQ(nsUtility::WarningStream().Name(), "Warning");
  EXPECT_EQ(nsUtility::ErrorStream().Name(), "Error");
  EXPECT_EQ(nsUtility::CriticalErrorStream().Name(), "Critical Error");
  EXPECT_EQ(nsUtility::FatalErrorStream().Name(), "Fatal Error");
  EXPECT_EQ(nsUtility::FatalErrorStream().Level(), 5);
}

TEST(Logger, FlushEmitsBufferedTextOnceAndNothingWhenEmpty) {
  nsUtility::LockLog();
  nsUtility::LockLog();  // recursive
  nsUtility::ErrorStream() << "part one, " << 2;
  EXPECT_EQ(StderrOf([] { nsUtility::FlushErrorStream(nsUtility::ErrorStream()); }), "\npart one, 2");
  EXPECT_EQ(StderrOf([] { nsUtility::FlushErrorStream(nsUtility::ErrorStream()); }), "");
  EXPECT_EQ(StderrOf([] { nsUtility::FlushWarningStream(nsUtility::WarningStream()); }), "");
  nsUtility::UnlockLog();
  nsUtility::UnlockLog();
}

TEST(Logger, OtherLevelsGoToStandardOutputWithoutALineBreak) {
  CaptureStdout();
  std::string err = StderrOf([] { nsUtility::EmitLog(7, "plain text"); });
  EXPECT_EQ(GetCapturedStdout(), "plain text");
  EXPECT_EQ(err, "");
}

TEST(Logger, CriticalAndFatalAlertsThrowOnlyOnAbort) {
  EXPECT_EQ(StderrOf([] { EXPECT_NO_THROW(nsUtility::EmitLog(4, "disk gone")); }), "\ndisk gone");
  sysbase::SetAlertAnswerForTesting(sysbase::AlertAnswer::kAbort);
  CaptureStderr();
  try {
    nsUtility::EmitLog(4, "c");
    ADD_FAILURE() << "no exception";
  } catch (const nsUtility::got_critical_error& e) {
    EXPECT_STREQ(e.what(), "We've got a critical error.");
  }
  try {
    nsUtility::EmitLog(5, "f");
    ADD_FAILURE() << "no exception";
  } catch (const nsUtility::got_fatal_error& e) {
    EXPECT_STREQ(e.what(), "We've got a fatal error.");
  }
  // Warnings and errors never raise an alert.
  EXPECT_NO_THROW(nsUtility::EmitLog(3, "e"));
  GetCapturedStderr();
  sysbase::SetAlertAnswerForTesting(sysbase::AlertAnswer::kRetry);
  EXPECT_EQ(StderrOf([] { EXPECT_NO_THROW(nsUtility::EmitLog(5, "again")); }), "\nagain");
  sysbase::SetAlertAnswerForTesting(sysbase::AlertAnswer::kIgnore);
}

struct Received {
  std::vector<std::string> texts;
  int released = 0;
};

TEST(Logger, HandlersReplaceTheStandardStreams) {
  Received received;
  nsUtility::LogHandler handler;
  handler.callback = [](uint32_t zero, const char* text, void* context) {
    EXPECT_EQ(zero, 0u);
    static_cast<Received*>(context)->texts.push_back(text);
  };
  handler.release = [](void* context) { ++static_cast<Received*>(context)->released; };
  handler.context = &received;
  nsUtility::LogHandler previous = nsUtility::SetLogHandler(3, handler);
  EXPECT_EQ(previous.callback, nullptr);
  EXPECT_EQ(StderrOf([] { nsUtility::LogMessage(0, "to handler", nullptr, nullptr, 0); }), "");
  EXPECT_EQ(received.texts, (std::vector<std::string>{"Error : to handler \n"}));
  nsUtility::LogHandler back = nsUtility::SetLogHandler(3, nsUtility::LogHandler{});
  EXPECT_EQ(back.context, &received);
  EXPECT_EQ(nsUtility::SetLogHandler(6, handler).callback, nullptr);
  EXPECT_EQ(nsUtility::SetLogHandler(1, handler).callback, nullptr);
}

}  // namespace
