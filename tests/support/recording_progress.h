#pragma once

// A host's progress object for the tests: it keeps every range and
// position the library reports and never asks to stop.

#include <utility>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_progress.h"

namespace vantrel::testing {

class CRecordingProgress final : public CPdfRefCounted<IPdfProgress> {
 public:
  bool IsStopRequested() override { return false; }
  void SetRange(float minimum, float maximum) override { ranges.push_back({minimum, maximum}); }
  void SetPosition(float position) override { positions.push_back(position); }

  std::vector<std::pair<float, float>> ranges;
  std::vector<float> positions;
};

}  // namespace vantrel::testing
