/*
 * Passes the page count of the engine document on; without a document it is 0.
 */
#include "pdf/api/pdf_pages.h"

#include "pdf/model/engine_document.h"

int32_t CPdfPages::GetCount() { return document_ ? document_->GetPageCount() : 0; }
