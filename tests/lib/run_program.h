#pragma once

#include <string>
#include <vector>

namespace vantrel::testing {

struct ProgramResult {
  int exitCode = -1;   // -1 when it did not exit normally
  std::string output;  // standard output and standard error, interleaved
};

// Runs a program by absolute path (no shell) and collects what it printed.
ProgramResult RunProgram(const std::vector<std::string>& argv);

}  // namespace vantrel::testing
