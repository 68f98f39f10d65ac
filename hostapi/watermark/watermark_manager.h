#pragma once

// CWatermarkManager: the page work of one element. It places contents'
// artefacts on the pages of their ranges, removes them again, replaces one
// set of contents by another in one pass, removes every artefact of the
// element's kind, and renders previews of a page after such a change
// without touching the document. It sets no error code: it answers false
// or null and its callers report.

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_artifact_content.h"
#include "api/public/pdf_form_xobject.h"
#include "api/public/pdf_geometry.h"
#include "api/public/pdf_object_factory.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_page_object_main.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_progress.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_renderer.h"
#include "api/public/pdf_watermark_source.h"
#include "hostapi/watermark/page_numbering.h"

class CPageArtifactElement;
class CPdfiumPattern;

// The artefact form (and tile pattern) one content keeps during a run of
// pages.
struct PlacementState {
  PdfRef<IPdfFormXObject> form;
  std::shared_ptr<CPdfiumPattern> tilePattern;
};

using ContentList = std::vector<IPdfArtifactContent*>;
using CreatedObjects = std::vector<PdfRef<IPdfPageObjectMain>>;

class CWatermarkManager final : public CPdfRefCounted<IPdfUnknown> {
 public:
  // A manager without element (count 1); null when memory runs out.
  static CWatermarkManager* Create();

  // Holds `element` (a reference of its own) in place of the one before;
  // false for null.
  bool SetElement(CPageArtifactElement* element);
  CPageArtifactElement* GetElement() const { return element_; }

  // Places the content on the pages of its range (descending for a Bates
  // content that counts down) and adds it to the element's list. A stop
  // request ends the loop with false; the content is then listed with the
  // pages it reached.
  bool ApplyContent(IPdfArtifactContent* content, IPdfProgress* progress);
  bool ApplyContentToPage(IPdfArtifactContent* content, IPdfPage* page);
  // Takes the content's artefacts off the pages and the content out of the
  // element's list.
  bool RemoveContent(IPdfArtifactContent* content, IPdfProgress* progress);
  bool RemoveContentFromPage(IPdfArtifactContent* content, IPdfPage* page);
  // Places `apply` and removes `remove` in one pass; false when any page
  // failed or there was no page.
  bool ReplaceContents(const ContentList& apply, const ContentList& remove, IPdfProgress* progress);
  // Takes every artefact of the element's kind off the pages; the element's
  // list is left to the caller.
  bool RemoveAllContents(IPdfProgress* progress);

  // Previews: the page as it would look after the change, on a page that
  // shares the page's objects; the document is left as it was.
  IPdfBitmapObject* RenderPage(IPdfPage* page, IPdfArtifactContent* content, const ContentList& remove,
                               PdfMatrix matrix);
  bool RenderPageWithChanges(IPdfPage* page, const PdfMatrix& matrix, const ContentList& apply,
                             const ContentList& remove, IPdfRenderer* renderer, IPdfBitmap* target,
                             IPdfProgress* pause);
  bool RenderPageReplacingAll(IPdfPage* page, const PdfMatrix& matrix, const ContentList& apply,
                              IPdfRenderer* renderer, IPdfBitmap* target, IPdfProgress* pause);

  // Places one content on one page (position 0, or 1-9 for a positioned
  // content's part); the inserted form object is appended to `created`.
  static bool Apply(CPageArtifactElement* element, IPdfObjectFactory* factory, IPdfPageObjectList* pageObjects,
                    IPdfWatermarkSource* source, IPdfArtifactContent* content, uint32_t position, IPdfPage* page,
                    const CPageNumbering& numbering, PlacementState* state, CreatedObjects* created);
  // The content's settings XML in a new in-memory stream, or null.
  static IPdfStream* StoreSettings(CPageArtifactElement* element, IPdfArtifactContent* content);
  // Draws the source into the form for the page.
  static bool FillArtifactForm(CPageArtifactElement* element, IPdfObjectFactory* factory, IPdfFormXObject* form,
                               IPdfWatermarkSource* source, IPdfArtifactContent* content, uint32_t position,
                               IPdfPage* page, const CPageNumbering& numbering);
  // Sets the form's BBox to its content bounds and answers the matrix that
  // places it on the page.
  static PdfMatrix ComputePlacementMatrix(CPageArtifactElement* element, IPdfFormXObject* form,
                                          IPdfArtifactContent* content, uint32_t position, IPdfPage* page,
                                          bool fitAllowed, bool uniformFit);

  // The zero-based pages of the contents (their page sets, else their
  // ranges, which then become their page sets), plus pages outside them
  // that carry an artefact with equal settings.
  bool CollectContentPages(const ContentList& contents, IPdfPages* pages, std::set<int32_t>* out);

 private:
  CWatermarkManager() = default;
  ~CWatermarkManager() override;

  enum class PageStep { kApply, kRemove, kRemoveAll };
  bool RunPageLoop(PageStep step, IPdfArtifactContent* content, IPdfProgress* progress, bool* stopped,
                   std::set<int64_t>* reached);
  bool IsPageInContentRange(IPdfArtifactContent* content, IPdfPage* page, const CPageNumbering& numbering);
  bool ApplyContentsOnPage(const ContentList& contents, IPdfPage* page, const CPageNumbering& numbering,
                           std::vector<PlacementState>* states, bool regenerate, CreatedObjects* created);
  bool RemoveContentsFromPage(const ContentList& contents, IPdfPage* page, const CPageNumbering& numbering,
                              bool regenerate);
  bool RemoveAllArtifactsFromPage(IPdfPage* page, bool regenerate);
  bool ApplyAndRemoveOnPage(IPdfPage* page, const ContentList& apply, const ContentList& remove,
                            const CPageNumbering& numbering, CreatedObjects* created, bool regenerate);
  void AddPageToContent(IPdfArtifactContent* content, int32_t index);

  CPageArtifactElement* element_ = nullptr;
};

// Makes sure the page has a page dictionary and a resource dictionary an
// artefact can be drawn with; false without engine or platform page.
bool EnsurePageResources(IPdfPage* page);
