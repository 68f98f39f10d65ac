#pragma once

// RecordingProgress: an engine progress that keeps every range and
// position it is given, in order.

#include <utility>
#include <vector>

#include "pdf/model/engine_progress.h"

class RecordingProgress final : public IEngineProgress {
 public:
  void SetRange(float minimum, float maximum) override { ranges.emplace_back(minimum, maximum); }
  void SetPosition(float value) override { positions.push_back(value); }
  std::vector<std::pair<float, float>> ranges;
  std::vector<float> positions;
};
