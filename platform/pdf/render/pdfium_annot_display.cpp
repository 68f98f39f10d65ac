#include "platform/pdf/render/pdfium_annot_display.h"

#include <cmath>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_nesting_chain.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/render/pdfium_oc_context.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_options.h"
#include "platform/pdf/render/pdfium_render_status.h"

namespace {

// Annotation flags (F).
constexpr int kInvisible = 0x1;
constexpr int kHidden = 0x2;
constexpr int kPrint = 0x4;
constexpr int kNoView = 0x20;

// The normal appearance stream: N itself, or N's entry for AS.
CPdfiumStream* NormalAppearance(const CPdfiumDictionary* annot) {
  const CPdfiumDictionary* ap = annot->GetDictFor("AP");
  if (!ap) return nullptr;
  CPdfiumObject* normal = ap->GetDirectObjectFor("N");
  if (!normal) return nullptr;
  if (CPdfiumStream* stream = normal->AsStream()) return stream;
  const CPdfiumDictionary* states = normal->AsDictionary();
  if (!states) return nullptr;
  const CPdfiumByteString state = annot->GetNameFor("AS");
  if (state.IsEmpty()) return nullptr;
  return states->GetStreamFor(state.AsView());
}

}  // namespace

CPdfiumAnnotDisplay::CPdfiumAnnotDisplay(CPdfiumDocument* document, CPdfiumDictionary* pageDict)
    : document_(document), pageDict_(pageDict) {}

CPdfiumAnnotDisplay::~CPdfiumAnnotDisplay() = default;

std::vector<CPdfiumDictionary*> CPdfiumAnnotDisplay::GetAnnotDicts() const {
  std::vector<CPdfiumDictionary*> dicts;
  const CPdfiumArray* annots = pageDict_ ? pageDict_->GetArrayFor("Annots") : nullptr;
  for (size_t i = 0; annots && i < annots->GetCount(); ++i) {
    if (CPdfiumDictionary* dict = annots->GetDictAt(i)) dicts.push_back(dict);
  }
  return dicts;
}

CPdfiumForm* CPdfiumAnnotDisplay::GetAppearanceForm(CPdfiumDictionary* annot, CPdfiumMatrix* fitting) {
  CPdfiumStream* stream = annot ? NormalAppearance(annot) : nullptr;
  if (!stream) return nullptr;
  CPdfiumRect rect = annot->GetRectFor("Rect");
  rect.Normalize();
  if (rect.IsEmpty()) return nullptr;
  auto& form = forms_[stream];
  if (!form) {
    CPdfiumDictionary* resources = page_ ? page_->GetResources() : nullptr;
    form = std::make_unique<CPdfiumForm>(document_, resources, stream, resources);
    // The appearances of the page share one parse budget, as the page's
    // content does; the appearance itself is on the chain.
    CPdfiumNestingChain chain;
    CPdfiumNestingChain::Scope scope(chain, stream);
    CPdfiumContentParser::Context context{&appearanceBudget_, &chain};
    form->ParseContent(nullptr, &context);
  }
  // BBox through the form's Matrix, fitted onto Rect.
  CPdfiumRect box = stream->GetDict()->GetRectFor("BBox");
  box.Normalize();
  const CPdfiumMatrix formMatrix = form->GetFormMatrix();
  const CPdfiumRect mapped = formMatrix.TransformRect(box);
  CPdfiumMatrix fit;
  if (mapped.Width() > 0 && mapped.Height() > 0) {
    fit = CPdfiumMatrix(rect.Width() / mapped.Width(), 0, 0, rect.Height() / mapped.Height(),
                        rect.left - mapped.left * rect.Width() / mapped.Width(),
                        rect.bottom - mapped.bottom * rect.Height() / mapped.Height());
  } else {
    fit.Translate(rect.left - mapped.left, rect.bottom - mapped.bottom);
  }
  *fitting = formMatrix * fit;
  return form.get();
}

std::vector<CPdfiumAnnotDisplay::Shown> CPdfiumAnnotDisplay::Select(bool printing, const CPdfiumMatrix& matrix,
                                                                    uint32_t showFlags,
                                                                    const CPdfiumRenderOptions* options) {
  std::vector<Shown> shown;
  const std::vector<CPdfiumDictionary*> dicts = GetAnnotDicts();
  for (int pass = 0; pass < 2; ++pass) {
    const bool widgets = pass == 1;
    if (!(showFlags & (widgets ? pdfium_annot_show::kWidgets : pdfium_annot_show::kOrdinary))) continue;
    for (CPdfiumDictionary* annot : dicts) {
      const CPdfiumByteString subtype = annot->GetNameFor("Subtype");
      if ((subtype == "Widget") != widgets || subtype == "Popup") continue;
      const int flags = annot->GetIntegerFor("F");
      if (flags & (kHidden | kInvisible)) continue;
      if (printing && !(flags & kPrint)) continue;
      if (!printing && (flags & kNoView)) continue;
      if (options && options->ocContext) {
        if (const CPdfiumDictionary* oc = annot->GetDictFor("OC"); oc && !options->ocContext->CheckOCGVisible(oc))
          continue;
      }
      CPdfiumMatrix fitting;
      CPdfiumForm* form = GetAppearanceForm(annot, &fitting);
      if (!form) continue;
      shown.push_back({form, fitting * matrix});
    }
  }
  return shown;
}

size_t CPdfiumAnnotDisplay::DisplayAnnots(CPdfiumPageObjects* page, CPdfiumRenderContext* context, bool printing,
                                          const CPdfiumMatrix& matrix, uint32_t showFlags,
                                          const CPdfiumRenderOptions* options) {
  if (!context) return 0;
  page_ = page;
  const std::vector<Shown> shown = Select(printing, matrix, showFlags, options);
  for (const Shown& s : shown) context->AppendLayer(s.form, s.matrix);
  return shown.size();
}

size_t CPdfiumAnnotDisplay::DisplayAnnots(CPdfiumPageObjects* page, CPdfiumRenderDevice* device, bool printing,
                                          const CPdfiumMatrix& matrix, uint32_t showFlags,
                                          const CPdfiumRenderOptions* options) {
  if (!device) return 0;
  page_ = page;
  const std::vector<Shown> shown = Select(printing, matrix, showFlags, options);
  auto context = page ? std::make_unique<CPdfiumRenderContext>(page) : std::make_unique<CPdfiumRenderContext>(document_);
  for (const Shown& s : shown) {
    CPdfiumRenderStatus status(context.get(), device, options);
    status.RenderObjectList(s.form, s.matrix);
  }
  return shown.size();
}
