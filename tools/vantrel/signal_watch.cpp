#include "tools/vantrel/signal_watch.h"

#include <dirent.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "tools/vantrel/quiet_console.h"
#include "tools/vantrel/remove_path.h"

namespace {

// How long the signal thread waits for the other threads to stop (or, when
// the threads cannot be listed, for the converting thread to reach a safe
// point) before it removes the paths anyway. Every thread of the host and
// the library stops at once; this bounds only a thread that keeps the stop
// signal blocked.
constexpr auto kStopWait = std::chrono::seconds(10);
// The threads whose stop is recorded; more than this are waited for until
// kStopWait.
constexpr int kMaxStoppedThreads = 4096;

// What the watch shares between threads. It is made once and never
// destroyed: a signal may come while the main thread runs the program's
// exit and its static destructors.
struct WatchState {
  std::atomic<bool> interrupted{false};
  std::recursive_mutex mutex;
  std::vector<std::string> paths;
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

// Stops every other thread of the process in StopHere, threads started
// meanwhile too, and returns once each has stopped (or after kStopWait).
// False when the threads cannot be listed. `signalled` is the caller's
// (allocated ahead, so that stopping needs no memory another thread may
// hold a lock on).
bool StopOtherThreads(std::vector<pid_t>* signalled) {
  const pid_t self = ThreadId();
  const pid_t process = getpid();
  const auto deadline = std::chrono::steady_clock::now() + kStopWait;
  for (;;) {
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return false;
    bool allStopped = true;
    while (dirent* entry = readdir(tasks)) {
      char* end = nullptr;
      long id = std::strtol(entry->d_name, &end, 10);
      if (end == entry->d_name || *end != '\0' || id <= 0) continue;
      pid_t thread = static_cast<pid_t>(id);
      if (thread == self || IsStopped(thread)) continue;
      allStopped = false;
      if (std::find(signalled->begin(), signalled->end(), thread) != signalled->end()) continue;
      syscall(SYS_tgkill, process, thread, StopSignal());
      signalled->push_back(thread);
    }
    closedir(tasks);
    if (allStopped || std::chrono::steady_clock::now() >= deadline) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Removes what the library staged for `path`: it writes an output under
// ".NAME.XXXXXX" beside it and renames that into place only at the end.
void RemoveLibraryStaging(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  std::string prefix = "." + (slash == std::string::npos ? path : path.substr(slash + 1)) + ".";
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> found;
  while (dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (std::strlen(name) == prefix.size() + 6 && std::strncmp(name, prefix.c_str(), prefix.size()) == 0)
      found.push_back(folder + "/" + name);
  }
  closedir(dir);
  for (const std::string& staged : found) RemovePath(staged);
}

// Moves `path` to a new name beside it before removing it, so that a writer
// still working by the old name finds no folder to write into.
void RemoveAway(const std::string& path) {
  std::string away = path + ".removed";
  RemovePath(away);
  RemovePath(rename(path.c_str(), away.c_str()) == 0 ? away : path);
  RemoveLibraryStaging(path);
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

[[noreturn]] void EndBySignal(int signal, std::vector<pid_t>* signalled) {
  WatchState& state = State();
  state.ending = true;
  // Removal holds the lock until the program ends, so that no remembered
  // path is made, moved or added meanwhile; a thread that holds it finishes
  // its step first.
  state.mutex.lock();
  if (!StopOtherThreads(signalled)) {
    std::unique_lock<std::mutex> lock(state.parkMutex);
    state.parked.wait_for(lock, kStopWait, [&state] { return state.isParked; });
  }
  for (const std::string& path : state.paths) RemoveAway(path);
  SayStopped(signal);
  _exit(128 + signal);
}

void Watch(sigset_t set) {
  // Allocated before any signal: this thread's own memory, so that ending
  // the program takes no lock a stopped thread may hold.
  std::vector<pid_t> signalled;
  signalled.reserve(256);
  for (;;) {
    int signal = 0;
    if (sigwait(&set, &signal) != 0) continue;
    if (signal == SIGINT && !State().interrupted.exchange(true)) continue;
    EndBySignal(signal, &signalled);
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
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  State().paths.push_back(path);
}

void SignalWatch::Forget(const std::string& path) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  std::vector<std::string>& paths = State().paths;
  paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
}

std::unique_lock<std::recursive_mutex> SignalWatch::Hold() {
  return std::unique_lock<std::recursive_mutex>(State().mutex);
}
