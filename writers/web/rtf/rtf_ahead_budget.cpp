/*
 * Keeps a shared byte count within a limit by compare-and-swap, without a lock.
 */
#include "writers/web/rtf/rtf_ahead_budget.h"

bool CRtfAheadBudget::Take(size_t bytes) {
  size_t held = held_.load();
  do {
    // Compared by subtraction because held + bytes could overflow; a failed exchange reloads held,
    // and the test runs again.
    if (bytes > limit_ - held) return false;
  } while (!held_.compare_exchange_weak(held, held + bytes));
  return true;
}

void CRtfAheadBudget::Give(size_t bytes) { held_.fetch_sub(bytes); }
