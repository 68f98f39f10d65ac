#pragma once

// IPdfiumPause: asked by progressive operations (rendering, saving) between
// steps whether to return to the caller.

class IPdfiumPause {
 public:
  virtual ~IPdfiumPause() = default;
  // True when the operation should pause now and report "to be continued".
  virtual bool NeedToPauseNow() = 0;
};
