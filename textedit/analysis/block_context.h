#pragma once

// The settings and separator boxes of one block under analysis, made by the
// layout pass and shared by the block, its stages and its groups.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "textedit/analysis/edit_settings.h"

namespace textedit::analysis {

// A box that separates text: the layout pass's own kinds, 3 for a region
// analysed as a block of its own (or a large empty one), 4 for a table.
struct SeparatorBox {
  float left = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float top = 0.0f;
  int32_t kind = 0;
};

inline constexpr int32_t kRegionSeparatorKind = 3;
inline constexpr int32_t kTableSeparatorKind = 4;

struct BlockContext {
  // The page model's settings, indexed by EditSetting (edit_settings.h);
  // the stages read the base-line tolerance, the pitch factor and the line
  // distance factor.
  std::array<float, kEditSettingCount> metrics = kDefaultEditSettings;
  std::wstring text = L"\n";
  // Read by the group separator rule; the analyzer appends region boxes.
  std::vector<SeparatorBox> boxes;
  // Read by the piece and item separator rules.
  std::vector<SeparatorBox> pieceBoxes;
  // Above this many line items a block is analysed in the fallback mode.
  uint64_t groupLimit = 10000;
};

}  // namespace textedit::analysis
