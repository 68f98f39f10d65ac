#pragma once

// The text of the runtime error a call throws ("" when it throws none):
// the writing library reports its failures as runtime errors carrying one
// of its error texts.

#include <functional>
#include <stdexcept>
#include <string>

namespace writer_test {

inline std::string ThrownText(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

}  // namespace writer_test
