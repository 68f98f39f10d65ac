/*
 * Remembers the engine page and passes its platform page to the base command as the swap target.
 */
#include "hostapi/pageobjects/page_objects_snapshot_command.h"

#include "pdf/model/engine_page.h"
#include "platform/pdf/page/pdfium_page.h"

void CPageObjectsSnapshotCommand::SetTarget(CEnginePage* owner) {
  if (!owner) return;
  owner_ = owner;
  CSwapObjectListCommand::SetTarget(owner->GetPlatformPage());
}
