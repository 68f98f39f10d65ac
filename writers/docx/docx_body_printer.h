#pragma once

// CDocxBodyPrinter: a thread kept from page to page that runs the body
// prints handed to it, one at a time: the document part's ahead saves
// start a print on it and wait for it before the bytes are appended,
// without starting a thread for every page. What held the printed nodes
// is let go on the thread after the print counts as done, so that the
// waiter does not wait for the memory to go.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sysbase/pooled_thread.h"

class CDocxBodyPrinter {
 public:
  CDocxBodyPrinter() = default;
  // Waits for the print in hand and stops the thread.
  ~CDocxBodyPrinter();
  CDocxBodyPrinter(const CDocxBodyPrinter&) = delete;
  CDocxBodyPrinter& operator=(const CDocxBodyPrinter&) = delete;

  // Runs `print` on the thread, started at the first call; false, with
  // nothing run, when the thread cannot be started. One print at a time:
  // the last must have been waited for. Once the print is done the thread
  // lets go of what `afterwards` holds, taken from the caller only when
  // the print starts.
  bool Start(std::function<void()> print, std::vector<std::shared_ptr<const void>>* afterwards = nullptr);
  // Waits until the last print started has run; at once when none was.
  void Wait();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wakes_;
  std::function<void()> print_;
  std::vector<std::shared_ptr<const void>> afterwards_;
  bool busy_ = false;
  bool stop_ = false;
  sysbase::CPooledThread thread_;
};
