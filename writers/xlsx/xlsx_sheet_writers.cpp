/*
 * Runs jobs on pooled threads and queues them in the order they were added. A job's result is read
 * only when the job is joined, so a failure shows in a later WaitUntil and not in Add. Each job
 * reports through its own shared atomic flag, since the queue and the failure note have no lock.
 */
#include "writers/xlsx/xlsx_sheet_writers.h"

#include <utility>

CXlsxSheetWriters::~CXlsxSheetWriters() {
  for (Job& job : jobs_) {
    // A thread cannot join itself, so the helper running this destructor is detached.
    if (job.thread.RunsHere()) {
      job.thread.Detach();
    } else {
      job.thread.Join();
    }
  }
}

// With `helpers` 0 the queue is drained first and the job still starts.
bool CXlsxSheetWriters::Add(std::function<bool()> job, size_t helpers) {
  while (!jobs_.empty() && jobs_.size() >= helpers) JoinOldest();
  auto done = std::make_shared<std::atomic<bool>>(false);
  try {
    jobs_.push_back(Job{sysbase::CPooledThread([job = std::move(job), done]() mutable {
                          bool ok = false;
                          try {
                            ok = job();
                          } catch (...) {
                            ok = false;
                          }
                          done->store(ok);
                          // What the job holds goes here, on its thread: it
                          // may end the set.
                          job = nullptr;
                        }),
                        done});
  } catch (...) {
    return false;
  }
  return true;
}

bool CXlsxSheetWriters::WaitUntil(size_t most) {
  while (jobs_.size() > most) JoinOldest();
  // Reading the failure clears it, so the caller must remember it.
  return !std::exchange(failed_, false);
}

void CXlsxSheetWriters::JoinOldest() {
  Job& oldest = jobs_.front();
  oldest.thread.Join();
  if (!oldest.done->load()) failed_ = true;
  jobs_.pop_front();
}
