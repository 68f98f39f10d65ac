/*
 * Ties the document writer interface to a CHtmlDocument: Open makes the document that WritePage
 * and Save work on, so both answer false until an Open has succeeded.
 */
#include "writers/web/html/html_writer.h"

#include "layout/model/layout_page.h"
#include "layout/model/layout_page_object.h"
#include "writers/web/html/html_page_markup.h"

bool CHtmlWriter::Open(IPdfWideString* path) {
  if (!path) return false;
  std::wstring text;
  CDocumentProperties::Store(&text, path);
  path_ = text;
  // When Create yields nothing, the document of an earlier Open is gone too.
  document_ = CHtmlDocument::Create(path_);
  return static_cast<bool>(document_);
}

bool CHtmlWriter::WritePage(IPdfUnknown* page, void*) {
  CLayoutPage* layout = GetLayoutPage(page);
  return layout ? WritePageInternal(layout) : false;
}

void CHtmlWriter::PreparePage(CLayoutPage& page) const {
  page.writerAhead = CHtmlPageMarkup::Build(page, false);
}

IDocumentObject* NewHtmlWriter() { return NewWebWriter<CHtmlWriter>(); }
