/*
 * Turns the values gathered for one word run into a text line holding one paragraph with one run.
 * Finish hands over the geometry first, then the run's properties and text, and closes the
 * paragraph last. MakeLineWordRun wraps a writer's line for this, and SwapSidesAboutCentre
 * supplies the box for runs turned into the second or fourth quarter.
 */
#include "layout/export/line_word_run.h"

#include <cmath>
#include <utility>

#include "layout/export/export_geometry.h"
#include "layout/export/text_targets.h"
#include "layout/export/unit_rounding.h"
#include "layout/extract/text_measure.h"

CLineWordRun::CLineWordRun(std::shared_ptr<ITextLineTarget> line, ILayoutTarget& units)
    : line_(std::move(line)), units_(units) {}

void CLineWordRun::Finish() {
  if (!line_) return;
  const int32_t turn = ReduceRotation(rotation_);
  // Only the box handed over is swapped; bounds_ keeps the text's length along x for the spacing
  // below. A turn of 100 gives 100 / 90 = 1, odd, so the sides swap; 200 gives 2 and they stay.
  const LayoutRect placed = (turn / 90) % 2 == 1 ? SwapSidesAboutCentre(bounds_) : bounds_;
  line_->SetRotation(turn);
  line_->SetBounds(placed);
  line_->SetZOrder(zOrder_);
  line_->SetSingleLine(1);
  std::shared_ptr<IWriterParagraph> paragraph = line_->NewParagraph();
  if (!paragraph) return;
  std::shared_ptr<IWriterRun> run = paragraph->NewRun(0);
  if (run) {
    if (std::shared_ptr<IRunProperties> properties = run->NewProperties()) {
      if (!fontName_.empty()) properties->SetFontName(fontName_);
      if (fontSize_ > 0.0f) properties->SetFontSize(units_.FontSizeToUnits(fontSize_));
      if (bold_) properties->SetBold(1);
      if (italic_) properties->SetItalic(1);
      if (coloured_) properties->SetColor(0, red_, green_, blue_);
      // The letters are spaced so that the text spans the run's box, as
      // long as its line on the page.
      const float perPoint = units_.UnitsPerPoint();
      const size_t letters = text_.size();
      if (fontSize_ > 0.0f && perPoint > 0.0f && letters > 1) {
        const float extent = static_cast<float>(static_cast<int64_t>(bounds_.x2) - bounds_.x1) / perPoint;
        const float width = GetTextWidth(text_, fontName_, bold_, italic_, fontSize_);
        // Divided by the number of letters, not of gaps: 10 letters 100 points wide in a 110 point
        // box get 1 point each. Text wider than the box gets negative spacing.
        const float spacing = (extent - width) / static_cast<float>(letters);
        if (width > 0.0f && std::isfinite(spacing)) properties->SetSpacing(units_.PointsToTextUnits(spacing));
      }
      // Last: Word's run properties keep the unpainted fill after the
      // spacing.
      if (invisible_) properties->SetInvisible(1);
    }
    run->SetText(text_, 1);
  }
  paragraph->Finish();
}

// Works on doubled centres in 64 bits, so extreme coordinates cannot overflow before the clamp.
// The box from (0, 0) to (100, 20) becomes (40, -40) to (60, 60).
LayoutRect SwapSidesAboutCentre(const LayoutRect& bounds) {
  const int64_t cx = static_cast<int64_t>(bounds.x1) + bounds.x2;
  const int64_t cy = static_cast<int64_t>(bounds.y1) + bounds.y2;
  const int64_t w = static_cast<int64_t>(bounds.x2) - bounds.x1;
  const int64_t h = static_cast<int64_t>(bounds.y2) - bounds.y1;
  LayoutRect swapped;
  swapped.x1 = ClampToInt32((cx - h) / 2);
  swapped.x2 = ClampToInt32((cx + h) / 2);
  swapped.y1 = ClampToInt32((cy - w) / 2);
  swapped.y2 = ClampToInt32((cy + w) / 2);
  return swapped;
}

std::shared_ptr<IWordRunTarget> MakeLineWordRun(std::shared_ptr<ITextLineTarget> line, ILayoutTarget& units) {
  if (!line) return nullptr;
  return std::make_shared<CLineWordRun>(std::move(line), units);
}
