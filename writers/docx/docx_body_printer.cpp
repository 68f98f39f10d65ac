#include "writers/docx/docx_body_printer.h"

#include <utility>

CDocxBodyPrinter::~CDocxBodyPrinter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wakes_.notify_all();
  if (thread_.Joinable()) thread_.Join();
}

bool CDocxBodyPrinter::Start(std::function<void()> print, std::vector<std::shared_ptr<const void>>* afterwards) {
  if (!thread_.Joinable()) {
    try {
      thread_ = sysbase::CPooledThread([this] { Run(); });
    } catch (...) {
      return false;
    }
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    print_ = std::move(print);
    if (afterwards) {
      afterwards_ = std::move(*afterwards);
      afterwards->clear();
    }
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
    std::vector<std::shared_ptr<const void>> afterwards = std::move(afterwards_);
    afterwards_.clear();
    lock.unlock();
    print();
    // What the print itself holds goes before the print counts as done;
    // what held its nodes only after, while the waiter goes on.
    print = nullptr;
    lock.lock();
    busy_ = false;
    wakes_.notify_all();
    lock.unlock();
    afterwards.clear();
    lock.lock();
  }
}
