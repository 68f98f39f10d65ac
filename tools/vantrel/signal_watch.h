#pragma once

// The host's answer to signals. SIGINT, SIGTERM and SIGHUP are blocked in
// every thread and taken by a thread of their own: the first SIGINT asks
// the running conversion to stop (the progress sink's cancel answer);
// SIGTERM, SIGHUP and a second SIGINT remove the paths remembered here (the
// staged output, the scratch folder) and end the program with 128 plus the
// signal's number. Before removing, the signal thread stops every other
// thread of the process where it is (a signal of its own, whose handler
// never returns), so that nothing writes into the paths, makes them again
// or makes new temporary files elsewhere while they are removed; the
// converting thread also stops at the library's calls to the progress sink.
// The watch's state is never destroyed, so a signal that comes while the
// program is ending finds it whole.

#include <mutex>
#include <string>

class SignalWatch {
 public:
  // Starts the watch; call it before any other thread exists, so that every
  // later thread inherits the blocked signals.
  static void Start();
  // Whether SIGINT arrived.
  static bool Interrupted();
  // Called by the converting thread between steps: once a signal ends the
  // program it never returns.
  static void SafePoint();
  // A path removed when a signal ends the program.
  static void Remember(const std::string& path);
  static void Forget(const std::string& path);
  // Holds off the removal while the caller makes or moves a remembered path
  // (the lock is taken by the signal thread before it removes anything).
  static std::unique_lock<std::recursive_mutex> Hold();
};
