#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::testing {

struct ProgramResult {
  int exitCode = -1;        // -1 when it did not exit normally
  int signal = 0;           // the signal that ended it, if one did
  std::string output;       // standard output and standard error, interleaved
  std::string standardOutput;
  std::string standardError;
};

// Runs a program by absolute path (no shell) and collects what it printed.
ProgramResult RunProgram(const std::vector<std::string>& argv);

struct ProgramOptions {
  // Variables set for the program, on top of the test's environment.
  std::vector<std::pair<std::string, std::string>> environment;
  // Sends `signals` (SIGINT when empty), each once the program has taken
  // the one before, once the output holds this text `interruptAfterCount`
  // times (empty: never).
  std::string interruptAfter;
  size_t interruptAfterCount = 1;
  std::vector<int> signals;
  // Standard error is a pseudo-terminal rather than a pipe.
  bool terminal = false;
};
ProgramResult RunProgram(const std::vector<std::string>& argv, const ProgramOptions& options);

// The built example host, build/bin/vantrel.
std::string HostTool();
// A command line the host refuses as misuse, and a sentence of what it
// then prints.
struct UsageCase {
  std::vector<std::string> args;
  std::string says;
};
// Runs the host with each case's arguments; each run exits with status 2
// and prints its sentence.
void ExpectUsageErrors(const std::vector<UsageCase>& cases);

// The names in a folder (hidden ones too), sorted; empty when it is empty
// or missing.
std::vector<std::string> FolderEntries(const std::string& folder);

}  // namespace vantrel::testing
