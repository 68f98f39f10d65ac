#pragma once

// IEngineProgress: the engine-side progress sink of long operations
// (saving, optimising); the public layer forwards both calls to the host's
// progress interface.

class IEngineProgress {
 public:
  virtual ~IEngineProgress() = default;
  // The range the positions that follow lie in.
  virtual void SetRange(float minimum, float maximum) = 0;
  // The position reached.
  virtual void SetPosition(float value) = 0;
};
