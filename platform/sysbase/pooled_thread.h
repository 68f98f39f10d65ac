#pragma once

// CPooledThread: a job on a thread of the process's cache, joined like a
// std::thread.
//
// The thread comes from CThreadCache: one idle since an earlier job when
// there is one, else a new one; once the job is joined (or, detached, once
// it returns) the thread goes back to wait for the next job. The job's
// callable is gone by the time Join returns. An exception out of the job
// ends the process, as out of a std::thread.

#include <functional>

#include "platform/sysbase/thread_cache.h"

namespace sysbase {

class CPooledThread {
 public:
  CPooledThread() = default;
  // Starts `job`; throws std::system_error when no thread can start.
  explicit CPooledThread(std::function<void()> job);
  CPooledThread(CPooledThread&& other) noexcept;
  // Joins the job this one holds first.
  CPooledThread& operator=(CPooledThread&& other) noexcept;
  CPooledThread(const CPooledThread&) = delete;
  CPooledThread& operator=(const CPooledThread&) = delete;
  // Joins the job when it is still held.
  ~CPooledThread();

  // True while a job is held (started, neither joined nor detached).
  bool Joinable() const { return worker_ != nullptr; }
  // Waits until the job has returned; nothing when none is held.
  void Join();
  // Lets the job run on without a join; the thread goes back to the cache
  // once it returns.
  void Detach();
  // True on the thread that runs the job held.
  bool RunsHere() const;

 private:
  CThreadCache::Worker* worker_ = nullptr;
};

}  // namespace sysbase
