// The helpers that write the sheets of ended pages: every job runs, a
// failed or throwing job is reported once, helpers are kept within the
// count and serve many jobs, and a set that ends on its own helper (its
// job held the last reference) lets that helper leave instead of waiting
// for it.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "writers/xlsx/xlsx_sheet_writers.h"

namespace {

TEST(XlsxSheetWriters, EveryJobRunsWithinTheHelperCountAndFailuresAreReportedOnce) {
  CXlsxSheetWriters writers;
  std::atomic<int> ran{0};
  std::mutex mutex;
  std::set<std::thread::id> threads;
  int reports = 0;
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(writers.Add(
        [&, i] {
          {
            std::lock_guard<std::mutex> lock(mutex);
            threads.insert(std::this_thread::get_id());
          }
          ++ran;
          if (i == 7) throw std::runtime_error("a job that throws");
          return i != 13;
        },
        3));
    // At most two in hand before the next, as the writer waits.
    if (!writers.WaitUntil(2)) ++reports;
  }
  if (!writers.WaitUntil(0)) ++reports;
  // The two failures, together or apart.
  EXPECT_GE(reports, 1);
  EXPECT_LE(reports, 2);
  EXPECT_EQ(ran.load(), 40);
  EXPECT_LE(threads.size(), 3u);
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
  // Reported once: the next wait with nothing failed is clean.
  ASSERT_TRUE(writers.Add([] { return true; }, 3));
  EXPECT_TRUE(writers.WaitUntil(0));
}

// What a job holds: the last reference to the set, let go when the job
// goes; then the set's end is told.
struct SetHolder {
  std::shared_ptr<CXlsxSheetWriters> set;
  std::promise<void> ended;
  ~SetHolder() {
    set.reset();
    ended.set_value();
  }
};

TEST(XlsxSheetWriters, ASetEndedByItsOwnHelperDoesNotWaitForIt) {
  auto holder = std::make_shared<SetHolder>();
  holder->set = std::make_shared<CXlsxSheetWriters>();
  std::future<void> ended = holder->ended.get_future();
  std::promise<void> go;
  std::shared_future<void> started = go.get_future().share();
  // Another job in hand, which the ending set still runs.
  std::atomic<bool> otherRan{false};
  CXlsxSheetWriters& writers = *holder->set;
  ASSERT_TRUE(writers.Add(
      [&otherRan, started] {
        started.wait();
        otherRan = true;
        return true;
      },
      2));
  ASSERT_TRUE(writers.Add(
      [holder, started] {
        started.wait();
        return true;
      },
      2));
  holder.reset();
  go.set_value();
  ASSERT_EQ(ended.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_TRUE(otherRan.load());
}

}  // namespace
