#pragma once

// CThreadCache: the process's threads kept between the jobs they run.
//
// Starting a thread and ending it costs more than many short jobs do (the
// stack's mapping and first pages, the allocator's per-thread caches), and a
// conversion starts its helpers anew every time. A thread whose job ended
// waits here, idle, for the next job instead; one idle for longer than
// kIdleFor ends, and at most kMostIdle wait. The idle threads end when the
// library stops (EndIdle), while everything their thread-local state may
// hold still stands. At the end of the process (or an unload without a
// stop) the library's statics go before them, so from then on they only
// park: they wait for good and never run again, and the process's end
// takes them.
//
// A reused thread keeps its thread-local state from earlier jobs, as the
// caller's own thread does from call to call.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sysbase {

class CThreadCache {
 public:
  static constexpr std::chrono::seconds kIdleFor{10};
  static constexpr size_t kMostIdle = 64;

  // One thread of the cache and the job it runs; guarded by `mutex`.
  struct Worker {
    std::mutex mutex;
    std::condition_variable wakes;
    std::function<void()> job;
    bool hasJob = false;
    // Set once the job has returned and what it held is gone.
    bool jobDone = false;
    // Nobody joins the job: the worker goes back idle on its own.
    bool detached = false;
    bool quit = false;
    // Set by Park: the thread waits for good.
    bool parked = false;
    // The thread's id, set by the thread itself.
    std::thread::id id;
    std::thread thread;
  };

  // The process's cache (made on first use, never destroyed: threads still
  // running at the end reach it). Once the idle threads ended (EndIdle) it
  // holds no memory of the heap.
  static CThreadCache& Get();

  // Runs `job` on an idle thread, or on a new one; throws std::system_error
  // as std::thread does when no thread can start.
  Worker* Run(std::function<void()> job);
  // Waits until the job of `worker` has returned, then keeps the thread
  // for another job (or ends it when the cache keeps no more).
  void Join(Worker* worker);
  // Lets `worker` go back idle on its own once its job returns.
  void Detach(Worker* worker);

  // Ends and joins the idle threads; the cache keeps threads again after.
  void EndIdle();
  // Parks the idle threads, and every thread whose job ends from now on.
  void Park();

 private:
  CThreadCache() = default;
  // A child process has none of the parent's threads: it forgets the idle
  // ones (their records stay, unused), and the cache's lock is taken around
  // the fork so that no thread the child lacks holds it.
  static void BeforeFork();
  static void AfterForkInParent();
  static void AfterForkInChild();
  static void Loop(Worker* worker);
  enum class Kept { kIdle, kParked, kEnds };
  // Keeps `worker`, whose job ended, for another job, parks it once the
  // cache parks, or lets it end when the cache is full. The worker's lock is
  // not held.
  Kept KeepIdle(Worker* worker);
  // Tells the `workers` taken out of the cache to quit (or to park) and
  // wakes them.
  static void Tell(const std::vector<Worker*>& workers, bool park);
  // Takes an idle worker that waited too long out of the cache, for its
  // thread to end; false when it was taken for a job meanwhile or the cache
  // parks.
  bool Retire(Worker* worker);
  // Joins and frees the workers whose threads ended; mutex_ is not held.
  void JoinRetired();

  std::mutex mutex_;
  std::vector<Worker*> idle_;
  std::vector<Worker*> retired_;
  bool parking_ = false;
};

}  // namespace sysbase
