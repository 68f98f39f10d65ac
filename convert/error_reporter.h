#pragma once

#include <cstdint>
#include <string_view>

#include "api/public/converter.h"

// The one-field record through which every converter, conversion task and
// iterator driver reports ConvertErrorCode failures to the host's error sink.
// Without a sink every report is dropped; the operations still return their
// values. Not locked: one host thread uses a converter at a time.
class CErrorReporter {
 public:
  CErrorReporter() = default;
  // Releases the sink.
  ~CErrorReporter();
  CErrorReporter(const CErrorReporter&) = delete;
  CErrorReporter& operator=(const CErrorReporter&) = delete;

  // Keeps `sink` (with a reference of its own) in place of the previous one,
  // which is released; null switches reporting off. Returns true.
  bool SetSink(IConvertErrorSink* sink);
  // The sink held, or null.
  IConvertErrorSink* GetSink() const { return sink_; }

  // Hands `code` with its table text to the sink.
  void ReportError(uint32_t code);
  // ReportError, then false, so that a failing operation reports and
  // returns in one step.
  bool Report(uint32_t code);
  // `ok` when it is non-zero; otherwise reports `code` and returns 0.
  uint32_t ReportIfFailed(uint32_t ok, uint32_t code);
  // Hands `code` with `text` in place of the table text to the sink.
  void ReportErrorText(uint32_t code, std::wstring_view text);
  // ReportErrorText, then false.
  bool ReportText(uint32_t code, std::wstring_view text);
  // Reports the code of a document load result (0 and 2 to 4; 1 and values
  // above 4 report nothing) and returns the result unchanged.
  uint32_t ReportLoadResult(uint32_t result);

 private:
  IConvertErrorSink* sink_ = nullptr;
};
