#include "tools/vantrel/signal_watch.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <utility>
#include <vector>

#include "tools/vantrel/folder_entries.h"
#include "tools/vantrel/quiet_console.h"
#include "tools/vantrel/remove_path.h"

namespace {

// How long the signal thread waits for the other threads to stop (or, when
// the threads cannot be listed, for the converting thread to reach a safe
// point) before it removes the paths anyway. Every thread of the host and
// the library stops at once (within seconds even when the machine starves
// the process); this bounds only a thread that keeps the stop signal
// blocked.
constexpr int kStopWaitSeconds = 30;
// The threads whose stop is recorded; more than this are waited for until
// kStopWaitSeconds.
constexpr int kMaxStoppedThreads = 4096;

// A remembered path with the names its removal needs, made ahead so that
// removing allocates nothing.
struct RememberedPath {
  std::string path;
  std::string away;    // the new name it is moved to before it is removed
  std::string folder;  // the folder it lies in
  std::string prefix;  // ".NAME.": the library's staging for it beside it
};

// What the watch shares between threads. It is made once and never
// destroyed: a signal may come while the main thread runs the program's
// exit and its static destructors.
struct WatchState {
  std::atomic<bool> interrupted{false};
  std::recursive_mutex mutex;
  std::vector<RememberedPath> paths;
  // The end of the program: set by the signal thread; the converting thread
  // says it has stopped at a safe point.
  std::atomic<bool> ending{false};
  std::mutex parkMutex;
  std::condition_variable parked;
  bool isParked = false;
};

WatchState& State() {
  static WatchState* state = new WatchState();
  return *state;
}

// The threads stopped in StopHere, by thread id (trivially destructible,
// written from the signal handler).
std::atomic<pid_t> g_stopped[kMaxStoppedThreads];
std::atomic<int> g_stoppedCount{0};
// The threads the signal thread sent the stop signal to (its own).
pid_t g_signalled[kMaxStoppedThreads];
int g_signalledCount = 0;

int StopSignal() { return SIGRTMIN + 2; }

pid_t ThreadId() { return static_cast<pid_t>(syscall(SYS_gettid)); }

// The handler of the stop signal: the thread records that it stopped and
// sleeps, with every signal blocked, until the program ends.
void StopHere(int) {
  int slot = g_stoppedCount.fetch_add(1);
  if (slot < kMaxStoppedThreads) g_stopped[slot].store(ThreadId());
  sigset_t all;
  sigfillset(&all);
  for (;;) sigsuspend(&all);
}

bool IsStopped(pid_t thread) {
  int count = std::min(g_stoppedCount.load(), kMaxStoppedThreads);
  for (int i = 0; i < count; ++i) {
    if (g_stopped[i].load() == thread) return true;
  }
  return false;
}

bool WasSignalled(pid_t thread) {
  for (int i = 0; i < g_signalledCount; ++i) {
    if (g_signalled[i] == thread) return true;
  }
  return false;
}

// Sends the stop signal to each thread listed in /proc/self/task that has
// not stopped yet (once each); false when one is still running, or when
// the threads cannot be listed (*listed false).
bool SignalRunningThreads(pid_t self, bool* listed) {
  int fd = open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  *listed = fd >= 0;
  if (fd < 0) return false;
  bool allStopped = true;
  folder_entries::ForEachEntry(fd, [&](const char* name) {
    pid_t thread = 0;
    const char* c = name;
    for (; *c >= '0' && *c <= '9' && thread < 100000000; ++c) thread = thread * 10 + (*c - '0');
    if (*c != '\0' || thread <= 0 || thread == self || IsStopped(thread)) return;
    allStopped = false;
    if (WasSignalled(thread)) return;
    syscall(SYS_tgkill, getpid(), thread, StopSignal());
    if (g_signalledCount < kMaxStoppedThreads) g_signalled[g_signalledCount++] = thread;
  });
  close(fd);
  return allStopped;
}

// Stops every other thread of the process in StopHere, threads started
// meanwhile too, and returns once each has stopped (or after kStopWaitSeconds).
// False when the threads cannot be listed. It allocates no memory: a
// stopped thread may hold the allocator's lock.
bool StopOtherThreads() {
  const pid_t self = ThreadId();
  timespec start {};
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    bool listed = false;
    if (SignalRunningThreads(self, &listed)) return true;
    if (!listed) return false;
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (now.tv_sec - start.tv_sec >= kStopWaitSeconds) return true;
    timespec pause {0, 1000000};
    nanosleep(&pause, nullptr);
  }
}

