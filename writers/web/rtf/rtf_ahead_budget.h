#pragma once

// CRtfAheadBudget: the bytes that the pages of one RTF output built ahead
// of their turn (CRtfPageAhead) may hold in memory together, while they
// are built and until they are written. The layout lanes take from it at
// once; a page that finds no room is built at its turn instead, straight
// into the document's body.

#include <atomic>
#include <cstddef>

class CRtfAheadBudget {
 public:
  explicit CRtfAheadBudget(size_t limit) : limit_(limit) {}

  // True when `bytes` more fit, which are then held.
  bool Take(size_t bytes);
  // Gives back bytes taken before.
  void Give(size_t bytes);
  size_t Held() const { return held_.load(); }

 private:
  const size_t limit_;
  std::atomic<size_t> held_{0};
};
