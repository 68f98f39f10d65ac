/*
 * Writes a paragraph's lines into the writer's line boxes. ExportTextRuns sets the paragraph's
 * bounds and walks its lines, giving each the one after it, because a line's area reaches to where
 * the next begins. For the two PowerPoint kinds the areas are not used: SplitLineAtGaps cuts a
 * line at wide gaps and ExportLinePiece writes the pieces in their own rectangles. Other writers
 * get one box per line, filled by CFrameBoxLayout.
 */
#include "layout/export/paragraph_export_job.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "layout/export/box_builders.h"
#include "layout/export/container_boxes.h"
#include "layout/export/export_context.h"
#include "layout/export/export_geometry.h"
#include "layout/export/frame_box_layout.h"
#include "layout/export/text_targets.h"
#include "layout/model/text_frame.h"

namespace {

// The state carried from line to line. area is changed in place, so an edge that a line does not
// set keeps its earlier value.
struct ParagraphWalk {
  const CExportContext& context;
  CParagraphExportJob& job;
  LayoutRect paragraph;
  // start x, start y, limit x, limit y.
  LayoutRect area;
  int32_t rotation = 0;
  bool single = false;
  // A line (column) of the paragraph has been laid out.
  bool columnStarted = false;
};

void ExportParagraphLine(ParagraphWalk& walk, const CExportBox& line, const CExportBox* next) {
  if (!walk.context.target) return;
  ILayoutTarget& target = *walk.context.target;
  const int32_t r = walk.rotation;
  const LayoutRect lc = ToLayoutRect(target, line.deviceRect);
  const LayoutRect& pc = walk.paragraph;
  LayoutRect& a = walk.area;
  // A line that starts at the paragraph's own edge keeps the job's start, so the first area also
  // covers the space before it. With rotation 0, a start of 0, a limit of 500 and lines at 100 to
  // 200 and 250 to 400, the areas become 0 to 250 and 250 to 500.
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
    SplitLineAtGaps(walk.context, walk.job, line);
    return;
  }
  // The last two arguments tell the layout whether this is the paragraph's last line and whether
  // it is the only one.
  CFrameBoxLayout layout(walk.context, walk.job.target->NewLineBox(), nullptr, a, next == nullptr, walk.single);
  // The first of several columns: in Word 97 its lead goes into a spacer.
  layout.leadSpacer = kind == kLayoutTargetWord97 && next && !walk.columnStarted;
  walk.columnStarted = true;
  layout.LayoutChildren(line);
}

}  // namespace

bool ExportTextRuns(const CExportContext& context, CParagraphExportJob& job, const CExportBox& paragraph) {
  if (!context.target || !job.target) return false;
  const LayoutRect pc = ToLayoutRect(*context.target, paragraph.deviceRect);
  job.target->SetBounds(pc);
  job.target->SetZOrder(paragraph.zOrder);
  ParagraphWalk walk{context, job, pc, {job.startX, job.startY, job.limitX, job.limitY},
                     ReduceRotation(job.rotation), paragraph.children.size() < 2};
  // Null entries are dropped first, so that a null next line means the end of the paragraph and
  // not a hole in the list.
  std::vector<const CExportBox*> lines;
  for (const auto& line : paragraph.children) {
    if (line) lines.push_back(line.get());
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    ExportParagraphLine(walk, *lines[i], i + 1 < lines.size() ? lines[i + 1] : nullptr);
  }
  return true;
}

void ExportLinePiece(const CExportContext& context, CParagraphExportJob& job, const CExportBox& line) {
  if (!context.target || !job.target) return;
  std::shared_ptr<IBoxTarget> box = job.target->NewLineBox();
  if (box && HoldsSingleLines(line)) box->SetSingleLine(1);
  // A piece is laid out as both the last and the only line, whatever its place in the paragraph.
  CFrameBoxLayout layout(context, std::move(box), nullptr, ToLayoutRect(*context.target, line.deviceRect), true,
                         true);
  layout.LayoutChildren(line);
}

void SplitLineAtGaps(const CExportContext& context, CParagraphExportJob& job, const CExportBox& line) {
  if (!context.target) return;
  ILayoutTarget& target = *context.target;
  const int32_t r = ReduceRotation(job.rotation);
  const int64_t threshold = 2 * static_cast<int64_t>(target.PointsToTextUnits(12.0f));
  // Requires that the line's source is a text frame; the cast does not check it.
  const auto* frame = static_cast<const CTextFrame*>(line.source);
  auto piece = std::make_shared<CLineBox>(frame, line.zOrder, line.page);
  for (const auto& child : line.children) {
    if (!child) continue;
    if (!piece->children.empty()) {
      const LayoutRect bc = ToLayoutRect(target, piece->children.back()->deviceRect);
      const LayoutRect cc = ToLayoutRect(target, child->deviceRect);
      int64_t gap = 0;
      // The text's direction depends on the rotation: at 0 it runs down the page, so the gap lies
      // between one child's y2 and the next one's y1; at 90 it runs towards smaller x.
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
      // The absolute value also splits at a large step backwards. If 12 points gave 240 text
      // units, the threshold would be 480, and a gap of 480 would still hold the piece together.
      if (std::llabs(gap) > threshold) {
        ExportLinePiece(context, job, *piece);
        // The piece is reused, so its old rectangles must go with its children; ExportLinePiece
        // places the box by deviceRect.
        piece->children.clear();
        piece->sourceRect = piece->deviceRect = {};
      }
    }
    piece->AddChild(child);
  }
  // Writes what follows the last wide gap, or the whole line when there was none; a line without
  // children writes nothing.
  if (!piece->children.empty()) ExportLinePiece(context, job, *piece);
}