// Moves the path to a new name beside it before removing it, so that a
// writer still working by the old name finds no folder to write into; then
// removes what the library staged for it: it writes an output under
// ".NAME.XXXXXX" beside it and renames that into place only at the end.
void RemoveAway(const RememberedPath& remembered) {
  RemovePathNow(remembered.away.c_str());
  bool moved = rename(remembered.path.c_str(), remembered.away.c_str()) == 0;
  RemovePathNow(moved ? remembered.away.c_str() : remembered.path.c_str());
  RemoveEntriesNow(remembered.folder.c_str(), remembered.prefix.c_str(), remembered.prefix.size() + 6);
}

sigset_t WatchedSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

// Writes the closing message without the standard streams, whose locks a
// stopped thread may hold.
void SayStopped(int signal) {
  const char* name = signal == SIGTERM ? "SIGTERM" : signal == SIGHUP ? "SIGHUP" : "a second Ctrl-C";
  char text[128];
  int length = std::snprintf(text, sizeof text, "\nvantrel: stopped by %s; the unfinished output was removed\n", name);
  if (length <= 0) return;
  size_t left = std::min(static_cast<size_t>(length), sizeof text - 1);
  const char* at = text;
  int fd = fileno(HostMessages());
  while (left > 0) {
    ssize_t written = write(fd, at, left);
    if (written <= 0) break;
    at += written;
    left -= static_cast<size_t>(written);
  }
}

[[noreturn]] void EndBySignal(int signal) {
  WatchState& state = State();
  state.ending = true;
  // Removal holds the lock until the program ends, so that no remembered
  // path is made, moved or added meanwhile; a thread that holds it finishes
  // its step first.
  state.mutex.lock();
  if (!StopOtherThreads()) {
    std::unique_lock<std::mutex> lock(state.parkMutex);
    state.parked.wait_for(lock, std::chrono::seconds(kStopWaitSeconds), [&state] { return state.isParked; });
  }
  for (const RememberedPath& remembered : state.paths) RemoveAway(remembered);
  SayStopped(signal);
  _exit(128 + signal);
}

void Watch(sigset_t set) {
  for (;;) {
    int signal = 0;
    if (sigwait(&set, &signal) != 0) continue;
    if (signal == SIGINT && !State().interrupted.exchange(true)) continue;
    EndBySignal(signal);
  }
}

}  // namespace

void SignalWatch::Start() {
  State();
  struct sigaction stop {};
  stop.sa_handler = StopHere;
  sigfillset(&stop.sa_mask);
  sigaction(StopSignal(), &stop, nullptr);
  sigset_t set = WatchedSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread(Watch, set).detach();
}

bool SignalWatch::Interrupted() { return State().interrupted.load(); }

void SignalWatch::SafePoint() {
  WatchState& state = State();
  if (!state.ending.load()) return;
  {
    std::lock_guard<std::mutex> lock(state.parkMutex);
    state.isParked = true;
  }
  state.parked.notify_all();
  for (;;) pause();
}

void SignalWatch::Remember(const std::string& path) {
  size_t slash = path.rfind('/');
  RememberedPath remembered;
  remembered.path = path;
  remembered.away = path + ".removed";
  remembered.folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  remembered.prefix = "." + (slash == std::string::npos ? path : path.substr(slash + 1)) + ".";
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  State().paths.push_back(std::move(remembered));
}

void SignalWatch::Forget(const std::string& path) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  std::vector<RememberedPath>& paths = State().paths;
  paths.erase(std::remove_if(paths.begin(), paths.end(),
                             [&path](const RememberedPath& remembered) { return remembered.path == path; }),
              paths.end());
}

std::unique_lock<std::recursive_mutex> SignalWatch::Hold() {
  return std::unique_lock<std::recursive_mutex>(State().mutex);
}
