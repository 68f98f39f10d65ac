#include "tools/vantrel/signal_watch.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "tools/vantrel/quiet_console.h"
#include "tools/vantrel/remove_path.h"

namespace {

std::atomic<bool> g_interrupted{false};
std::recursive_mutex g_mutex;
std::vector<std::string> g_paths;
// The end of the program: set by the signal thread; the converting thread
// says it has stopped at a safe point.
std::atomic<bool> g_ending{false};
std::mutex g_parkMutex;
std::condition_variable g_parked;
bool g_isParked = false;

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

[[noreturn]] void EndBySignal(int signal) {
  g_ending = true;
  {
    std::unique_lock<std::mutex> lock(g_parkMutex);
    g_parked.wait_for(lock, std::chrono::seconds(3), [] { return g_isParked; });
  }
  {
    // Removal holds the lock until the program ends, so that no remembered
    // path is moved or added meanwhile.
    g_mutex.lock();
    for (const std::string& path : g_paths) RemoveAway(path);
  }
  const char* name = signal == SIGTERM ? "SIGTERM" : signal == SIGHUP ? "SIGHUP" : "a second Ctrl-C";
  std::fprintf(HostMessages(), "\nvantrel: stopped by %s; the unfinished output was removed\n", name);
  std::fflush(HostMessages());
  _exit(128 + signal);
}

void Watch(sigset_t set) {
  for (;;) {
    int signal = 0;
    if (sigwait(&set, &signal) != 0) continue;
    if (signal == SIGINT && !g_interrupted.exchange(true)) continue;
    EndBySignal(signal);
  }
}

}  // namespace

void SignalWatch::Start() {
  sigset_t set = WatchedSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread(Watch, set).detach();
}

bool SignalWatch::Interrupted() { return g_interrupted.load(); }

void SignalWatch::SafePoint() {
  if (!g_ending.load()) return;
  {
    std::lock_guard<std::mutex> lock(g_parkMutex);
    g_isParked = true;
  }
  g_parked.notify_all();
  for (;;) pause();
}

void SignalWatch::Remember(const std::string& path) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  g_paths.push_back(path);
}

void SignalWatch::Forget(const std::string& path) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  g_paths.erase(std::remove(g_paths.begin(), g_paths.end(), path), g_paths.end());
}

std::unique_lock<std::recursive_mutex> SignalWatch::Hold() { return std::unique_lock<std::recursive_mutex>(g_mutex); }
