#include "layout/export/word_run_export_job.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "layout/export/export_box.h"
#include "layout/export/export_context.h"
#include "layout/export/export_geometry.h"
#include "layout/export/graphic_targets.h"
#include "layout/export/leaf_boxes.h"
#include "layout/export/limits.h"
#include "layout/extract/text_measure.h"
#include "layout/extract/word_joining.h"
#include "layout/export/unit_rounding.h"
#include "layout/model/text_line.h"
#include "layout/model/text_word.h"

namespace {

const CTextLine* LineOf(const CExportBox& box) {
  return box.GetKind() == ExportBoxKind::kWordRun ? static_cast<const CWordRunBox&>(box).line : nullptr;
}

const CTextWord* FirstWordOf(const CTextLine* line) {
  if (!line) return nullptr;
  for (const auto& word : line->words) {
    if (word) return word.get();
  }
  return nullptr;
}

}  // namespace

LayoutRect ComputeRunBounds(ILayoutTarget& layout, const CExportBox& box) {
  const CPdfiumRect& rect = box.deviceRect;
  LayoutRect bounds;
  bounds.x1 = layout.PointsToUnits(rect.left);
  bounds.y1 = layout.PointsToUnits(rect.bottom);
  bounds.x2 = layout.PointsToUnits(rect.right);
  bounds.y2 = layout.PointsToUnits(rect.top);
  return bounds;
}

int32_t GapToSpaceCount(const CTextWord& previous, const CTextWord& word) {
  return GapToSpaceCount(previous, word.rect.left - previous.rect.right);
}

int32_t GapToSpaceCount(const CTextWord& previous, float gap) {
  if (!(gap > 0.0f)) return 0;
  const float space = GetTextWidth(L" ", previous.fontName, previous.styleBits & kTextStyleBold,
                                   previous.styleBits & kTextStyleItalic, previous.fontSize);
  int32_t count = space > 0.0f ? RoundHalfAway(gap / space) : 0;
  if (count == 0 && static_cast<double>(gap) > 0.4 * static_cast<double>(space)) count = 1;
  return std::min(count, kMaxGapSpaces);
}

std::wstring BuildLineText(const CExportBox& box, int32_t rotation) {
  std::wstring text;
  const CTextLine* line = LineOf(box);
  if (!line) return text;
  std::vector<const CTextWord*> words = line->PresentWords();
  // The run reads along the page image at the box's rotation: a line whose
  // words stand against that direction (page space order on a page turned
  // half round, or text drawn upside down) is read from its other end.
  // Upright lines of unturned pages keep their order (right-to-left
  // scripts).
  const CLayoutPage* page = box.page;
  if (page && (PageRotationOf(page) != 0 || ReduceRotation(rotation) != 0) && words.size() >= 2 &&
      WordGapAlongLine(*page, rotation, *words.back(), *words.front()) >= 0.0f &&
      WordGapAlongLine(*page, rotation, *words.front(), *words.back()) < 0.0f)
    std::reverse(words.begin(), words.end());
  const CTextWord* previous = nullptr;
  for (const CTextWord* word : words) {
    if (previous) {
      const float gap = page ? WordGapAlongLine(*page, rotation, *previous, *word) : word->rect.left - previous->rect.right;
      int32_t spaces = GapToSpaceCount(*previous, gap);
      // Words the paragraphs would part with a blank (a space glyph drawn
      // after the first, a gap of a word space) get at least one here too.
      if (spaces == 0 && NeedsBlankBetween(*previous, *word, gap)) spaces = 1;
      if (spaces > 0) text.append(static_cast<size_t>(spaces), L' ');
    }
    text += word->text;
    previous = word;
  }
  return text;
}

void CWordRunExportJob::PlaceWordRun(const CExportBox& box, ILayoutTarget& layout) {
  target_->SetRotation(rotation);
  target_->SetBounds(ComputeRunBounds(layout, box));
  target_->SetZOrder(box.zOrder);
  const CTextWord* first = FirstWordOf(LineOf(box));
  if (!first || !ColorHasValue(first->textColor)) return;
  uint8_t r = 0, g = 0, b = 0;
  if (!ColorToRgb(first->textColor, &r, &g, &b)) r = g = b = 0;
  target_->SetColor(r, g, b);
  // Invisible text keeps its place and text but paints nothing.
  target_->SetOpacity(first->invisible ? 0.0f : static_cast<float>(first->fillAlpha) / 255.0f);
  target_->SetBold(first->styleBits & kTextStyleBold);
  target_->SetItalic((first->styleBits & kTextStyleItalic) >> 1);
}

bool CWordRunExportJob::Run(const CExportBox& box) {
  if (!target_ || !context_.target) return false;
  PlaceWordRun(box, *context_.target);
  target_->SetText(BuildLineText(box, rotation));
  if (const CTextWord* first = FirstWordOf(LineOf(box))) {
    target_->SetFontName(first->fontName);
    target_->SetFontSize(first->fontSize);
  }
  target_->Finish();
  return true;
}
