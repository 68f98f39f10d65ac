#include "lib/artifact_wiring.h"

#include "pdf/api/artifact_element_wiring.h"
#include "pdf/watermark/background_element.h"
#include "pdf/watermark/bates_element.h"
#include "pdf/watermark/header_footer_element.h"
#include "pdf/watermark/page_artifact_element.h"
#include "pdf/watermark/watermark_element.h"
#include "pdf/watermark/watermark_manager.h"

namespace {

// The engine objects behind the table's plain objects: the table hands out
// only what these functions made.
CPageArtifactElement* ElementOf(IPdfUnknown* element) { return static_cast<CPageArtifactElement*>(element); }
CWatermarkManager* ManagerOf(IPdfUnknown* manager) { return static_cast<CWatermarkManager*>(manager); }

IPdfUnknown* CreateElement(uint32_t kind, IPdfDocument* document) {
  if (!document) return nullptr;
  switch (kind) {
    case kBackgroundElement: return CBackgroundElement::Create(document);
    case kBatesElement: return CBatesElement::Create(document);
    case kHeaderFooterElement: return CHeaderFooterElement::Create(document);
    case kWatermarkElement: return CWatermarkElement::Create(document);
    default: return nullptr;
  }
}

IPdfUnknown* CreateManager(IPdfUnknown* element) {
  CWatermarkManager* manager = element ? CWatermarkManager::Create() : nullptr;
  if (manager) manager->SetElement(ElementOf(element));
  return manager;
}

}  // namespace

void WireArtifactElements() {
  ArtifactElementWiring wiring;
  wiring.createElement = &CreateElement;
  wiring.createManager = &CreateManager;
  wiring.reload = [](IPdfUnknown* element, IPdfProgress* progress) { return ElementOf(element)->Load(progress); };
  wiring.load = [](IPdfUnknown* element, IPdfProgress* progress) {
    return ElementOf(element)->LoadFromDocument(progress);
  };
  wiring.accepts = [](IPdfUnknown* element, IPdfArtifactContent* content) {
    return ElementOf(element)->AcceptsContent(content);
  };
  wiring.contains = [](IPdfUnknown* element, IPdfArtifactContent* content) {
    return ElementOf(element)->ContainsContent(content);
  };
  wiring.getItems = [](IPdfUnknown* element) { return &ElementOf(element)->GetContentList(); };
  wiring.removeEqualContent = &RemoveEqualContent;
  wiring.addContentIfNew = &AddContentIfNew;
  wiring.applyContent = [](IPdfUnknown* manager, IPdfArtifactContent* content, IPdfProgress* progress) {
    return ManagerOf(manager)->ApplyContent(content, progress);
  };
  wiring.removeContent = [](IPdfUnknown* manager, IPdfArtifactContent* content, IPdfProgress* progress) {
    return ManagerOf(manager)->RemoveContent(content, progress);
  };
  wiring.replaceContents = [](IPdfUnknown* manager, const ArtifactContentVector& apply,
                              const ArtifactContentVector& remove, IPdfProgress* progress) {
    return ManagerOf(manager)->ReplaceContents(apply, remove, progress);
  };
  wiring.removeAll = [](IPdfUnknown* manager, IPdfProgress* progress) {
    return ManagerOf(manager)->RemoveAllContents(progress);
  };
  wiring.renderPage = [](IPdfUnknown* manager, IPdfPage* page, IPdfArtifactContent* content,
                         const ArtifactContentVector& remove, PdfMatrix matrix) {
    return ManagerOf(manager)->RenderPage(page, content, remove, matrix);
  };
  wiring.renderWithSelection = [](IPdfUnknown* manager, IPdfPage* page, const PdfMatrix& matrix,
                                  const ArtifactContentVector& apply, const ArtifactContentVector& selection,
                                  IPdfRenderer* renderer, IPdfBitmap* target, IPdfProgress* pause) {
    return ManagerOf(manager)->RenderPageWithChanges(page, matrix, apply, selection, renderer, target, pause);
  };
  wiring.renderWithAll = [](IPdfUnknown* manager, IPdfPage* page, const PdfMatrix& matrix,
                            const ArtifactContentVector& apply, IPdfRenderer* renderer, IPdfBitmap* target,
                            IPdfProgress* pause) {
    return ManagerOf(manager)->RenderPageReplacingAll(page, matrix, apply, renderer, target, pause);
  };
  SetArtifactElementWiring(wiring);
}
