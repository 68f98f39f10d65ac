#include "convert/running_line_board.h"

void CRunningLineBoard::Publish(const std::map<int32_t, std::vector<CRunningLine>>& lines) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) return;
    lines_ = lines;
    published_ = true;
    closed_ = true;
  }
  changed_.notify_all();
}

void CRunningLineBoard::Abandon() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
  }
  changed_.notify_all();
}

bool CRunningLineBoard::WaitFor(int32_t pageNumber, std::vector<CRunningLine>* lines) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return closed_; });
  if (!published_) return false;
  if (lines) {
    auto found = lines_.find(pageNumber);
    if (found != lines_.end()) {
      *lines = found->second;
    } else {
      lines->clear();
    }
  }
  return true;
}
