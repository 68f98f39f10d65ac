#pragma once

// CRtfWriter (document object type 9): one RTF file. Pages go into the
// document's body as they come, one section each, the page's size as its
// size; Save writes the file into the host's stream.

#include <cstdint>
#include <memory>

#include "api/public/document_writer.h"
#include "layout/model/ahead_page_writer.h"
#include "layout/model/page_element.h"
#include "writers/web/rtf/rtf_document.h"
#include "writers/web/web_writer_base.h"

class CLayoutPage;
class CRtfAheadBudget;

class CRtfWriter final : public CWebWriterBase<IDocumentWriter>, public IAheadPageWriter {
 public:
  CRtfWriter();
  uint32_t GetType() override { return 9; }
  // The pictures cut from the pages as JPEG.
  WriterCapabilities Capabilities() override {
    return WriterCapabilities::Document(static_cast<int32_t>(PageImageType::kJpeg));
  }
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
  // The page's RTF built on the caller's thread (CRtfPageAhead), which
  // WritePage writes at the page's turn; a page left to its turn (too
  // large, or no room left in the writer's budget) keeps nothing, the
  // widths of its words measured meanwhile.
  void PreparePage(CLayoutPage& page) const override;
  // The prepared page holds all the writer reads of it.
  bool PreparedPageStandsAlone() const override { return true; }

 private:
  ~CRtfWriter() override = default;

  CRtfDocument document_;
  // What the pages built ahead hold together (kMaxRtfAheadBytes).
  std::shared_ptr<CRtfAheadBudget> aheadBudget_;
};

IDocumentObject* NewRtfWriter();
