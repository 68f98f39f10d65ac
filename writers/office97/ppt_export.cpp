/*
 * Drives a PowerPoint layout target through the shared export base: pages go in one by one, then
 * Save hands document-wide settings to the target's file before the base writes it.
 */
#include "writers/office97/ppt_export.h"

#include "writers/office97/ppt/builder/ppt_layout_target.h"
#include "writers/office97/ppt/ppt_file.h"

namespace office97 {

CPptExport::CPptExport() : COffice97TargetExport(ppt97::CreatePptLayoutTarget()) {}

CPptExport::~CPptExport() = default;

bool CPptExport::RunPage(CLayoutPage* page) { return RunTargetPage(page); }

int32_t CPptExport::Save() {
  // Needed here because the next lines use the target before SaveTarget is reached.
  if (!target_) return 0;
  LayoutPageSize largest = target_->GetLargestPageSize();
  target_->GetFile()->SetSlideSize(largest.width, largest.height);
  target_->GetFile()->SetSummaryStream(SummaryStream());
  return SaveTarget("tmp.ppt");
}

}  // namespace office97
