/*
 * Ties the shared export job to a Word layout target and names its output file.
 */
#include "writers/office97/doc_export.h"

#include "writers/office97/doc/builder/doc_layout_target.h"
#include "writers/office97/doc/file/word_file.h"

namespace office97 {

CDocExport::CDocExport() : COffice97TargetExport(doc97::CreateDocLayoutTarget()) {}

CDocExport::~CDocExport() = default;

bool CDocExport::RunPage(CLayoutPage* page) { return RunTargetPage(page); }

int32_t CDocExport::Save() {
  // The summary must be in the file object before SaveTarget writes it.
  if (target_ && target_->GetFile()) target_->GetFile()->summaryInformation = SummaryStream();
  return SaveTarget("tmp.doc");
}

}  // namespace office97
