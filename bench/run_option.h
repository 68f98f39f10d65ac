#pragma once

// The "--runs N" option the benchmarks share: how many times each timed
// step runs (the fastest counts), at least 1; and the platform benches'
// "--password TEXT" beside it.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

// The arguments after the program name with "--runs N" taken out into
// *runs (left as it is when the option is absent).
inline std::vector<std::string> TakeRunsOption(int argc, char** argv, int* runs) {
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      *runs = std::max(1, std::atoi(argv[++i]));
    } else {
      rest.push_back(argv[i]);
    }
  }
  return rest;
}

// The arguments after the program name with "--password TEXT" taken out
// into *password and "--runs N" into *runs (each left as it is when its
// option is absent), in one pass from the left.
inline std::vector<std::string> TakePasswordAndRunsOptions(int argc, char** argv, std::string* password, int* runs) {
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--password") == 0 && i + 1 < argc) {
      *password = argv[++i];
    } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      *runs = std::max(1, std::atoi(argv[++i]));
    } else {
      rest.push_back(argv[i]);
    }
  }
  return rest;
}

}  // namespace bench
