// The layout kind of a paragraph, read off the geometry of its lines.

#include <cmath>

#include "textedit/layout/edit_records.h"
#include "textedit/layout/line_alignment_test.h"
#include "textedit/layout/line_layout.h"
#include "textedit/layout/text_edit_page.h"

namespace textedit {

namespace {

// Finds a paragraph's layout kind by comparing the edges and centres of its lines. Two or more
// lines are compared pair by pair, while a single line is measured against its block's rectangle,
// within a tolerance of this factor times the line's character pitch. ComputeLayoutKind combines
// the three tests, and GetLayoutKind caches the answer, with 0 meaning not yet computed.
float AlignmentFactor(const CEditParagraph* paragraph) {
  const CTextEditPage* model = GetParagraphModel(paragraph);
  return model ? model->GetSetting(4) : CTextEditPage::kDefaultSettings[4];
}

// The block's cached rectangle, computed and stored when not valid; the
// zero rectangle without a block.
CPdfiumRect BlockRect(CBaseBlock* block) {
  if (!block) return CPdfiumRect();
  if (!IsRectValid(block->bounds)) block->bounds = ComputeElementsExtent(block);
  return block->bounds;
}

// Runs the pair test on (L0, L1), (L1, L2), ...; the index of the first
// pair that fails, or -1.
int32_t FirstFailingPair(const CEditParagraph& paragraph, const CLineAlignmentTest& test) {
  const auto& lines = paragraph.lines;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (!test.Test(lines[i].get(), lines[i + 1].get())) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace

bool CEditParagraph::IsRightAligned(const CPdfiumMatrix& frame) {
  const size_t n = lines.size();
  if (n == 0) return false;
  const float f = AlignmentFactor(this);
  if (n == 1) {
    // In a block with no other paragraph, the rectangle is normally the line's own extent, so both
    // edges would match and give kind 4. Refusing here leaves kind 1.
    if (block && block->paragraphs.size() == 1) return false;
    const CPdfiumRect k = BlockRect(block);
    CEditLine* line = lines[0].get();
    return f * GetLineCharPitch(line) > std::fabs(k.right - GetElementBounds(line).right);
  }
  const int32_t failing = FirstFailingPair(*this, CLineAlignmentTest(frame, f, CLineAlignmentTest::kRightEdges));
  if (failing < 0) return true;
  // Only the last pair may fail, and only if the last line is the shorter one, as at the end of a
  // justified paragraph. With 4 lines that is pair 2; with 2 lines there is no such allowance.
  if (n > 2 && static_cast<size_t>(failing) == n - 2) {
    const CPdfiumRect a = GetElementBounds(lines[n - 2].get());
    const CPdfiumRect b = GetElementBounds(lines[n - 1].get());
    return a.right - a.left > b.right - b.left;
  }
  return false;
}

bool CEditParagraph::IsLeftAligned(const CPdfiumMatrix& frame) {
  const size_t n = lines.size();
  if (n == 0) return false;
  const float f = AlignmentFactor(this);
  if (n == 1) {
    const CPdfiumRect k = BlockRect(block);
    CEditLine* line = lines[0].get();
    return f * GetLineCharPitch(line) > std::fabs(k.left - GetElementBounds(line).left);
  }
  const CLineAlignmentTest test(frame, f, CLineAlignmentTest::kLeftEdges);
  for (size_t i = 0; i + 1 < n; ++i) {
    if (test.Test(lines[i].get(), lines[i + 1].get())) continue;
    // The first line may be indented, so its mismatch is forgiven when later pairs can still
    // confirm the left edge.
    if (i == 0 && n > 2) continue;
    return false;
  }
  return true;
}

bool CEditParagraph::IsCentered(const CPdfiumMatrix& frame) {
  const size_t n = lines.size();
  if (n == 0) return true;
  const float f = AlignmentFactor(this);
  if (n == 1) {
    const CPdfiumRect k = BlockRect(block);
    const CPdfiumRect e = GetElementBounds(lines[0].get());
    return f * GetLineCharPitch(lines[0].get()) > std::fabs((k.left + k.right) * 0.5f - (e.left + e.right) * 0.5f);
  }
  return FirstFailingPair(*this, CLineAlignmentTest(frame, f, CLineAlignmentTest::kCentres)) < 0;
}

uint32_t CEditParagraph::ComputeLayoutKind(const CPdfiumMatrix& frame) {
  const bool right = IsRightAligned(frame);
  const bool left = IsLeftAligned(frame);
  if (right && left) return 4;
  if (left) return 1;
  if (right) return 2;
  // Centring is tested only after both edges fail; lines that fit nothing count as kind 1.
  return IsCentered(frame) ? 3 : 1;
}

uint32_t CEditParagraph::GetLayoutKind() {
  if (layoutKind != 0) return layoutKind;
  const CBaseLineDirection* direction = GetLineDirection();
  const CPdfiumMatrix frame = direction ? MakeDirectionTransform(direction->vectors) : CPdfiumMatrix();
  layoutKind = ComputeLayoutKind(frame);
  return layoutKind;
}

}  // namespace textedit
