#pragma once

// CXlsxSheetWriters: the helper threads that write and deflate the sheets
// of ended pages beside the pages still laid out (sheet mode 0). Each job
// runs on a thread of the process's cache (sysbase::CPooledThread), which
// keeps what a thread holds for itself (its deflate stream) from job to
// job; at most the count the caller allows run at once, and the writer
// waits for the oldest beyond that.
//
// The set may end on one of its own helpers: a job that let go of the last
// owner of what holds the set. That helper goes back on its own once its
// job is done; the other jobs in hand are waited for.

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

#include "platform/sysbase/pooled_thread.h"

class CXlsxSheetWriters {
 public:
  CXlsxSheetWriters() = default;
  // Waits until every job handed over has run (see the class comment).
  ~CXlsxSheetWriters();
  CXlsxSheetWriters(const CXlsxSheetWriters&) = delete;
  CXlsxSheetWriters& operator=(const CXlsxSheetWriters&) = delete;

  // Runs `job` on a helper, once fewer than `helpers` jobs are in hand
  // (waiting for the oldest meanwhile). False, with the job not taken,
  // when no thread can start: the caller then does the job itself.
  bool Add(std::function<bool()> job, size_t helpers);
  // Waits until at most `most` jobs are in hand, the oldest first; false
  // when a job waited for since the last call answered false or threw.
  bool WaitUntil(size_t most);

 private:
  struct Job {
    sysbase::CPooledThread thread;
    // Set by the job's thread before its callable goes, read once joined;
    // shared, as a job may outlive the set on its own thread.
    std::shared_ptr<std::atomic<bool>> done;
  };
  // Joins the oldest job and notes its failure.
  void JoinOldest();

  std::deque<Job> jobs_;
  bool failed_ = false;
};
