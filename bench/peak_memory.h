#pragma once

// Peak resident memory for benchmarks: this process's own high-water
// mark, and a program's, measured from a fresh run of the benchmark
// itself (a program spawned from a large process would count what its
// parent held).

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/timed_program.h"

namespace bench {

// The high-water mark of this process's resident memory in KiB; -1 when
// unknown.
inline long ResidentPeakKiB() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, status)) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::atol(line + 6);
  }
  std::fclose(status);
  return kib;
}

// Runs a program (no shell, output dropped) and answers its peak resident
// size in KiB; -1 when it could not run or failed.
inline long ProgramPeakKiB(const std::vector<std::string>& args) {
  const pid_t pid = SpawnWithoutOutput(args);
  if (pid < 0) return -1;
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

// Runs this benchmark again as `mode args...` and reads the number of KiB
// it prints; -1 on failure. The mode runs the work (or a tool through
// ProgramPeakKiB) in a process that starts small.
inline long SelfPeakKiB(const std::string& mode, const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  std::vector<std::string> strings = {"/proc/self/exe", mode};
  strings.insert(strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : strings) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return -1;
  }
  char text[64] = {};
  const ssize_t n = read(fds[0], text, sizeof text - 1);
  close(fds[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || n <= 0) return -1;
  return std::atol(text);
}

// The "--tool-peak PROGRAM ARGS..." mode of a benchmark, which SelfPeakKiB
// starts to measure a tool from a small process: prints the tool's peak
// in KiB. Answers the process's exit code, or -1 when argv asks for
// another mode.
inline int RunToolPeakMode(int argc, char** argv) {
  if (argc < 3 || std::strcmp(argv[1], "--tool-peak") != 0) return -1;
  const long kib = ProgramPeakKiB(std::vector<std::string>(argv + 2, argv + argc));
  if (kib < 0) return 1;
  std::printf("%ld\n", kib);
  return 0;
}

}  // namespace bench
