#include "layout/export/text_line_export_job.h"

#include <cstdlib>

#include "layout/export/box_builders.h"
#include "layout/export/export_geometry.h"
#include "layout/export/frame_box_layout.h"
#include "layout/export/page_exporter.h"
#include "layout/export/paragraph_exporter.h"
#include "layout/export/text_frame_export_job.h"
#include "layout/export/text_targets.h"
#include "layout/export/unit_rounding.h"
#include "layout/model/text_frame.h"

namespace {

int32_t FrameJobRotation(const CParagraphExportJob& job) {
  auto frame = job.frameJob.lock();
  return ReduceRotation(frame ? frame->rotation : 0);
}

int32_t Sub(int32_t a, int32_t b) { return ClampToInt32(static_cast<int64_t>(a) - b); }

}  // namespace

std::shared_ptr<IWriterParagraph> CTextLineExportJob::GetBoxParagraph() {
  return target_ ? target_->NewParagraph() : nullptr;
}

bool CTextLineExportJob::Run(const CExportBox& line) {
  auto context = exporter.lock();
  if (!target_ || !context || !context->GetTarget()) return false;
  PlaceLine(*context, line);
  ExportWords(*context, line);
  return true;
}

void CTextLineExportJob::PlaceLine(CPageExporter& context, const CExportBox& line) {
  ILayoutTarget& target = *context.GetTarget();
  CPdfiumRect d = line.deviceRect;
  const CLineBox* lineBox = line.GetKind() == ExportBoxKind::kLine ? static_cast<const CLineBox*>(&line) : nullptr;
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
    switch (rotation) {
      case 0:
        d.right += 5.0f;
        break;
      case 90:
        d.bottom -= 5.0f;
        break;
      case 180:
        d.left -= 5.0f;
        break;
      case 270:
        d.top += 5.0f;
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
}

void CTextLineExportJob::ApplyDecoration(const CLineBox& line) {
  uint8_t r = 0, g = 0, b = 0;
  if (line.ruleWidth != 0.0f) {
    target_->SetRuleWidth(line.ruleWidth);
    if (line.GetRuleColor(&r, &g, &b)) target_->SetRuleColor(r, g, b);
  }
  if (line.GetFillColor(&r, &g, &b)) target_->SetFillColor(r, g, b);
}

void CTextLineExportJob::ExportWords(CPageExporter& context, const CExportBox& line) {
  ILayoutTarget& target = *context.GetTarget();
  LayoutRect lc = ToLayoutRect(target, line.deviceRect);
  const int32_t twelve = target.PointsToTextUnits(12.0f);
  const uint32_t kind = target.GetKind();
  const int32_t lineRotation = ReduceRotation(line.rotation);
  const int32_t r = ReduceRotation(rotation);
  bool first = true;
  for (const auto& child : line.children) {
    const bool isFirst = first;
    first = false;
    if (!child || child->GetKind() != ExportBoxKind::kWord || child->sourceRect.IsEmpty()) continue;
    const LayoutRect cc = ToLayoutRect(target, child->deviceRect);
    if (isFirst && (kind == kLayoutTargetPptx || kind == kLayoutTargetPages)) {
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
      const int32_t s =
          RoundHalfAway(static_cast<float>(d) / target.UnitsPerPoint() * target.TextUnitsPerPoint());
      if (s > twelve) {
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
    auto paragraph = std::make_shared<CParagraphExporter>(target_->NewParagraph());
    paragraph->exporter = exporter;
    paragraph->SetLineOwner(shared_from_this());
    paragraph->frameRect = lc;
    paragraph->cursorBox = lc;
    paragraph->ExportParagraph(static_cast<const CWordBox&>(*child).word);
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

namespace {

struct ParagraphWalk {
  CParagraphExportJob& job;
  LayoutRect paragraph;
  // start x, start y, limit x, limit y.
  LayoutRect area;
  int32_t rotation = 0;
  bool single = false;
};

void ExportParagraphLine(ParagraphWalk& walk, const CExportBox& line, const CExportBox* next) {
  auto context = walk.job.exporter.lock();
  if (!context || !context->GetTarget()) return;
  ILayoutTarget& target = *context->GetTarget();
  const int32_t r = walk.rotation;
  const LayoutRect lc = ToLayoutRect(target, line.deviceRect);
  const LayoutRect& pc = walk.paragraph;
  LayoutRect& a = walk.area;
  switch (r) {
    case 270:
      if (lc.y2 != pc.y2) a.y2 = lc.y2;
      break;
    case 180:
      if (lc.x2 != pc.x2) a.x2 = lc.x2;
      break;
    case 90:
      if (lc.y1 != pc.y1) a.y1 = lc.y1;
      break;
    default:
      if (lc.x1 != pc.x1) a.x1 = lc.x1;
      break;
  }
  if (next) {
    const LayoutRect nc = ToLayoutRect(target, next->deviceRect);
    switch (r) {
      case 270:
        a.y1 = nc.y2;
        break;
      case 180:
        a.x1 = nc.x2;
        break;
      case 90:
        a.y2 = nc.y1;
        break;
      default:
        a.x2 = nc.x1;
        break;
    }
  } else {
    switch (r) {
      case 270:
        a.y1 = walk.job.startY;
        break;
      case 180:
        a.x1 = walk.job.startX;
        break;
      case 90:
        a.y2 = walk.job.limitY;
        break;
      default:
        a.x2 = walk.job.limitX;
        break;
    }
  }
  const uint32_t kind = target.GetKind();
  if (kind == kLayoutTargetPptx || kind == kLayoutTargetPowerPoint97) {
    SplitLineAtGaps(walk.job, line);
    return;
  }
  auto layout = std::make_shared<CFrameBoxLayout>(walk.job.exporter, walk.job.target->NewLineBox(), nullptr, a,
                                                  next == nullptr, walk.single);
  layout->LayoutChildren(line);
}

}  // namespace

bool ExportTextRuns(CParagraphExportJob& job, const CExportBox& paragraph) {
  auto context = job.exporter.lock();
  if (!context || !context->GetTarget() || !job.target) return false;
  const LayoutRect pc = ToLayoutRect(*context->GetTarget(), paragraph.deviceRect);
  job.target->SetBounds(pc);
  job.target->SetZOrder(paragraph.zOrder);
  ParagraphWalk walk{job, pc, {job.startX, job.startY, job.limitX, job.limitY}, FrameJobRotation(job),
                     paragraph.children.size() < 2};
  std::vector<const CExportBox*> lines;
  for (const auto& line : paragraph.children) {
    if (line) lines.push_back(line.get());
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    ExportParagraphLine(walk, *lines[i], i + 1 < lines.size() ? lines[i + 1] : nullptr);
  }
  return true;
}

void ExportLinePiece(CParagraphExportJob& job, const CExportBox& line) {
  auto context = job.exporter.lock();
  if (!context || !context->GetTarget() || !job.target) return;
  auto layout = std::make_shared<CFrameBoxLayout>(job.exporter, job.target->NewLineBox(), nullptr,
                                                  ToLayoutRect(*context->GetTarget(), line.deviceRect), true, true);
  layout->LayoutChildren(line);
}

void SplitLineAtGaps(CParagraphExportJob& job, const CExportBox& line) {
  auto context = job.exporter.lock();
  if (!context || !context->GetTarget()) return;
  ILayoutTarget& target = *context->GetTarget();
  const int32_t r = FrameJobRotation(job);
  const int64_t threshold = 2 * static_cast<int64_t>(target.PointsToTextUnits(12.0f));
  const auto* frame = static_cast<const CTextFrame*>(line.source);
  auto piece = std::make_shared<CLineBox>(frame, line.zOrder, line.page);
  for (const auto& child : line.children) {
    if (!child) continue;
    if (!piece->children.empty()) {
      const LayoutRect bc = ToLayoutRect(target, piece->children.back()->deviceRect);
      const LayoutRect cc = ToLayoutRect(target, child->deviceRect);
      int64_t gap = 0;
      switch (r) {
        case 90:
          gap = static_cast<int64_t>(cc.x2) - bc.x1;
          break;
        case 270:
          gap = static_cast<int64_t>(cc.x1) - bc.x2;
          break;
        case 180:
          gap = static_cast<int64_t>(cc.y2) - bc.y1;
          break;
        default:
          gap = static_cast<int64_t>(cc.y1) - bc.y2;
          break;
      }
      if (std::llabs(gap) > threshold) {
        ExportLinePiece(job, *piece);
        piece->children.clear();
        piece->sourceRect = piece->deviceRect = {};
      }
    }
    piece->AddChild(child);
  }
  if (!piece->children.empty()) ExportLinePiece(job, *piece);
}
