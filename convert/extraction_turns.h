#pragma once

// CExtractionTurns: the element order counter of one conversion handed on
// between the contexts that lay out its pages. Each page is extracted on
// its own, its elements numbered from 0; then, in conversion order, it
// takes its turn, moves its numbers on by where the previous page left the
// counter and hands the counter on. Only that pass runs one page at a
// time; the numbers are the same as in a run on one context.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>

class CExtractionTurns {
 public:
  // Turns from `firstTurn` on: the positions before it (a pass's pages,
  // which number nothing) have none and never wait.
  explicit CExtractionTurns(size_t firstTurn = 0) : turn_(firstTurn) {}
  // Waits for the turn of `position` (from 0) and gives the counter where
  // the previous page left it; false once stopped, and at once for a
  // position before the first turn.
  bool Begin(size_t position, uint64_t* counter);
  // Ends the turn of `position` with the counter where the page left it.
  void End(size_t position, uint64_t counter);
  // Ends the turn of `position` for a page that numbered no element,
  // waiting for it first.
  void Skip(size_t position);
  // Wakes and fails every waiting Begin.
  void Stop();
  // Time spent in the turns of the positions from 1 on (the first page's
  // turn also loads what the whole conversion shares): waiting for them
  // and holding them, in seconds; and the positions whose turns ended.
  struct Spent {
    double waiting = 0;
    double holding = 0;
    size_t passed = 0;
    // Begin calls waiting for their turn now.
    size_t waitingNow = 0;
  };
  Spent GetSpent() const;
  // Called each time a turn ends, without the turns' lock held; set before
  // the first Begin.
  void SetOnTurnEnded(std::function<void()> ended) { onEnded_ = std::move(ended); }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  size_t turn_ = 0;
  uint64_t counter_ = 0;
  Spent spent_;
  std::chrono::steady_clock::time_point heldSince_;
  bool stopped_ = false;
  std::function<void()> onEnded_;
};
