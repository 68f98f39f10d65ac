#include "platform/sysbase/for_each_on_threads.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/sysbase/pooled_thread.h"

namespace sysbase {

void ForEachOnThreads(size_t count, size_t threads, const std::function<void(size_t)>& work) {
  std::atomic<size_t> next{0};
  auto run = [&] {
    for (size_t i = next++; i < count; i = next++) work(i);
  };
  std::vector<CPooledThread> helpers;
  for (size_t i = 1; i < std::min(threads, count); ++i) {
    try {
      helpers.emplace_back(run);
    } catch (...) {
      // No more threads: those there take the rest.
      break;
    }
  }
  run();
  for (CPooledThread& helper : helpers) helper.Join();
}

}  // namespace sysbase
