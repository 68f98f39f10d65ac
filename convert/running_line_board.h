#pragma once

// CRunningLineBoard: the running lines of a Word conversion's pages, which
// the running-line pass finds while the layout lanes already lay out the
// conversion's pages. A lane that has the writer prepare a page ahead
// (IAheadPageWriter) first waits here for the page's lines, which the
// page's export takes out of its text: the pass ends before the writer
// takes its first page, and a lane lays out no further page before the
// writer has taken its last, so the wait holds up nothing.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "layout/model/running_line.h"

class CRunningLineBoard {
 public:
  // The pass's lines by page number; wakes every waiter. Only the first
  // call, of this or Abandon, counts.
  void Publish(const std::map<int32_t, std::vector<CRunningLine>>& lines);
  // No lines will come: waiters go on without them.
  void Abandon();
  // Waits for Publish or Abandon; true after Publish, with `lines` set to
  // the page's (empty when it has none).
  bool WaitFor(int32_t pageNumber, std::vector<CRunningLine>* lines);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<int32_t, std::vector<CRunningLine>> lines_;
  bool published_ = false;
  bool closed_ = false;
};
