/*
 * Starts a program as a child process, gathers what it prints and reports how it ended. One poll
 * loop reads both streams until each has closed, and sends the requested signals once the awaited
 * text has appeared often enough. The child is reaped only after that loop, so its process id
 * stays valid while signals are sent. The usage check runs the host through the same path and
 * looks at its exit status and output.
 */
#include "tests/tools/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/test_paths.h"

namespace vantrel::testing {

namespace {

// Counts matches that do not overlap: "aa" is found twice in "aaaa". `part` must not be empty, or
// the search would never advance; the caller sees to that.
size_t CountOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// Waits until `pid` has taken `signal` (it is no longer pending for the
// process) or has ended, so that a second signal of the same kind is not
// merged into the first.
void WaitUntilTaken(pid_t pid, int signal) {
  const std::string path = "/proc/" + std::to_string(pid) + "/status";
  // The kernel's masks give signal n bit n - 1, so SIGINT, number 2, is 0x2.
  const unsigned long long bit = 1ull << (signal - 1);
  for (;;) {
    std::ifstream status(path);
    bool pending = false;
    std::string line;
    while (std::getline(status, line)) {
      // A child that has ended keeps its /proc entry as a zombie until it is reaped, so a missing
      // file alone would not reveal its end.
      if (line.rfind("State:", 0) == 0 && line.find('Z') != std::string::npos) return;
      if (line.rfind("ShdPnd:", 0) == 0 || line.rfind("SigPnd:", 0) == 0) {
        if (std::stoull(line.substr(7), nullptr, 16) & bit) pending = true;
      }
    }
    // Reading to the end sets eof; a file that could not be opened does not, and that too ends the
    // wait.
    if (!status.eof() || !pending) return;
    usleep(1000);
  }
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& argv) { return RunProgram(argv, ProgramOptions()); }

ProgramResult RunProgram(const std::vector<std::string>& argv, const ProgramOptions& options) {
  ProgramResult result;
  int out[2];
  int err[2];
  if (argv.empty() || pipe(out) != 0) return result;
  // openpty fills the pair in the pipe's order, reading side first, so the code below treats both
  // alike.
  if (options.terminal ? openpty(&err[0], &err[1], nullptr, nullptr, nullptr) != 0 : pipe(err) != 0) {
    close(out[0]);
    close(out[1]);
    return result;
  }
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(out[1]);
    close(err[0]);
    close(err[1]);
    for (const auto& [name, value] : options.environment) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the test process.
    _exit(127);
  }
  // While the parent held these ends open, its reads would never report the end of output and the
  // loop would not finish.
  close(out[1]);
  close(err[1]);
  bool interrupted = options.interruptAfter.empty();
  std::vector<int> signals = options.signals.empty() ? std::vector<int>{SIGINT} : options.signals;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  int open = 2;
  char buffer[4096];
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      // poll skips negative descriptors and clears their revents, so a closed stream stays in the
      // array harmlessly.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        // A pseudo-terminal answers EIO once the program has closed it.
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
        continue;
      }
      result.output.append(buffer, static_cast<size_t>(n));
      (i == 0 ? result.standardOutput : result.standardError).append(buffer, static_cast<size_t>(n));
    }
    // Counts over everything read so far, so a text split between two reads is still found.
    if (!interrupted && CountOf(result.output, options.interruptAfter) >= options.interruptAfterCount) {
      for (size_t i = 0; i < signals.size(); ++i) {
        if (i > 0) WaitUntilTaken(pid, signals[i - 1]);
        kill(pid, signals[i]);
      }
      interrupted = true;
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return result;
}

std::string HostTool() { return BinaryDir() + "/bin/vantrel"; }

void ExpectUsageErrors(const std::vector<UsageCase>& cases) {
  for (const UsageCase& c : cases) {
    std::vector<std::string> argv = {HostTool()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto run = RunProgram(argv);
    EXPECT_EQ(run.exitCode, 2) << c.says;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // With the error code, a missing folder yields no entries instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace vantrel::testing
