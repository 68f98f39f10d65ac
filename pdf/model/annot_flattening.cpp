/*
 * Turns annotations into page content one at a time: FlattenOne decides from the flags whether the
 * annotation is drawn, finds or makes its appearance, adds that to the page as a form object and
 * then takes the annotation off the list. The bulk calls run it through WalkAnnotations, which
 * works on the live list while it shrinks. Widgets also belong to form fields, so the field is
 * looked up before the removal and its widget list collected again afterwards. An empty wiring
 * hook is treated like a missing object.
 */
#include "pdf/model/annot_flattening.h"

#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_model_wiring.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/engine_progress.h"
#include "platform/pdf/annot/pdfium_annot.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/form/pdfium_form_control.h"
#include "platform/pdf/form/pdfium_form_field.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page.h"

namespace {

constexpr int kWidget = static_cast<int>(PdfiumAnnotSubtype::kWidget);
constexpr int kPopup = static_cast<int>(PdfiumAnnotSubtype::kPopup);

CPdfiumAnnot* PlatformAnnot(CAnnotHandle* annot) {
  const auto of = GetEngineModelWiring().platformAnnotOf;
  return annot && of ? of(annot) : nullptr;
}

// 0 means no platform annotation. FlattenAnnotations still selects such a handle, and FlattenOne
// then returns false, which stops the walk.
int SubtypeOf(CAnnotHandle* annot) {
  CPdfiumAnnot* platform = PlatformAnnot(annot);
  return platform ? static_cast<int>(platform->GetSubtype()) : 0;
}

CPdfiumInterForm* InterFormOf(CFormModel* model) {
  const auto of = GetEngineModelWiring().interFormOf;
  return model && of ? of(model) : nullptr;
}

// The field owning the widget control of `annot`, with its name; empty
// without one.
struct OwningField {
  std::shared_ptr<CFormFieldRecord> field;
  CPdfiumWideString name;
};
OwningField FieldOfAnnot(CFormModel* model, CAnnotHandle* annot) {
  OwningField owning;
  CPdfiumInterForm* form = InterFormOf(model);
  CPdfiumAnnot* platform = PlatformAnnot(annot);
  const auto find = GetEngineModelWiring().findFieldOfControl;
  if (!form || !platform || !find) return owning;
  // The control and the annotation are matched by the dictionary they share; an annotation that is
  // no control leaves the result empty.
  CPdfiumFormControl* control = form->GetControlByDict(platform->GetAnnotDict());
  if (!control) return owning;
  owning.field = find(model, control);
  if (control->GetField()) owning.name = control->GetField()->GetFullName();
  return owning;
}

void RebuildWidgets(CFormModel* model, const OwningField& owning) {
  const auto collect = GetEngineModelWiring().collectFieldWidgets;
  if (owning.field && collect) collect(model, owning.field, owning.name);
}

// The matrix that puts an appearance's BBox (through its Matrix) onto the
// annotation's rectangle; the identity for a degenerate box.
CPdfiumMatrix PlacementMatrix(const CPdfiumDictionary* appearance, CPdfiumRect rect) {
  CPdfiumRect box = appearance->GetRectFor("BBox");
  if (box.right <= box.left || box.top <= box.bottom) return CPdfiumMatrix();
  CPdfiumRect mapped = appearance->GetMatrixFor("Matrix").TransformRect(box);
  mapped.Normalize();
  rect.Normalize();
  // The form's Matrix can collapse a good box to a line, and the divisions below need both sides
  // above zero.
  if (mapped.Width() <= 0 || mapped.Height() <= 0) return CPdfiumMatrix();
  // Scales the mapped box to the rectangle, then shifts it corner to corner. A mapped box from
  // (10, 20) to (110, 70) and a rectangle from (200, 300) to (250, 400) give sx 0.5, sy 2 and the
  // offsets 195 and 260, so (10, 20) lands on (200, 300).
  const float sx = rect.Width() / mapped.Width();
  const float sy = rect.Height() / mapped.Height();
  return CPdfiumMatrix(sx, 0, 0, sy, rect.left - mapped.left * sx, rect.bottom - mapped.bottom * sy);
}

// Puts a copy of `appearance` on the page, placed by `placement`.
bool AddAppearanceObject(CPdfiumPage* page, const CPdfiumForm& appearance, const CPdfiumMatrix& placement) {
  CPdfiumStream* stream = appearance.GetStream();
  if (!page || !stream) return false;
  CPdfiumDictionary* dict = stream->GetDict();
  // Page content draws the stream as a form XObject, so it must carry these names. This changes
  // the appearance's own stream, and just where they differ.
  if (dict->GetNameFor("Type") != "XObject") dict->SetNewFor<CPdfiumName>("Type", "XObject");
  if (dict->GetNameFor("Subtype") != "Form") dict->SetNewFor<CPdfiumName>("Subtype", "Form");
  auto object = std::make_unique<CPdfiumFormObject>();
  object->colorState = CPdfiumColorState::MakeDefault();
  object->form = appearance.CopyForm();
  // The object's matrix holds the form's Matrix before the placement.
  object->formMatrix = appearance.GetFormMatrix() * placement;
  object->CalcBoundingBox();
  // At the tail it paints over the content already there, and annotations flattened in list order
  // keep their stacking.
  return page->AddTail(std::move(object)) != nullptr;
}

// Whether viewers draw an annotation of `subtype` that has no appearance
// stream (they make one from its entries): notes, free text, the shapes,
// the text markups, stamps, carets, ink, attachments and widgets.
bool ViewersDrawWithoutAppearance(int subtype) {
  using S = PdfiumAnnotSubtype;
  // The range test relies on the order of the enumerators: a subtype inserted between kFreeText
  // and kInk would count as drawn too.
  return subtype == static_cast<int>(S::kText) ||
         (subtype >= static_cast<int>(S::kFreeText) && subtype <= static_cast<int>(S::kInk)) ||
         subtype == static_cast<int>(S::kFileAttachment) || subtype == kWidget;
}

bool FlattenOne(CFlattenContext* context, uint32_t mode, bool widget, CAnnotHandle* annot) {
  CPageAnnotList* list = GetFlattenAnnotList(context);
  CPdfiumPage* page = context->page ? context->page->GetPlatformPage() : nullptr;
  CPdfiumDocument* document = page ? page->GetDocument() : nullptr;
  // Checked before anything is drawn: without the hook the annotation would end up both in the
  // content and in the list.
  const auto remove = GetEngineModelWiring().removeAnnotByHandle;
  if (!list || !document || !annot || !remove) return false;
  // Widgets have to come in through the widget calls, which also bring their field's widget list
  // up to date.
  if ((SubtypeOf(annot) == kWidget) != widget) return false;
  CPdfiumAnnot* platform = PlatformAnnot(annot);
  if (!platform) return false;
  const uint32_t flags = platform->GetFlags();
  // The flag bits are 1 Invisible, 2 Hidden, 4 Print and 32 NoView. On screen, flags 36 (Print and
  // NoView) give 36 & 0x23 = 32, so nothing is drawn. In print, 4 & 6 = 4 is drawn, while 6 & 6 =
  // 6 (hidden as well) and 0 are not.
  const bool drawn = !(mode == kFlattenView && (flags & 0x23)) && !(mode == kFlattenPrint && (flags & 6) != 4);
  if (drawn) {
    if (!platform->GetAnnotDict()) return false;
    CPdfiumForm* appearance = platform->GetAPForm(page, PdfiumAppearanceMode::kNormal);
    // Owns a form from the maker until the page has its copy; declared out here so that appearance
    // stays valid past the inner block.
    std::unique_ptr<CPdfiumForm> made;
    if (!appearance && context->appearanceMaker) {
      made = context->appearanceMaker(annot);
      appearance = made.get();
    }
    // One without any normal appearance that viewers would draw all the
    // same stays on the page as it is, rather than vanishing. (A state
    // missing from its appearances shows nothing and goes.)
    if (!appearance || !appearance->GetDict()) {
      const CPdfiumDictionary* ap = platform->GetAnnotDict()->GetDictFor("AP");
      const bool noNormal = !ap || !ap->GetDirectObjectFor("N");
      // Success with the annotation still listed: WalkAnnotations sees the unchanged count and
      // steps past it.
      if (noNormal && ViewersDrawWithoutAppearance(static_cast<int>(platform->GetSubtype()))) return true;
    } else if (!AddAppearanceObject(page, *appearance, PlacementMatrix(appearance->GetDict(), platform->GetRect()))) {
      return false;
    }
  }
  return remove(list, annot, document);
}

// Walks the annotations of the page; `select` chooses, `flatten` runs on
// each chosen one (and removes it).
template <typename Select, typename Flatten>
bool WalkAnnotations(CFlattenContext* context, IEngineProgress* progress, Select select, Flatten flatten) {
  CPageAnnotList* list = GetFlattenAnnotList(context);
  const auto& wiring = GetEngineModelWiring();
  if (!list || !wiring.getAnnotCount || !wiring.getAnnotAt) return false;
  const int32_t total = wiring.getAnnotCount(list);
  if (progress) progress->SetRange(0.0f, 1.0f);
  if (total < 1) return true;
  int32_t visited = 0;
  // The index moves only past annotations that stay. With three in the list and the first leaving
  // together with the second, its popup, the count drops from 3 to 1, i stays 0 and the next turn
  // meets the former third. The bound on visited ends the loop even if the list should grow.
  for (int32_t i = 0; i < wiring.getAnnotCount(list) && visited <= total;) {
    CAnnotHandle* annot = wiring.getAnnotAt(list, i);
    const int32_t before = wiring.getAnnotCount(list);
    if (annot && select(annot)) {
      if (!flatten(annot)) return false;
      // A flattened annotation has left the list; one that stayed is passed.
      if (wiring.getAnnotCount(list) >= before) ++i;
    } else {
      ++i;
    }
    ++visited;
    if (progress) progress->SetPosition(static_cast<float>(visited) / static_cast<float>(total));
  }
  return true;
}

}  // namespace

