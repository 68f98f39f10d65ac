#pragma once

// CSaveProgressCallback: turns the writing library's stage-wise progress
// into one fraction of the whole save for the host's IPdfProgress, and
// passes the host's stop request back. Copied by value into the saver.

#include <cstdint>

class IPdfProgress;

class CSaveProgressCallback {
 public:
  // `host` may be null: nothing is reported and the save never stops.
  explicit CSaveProgressCallback(IPdfProgress* host) : host_(host) {}

  // (phase, total, current): phase 0 announces the number of phases in its
  // total; a later phase k reports ((k - 1) + current / total) / phases
  // through slot 7 when it grew by more than 0.0009, and exactly 1.0 for
  // the last step of the last phase. Answers false when the host asks to
  // stop (slot 5, asked last in every case).
  bool operator()(int32_t& phase, int32_t& total, int32_t& current);

  float GetLastFraction() const { return lastFraction_; }

 private:
  IPdfProgress* host_;
  float lastFraction_ = 0.0f;
  float phaseScale_ = 0.0f;
  int32_t phaseCount_ = 0;
};
