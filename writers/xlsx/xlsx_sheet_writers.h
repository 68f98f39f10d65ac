#pragma once

// CXlsxSheetWriters: the helper threads that write and deflate the sheets
// of ended pages beside the pages still laid out (sheet mode 0). Each job
// runs on a helper; helpers start as jobs need them, up to the count the
// caller allows, and live until the set ends, so that what a helper keeps
// for its thread (its deflate stream) serves many sheets instead of being
// made again for each.
//
// The set may end on one of its own helpers: a job that let go of the last
// owner of what holds the set. That helper leaves on its own once its job
// is done; the other helpers finish the jobs in hand and are waited for.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sysbase/pooled_thread.h"

class CXlsxSheetWriters {
 public:
  CXlsxSheetWriters();
  // Waits until every job handed over has run (see the class comment).
  ~CXlsxSheetWriters();
  CXlsxSheetWriters(const CXlsxSheetWriters&) = delete;
  CXlsxSheetWriters& operator=(const CXlsxSheetWriters&) = delete;

  // Hands `job` to a helper, starting one when none is free and fewer
  // than `helpers` run. False, with the job not taken, when no helper runs
  // and none can be started: the caller then does the job itself.
  bool Add(std::function<bool()> job, size_t helpers);
  // Waits until at most `most` jobs are in hand (waiting or running);
  // false when a job that ended since the last call answered false.
  bool WaitUntil(size_t most);

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable jobsCame;
    std::condition_variable jobEnded;
    std::deque<std::function<bool()>> jobs;
    std::vector<sysbase::CPooledThread> helpers;
    size_t inHand = 0;
    size_t idle = 0;
    bool failed = false;
    bool stop = false;
  };

  static void Work(const std::shared_ptr<State>& state);

  // Shared with the helpers, which may outlive the set by the end of their
  // last job.
  std::shared_ptr<State> state_;
};
