#include "convert/extraction_turns.h"

bool CExtractionTurns::Begin(size_t position, uint64_t* counter) {
  const auto asked = std::chrono::steady_clock::now();
  std::unique_lock<std::mutex> lock(mutex_);
  ++spent_.waitingNow;
  changed_.wait(lock, [&] { return stopped_ || turn_ >= position; });
  --spent_.waitingNow;
  if (stopped_ || turn_ != position) return false;
  *counter = counter_;
  heldSince_ = std::chrono::steady_clock::now();
  if (position > 0) spent_.waiting += std::chrono::duration<double>(heldSince_ - asked).count();
  return true;
}

void CExtractionTurns::End(size_t position, uint64_t counter) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (turn_ != position) return;
    counter_ = counter;
    turn_ = position + 1;
    if (position > 0) spent_.holding += std::chrono::duration<double>(std::chrono::steady_clock::now() - heldSince_).count();
  }
  changed_.notify_all();
  if (onEnded_) onEnded_();
}

CExtractionTurns::Spent CExtractionTurns::GetSpent() const {
  std::lock_guard<std::mutex> lock(mutex_);
  Spent spent = spent_;
  spent.passed = turn_;
  return spent;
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
