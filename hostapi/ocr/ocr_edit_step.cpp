/*
 * Builds an edit step around a prepared page and the command made from that page's model, then
 * runs the command forwards or backwards. Create either returns a step with both parts in place or
 * null, so Redo and Undo need to check only the command.
 */
#include "hostapi/ocr/ocr_edit_step.h"

#include <exception>
#include <new>

#include "api/public/pdf_pages.h"
#include "api/public/pdf_ref.h"
#include "hostapi/ocr/ocr_region_page.h"
#include "hostapi/base/progress_adapter.h"

COcrEditStep::~COcrEditStep() {
  // The command was made from the page's model, so it is let go before the page.
  command_.reset();
  page_.reset();
}

COcrEditStep* COcrEditStep::Create(COcrSession* session, IPdfDocument* document, int64_t index) {
  if (!session || !document) return nullptr;
  PdfRef<IPdfPages> pages(document->GetPages());
  if (!pages || index < 0 || index >= pages->GetCount()) return nullptr;
  PdfRef<IPdfPage> page(pages->GetPage(index));
  if (!page) return nullptr;
  PdfRef<COcrEditStep> step(new (std::nothrow) COcrEditStep());
  if (!step) return nullptr;
  try {
    step->page_ = std::make_shared<COcrRegionPage>(page.Get(), session, index);
    if (!step->page_->Prepare()) return nullptr;
    step->command_ = NewPageEditCommand(step->page_->Model());
  } catch (const std::exception&) {
    return nullptr;
  }
  if (!step->command_) return nullptr;
  // The local reference is dropped on return, so the extra one taken here is what the caller
  // receives.
  COcrEditStep* made = step.Get();
  made->AddRef();
  return made;
}

bool COcrEditStep::Redo(IPdfProgress* progress) {
  if (!command_) return false;
  CProgressAdapter adapter(progress);
  command_->SetContext(&adapter);
  const bool done = command_->Apply() != 0;
  // The adapter lives on this stack frame; the command outlives it and must not keep its address.
  command_->SetContext(nullptr);
  return done;
}

bool COcrEditStep::Undo(IPdfProgress* progress) {
  if (!command_) return false;
  CProgressAdapter adapter(progress);
  command_->SetContext(&adapter);
  const bool done = command_->Revert() != 0;
  command_->SetContext(nullptr);
  return done;
}
