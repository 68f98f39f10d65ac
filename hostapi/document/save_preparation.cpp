/*
 * Completes new annotations before repairing the page tree; a null engine does nothing, and a
 * missing PDF document skips only the repair.
 */
#include "hostapi/document/save_preparation.h"

#include "hostapi/annot/new_annot_completion.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"

void PrepareForSave(CEngineDocument* engine) {
  if (!engine) return;
  CompleteCreatedAnnots(engine);
  if (CPdfiumDocument* pdf = engine->GetPdfDocument()) pdf->RepairPageTreeForSave();
}
