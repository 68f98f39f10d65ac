#pragma once

// Runs a writer slot's work; whatever it throws becomes `failure`, so that
// no exception leaves the library through a slot.
template <class Work, class Result>
Result GuardedSlot(Work work, Result failure) {
  try {
    return work();
  } catch (...) {
    return failure;
  }
}
