#pragma once

// CKeepLastError: puts the calling thread's last error back when it ends,
// for comparisons that must leave it as they found it while they ask the
// other object's getters.

#include <cstdint>

#include "api/last_error.h"

class CKeepLastError {
 public:
  CKeepLastError() : code_(GetPdfLastError()) {}
  ~CKeepLastError() { SetPdfLastError(code_); }
  CKeepLastError(const CKeepLastError&) = delete;
  CKeepLastError& operator=(const CKeepLastError&) = delete;

 private:
  uint32_t code_;
};
