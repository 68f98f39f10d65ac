#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vantrel::testing {

struct ProgramResult {
  int exitCode = -1;   // -1 when it did not exit normally
  std::string output;  // standard output and standard error, interleaved
};

// Runs a program by absolute path (no shell) and collects what it printed.
ProgramResult RunProgram(const std::vector<std::string>& argv);

struct ProgramOptions {
  // Variables set for the program, on top of the test's environment.
  std::vector<std::pair<std::string, std::string>> environment;
  // Sends SIGINT once the output holds this text (empty: never).
  std::string interruptAfter;
};
ProgramResult RunProgram(const std::vector<std::string>& argv, const ProgramOptions& options);

}  // namespace vantrel::testing
