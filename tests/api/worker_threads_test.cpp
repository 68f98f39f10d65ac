#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

#include "api/worker_threads.h"

namespace {

TEST(WorkerThreads, TheCountComesFromTheEnvironmentWithinItsRange) {
  const char* saved = std::getenv("VANTREL_THREADS");
  const std::string kept = saved ? saved : "";
  const unsigned cores = std::max(1u, std::min(256u, std::thread::hardware_concurrency()));
  const struct {
    const char* value;
    size_t expected;
  } cases[] = {{"1", 1}, {"12", 12}, {"256", 256}, {"0", cores}, {"257", cores}, {"4x", cores}, {"", cores}};
  for (const auto& c : cases) {
    setenv("VANTREL_THREADS", c.value, 1);
    EXPECT_EQ(WorkerThreadCount(), c.expected) << '"' << c.value << '"';
  }
  if (saved) setenv("VANTREL_THREADS", kept.c_str(), 1);
  else unsetenv("VANTREL_THREADS");
}

}  // namespace
