#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sysbase/pooled_thread.h"
#include "platform/sysbase/thread_cache.h"

namespace {

// Set on a thread by the first job that runs there.
thread_local int t_jobsHere = 0;

// The number of jobs the thread of a new job has run before it.
int JobsBeforeOnNextThread() {
  int before = -1;
  sysbase::CPooledThread thread([&] { before = t_jobsHere++; });
  thread.Join();
  return before;
}

TEST(PooledThread, AJobRunsAndWhatItHeldIsGoneWhenTheJoinReturns) {
  auto held = std::make_shared<int>(7);
  std::weak_ptr<int> watch = held;
  int seen = 0;
  sysbase::CPooledThread thread([&seen, held = std::move(held)] { seen = *held; });
  EXPECT_TRUE(thread.Joinable());
  thread.Join();
  EXPECT_FALSE(thread.Joinable());
  EXPECT_EQ(seen, 7);
  EXPECT_TRUE(watch.expired());
  thread.Join();  // nothing held: nothing to wait for
}

TEST(PooledThread, AJoinedThreadRunsTheNextJobWithItsThreadLocalState) {
  sysbase::CThreadCache::Get().EndIdle();
  EXPECT_EQ(JobsBeforeOnNextThread(), 0);
  EXPECT_EQ(JobsBeforeOnNextThread(), 1);
  EXPECT_EQ(JobsBeforeOnNextThread(), 2);
  // Ending the idle threads ends that one: the next job is on a new one.
  sysbase::CThreadCache::Get().EndIdle();
  EXPECT_EQ(JobsBeforeOnNextThread(), 0);
}

TEST(PooledThread, ThreadsRunSideBySideAndEachJobOnce) {
  constexpr int kJobs = 12;
  std::mutex mutex;
  std::condition_variable allIn;
  int in = 0;
  std::atomic<int> done{0};
  std::vector<sysbase::CPooledThread> threads;
  for (int i = 0; i < kJobs; ++i) {
    threads.emplace_back([&] {
      // Every job waits for all the others to start: they must run at once.
      std::unique_lock<std::mutex> lock(mutex);
      ++in;
      allIn.notify_all();
      allIn.wait(lock, [&] { return in == kJobs; });
      ++done;
    });
  }
  for (sysbase::CPooledThread& thread : threads) thread.Join();
  EXPECT_EQ(done.load(), kJobs);
}

TEST(PooledThread, MovingHandsTheJobOverAndAssigningJoinsTheOldOne) {
  std::atomic<int> ran{0};
  sysbase::CPooledThread first([&] { ++ran; });
  sysbase::CPooledThread second(std::move(first));
  EXPECT_FALSE(first.Joinable());
  EXPECT_TRUE(second.Joinable());
  second = sysbase::CPooledThread([&] { ran += 10; });
  EXPECT_EQ(ran.load() % 10, 1);  // the first job was joined by the assignment
  second.Join();
  EXPECT_EQ(ran.load(), 11);
}

TEST(PooledThread, ADetachedJobRunsOnAndItsThreadIsKeptAfter) {
  sysbase::CThreadCache::Get().EndIdle();
  std::promise<void> go;
  std::shared_future<void> started = go.get_future().share();
  std::promise<void> ended;
  std::future<void> end = ended.get_future();
  sysbase::CPooledThread thread([started, &ended] {
    started.wait();
    ++t_jobsHere;
    ended.set_value();
  });
  thread.Detach();
  EXPECT_FALSE(thread.Joinable());
  go.set_value();
  end.wait();
  // The detached worker goes back idle on its own, a moment after its job;
  // until then a new job may take a new thread, which is as good.
  int before = 0;
  for (int tries = 0; tries < 200 && before == 0; ++tries) {
    before = JobsBeforeOnNextThread();
    if (before == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GE(before, 1);

  // Detached about when its job returns: the worker goes back either way.
  std::promise<void> lateEnded;
  std::future<void> lateEnd = lateEnded.get_future();
  sysbase::CPooledThread late([&lateEnded] { lateEnded.set_value(); });
  lateEnd.wait();
  late.Detach();
  EXPECT_FALSE(late.Joinable());
}

TEST(PooledThread, RunsHereOnlyOnTheJobsThread) {
  std::promise<sysbase::CPooledThread*> handle;
  std::shared_future<sysbase::CPooledThread*> known = handle.get_future().share();
  std::promise<bool> inside;
  std::future<bool> answer = inside.get_future();
  sysbase::CPooledThread thread([&] { inside.set_value(known.get()->RunsHere()); });
  EXPECT_FALSE(thread.RunsHere());
  handle.set_value(&thread);
  EXPECT_TRUE(answer.get());
  thread.Join();
  EXPECT_FALSE(thread.RunsHere());
}

TEST(PooledThread, AForkedChildRunsJobsOnThreadsOfItsOwn) {
  // Idle threads in the parent, which the child does not have.
  JobsBeforeOnNextThread();
  std::vector<sysbase::CPooledThread> some;
  for (int i = 0; i < 4; ++i) some.emplace_back([] {});
  some.clear();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(20);  // a child waiting for a thread it does not have ends here
    int sum = 0;
    std::vector<sysbase::CPooledThread> threads;
    std::mutex mutex;
    for (int i = 1; i <= 4; ++i) {
      threads.emplace_back([&, i] {
        std::lock_guard<std::mutex> lock(mutex);
        sum += i;
      });
    }
    for (sysbase::CPooledThread& thread : threads) thread.Join();
    _exit(sum == 10 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "child signalled " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
