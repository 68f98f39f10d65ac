#pragma once

// The host's answer to signals. SIGINT, SIGTERM and SIGHUP are blocked in
// every thread and taken by a thread of their own: the first SIGINT asks
// the running conversion to stop (the progress sink's cancel answer);
// SIGTERM, SIGHUP and a second SIGINT remove the paths remembered here (the
// staged output, the scratch folder) and end the program at once with 128
// plus the signal's number.

#include <mutex>
#include <string>

class SignalWatch {
 public:
  // Starts the watch; call it before any other thread exists, so that every
  // later thread inherits the blocked signals.
  static void Start();
  // Whether SIGINT arrived.
  static bool Interrupted();
  // A path removed when a signal ends the program.
  static void Remember(const std::string& path);
  static void Forget(const std::string& path);
  // Holds off the removal while the caller moves a remembered path (the
  // lock is taken by the signal thread before it removes anything).
  static std::unique_lock<std::recursive_mutex> Hold();
};