void InitPageRecord(CFlattenContext* record, CEnginePage* page) {
  record->page = page;
  record->appearanceMaker = nullptr;
}

CPageAnnotList* GetFlattenAnnotList(CFlattenContext* context) {
  return context && context->page ? context->page->GetAnnotList() : nullptr;
}

CFormModel* GetFlattenFormModel(CFlattenContext* context) {
  CEngineDocument* document = context && context->page ? context->page->GetDocument() : nullptr;
  return document ? document->GetFormModel() : nullptr;
}

bool FlattenAnnotation(CFlattenContext* context, uint32_t mode, CAnnotHandle* annot) {
  return FlattenOne(context, mode, false, annot);
}

bool FlattenWidget(CFlattenContext* context, uint32_t mode, CAnnotHandle* annot) {
  CFormModel* model = GetFlattenFormModel(context);
  if (!model) return false;
  // The field is found while the widget is still there.
  const OwningField owning = FieldOfAnnot(model, annot);
  if (!FlattenOne(context, mode, true, annot)) return false;
  RebuildWidgets(model, owning);
  return true;
}

bool FlattenAnnotations(CFlattenContext* context, uint32_t mode, IEngineProgress* progress) {
  return WalkAnnotations(
      context, progress,
      [](CAnnotHandle* annot) {
        // Popups are passed over: one leaves the page together with the annotation it belongs to.
        const int subtype = SubtypeOf(annot);
        return subtype != kWidget && subtype != kPopup;
      },
      [&](CAnnotHandle* annot) { return FlattenAnnotation(context, mode, annot); });
}

bool FlattenFormFields(CFlattenContext* context, uint32_t mode, IEngineProgress* progress) {
  CFormModel* model = GetFlattenFormModel(context);
  if (!model) return false;
  std::vector<OwningField> touched;
  const bool walked = WalkAnnotations(
      context, progress,
      [&](CAnnotHandle* annot) {
        // The selection also gathers the fields, since a removed widget could no longer be looked
        // up. A field is kept once however many widgets it has, so three radio buttons of one
        // field lead to one rebuild.
        OwningField owning = FieldOfAnnot(model, annot);
        if (owning.field) {
          bool known = false;
          for (const OwningField& seen : touched) known |= seen.field == owning.field;
          if (!known) touched.push_back(std::move(owning));
        }
        return SubtypeOf(annot) == kWidget;
      },
      [&](CAnnotHandle* annot) { return FlattenOne(context, mode, true, annot); });
  if (!walked) return false;
  for (const OwningField& owning : touched) RebuildWidgets(model, owning);
  return true;
}
