#pragma once

// CRtfWriter (document object type 9): one RTF file. Pages go into the
// document's body as they come, one section each, the page's size as its
// size; Save writes the file into the host's stream.

#include <cstdint>

#include "api/public/document_writer.h"
#include "layout/model/ahead_page_writer.h"
#include "writers/web/rtf/rtf_document.h"
#include "writers/web/rtf/rtf_text_flow.h"
#include "writers/web/web_writer_base.h"

class CLayoutPage;

class CRtfWriter final : public CWebWriterBase<IDocumentWriter>, public IAheadPageWriter {
 public:
  uint32_t GetType() override { return 9; }
  // Needs no folder; true.
  bool Open(IPdfWideString*) override { return true; }
  // Takes the holder's stream for the document (CRtfDocument::Open); true
  // when a stream came and the body file is ready.
  bool SetOutputStream(IOutputStreamHolder* holder) override;
  // The output into the stream; true when it went out whole.
  bool Save(void*) override { return document_.Finish(); }
  // False for an object that holds no laid-out page, before a successful
  // SetOutputStream and when the page could not be written.
  bool WritePage(IPdfUnknown* page, void* reserved) override;
  bool WritePageInternal(CLayoutPage* page) { return document_.WritePage(page); }
  // The widths of the page's words measured ahead on the caller's thread
  // (MeasureRtfWordsAhead); nothing is kept on the page.
  void PreparePage(CLayoutPage& page) const override { MeasureRtfWordsAhead(page); }

 private:
  ~CRtfWriter() override = default;

  CRtfDocument document_;
};

IDocumentObject* NewRtfWriter();
