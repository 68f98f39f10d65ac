#include "writers/docx/docx_body_printer.h"

#include <utility>

CDocxBodyPrinter::~CDocxBodyPrinter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wakes_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool CDocxBodyPrinter::Start(std::function<void()> print) {
  if (!thread_.joinable()) {
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (...) {
      return false;
    }
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    print_ = std::move(print);
    busy_ = true;
  }
  wakes_.notify_all();
  return true;
}

void CDocxBodyPrinter::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  wakes_.wait(lock, [this] { return !busy_; });
}

void CDocxBodyPrinter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // A print handed over before the stop still runs.
    wakes_.wait(lock, [this] { return busy_ || stop_; });
    if (!busy_) return;
    std::function<void()> print = std::move(print_);
    print_ = nullptr;
    lock.unlock();
    print();
    // What the print holds goes here, before the print counts as done.
    print = nullptr;
    lock.lock();
    busy_ = false;
    wakes_.notify_all();
  }
}
