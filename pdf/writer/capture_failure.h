#pragma once

// CaptureFailure: runs a step and hands back what it threw, so that a
// variadic function can end its argument list (va_end, in the function
// that started it) before the exception goes on.

#include <exception>

// Null when `step` returned normally.
template <class Step>
std::exception_ptr CaptureFailure(Step&& step) {
  try {
    step();
    return nullptr;
  } catch (...) {
    return std::current_exception();
  }
}
