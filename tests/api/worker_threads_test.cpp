#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "api/worker_threads.h"
#include "tests/support/scoped_environment.h"

namespace {

TEST(WorkerThreads, TheCountComesFromTheEnvironmentWithinItsRange) {
  const unsigned cores = std::max(1u, std::min(256u, std::thread::hardware_concurrency()));
  const struct {
    const char* value;
    size_t expected;
  } cases[] = {{"1", 1}, {"12", 12}, {"256", 256}, {"0", cores}, {"257", cores}, {"4x", cores}, {"", cores}};
  for (const auto& c : cases) {
    vantrel::testing::ScopedEnvironment threads("VANTREL_THREADS", c.value);
    EXPECT_EQ(WorkerThreadCount(), c.expected) << '"' << c.value << '"';
  }
}

}  // namespace
