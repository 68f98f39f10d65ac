#include "fonts/cff/cff_log.h"

#include "api/logger.h"

namespace cff {
namespace {

// Messages below the warning level go to standard output.
constexpr int kMessageLevel = 1;

}  // namespace

void LogCffMessage(const std::string& text) { nsUtility::EmitLog(kMessageLevel, text); }

}  // namespace cff
