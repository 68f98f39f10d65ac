/*
 * Walks the page objects that touch a region and offers them to a visitor as one undoable edit.
 * NewRegionVisitStep ties a step to a region command of the engine page, and the command calls
 * back into VisitRegion, which fetches the page's object list and starts the walk. Redo and Undo
 * only drive the command's Apply and Revert. The walk calls itself for form objects, and a false
 * answer at any depth ends all of it.
 */
#include "hostapi/pageobjects/region_visit_step.h"

#include <algorithm>
#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_form_object.h"
#include "api/public/pdf_form_xobject.h"
#include "api/public/pdf_page_object.h"
#include "hostapi/base/geometry_casts.h"
#include "hostapi/base/engine_access.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/region_command.h"
#include "hostapi/pageobjects/pdf_page_object_color.h"

namespace {

// Forms inside forms entered at most.
constexpr int kMaxFormDepth = 32;

// The rectangle with left <= right and bottom <= top.
PdfRect Normalized(const PdfRect& r) {
  // Swapped edges are put in order, so left 50 and right 10 become 10 to 50; Overlaps relies on
  // this.
  return PdfRect{std::min(r.left, r.right), std::max(r.left, r.right), std::min(r.bottom, r.top),
                 std::max(r.bottom, r.top)};
}

// Overlap of two normalised rectangles, touching edges included.
bool Overlaps(const PdfRect& a, const PdfRect& b) {
  return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

IPdfColor* NewWhite() {
  const float white[3] = {1.0f, 1.0f, 1.0f};
  return CreateRgbColor(white);
}

}  // namespace

bool VisitPageObjectsInRegion(IPdfPageObjectList* list, IPdfColor* fill, IPdfRegionVisitor* visitor,
                              const PdfRect& region, int depth) {
  if (!list || !visitor) return false;
  const PdfRect area = Normalized(region);
  PdfRef<IPdfPageObjectRef> position(list->GetStart());
  if (!position) return false;
  while (position->MoveNext()) {
    PdfRef<IPdfPageObjectMain> object(position->GetObject());
    if (!object || !Overlaps(Normalized(object->GetBBox()), area)) continue;
    bool goOn = true;
    switch (object->GetType()) {
      case 0: goOn = visitor->VisitPath(region, object.Get()); break;
      case 2: goOn = visitor->VisitImage(region, fill, object.Get()); break;
      case 1:
      case 3: {
        // The visitor gets a position of its own on the element, and ours
        // steps back onto the one before (or before the first), so that the
        // element can be removed or replaced. Afterwards ours moves on over
        // as many elements as now stand where it stood.
        PdfRef<IPdfPageObjectRef> at(position->Clone());
        if (!at) return false;
        const int32_t before = list->GetCount();
        position->MovePrev();
        goOn = object->GetType() == 1 ? visitor->VisitText(region, list, at.Get())
                                      : visitor->VisitShading(region, list, at.Get());
        if (!goOn) return false;
        // The count tells how far to move. With 5 elements before, an untouched or replaced one
        // leaves 5 and gives one step, onto itself; a removed one leaves 4 and gives none, so the
        // outer MoveNext reaches its successor; one replaced by two leaves 6 and gives two steps,
        // past both.
        for (int32_t i = 0; i < list->GetCount() - before + 1; ++i) {
          if (!position->MoveNext()) return true;
        }
        continue;
      }
      case 4: {
        // Running out of depth fails the whole walk instead of skipping the form. Starting from
        // 32, a form nested 32 deep is still entered, and a form inside that one ends the walk
        // with false.
        if (depth <= 0) return false;
        auto* formObject = static_cast<IPdfFormObject*>(object.Get());
        PdfRef<IPdfFormXObject> form(formObject->GetFormXObject());
        PdfRef<IPdfPageObjectList> inner(form ? form->GetPageObjects() : nullptr);
        if (!inner) return false;
        goOn = VisitPageObjectsInRegion(inner.Get(), fill, visitor, region, depth - 1);
        break;
      }
      default: break;
    }
    if (!goOn) return false;
  }
  return true;
}

CRegionVisitStep::CRegionVisitStep(IPdfPage* page, IPdfUnknown* visitor, const PdfRect& region)
    : page_(page), visitor_(visitor), region_(region) {
  // The PdfRef members release what they hold, so the step takes references of its own on the
  // caller's page and visitor.
  if (page) page->AddRef();
  if (visitor) visitor->AddRef();
}

CRegionVisitStep::~CRegionVisitStep() = default;

bool CRegionVisitStep::VisitRegion() {
  if (!page_) return false;
  if (!visitor_) return true;
  PdfRef<IPdfPageObjectList> list(page_->GetPageObjects());
  if (!list) return false;
  return VisitPageObjectsInRegion(list.Get(), fill_.Get(), static_cast<IPdfRegionVisitor*>(visitor_.Get()), region_,
                                  kMaxFormDepth);
}

bool CRegionVisitStep::Redo(IPdfProgress*) { return command_ && command_->Apply() != 0; }
bool CRegionVisitStep::Undo(IPdfProgress*) { return command_ && command_->Revert() != 0; }

IPdfEditStep* NewRegionVisitStep(IPdfPage* page, const PdfRect& region, IPdfUnknown* visitor) {
  CEnginePage* engine = page ? GetEnginePage(page) : nullptr;
  if (!engine) return nullptr;
  auto* step = new (std::nothrow) CRegionVisitStep(page, visitor, region);
  if (!step) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  step->fill_ = PdfRef<IPdfColor>(NewWhite());
  // The callback holds a plain pointer to the step. The step owns the command, so a counted
  // reference here would form a cycle and keep both alive.
  step->command_ = engine->NewRegionCommand(CastToEngineRect(region),
                                            [step](CPdfiumPage*, const CPdfiumRect&) { return step->VisitRegion(); });
  if (!step->fill_ || !step->command_) {
    step->Release();
    return nullptr;
  }
  return step;
}
