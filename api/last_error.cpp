#include "api/last_error.h"

namespace {
thread_local uint32_t t_lastError = 0;
}  // namespace

void SetPdfLastError(uint32_t code) { t_lastError = code; }

extern "C" uint32_t GetPdfLastError() { return t_lastError; }
