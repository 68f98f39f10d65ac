#include "platform/sysbase/for_each_on_threads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/sysbase/pooled_thread.h"

namespace sysbase {

namespace {

// What the caller and its helpers share. A helper may get its thread only
// after every index is taken: it then finds none left and ends without
// calling the work, and the caller, which waits for the calls rather than
// for the helpers, has not waited for it.
struct Shared {
  std::atomic<size_t> next{0};
  size_t done = 0;
  std::mutex lock;
  std::condition_variable finished;
};

// Takes indices until none is left, calling `work` on each; says how many
// calls were made here.
void TakeIndices(Shared& shared, size_t count, const std::function<void(size_t)>& work) {
  size_t made = 0;
  for (size_t i = shared.next++; i < count; i = shared.next++) {
    work(i);
    ++made;
  }
  if (made == 0) return;
  std::lock_guard<std::mutex> guard(shared.lock);
  shared.done += made;
  if (shared.done == count) shared.finished.notify_all();
}

}  // namespace

void ForEachOnThreads(size_t count, size_t threads, const std::function<void(size_t)>& work) {
  if (count == 0) return;
  auto shared = std::make_shared<Shared>();
  const std::function<void(size_t)>* calls = &work;
  for (size_t i = 1; i < std::min(threads, count); ++i) {
    try {
      // A helper reaches `work` only for an index it took, and the caller
      // returns only once every taken index has been worked.
      CPooledThread([shared, count, calls] { TakeIndices(*shared, count, *calls); }).Detach();
    } catch (...) {
      // No more threads: those there take the rest.
      break;
    }
  }
  TakeIndices(*shared, count, work);
  std::unique_lock<std::mutex> guard(shared->lock);
  shared->finished.wait(guard, [&] { return shared->done == count; });
}

}  // namespace sysbase
