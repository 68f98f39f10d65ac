#include "platform/sysbase/thread_cache.h"

#include <pthread.h>

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "platform/sysbase/thread_heap.h"

namespace sysbase {

namespace {

// The heap room each thread makes ahead when it starts (see
// thread_heap.h): about what a layout lane's pages take at their most.
constexpr size_t kThreadHeapReserve = size_t{16} << 20;

// Parks the cache's threads when the library's statics go (see the header).
struct CParkAtEnd {
  CParkAtEnd() = default;
  CParkAtEnd(const CParkAtEnd&) = delete;
  CParkAtEnd& operator=(const CParkAtEnd&) = delete;
  ~CParkAtEnd() { CThreadCache::Get().Park(); }
};
CParkAtEnd g_parkAtEnd;

}  // namespace

CThreadCache& CThreadCache::Get() {
  // Made in place and never destroyed, and no memory of the heap: an
  // unloaded library leaves nothing behind.
  alignas(CThreadCache) static unsigned char storage[sizeof(CThreadCache)];
  static CThreadCache* const cache = [] {
    auto* made = new (storage) CThreadCache();
    pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInChild);
    return made;
  }();
  return *cache;
}

void CThreadCache::BeforeFork() { Get().mutex_.lock(); }

void CThreadCache::AfterForkInParent() { Get().mutex_.unlock(); }

void CThreadCache::AfterForkInChild() {
  CThreadCache& cache = Get();
  cache.idle_.clear();
  cache.retired_.clear();
  cache.mutex_.unlock();
}

CThreadCache::Worker* CThreadCache::Run(std::function<void()> job) {
  JoinRetired();
  Worker* worker = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!idle_.empty()) {
      worker = idle_.back();
      idle_.pop_back();
    }
  }
  if (worker) {
    {
      std::lock_guard<std::mutex> lock(worker->mutex);
      worker->job = std::move(job);
      worker->hasJob = true;
    }
    worker->wakes.notify_all();
    return worker;
  }
  auto fresh = std::make_unique<Worker>();
  fresh->job = std::move(job);
  fresh->hasJob = true;
  Worker* made = fresh.get();
  fresh->thread = std::thread([made] { Loop(made); });
  return fresh.release();
}

void CThreadCache::Loop(Worker* worker) {
  // A conversion's threads (layout lanes above all) allocate megabytes in
  // small pieces, each at once beside the others.
  ReserveThreadHeap(kThreadHeapReserve);
  CThreadCache& cache = Get();
  std::unique_lock<std::mutex> lock(worker->mutex);
  worker->id = std::this_thread::get_id();
  for (;;) {
    if (worker->parked) {
      // Nothing wakes a parked thread; it only waits for the process's end.
      worker->wakes.wait(lock, [] { return false; });
    }
    if (!worker->wakes.wait_for(lock, kIdleFor,
                                [worker] { return worker->hasJob || worker->quit || worker->parked; })) {
      lock.unlock();
      const bool retired = cache.Retire(worker);
      lock.lock();
      if (retired) return;
      continue;
    }
    if (!worker->hasJob) {
      if (worker->parked) continue;
      return;
    }
    std::function<void()> job = std::move(worker->job);
    worker->job = nullptr;
    worker->hasJob = false;
    lock.unlock();
    job();
    // What the job holds goes before the job counts as done, as a thread's
    // callable goes before its join returns.
    job = nullptr;
    lock.lock();
    if (!worker->detached) {
      worker->jobDone = true;
      worker->wakes.notify_all();
      continue;
    }
    worker->detached = false;
    lock.unlock();
    const Kept kept = cache.KeepIdle(worker);
    if (kept == Kept::kEnds) {
      std::lock_guard<std::mutex> cacheLock(cache.mutex_);
      cache.retired_.push_back(worker);
      return;
    }
    lock.lock();
    if (kept == Kept::kParked) worker->parked = true;
  }
}

void CThreadCache::Join(Worker* worker) {
  {
    std::unique_lock<std::mutex> lock(worker->mutex);
    worker->wakes.wait(lock, [worker] { return worker->jobDone; });
    worker->jobDone = false;
  }
  switch (KeepIdle(worker)) {
    case Kept::kIdle:
      return;
    case Kept::kParked:
      Tell({worker}, true);
      return;
    case Kept::kEnds:
      Tell({worker}, false);
      worker->thread.join();
      delete worker;
      return;
  }
}

void CThreadCache::Detach(Worker* worker) {
  {
    std::lock_guard<std::mutex> lock(worker->mutex);
    if (!worker->jobDone) {
      worker->detached = true;
      return;
    }
  }
  // The job has ended already: the worker goes back as a join leaves it.
  Join(worker);
}

CThreadCache::Kept CThreadCache::KeepIdle(Worker* worker) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (parking_) return Kept::kParked;
  if (idle_.size() >= kMostIdle) return Kept::kEnds;
  idle_.push_back(worker);
  return Kept::kIdle;
}

bool CThreadCache::Retire(Worker* worker) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (parking_) return false;
  auto found = std::find(idle_.begin(), idle_.end(), worker);
  if (found == idle_.end()) return false;
  idle_.erase(found);
  retired_.push_back(worker);
  return true;
}

void CThreadCache::Tell(const std::vector<Worker*>& workers, bool park) {
  for (Worker* worker : workers) {
    {
      std::lock_guard<std::mutex> lock(worker->mutex);
      (park ? worker->parked : worker->quit) = true;
    }
    worker->wakes.notify_all();
  }
}

void CThreadCache::JoinRetired() {
  std::vector<Worker*> ended;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (retired_.empty()) return;
    ended.swap(retired_);
  }
  for (Worker* worker : ended) {
    worker->thread.join();
    delete worker;
  }
}

void CThreadCache::EndIdle() {
  std::vector<Worker*> ending;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ending.swap(idle_);
  }
  Tell(ending, false);
  for (Worker* worker : ending) {
    worker->thread.join();
    delete worker;
  }
  JoinRetired();
}

void CThreadCache::Park() {
  std::vector<Worker*> parking;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    parking_ = true;
    parking.swap(idle_);
  }
  Tell(parking, true);
  JoinRetired();
}

}  // namespace sysbase
