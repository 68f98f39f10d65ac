#pragma once

// CProgressAdapter: where the form model reports the progress of a long
// listing: a range once, then a position per step. The base reports
// nowhere; the public form interface derives one over the host's progress.

class CProgressAdapter {
 public:
  virtual ~CProgressAdapter() = default;
  virtual void SetRange(float low, float high) {}
  virtual void SetPosition(float position) {}
};
