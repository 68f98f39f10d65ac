/*
 * Passes laid-out pages to the RTF document, which needs its stream first; a page may be built
 * ahead, the result travelling on the page itself until its turn.
 */
#include "writers/web/rtf/rtf_writer.h"

#include "api/public/pdf_ref.h"
#include "layout/model/layout_page.h"
#include "layout/model/layout_page_object.h"
#include "writers/web/rtf/limits.h"
#include "writers/web/rtf/rtf_ahead_budget.h"
#include "writers/web/rtf/rtf_page_ahead.h"

bool CRtfWriter::SetOutputStream(IOutputStreamHolder* holder) {
  if (!holder) return false;
  PdfRef<IPdfStream> stream(holder->GetStream());
  if (!stream) return false;
  // Open reports success as 0.
  return document_.Open(stream.Get()) == 0;
}

CRtfWriter::CRtfWriter() : aheadBudget_(std::make_shared<CRtfAheadBudget>(kMaxRtfAheadBytes)) {}

void CRtfWriter::PreparePage(CLayoutPage& page) const {
  // Two limits apply: one for this page, one shared by the pages this writer prepares.
  page.writerAhead = CRtfPageAhead::Build(page, kMaxRtfPageAheadBytes, aheadBudget_);
}

bool CRtfWriter::WritePage(IPdfUnknown* page, void*) {
  CLayoutPage* layout = GetLayoutPage(page);
  return layout ? WritePageInternal(layout) : false;
}

IDocumentObject* NewRtfWriter() { return NewWebWriter<CRtfWriter>(); }
