/*
 * Ties one shared engine reference to the lifetime of an object and traces entry and exit of both
 * ends. Only ztOCR::CAbbyyException is swallowed while loading; other exceptions leave the
 * constructor.
 */
#include "ocr/engine/ocr_init.h"

#include "api/logger.h"
#include "api/utf8_conversion.h"
#include "ocr/engine/abbyy_exception.h"

namespace {

// One trace line at level 2 (warning) or 3 (error), under the log lock.
void Trace(int level, const std::string& text) {
  nsUtility::LockLog();
  // Whatever the stream throws is dropped, so that UnlockLog below still runs.
  try {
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

}  // namespace

COCRInit::COCRInit() {
  Trace(nsUtility::kLogWarning, "Enter COCRInit::COCRInit()");
  try {
    engine_ = LoadFREngine();
  } catch (const ztOCR::CAbbyyException& e) {
    std::string text;
    std::wstring wide = e.Text();
    WideToUtf8(wide.data(), wide.size(), &text);
    Trace(nsUtility::kLogError, "COCRInit::COCRInit() throw exception: " + text);
  }
  Trace(nsUtility::kLogWarning, "Exit COCRInit::COCRInit()");
}

COCRInit::~COCRInit() {
  Trace(nsUtility::kLogWarning, "Enter COCRInit::~COCRInit()");
  // Released by hand so that the engine goes between the two trace lines; the member's own
  // destructor then finds nothing to give back.
  engine_.Reset();
  Trace(nsUtility::kLogWarning, "Exit COCRInit::~COCRInit()");
}
