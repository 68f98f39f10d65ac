#pragma once

// Runs a reference tool for a benchmark: fixed arguments, no shell.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// Runs `args` and returns what it wrote on its standard output (standard
// error is dropped); *exitCode gets its exit status, -1 when it could not
// run or did not exit.
inline std::string CaptureProgram(const std::vector<std::string>& args, int* exitCode = nullptr) {
  if (exitCode) *exitCode = -1;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string out;
  if (spawned == 0) {
    char buffer[65536];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) < 0) return out;
  if (exitCode && WIFEXITED(status)) *exitCode = WEXITSTATUS(status);
  return out;
}

// Runs `args` for its effect (its output dropped); its exit status, -1
// when it could not run or did not exit.
inline int RunProgram(const std::vector<std::string>& args) {
  int exitCode = -1;
  CaptureProgram(args, &exitCode);
  return exitCode;
}

// The size of the file at `path` in bytes; -1 when it cannot be read.
inline long FileSizeOf(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return -1;
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fclose(f);
  return size;
}

}  // namespace bench
