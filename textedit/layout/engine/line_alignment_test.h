#pragma once

// CLineAlignmentTest: whether two lines of a paragraph share their left
// edge (mode 1), their right edge (mode 2) or their centre (mode 3),
// within (pitch(A) + pitch(B)) x factor / 2, both boxes measured in the
// block's direction frame. Other modes answer false.

#include <cstdint>

#include "platform/pdf/base/pdfium_matrix.h"

namespace textedit {

class CEditLine;

// A test on two lines of a paragraph.
class CLineLineTest {
 public:
  virtual ~CLineLineTest() = default;
  virtual bool Test(CEditLine* a, CEditLine* b) const = 0;
};

class CLineAlignmentTest : public CLineLineTest {
 public:
  static constexpr int32_t kLeftEdges = 1;
  static constexpr int32_t kRightEdges = 2;
  static constexpr int32_t kCentres = 3;

  CLineAlignmentTest(const CPdfiumMatrix& frame, float factor, int32_t mode)
      : frame_(frame), factor_(factor), mode_(mode) {}

  // Strict: edges exactly the tolerance apart are not aligned.
  bool Test(CEditLine* a, CEditLine* b) const override;

 private:
  CPdfiumMatrix frame_;
  float factor_;
  int32_t mode_;
};

}  // namespace textedit
