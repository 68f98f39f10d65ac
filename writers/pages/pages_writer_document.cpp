/*
 * Ties the package to the layout target: Open makes both, pages are exported through the target,
 * and Close drops the target but leaves the package for saving.
 */
#include "writers/pages/pages_writer_document.h"

#include "layout/model/layout_page.h"
#include "writers/pages/pages_layout_target.h"
#include "writers/pages/pages_package.h"

namespace pages {

bool CPagesWriterDocument::Open(const std::wstring& folder) {
  // The old target goes before the package it was built on.
  target_.reset();
  package_.reset();
  package_ = CreatePagesPackage(folder);
  if (!package_) return false;
  package_->SetOption2(1);
  package_->SetStreamMode(1);
  target_ = std::make_shared<CPagesLayoutTarget>(package_);
  return true;
}

bool CPagesWriterDocument::WritePage(CLayoutPage* page) { return ExportPage(page); }

void CPagesWriterDocument::Close() { target_.reset(); }

}  // namespace pages
