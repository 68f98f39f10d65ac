#pragma once

// CPdfArtifactCollection: the element collection of one artefact kind of
// a document (backgrounds, Bates numbers, headers and footers,
// watermarks), a thin layer over the page-artefact engine's element and
// manager (CPageArtifactElement, CWatermarkManager): it checks its
// state, turns host lists into vectors and wraps every page change in an
// edit step.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_artifact_collection.h"
#include "api/public/pdf_document.h"

class CPageArtifactElement;
class CWatermarkManager;

class CPdfArtifactCollection final : public CPdfRefCounted<IPdfArtifactCollection> {
 public:
  // An element of `kind` (0 background, 1 Bates, 2 header/footer, 4
  // watermark) and its manager over `document`, which must outlive them.
  CPdfArtifactCollection(uint32_t kind, IPdfDocument* document);

  bool Load(IPdfProgress* progress) override;
  IPdfEditStep* Add(IPdfArtifactContent* content) override;
  IPdfEditStep* Remove(IPdfArtifactContent* content) override;
  IPdfArtifactContent* GetItem(uint64_t index) override;
  uint64_t GetCount() override;
  IPdfBitmapObject* CreatePreviewPage(IPdfPage* page, const PdfMatrix* matrix, IPdfArtifactContent* content,
                                      IPdfList* remove) override;
  IPdfEditStep* Replace(IPdfArtifactContent* content, IPdfList* old) override;
  bool RenderWithElements(IPdfRenderer* renderer, IPdfBitmap* target, IPdfProgress* pause, IPdfPage* page,
                          const PdfMatrix* matrix, IPdfList* contents, IPdfList* selection, bool invert) override;
  IPdfEditStep* RemoveAll() override;

 private:
  ~CPdfArtifactCollection() override;

  CPageArtifactElement* element_ = nullptr;
  CWatermarkManager* manager_ = nullptr;
  bool loaded_ = false;
};

// The collection of `kind` for slots 18 to 20 and 22 of the document;
// null with 0x8007000e when it cannot be made.
IPdfUnknown* NewArtifactCollection(uint32_t kind, IPdfDocument* document);
