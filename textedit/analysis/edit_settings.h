#pragma once

// The layout settings of a page model, by name. Each value is the index of
// the setting in the model (CTextEditPage::GetSetting), in a block
// context's copy (BlockContext::metrics) and among the host's layout
// parameters 0..6 and the layout flag (7).

#include <array>
#include <cstddef>

namespace textedit {

enum class EditSetting : size_t {
  // Tolerance factor of the test that puts two pieces on one base line.
  kBaselineTolerance = 0,
  // Kept and reported back to the host; no stage reads it.
  kSpare = 1,
  // Character-pitch factor of the line pitch, piece gap and line merge rules.
  kPitchFactor = 2,
  // Distance factor of the line distance rule of paragraph grouping.
  kLineDistanceFactor = 3,
  // Tolerance factor of a paragraph's alignment tests.
  kAlignmentTolerance = 4,
  // Descent fractions of horizontal and vertical writing.
  kHorizontalDescent = 5,
  kVerticalDescent = 6,
  // Non-zero: font candidates are matched by name.
  kNameMatching = 7,
};

inline constexpr size_t kEditSettingCount = 8;

constexpr size_t SettingIndex(EditSetting setting) { return static_cast<size_t>(setting); }

// The defaults, in index order.
inline constexpr std::array<float, kEditSettingCount> kDefaultEditSettings = {0.1f, 0.7f, 8.0f, 2.0f,
                                                                              1.0f, 0.12f, 0.5f, 0.0f};

}  // namespace textedit
