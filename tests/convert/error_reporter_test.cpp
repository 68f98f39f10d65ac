// Reporting conversion errors to the host's sink: texts, return values, the
// load-result mapping and the sink's references.

#include <gtest/gtest.h>

#include "convert/error_reporter.h"
#include "tests/convert/test_objects.h"

namespace {

using vantrel::testing::RecordingErrorSink;

TEST(ErrorReporter, ReportsCarryTheTableTextInAFreshObject) {
  RecordingErrorSink sink;
  {
    CErrorReporter reporter;
    EXPECT_TRUE(reporter.SetSink(&sink));
    EXPECT_EQ(sink.refs, 2);
    reporter.ReportError(10005);
    EXPECT_FALSE(reporter.Report(17));
    EXPECT_FALSE(reporter.ReportText(30000, L"SDK said no"));
    reporter.ReportErrorText(20000, L"");
  }
  EXPECT_EQ(sink.refs, 1);  // released with the reporter
  ASSERT_EQ(sink.reports.size(), 4u);
  EXPECT_EQ(sink.reports[0].code, 10005u);
  EXPECT_EQ(sink.reports[0].text, L"创建输出文件失败");
  EXPECT_EQ(sink.reports[1].text, L"Unknown Error");
  EXPECT_EQ(sink.reports[2].code, 30000u);
  EXPECT_EQ(sink.reports[2].text, L"SDK said no");
  EXPECT_EQ(sink.reports[3].text, L"");
  for (const auto& report : sink.reports) EXPECT_EQ(report.textRefsDuringCall, 1);
  for (IPdfWideString* text : sink.kept) EXPECT_EQ(text->AddRef(), 2);  // only the sink holds it
  for (IPdfWideString* text : sink.kept) text->Release();
}

TEST(ErrorReporter, LoadResultsMapToTheirCodes) {
  struct Case {
    uint32_t result;
    int reported;  // -1: nothing
  };
  for (const Case& c : {Case{0, 2}, Case{1, -1}, Case{2, 4}, Case{3, 3}, Case{4, 15}, Case{5, -1},
                        Case{7, -1}}) {
    RecordingErrorSink sink;
    CErrorReporter reporter;
    reporter.SetSink(&sink);
    EXPECT_EQ(reporter.ReportLoadResult(c.result), c.result);
    if (c.reported < 0) {
      EXPECT_TRUE(sink.reports.empty()) << c.result;
    } else {
      ASSERT_EQ(sink.reports.size(), 1u) << c.result;
      EXPECT_EQ(sink.reports[0].code, static_cast<uint32_t>(c.reported)) << c.result;
    }
  }
  RecordingErrorSink sink;
  CErrorReporter reporter;
  reporter.SetSink(&sink);
  reporter.ReportLoadResult(2);
  EXPECT_EQ(sink.reports.at(0).text, L"读取 PDF 文档失败");
}

TEST(ErrorReporter, ReportIfFailedPassesSuccessThrough) {
  RecordingErrorSink sink;
  CErrorReporter reporter;
  reporter.SetSink(&sink);
  EXPECT_EQ(reporter.ReportIfFailed(7, 16), 7u);
  EXPECT_TRUE(sink.reports.empty());
  EXPECT_EQ(reporter.ReportIfFailed(0, 16), 0u);
  ASSERT_EQ(sink.reports.size(), 1u);
  EXPECT_EQ(sink.reports[0].text, L"转换失败");
}

TEST(ErrorReporter, ANullSinkSwitchesReportingOff) {
  RecordingErrorSink first, second;
  CErrorReporter reporter;
  reporter.SetSink(&first);
  reporter.SetSink(&second);
  EXPECT_EQ(first.refs, 1);
  EXPECT_EQ(second.refs, 2);
  EXPECT_TRUE(reporter.SetSink(nullptr));
  EXPECT_EQ(second.refs, 1);
  EXPECT_FALSE(reporter.Report(1));
  EXPECT_EQ(reporter.ReportLoadResult(4), 4u);
  EXPECT_TRUE(first.reports.empty());
  EXPECT_TRUE(second.reports.empty());
}

}  // namespace
