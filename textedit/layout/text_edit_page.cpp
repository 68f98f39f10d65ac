/*
 * Sets up and tears down a page's editing model. While the model exists, the page is told not to
 * delete objects removed from it; the destructor turns that back on and then frees the model's own
 * records.
 */
#include "textedit/layout/text_edit_page.h"

#include "layout/table/grid/page_grid_analyzer.h"
#include "layout/table/regions/page_frame_analyzer.h"
#include "platform/pdf/page/pdfium_page.h"
#include "textedit/layout/layout_pass.h"

namespace textedit {

CTextEditPage::CTextEditPage(CEngineDocument* document, CPdfiumPageObjects* page, uint32_t buildMode)
    : document_(document), page_(page), buildMode_(buildMode), separator_(L"\n") {
  if (page_) page_->SetDeletesRemovedObjects(false);
}

CTextEditPage::~CTextEditPage() {
  if (page_) page_->SetDeletesRemovedObjects(true);
  DestroyLastToFirst(&directions_);
  linePatternCounts_.clear();
  layoutPass_.reset();
  frameAnalyzer_.reset();
  gridAnalyzer_.reset();
}

std::shared_ptr<CTextEditPage> CTextEditPage::Create(CEngineDocument* document, CPdfiumPageObjects* page,
                                                     uint32_t buildMode) {
  auto model = std::make_shared<CTextEditPage>(document, page, buildMode);
  // Build constructs a shared_ptr from weakSelf_, which fails when it was never set, so a model
  // needs this step before it is built.
  model->SetWeakSelf(model);
  return model;
}

// The first reference to an object creates its entry at zero and so counts as 1.
void CTextEditPage::AddLinePatternRef(CPdfiumPageObject* object) { ++linePatternCounts_[object]; }

}  // namespace textedit
