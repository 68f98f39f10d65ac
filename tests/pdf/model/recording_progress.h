#pragma once

// A progress sink for the document model tests that keeps every range and
// position it is given.

#include <utility>
#include <vector>

#include "pdf/model/engine_progress.h"

namespace model_test {

class CRecordingProgress final : public IEngineProgress {
 public:
  void SetRange(float minimum, float maximum) override { ranges.emplace_back(minimum, maximum); }
  void SetPosition(float value) override { positions.push_back(value); }
  std::vector<std::pair<float, float>> ranges;
  std::vector<float> positions;
};

}  // namespace model_test
