#pragma once

// ScopedEnvironment: while it lives, an environment variable holds the
// value it was given; the old value (or its absence) comes back with it.

#include <cstdlib>
#include <optional>
#include <string>

namespace vantrel::testing {

class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* saved = std::getenv(name)) saved_ = saved;
    setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    if (saved_) setenv(name_.c_str(), saved_->c_str(), 1);
    else unsetenv(name_.c_str());
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

}  // namespace vantrel::testing
