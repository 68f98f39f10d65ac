#pragma once

// Fail: the failing answer of a slot, with its code as the last error.

#include <cstdint>

#include "api/last_error.h"

template <class T>
T Fail(uint32_t code, T value) {
  SetPdfLastError(code);
  return value;
}
