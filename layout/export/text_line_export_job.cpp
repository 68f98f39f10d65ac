/*
 * Places one text line object, then writes the line's word boxes as paragraphs of it. Run checks
 * both targets first, so the private steps use them unchecked. PlaceLine may widen the rectangle
 * it gives the object, while ExportWords starts again from the box's own rectangle and shrinks it
 * word by word. The caller sets rotation and vertical before Run, and the context must outlive the
 * job, which holds only a reference.
 */
#include "layout/export/text_line_export_job.h"

#include <cstdlib>

#include "layout/export/box_builders.h"
#include "layout/export/container_boxes.h"
#include "layout/export/export_context.h"
#include "layout/export/export_geometry.h"
#include "layout/export/paragraph_exporter.h"
#include "layout/export/text_targets.h"
#include "layout/export/unit_rounding.h"

namespace {

// Subtracts in 64 bits and clamps, since signed 32-bit overflow is undefined.
int32_t Sub(int32_t a, int32_t b) { return ClampToInt32(static_cast<int64_t>(a) - b); }

}  // namespace

std::shared_ptr<IWriterParagraph> CTextLineExportJob::NewParagraph() {
  return target_ ? target_->NewParagraph() : nullptr;
}

bool CTextLineExportJob::Run(const CExportBox& line) {
  if (!target_ || !context_.target) return false;
  PlaceLine(line);
  ExportWords(line);
  return true;
}

void CTextLineExportJob::PlaceLine(const CExportBox& line) {
  ILayoutTarget& target = *context_.target;
  CPdfiumRect d = line.deviceRect;
  const CLineBox* lineBox = line.GetKind() == ExportBoxKind::kLine ? static_cast<const CLineBox*>(&line) : nullptr;
  // Pages gets allowances worked out from the line. Other families get a fixed 5, and only without
  // rule or fill, because a drawn edge or background would show the widening.
  if (target.GetLayoutFamily() == kLayoutFamilyPages) {
    const float a = LineAllowance(line);
    const float b = FlowAllowance(line);
    switch (rotation) {
      case 0:
        d.right += a;
        d.bottom -= b;
        break;
      case 90:
        d.bottom -= a;
        d.left -= b;
        break;
      case 180:
        d.left -= a;
        d.top += b;
        break;
      case 270:
        d.top += a;
        d.right += b;
        break;
      default:
        break;
    }
  } else if (!lineBox || (lineBox->ruleWidth == 0.0f && !ColorHasValue(lineBox->fillColor))) {
    // Room for a wider substitute font at the line's end. Device space runs
    // down the page, so a line turned a quarter clockwise (reading down)
    // ends at its rectangle's top, one reading up at its bottom.
    switch (rotation) {
      case 0:
        d.right += 5.0f;
        break;
      case 90:
        d.top += 5.0f;
        break;
      case 180:
        d.left -= 5.0f;
        break;
      case 270:
        d.bottom -= 5.0f;
        break;
      default:
        break;
    }
  }
  target_->SetRotation(rotation);
  target_->SetBounds(ToLayoutRect(target, d));
  target_->SetZOrder(line.zOrder);
  target_->SetVertical(vertical);
  if (lineBox) ApplyDecoration(*lineBox);
  if (HoldsSingleLines(line)) target_->SetSingleLine(1);
}

void CTextLineExportJob::ApplyDecoration(const CLineBox& line) {
  uint8_t r = 0, g = 0, b = 0;
  // Zero width means no rule, so its colour is left out too; the fill does not depend on it.
  if (line.ruleWidth != 0.0f) {
    target_->SetRuleWidth(line.ruleWidth);
    if (line.GetRuleColor(&r, &g, &b)) target_->SetRuleColor(r, g, b);
  }
  if (line.GetFillColor(&r, &g, &b)) target_->SetFillColor(r, g, b);
}

void CTextLineExportJob::ExportWords(const CExportBox& line) {
  ILayoutTarget& target = *context_.target;
  // The part of the line still free; each exported word moves one edge of it.
  LayoutRect lc = ToLayoutRect(target, line.deviceRect);
  const int32_t twelve = target.PointsToTextUnits(12.0f);
  const uint32_t kind = target.GetKind();
  const int32_t lineRotation = ReduceRotation(line.rotation);
  const int32_t r = ReduceRotation(rotation);
  bool first = true;
  for (const auto& child : line.children) {
    // True for the first child even if it is skipped below, so a later word then gets no spacer.
    const bool isFirst = first;
    first = false;
    if (!child || child->GetKind() != ExportBoxKind::kWord || child->sourceRect.IsEmpty()) continue;
    const LayoutRect cc = ToLayoutRect(target, child->deviceRect);
    if (isFirst && (kind == kLayoutTargetPptx || kind == kLayoutTargetPages)) {
      // e is the word's leading edge and f points at the matching edge of lc, so the spacer branch
      // can move that edge.
      int32_t e = cc.y1, *f = &lc.y1;
      switch (lineRotation) {
        case 90:
          e = cc.x2;
          f = &lc.x2;
          break;
        case 270:
          e = cc.x1;
          f = &lc.x1;
          break;
        case 180:
          e = cc.y2;
          f = &lc.y2;
          break;
        default:
          break;
      }
      const int32_t d = lineRotation == 90 || lineRotation == 180 ? Sub(*f, e) : Sub(e, *f);
      // Writer units to points to text units: at 20 and 100 units per point, a distance of 400 is
      // 20 points, or 2000, above the 1200 of twelve points.
      const int32_t s =
          RoundHalfAway(static_cast<float>(d) / target.UnitsPerPoint() * target.TextUnitsPerPoint());
      if (s > twelve) {
        // An empty paragraph as high as the gap pushes the word down; lc moves past the gap only
        // if that paragraph was made.
        if (std::shared_ptr<IWriterParagraph> spacer = target_->NewParagraph()) {
          if (std::shared_ptr<IParagraphProperties> properties = spacer->NewProperties()) {
            properties->SetAlignment(0);
            properties->SetFrameLineSpacing(s);
          }
          if (kind == kLayoutTargetPages) spacer->NewRun(0);
          *f = e;
        }
      }
    }
    CParagraphExporter paragraph(context_, *this, target_->NewParagraph());
    paragraph.frameRect = lc;
    paragraph.cursorBox = lc;
    paragraph.ExportParagraph(static_cast<const CWordBox&>(*child).word);
    // The next word gets what lies beyond this one: unrotated, a word ending at y2 = 500 leaves lc
    // starting at 500.
    switch (r) {
      case 90:
        lc.x2 = cc.x1;
        break;
      case 270:
        lc.x1 = cc.x2;
        break;
      case 180:
        lc.y2 = cc.y1;
        break;
      default:
        lc.y1 = cc.y2;
        break;
    }
  }
}
