#pragma once

// Alignment tests of two rectangles within a tolerance; every comparison
// is strict, so a tolerance of 0 aligns nothing.

#include <cstdint>
#include <memory>

#include "platform/pdf/base/pdfium_rect.h"

namespace textedit::analysis {

class CAnalysisItem;

struct EdgeAlignmentProbe {
  float tolerance = 0.0f;
  CPdfiumRect first;
  CPdfiumRect second;
};

// Alignment classes.
enum EdgeAlignment : int32_t {
  kNotAligned = 0,
  kLeftAligned = 1,
  kRightAligned = 2,
  kCentreAligned = 3,
  kBothEdgesAligned = 4,
};

bool IsLeftAligned(const EdgeAlignmentProbe& probe);
bool IsRightAligned(const EdgeAlignmentProbe& probe);
bool IsCentreAligned(const EdgeAlignmentProbe& probe);
bool AreBothEdgesAligned(const EdgeAlignmentProbe& probe);
// Both edges, else left only, else right only, else centres, else none.
int32_t ClassifyEdgeAlignment(const EdgeAlignmentProbe& probe);
// Tolerance = the mean item size times the factor; first = b's bounds,
// second = a's.
EdgeAlignmentProbe MakeAlignmentProbe(float factor, const std::shared_ptr<CAnalysisItem>& a,
                                      const std::shared_ptr<CAnalysisItem>& b);
int32_t ClassifyItemAlignment(float factor, const std::shared_ptr<CAnalysisItem>& a,
                              const std::shared_ptr<CAnalysisItem>& b);

}  // namespace textedit::analysis
