#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/sysbase/for_each_on_threads.h"

namespace {

TEST(ForEachOnThreads, EveryIndexIsWorkedOnceWhateverTheThreads) {
  const struct {
    size_t count;
    size_t threads;
  } cases[] = {{0, 4}, {1, 8}, {5, 1}, {7, 3}, {100, 8}, {3, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " on " << c.threads);
    std::vector<std::atomic<int>> calls(c.count);
    std::mutex lock;
    std::set<std::thread::id> threads;
    sysbase::ForEachOnThreads(c.count, c.threads, [&](size_t i) {
      ++calls[i];
      std::lock_guard<std::mutex> guard(lock);
      threads.insert(std::this_thread::get_id());
    });
    for (size_t i = 0; i < c.count; ++i) EXPECT_EQ(calls[i].load(), 1) << i;
    EXPECT_LE(threads.size(), std::max<size_t>(1, std::min(c.count, c.threads)));
  }
}

TEST(ForEachOnThreads, OneThreadWorksInOrderOnTheCaller) {
  std::vector<size_t> order;
  const std::thread::id caller = std::this_thread::get_id();
  sysbase::ForEachOnThreads(6, 1, [&](size_t i) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    order.push_back(i);
  });
  EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2, 3, 4, 5}));
}

}  // namespace
