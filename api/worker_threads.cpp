#include "api/worker_threads.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

constexpr size_t kMaxThreads = 256;

}  // namespace

size_t WorkerThreadCount() {
  if (const char* text = std::getenv("VANTREL_THREADS")) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && value >= 1 && value <= static_cast<long>(kMaxThreads))
      return static_cast<size_t>(value);
  }
  unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : std::min<size_t>(cores, kMaxThreads);
}

void ForEachOnThreads(size_t count, size_t threads, const std::function<void(size_t)>& work) {
  std::atomic<size_t> next{0};
  auto run = [&] {
    for (size_t i = next++; i < count; i = next++) work(i);
  };
  std::vector<std::thread> helpers;
  for (size_t i = 1; i < std::min(threads, count); ++i) {
    try {
      helpers.emplace_back(run);
    } catch (...) {
      // No more threads: those there take the rest.
      break;
    }
  }
  run();
  for (std::thread& helper : helpers) helper.join();
}
