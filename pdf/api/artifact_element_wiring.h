#pragma once

// The document's element collections (backgrounds, Bates numbers, headers
// and footers, watermarks) reach the page-artefact engine through this
// table. pdf/watermark sits above pdf/api, so the engine's element and
// manager objects pass as plain objects; lib/ fills the table once, before
// the first document is loaded. An empty hook means the collections are
// not available.

#include <cstdint>
#include <vector>

#include "api/public/pdf_artifact_content.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_geometry.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_progress.h"
#include "api/public/pdf_renderer.h"

using ArtifactContentVector = std::vector<IPdfArtifactContent*>;

struct ArtifactElementWiring {
  // A new element (count 1) of kind 0 background, 1 Bates numbers, 2
  // headers and footers or 4 watermarks over `document`, which must
  // outlive it; null for another kind or a null document.
  IPdfUnknown* (*createElement)(uint32_t kind, IPdfDocument* document) = nullptr;
  // A new manager (count 1) holding `element`; null when it cannot be made.
  IPdfUnknown* (*createManager)(IPdfUnknown* element) = nullptr;

  // The element: Reload empties its list and scans the pages, Load scans
  // the pages not scanned yet; Accepts and Contains test a content; the
  // item list is the element's own vector.
  bool (*reload)(IPdfUnknown* element, IPdfProgress* progress) = nullptr;
  bool (*load)(IPdfUnknown* element, IPdfProgress* progress) = nullptr;
  bool (*accepts)(IPdfUnknown* element, IPdfArtifactContent* content) = nullptr;
  bool (*contains)(IPdfUnknown* element, IPdfArtifactContent* content) = nullptr;
  ArtifactContentVector* (*getItems)(IPdfUnknown* element) = nullptr;
  // List bookkeeping after a replacement.
  void (*removeEqualContent)(IPdfArtifactContent* content, ArtifactContentVector* list) = nullptr;
  void (*addContentIfNew)(IPdfArtifactContent* content, ArtifactContentVector* list) = nullptr;

  // The manager's page work.
  bool (*applyContent)(IPdfUnknown* manager, IPdfArtifactContent* content, IPdfProgress* progress) = nullptr;
  bool (*removeContent)(IPdfUnknown* manager, IPdfArtifactContent* content, IPdfProgress* progress) = nullptr;
  bool (*replaceContents)(IPdfUnknown* manager, const ArtifactContentVector& apply,
                          const ArtifactContentVector& remove, IPdfProgress* progress) = nullptr;
  bool (*removeAll)(IPdfUnknown* manager, IPdfProgress* progress) = nullptr;
  // Previews: a new bitmap of the page with `content` placed and `remove`
  // taken off, or a render into the caller's target.
  IPdfBitmapObject* (*renderPage)(IPdfUnknown* manager, IPdfPage* page, IPdfArtifactContent* content,
                                  const ArtifactContentVector& remove, PdfMatrix matrix) = nullptr;
  bool (*renderWithSelection)(IPdfUnknown* manager, IPdfPage* page, const PdfMatrix& matrix,
                              const ArtifactContentVector& apply, const ArtifactContentVector& selection,
                              IPdfRenderer* renderer, IPdfBitmap* target, IPdfProgress* pause) = nullptr;
  bool (*renderWithAll)(IPdfUnknown* manager, IPdfPage* page, const PdfMatrix& matrix,
                        const ArtifactContentVector& apply, IPdfRenderer* renderer, IPdfBitmap* target,
                        IPdfProgress* pause) = nullptr;
};

void SetArtifactElementWiring(const ArtifactElementWiring& wiring);
const ArtifactElementWiring& GetArtifactElementWiring();
