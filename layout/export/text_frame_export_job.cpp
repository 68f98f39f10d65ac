/*
 * Sets the frame's bounds and z-order, then exports its children in order through ExportTextRuns.
 * The free area starts as the page less its margins. After each paragraph one of its four edges
 * moves to the bounds that the paragraph's target reports, so the order of the children decides
 * their places.
 */
#include "layout/export/text_frame_export_job.h"

#include "layout/export/container_boxes.h"
#include "layout/export/export_box.h"
#include "layout/export/export_context.h"
#include "layout/export/export_geometry.h"
#include "layout/export/paragraph_export_job.h"
#include "layout/export/text_targets.h"
#include "layout/export/unit_rounding.h"

bool ExportFrameParagraphs(const CExportContext& context, CTextFrameExportJob& job, const CExportBox& frame) {
  if (!context.target || !context.pageBuilder || !job.target) return false;
  ILayoutPage& builder = *context.pageBuilder;
  job.target->SetBounds(ToLayoutRect(*context.target, frame.deviceRect));
  const int32_t left = builder.GetLeftMargin();
  const int32_t top = builder.GetTopMargin();
  const LayoutPageSize size = builder.GetPageSize();
  const int32_t right = builder.GetRightMargin();
  const int32_t bottom = builder.GetBottomMargin();
  job.target->SetZOrder(frame.zOrder);
  job.rotation = frame.rotation;
  job.vertical = frame.IsContainer() ? static_cast<const CContainerBox&>(frame).vertical : 0;
  int32_t startX = left, startY = top;
  // Computed in 64 bits and clamped, so extreme sizes cannot wrap; a width of 12240 with a margin
  // of 1440 gives 10800.
  int32_t limitX = ClampToInt32(static_cast<int64_t>(size.width) - right);
  int32_t limitY = ClampToInt32(static_cast<int64_t>(size.height) - bottom);
  const int32_t r = ReduceRotation(job.rotation);
  for (const auto& paragraph : frame.children) {
    if (!paragraph) continue;
    CParagraphExportJob paragraphJob;
    paragraphJob.target = job.target->NewParagraph();
    paragraphJob.rotation = job.rotation;
    paragraphJob.startX = startX;
    paragraphJob.startY = startY;
    paragraphJob.limitX = limitX;
    paragraphJob.limitY = limitY;
    ExportTextRuns(context, paragraphJob, *paragraph);
    if (!paragraphJob.target) continue;
    // Read after the export. Unrotated, y2 = 300 makes the next paragraph start at 300; at 180
    // degrees, y1 = 300 becomes the lower limit, so paragraphs stack upwards.
    const LayoutRect b = paragraphJob.target->GetBounds();
    switch (r) {
      case 270:
        startX = b.x2;
        break;
      case 180:
        limitY = b.y1;
        break;
      case 90:
        limitX = b.x1;
        break;
      default:
        startY = b.y2;
        break;
    }
  }
  return true;
}
