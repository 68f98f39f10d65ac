#include "writers/xlsx/xlsx_sheet_writers.h"

#include <utility>

CXlsxSheetWriters::CXlsxSheetWriters() : state_(std::make_shared<State>()) {}

CXlsxSheetWriters::~CXlsxSheetWriters() {
  std::vector<sysbase::CPooledThread> helpers;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stop = true;
    helpers.swap(state_->helpers);
  }
  state_->jobsCame.notify_all();
  for (sysbase::CPooledThread& helper : helpers) {
    if (helper.RunsHere()) {
      helper.Detach();
    } else {
      helper.Join();
    }
  }
}

bool CXlsxSheetWriters::Add(std::function<bool()> job, size_t helpers) {
  std::unique_lock<std::mutex> lock(state_->mutex);
  // A helper for each job waiting, this one too, while idle ones do not
  // cover them.
  if (state_->jobs.size() >= state_->idle && state_->helpers.size() < helpers) {
    try {
      state_->helpers.emplace_back([state = state_] { Work(state); });
    } catch (...) {
      // The helpers that run take the job; with none the caller does.
      if (state_->helpers.empty()) return false;
    }
  }
  if (state_->helpers.empty()) return false;
  state_->jobs.push_back(std::move(job));
  ++state_->inHand;
  lock.unlock();
  state_->jobsCame.notify_one();
  return true;
}

bool CXlsxSheetWriters::WaitUntil(size_t most) {
  std::unique_lock<std::mutex> lock(state_->mutex);
  state_->jobEnded.wait(lock, [&] { return state_->inHand <= most; });
  return !std::exchange(state_->failed, false);
}

void CXlsxSheetWriters::Work(const std::shared_ptr<State>& state) {
  std::unique_lock<std::mutex> lock(state->mutex);
  for (;;) {
    ++state->idle;
    state->jobsCame.wait(lock, [&] { return state->stop || !state->jobs.empty(); });
    --state->idle;
    if (state->jobs.empty()) return;
    std::function<bool()> job = std::move(state->jobs.front());
    state->jobs.pop_front();
    lock.unlock();
    bool done = false;
    try {
      done = job();
    } catch (...) {
      done = false;
    }
    // What the job holds goes here, without the lock: it may end the set.
    job = nullptr;
    lock.lock();
    if (!done) state->failed = true;
    --state->inHand;
    state->jobEnded.notify_all();
  }
}
