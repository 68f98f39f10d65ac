#include "api/worker_threads.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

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
