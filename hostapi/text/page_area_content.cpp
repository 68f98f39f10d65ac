/*
 * Places content over an area of a page as one edit step that can be undone. CreatePageAreaContent
 * checks its arguments, makes the step and applies it at once through Redo, whose first run does
 * its work in Execute. Execute copies the page's objects, lets the visitor change those under the
 * area, appends the objects the source gives and leaves the copy with a snapshot command. Redo and
 * Undo then drop the page's text model, so the text page made last starts from the changed page.
 */
#include "hostapi/text/page_area_content.h"

#include <cmath>
#include <memory>
#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/base/engine_access.h"
#include "pdf/model/engine_page.h"
#include "hostapi/pageobjects/page_objects_snapshot_command.h"
#include "hostapi/pageobjects/pdf_page_object_color.h"
#include "hostapi/pageobjects/pdf_page_object_list.h"
#include "hostapi/pageobjects/region_visit_step.h"
#include "platform/pdf/page/pdfium_page.h"
#include "textedit/layout/base/build_limits.h"
#include "hostapi/text/pdf_new_text_page.h"
#include "hostapi/text/text_model_map.h"

CPageAreaContent::CPageAreaContent(IPdfPage* page, IPdfPageContentForm* source, IPdfRegionVisitor* iterator,
                                   const PdfRect& area)
    : page_(PdfRef<IPdfPage>::Share(page)),
      source_(PdfRef<IPdfPageContentForm>::Share(source)),
      iterator_(PdfRef<IPdfRegionVisitor>::Share(iterator)),
      area_(area) {}

// Must succeed before the first Redo, since Execute passes fill_ to the visitor as it stands.
bool CPageAreaContent::MakeFillColor() {
  const float white[3] = {1.0f, 1.0f, 1.0f};
  fill_ = PdfRef<IPdfColor>(CreateRgbColor(white));
  return static_cast<bool>(fill_);
}

void CPageAreaContent::ForgetPageModel() {
  CEnginePage* engine = page_ ? GetEnginePage(page_.Get()) : nullptr;
  if (!engine || !engine->GetPlatformPage()) return;
  if (CTextModelMap* map = CTextModelMap::Get(engine->GetDocument(), false)) {
    map->Forget(engine->GetPlatformPage());
  }
}

bool CPageAreaContent::Redo(IPdfProgress* progress) {
  // The model is dropped only after the base class reports success; a failed exchange leaves the
  // map alone.
  if (!CDeferredEditStep::Redo(progress)) return false;
  ForgetPageModel();
  return true;
}

bool CPageAreaContent::Undo(IPdfProgress* progress) {
  if (!CDeferredEditStep::Undo(progress)) return false;
  ForgetPageModel();
  return true;
}

bool CPageAreaContent::Execute(IPdfProgress*) {
  if (!page_) return false;
  PdfRef<IPdfPageObjectList> placed;
  if (source_) {
    // The source is asked before the page is touched, so a source that gives no list fails the
    // step with nothing to put back.
    placed = PdfRef<IPdfPageObjectList>(source_->GetAreaObjects(page_.Get(), area_));
    if (!placed) return false;
  }
  CPdfiumPageObjects* incoming = placed ? GetEnginePageObjectList(placed.Get()) : nullptr;
  if (placed && !incoming) return false;
  CEnginePage* engine = GetEnginePage(page_.Get());
  CPdfiumPage* platform = engine ? engine->GetPlatformPage() : nullptr;
  if (!platform) return false;
  auto command = std::make_shared<CPageObjectsSnapshotCommand>();
  // The copies are taken before the visitor runs, as they serve both to restore the page after a
  // stopped visit and as the state Undo brings back.
  CPdfiumPageObjects* before = command->GetHeldList();
  if (!before || !AppendObjectCopies(platform, before)) return false;
  PdfRef<IPdfPageObjectList> list(page_->GetPageObjects());
  if (!list) return false;
  if (iterator_ && !VisitPageObjectsInRegion(list.Get(), fill_.Get(), iterator_.Get(), area_, textedit::kMaxAreaFormDepth)) {
    // The iterator may have changed objects before it stopped: the copy
    // goes back onto the page and the edited objects go with the command.
    SwapObjectLists(platform, before);
    return false;
  }
  // Objects move from the head of one list to the tail of the other, which keeps their order: A, B
  // placed on a page holding X gives X, A, B.
  if (incoming) {
    while (CPdfiumPageObject* object = incoming->Unlink(incoming->GetHeadPosition())) platform->AddTail(object);
  }
  placed.Reset();
  command->SetTarget(engine);
  // The page already shows the result, so the command must count as applied before the step takes
  // it over.
  command->MarkApplied();
  Complete(command);
  return true;
}

IPdfEditStep* CreatePageAreaContent(IPdfPage* page, CEngineDocument* document, CPdfiumPage* platformPage,
                                    const PdfRect& area, IPdfPageContentForm* source, IPdfRegionVisitor* iterator,
                                    IPdfProgress* progress, IPdfTextPage** textPage) {
  if (textPage) *textPage = nullptr;
  if (!page || !document || !platformPage) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  if (!std::isfinite(area.left) || !std::isfinite(area.right) || !std::isfinite(area.bottom) ||
      !std::isfinite(area.top)) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  auto* step = new (std::nothrow) CPageAreaContent(page, source, iterator, area);
  if (!step || !step->MakeFillColor()) {
    // The destructor is private, so a step that is given up goes through Release.
    if (step) step->Release();
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  bool applied = false;
  try {
    applied = step->Redo(progress);
  } catch (const std::bad_alloc&) {
    step->Release();
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  } catch (...) {
    applied = false;
  }
  if (!applied) {
    step->Release();
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (textPage) *textPage = CreateNewTextPage(document, platformPage, area);
  return step;
}
