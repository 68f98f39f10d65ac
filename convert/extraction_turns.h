#pragma once

// CExtractionTurns: the element order counter of one conversion handed on
// between the contexts that lay out its pages. Element extraction numbers
// a page's elements on from where the previous page in conversion order
// left the counter, so the extractions take turns in that order while the
// rest of each page's layout runs in parallel; the numbers are the same as
// in a run on one context.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

class CExtractionTurns {
 public:
  // Waits for the turn of `position` (from 0) and gives the counter where
  // the previous page left it; false once stopped.
  bool Begin(size_t position, uint64_t* counter);
  // Ends the turn of `position` with the counter where the page left it.
  void End(size_t position, uint64_t counter);
  // Ends the turn of `position` for a page that numbered no element,
  // waiting for it first.
  void Skip(size_t position);
  // Wakes and fails every waiting Begin.
  void Stop();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  size_t turn_ = 0;
  uint64_t counter_ = 0;
  bool stopped_ = false;
};
