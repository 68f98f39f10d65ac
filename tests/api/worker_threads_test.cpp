#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "api/worker_threads.h"

namespace {

TEST(WorkerThreads, EveryIndexIsWorkedOnceWhateverTheThreads) {
  const struct {
    size_t count;
    size_t threads;
  } cases[] = {{0, 4}, {1, 8}, {5, 1}, {7, 3}, {100, 8}, {3, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " on " << c.threads);
    std::vector<std::atomic<int>> calls(c.count);
    std::mutex lock;
    std::set<std::thread::id> threads;
    ForEachOnThreads(c.count, c.threads, [&](size_t i) {
      ++calls[i];
      std::lock_guard<std::mutex> guard(lock);
      threads.insert(std::this_thread::get_id());
    });
    for (size_t i = 0; i < c.count; ++i) EXPECT_EQ(calls[i].load(), 1) << i;
    EXPECT_LE(threads.size(), std::max<size_t>(1, std::min(c.count, c.threads)));
  }
}

TEST(WorkerThreads, OneThreadWorksInOrderOnTheCaller) {
  std::vector<size_t> order;
  const std::thread::id caller = std::this_thread::get_id();
  ForEachOnThreads(6, 1, [&](size_t i) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    order.push_back(i);
  });
  EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2, 3, 4, 5}));
}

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
