#include "pdf/model/document_hooks.h"

#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"

bool ReturnFalse(const CEngineDocument*, int*) { return false; }

CPdfiumDictionary* GetPageDictBySlot(CEngineDocument* document, int slot) {
  CPdfiumDocument* platform = document ? document->GetPdfDocument() : nullptr;
  return platform ? platform->GetPageDictionary(slot) : nullptr;
}

void DocumentNoOpHook(CEngineDocument*) {}
