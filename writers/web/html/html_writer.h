#pragma once

// CHtmlWriter (document object type 5): a folder that a browser opens:
// index.html, the viewer page that holds every page's markup and shows
// one at a time, with its script library, style sheet, icon font and the
// pages' picture files. The folder is the one given to Open.

#include <memory>
#include <string>

#include "api/public/document_writer.h"
#include "layout/model/ahead_page_writer.h"
#include "layout/model/page_element.h"
#include "writers/web/html/html_document.h"
#include "writers/web/web_writer_base.h"

class CLayoutPage;

class CHtmlWriter final : public CWebWriterBase<IDocumentWriter>, public IAheadPageWriter {
 public:
  uint32_t GetType() override { return 5; }
  // The pictures cut from the pages as JPEG.
  WriterCapabilities Capabilities() override {
    return WriterCapabilities::Document(static_cast<int32_t>(PageImageType::kJpeg));
  }
  // The document on the folder `path` (CHtmlDocument::Create), in place of
  // an earlier one; false for null or when the folder cannot be had.
  bool Open(IPdfWideString* path) override;
  // The output is the folder; true.
  bool SetOutputStream(IOutputStreamHolder*) override { return true; }
  // CHtmlDocument::Save; false without a document.
  bool Save(void*) override { return document_ && document_->Save(); }
  bool WritePage(IPdfUnknown* page, void* reserved) override;
  bool WritePageInternal(CLayoutPage* page) { return document_ && page && document_->WritePage(*page); }

  // The page's markup (positioned, CHtmlPageMarkup) built ahead on the
  // caller's thread.
  void PreparePage(CLayoutPage& page) const override;

  const std::shared_ptr<CHtmlDocument>& Document() const { return document_; }

 private:
  ~CHtmlWriter() override = default;

  std::shared_ptr<CHtmlDocument> document_;
  std::wstring path_;
};

IDocumentObject* NewHtmlWriter();
