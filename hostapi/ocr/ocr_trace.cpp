/*
 * Writes trace lines to the shared log and fetches the engine's last error text.
 */
#include "hostapi/ocr/ocr_trace.h"

#include "api/logger.h"
#include "api/utf8_conversion.h"
#include "ocr/engine/abbyy_exception.h"

void OcrTrace(int level, const std::string& text) {
  nsUtility::LockLog();
  // Exceptions from writing are swallowed, so the lock is still given back and the caller's work
  // goes on.
  try {
    // Levels other than kLogError go to the warning stream.
    nsUtility::CLogStream& stream = level == nsUtility::kLogError ? nsUtility::ErrorStream() : nsUtility::WarningStream();
    stream << text << '\n';
    if (level == nsUtility::kLogError) {
      nsUtility::FlushErrorStream(stream);
    } else {
      nsUtility::FlushWarningStream(stream);
    }
  } catch (...) {
  }
  nsUtility::UnlockLog();
}

std::string OcrEngineErrorUtf8() {
  CFREngineString details;
  GetFREngineErrorText(&details);
  std::wstring wide = details.Text();
  std::string text;
  WideToUtf8(wide.data(), wide.size(), &text);
  return text;
}
