#include "platform/pdf/render/pdfium_render_context.h"

#include "platform/pdf/base/limits.h"
#include "platform/pdf/object/pdfium_nesting_chain.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/render/pdfium_page_render_cache.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "platform/pdf/render/pdfium_render_status.h"

CPdfiumRenderContext::CPdfiumRenderContext(CPdfiumPageObjects* page)
    : page_(page), document_(page ? page->GetDocument() : nullptr) {
  cache_ = page ? CPdfiumPageRenderCache::Get(document_, page->GetDict()) : nullptr;
  if (!cache_) {
    ownCache_ = std::make_unique<CPdfiumPageRenderCache>();
    cache_ = ownCache_.get();
  }
}

CPdfiumRenderContext::CPdfiumRenderContext(CPdfiumDocument* document)
    : document_(document), ownCache_(std::make_unique<CPdfiumPageRenderCache>()) {
  cache_ = ownCache_.get();
}

CPdfiumRenderContext::~CPdfiumRenderContext() = default;

void CPdfiumRenderContext::AppendLayer(CPdfiumPageObjects* holder, const CPdfiumMatrix& matrix) {
  if (holder) layers_.push_back({holder, matrix});
}

CPdfiumRenderContext::Layer* CPdfiumRenderContext::GetLayer(size_t index) {
  return index < layers_.size() ? &layers_[index] : nullptr;
}

const CPdfiumRenderContext::Layer* CPdfiumRenderContext::GetLayer(size_t index) const {
  return index < layers_.size() ? &layers_[index] : nullptr;
}

void CPdfiumRenderContext::ClearLayers() {
  layers_.clear();
  copies_.clear();
  copiedObjects_.clear();
}

namespace {

// Copies `source`'s list into `target` without ownership; form objects are
// replaced by copies whose forms list the same objects, so that removals
// from a layer never reach the page. Copies are kept in `objects`.
void CopyList(const CPdfiumPageObjects& source, CPdfiumPageObjects* target,
              std::vector<std::unique_ptr<CPdfiumPageObject>>* objects, CPdfiumNestingChain& chain) {
  target->SetOwnsObjects(false);
  target->SetDeletesRemovedObjects(false);
  target->CopyParseState(source);
  for (auto pos = source.GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    const CPdfiumFormObject* form = object ? object->AsForm() : nullptr;
    const CPdfiumForm* original = form ? form->GetForm() : nullptr;
    if (!original || !chain.CanEnter(original->GetStream())) {
      target->AddTail(object);
      continue;
    }
    CPdfiumNestingChain::Scope scope(chain, original->GetStream());
    auto copy = std::make_unique<CPdfiumFormObject>();
    copy->CopyStates(*form);
    copy->contentMarks = form->contentMarks;
    copy->SetBBox(form->GetBBox());
    copy->SetDrawOrder(form->GetDrawOrder());
    copy->formMatrix = form->formMatrix;
    copy->form = std::make_unique<CPdfiumForm>(original->GetDocument(), original->GetPageResources(),
                                               original->GetStream(), original->GetParentResources());
    copy->form->SetResources(original->GetResources());
    copy->form->SetBBox(original->GetBBox());
    copy->form->SetTransparency(original->GetTransparency());
    CopyList(*original, copy->form.get(), objects, chain);
    target->AddTail(copy.get());
    objects->push_back(std::move(copy));
  }
}

}  // namespace

CPdfiumPageObjects* CPdfiumRenderContext::ReplaceLayerHolder(size_t index) {
  Layer* layer = GetLayer(index);
  if (!layer) return nullptr;
  const CPdfiumPageObjects* source = layer->objectHolder;
  auto copy = std::make_unique<CPdfiumPageObjects>(source->GetDocument(), source->GetDict(), source->GetResources(),
                                                   source->GetParentResources(), source->GetPageResources());
  copy->SetBBox(source->GetBBox());
  copy->SetTransparency(source->GetTransparency());
  CPdfiumNestingChain chain;
  CopyList(*source, copy.get(), &copiedObjects_, chain);
  layer->objectHolder = copy.get();
  copies_.push_back(std::move(copy));
  return layer->objectHolder;
}

void CPdfiumRenderContext::Render(CPdfiumRenderDevice* device, const CPdfiumRenderOptions* options,
                                  const CPdfiumMatrix* lastMatrix) {
  if (!device) return;
  ResetBudget();
  for (const Layer& layer : layers_) {
    CPdfiumMatrix matrix = layer.matrix;
    if (lastMatrix) matrix.Concat(*lastMatrix);
    CPdfiumRenderStatus status(this, device, options);
    status.RenderObjectList(layer.objectHolder, matrix);
  }
}
