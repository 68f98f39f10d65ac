#include "convert/extraction_turns.h"

bool CExtractionTurns::Begin(size_t position, uint64_t* counter) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] { return stopped_ || turn_ >= position; });
  if (stopped_ || turn_ != position) return false;
  *counter = counter_;
  return true;
}

void CExtractionTurns::End(size_t position, uint64_t counter) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (turn_ != position) return;
    counter_ = counter;
    turn_ = position + 1;
  }
  changed_.notify_all();
}

void CExtractionTurns::Skip(size_t position) {
  uint64_t counter = 0;
  if (Begin(position, &counter)) End(position, counter);
}

void CExtractionTurns::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
  }
  changed_.notify_all();
}
