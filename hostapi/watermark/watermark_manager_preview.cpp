// CWatermarkManager: previews of a page after a change, drawn on a preview
// page that shares the page's parsed objects so that the document stays as
// it was.

#include <algorithm>
#include <memory>
#include <vector>

#include "api/pdf_factory.h"
#include "api/public/pdf_pages.h"
#include "hostapi/base/engine_access.h"
#include "hostapi/base/upward_makers.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "hostapi/pageobjects/page_objects.h"
#include "hostapi/watermark/page_artifact_element.h"
#include "hostapi/watermark/watermark_manager.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"

namespace {

// A direct copy of the page dictionary, not added to the document, that
// the preview may change: its annotations without their page links, its
// resources with their own XObject dictionary and its content stream.
std::unique_ptr<CPdfiumDictionary> CopyPageDictionary(const CPdfiumDictionary& page) {
  // Cloning keeps indirect references as references, so entries reached through one would still be
  // the document's own objects. The steps below therefore replace those the preview may change
  // with copies.
  std::unique_ptr<CPdfiumObject> cloned = page.Clone();
  std::unique_ptr<CPdfiumDictionary> copy(cloned ? static_cast<CPdfiumDictionary*>(cloned.release()) : nullptr);
  if (!copy) return nullptr;
  // The array is rebuilt from clones of the annotation dictionaries, and entries that are not
  // dictionaries are left out. P is removed from the clone alone; the document's annotation keeps
  // its link to the real page.
  if (CPdfiumArray* annots = page.GetArrayFor("Annots")) {
    auto* list = copy->SetNewFor<CPdfiumArray>("Annots");
    for (size_t i = 0; i < annots->GetCount(); ++i) {
      CPdfiumDictionary* annot = annots->GetDictAt(i);
      if (!annot) continue;
      std::unique_ptr<CPdfiumObject> one = annot->Clone();
      if (!one) continue;
      static_cast<CPdfiumDictionary*>(one.get())->RemoveFor("P");
      list->Append(one.release());
    }
  }
  if (CPdfiumDictionary* resources = page.GetDictFor("Resources")) {
    // The resources may be an object shared with other pages. With a direct copy, names added for
    // the preview's forms do not reach them.
    std::unique_ptr<CPdfiumObject> own = resources->Clone();
    auto* kept = own ? static_cast<CPdfiumDictionary*>(copy->SetFor("Resources", std::move(own))) : nullptr;
    if (CPdfiumDictionary* xobjects = kept ? resources->GetDictFor("XObject") : nullptr) {
      // The cloned resources may still refer to the original XObject dictionary, so it needs a
      // copy of its own one level further down.
      if (std::unique_ptr<CPdfiumObject> names = xobjects->Clone()) kept->SetFor("XObject", std::move(names));
    }
  }
  // Only a single content stream is copied. When Contents is an array, the entry stays as the page
  // clone brought it.
  if (CPdfiumObject* contents = page.GetDirectObjectFor("Contents"); contents && contents->AsStream()) {
    if (std::unique_ptr<CPdfiumObject> stream = contents->Clone()) copy->SetFor("Contents", std::move(stream));
  }
  return copy;
}

// Drops the artefact forms the preview made (numbers above `lastNumber`
// whose dictionary names an artefact in PieceInfo), with their settings
// streams and resource dictionaries. Other objects made meanwhile (fonts
// the matcher loaded, which its caches keep) stay. The document's last
// number goes back when nothing above it is left.
void DropPreviewArtifacts(CPdfiumDocument* pdf, uint32_t lastNumber) {
  // Numbers are collected first and deleted afterwards, because the scan still has to follow each
  // form to its settings and resources.
  std::vector<uint32_t> drop;
  for (uint32_t number = lastNumber + 1; number <= pdf->GetLastObjNum(); ++number) {
    CPdfiumObject* object = pdf->GetIndirectObject(number);
    CPdfiumStream* stream = object ? object->AsStream() : nullptr;
    CPdfiumDictionary* dict = stream ? stream->GetDict() : nullptr;
    CPdfiumDictionary* piece = dict ? dict->GetDictFor("PieceInfo") : nullptr;
    CPdfiumDictionary* compound = piece ? piece->GetDictFor("ADBE_CompoundType") : nullptr;
    // All three levels have to be present: PieceInfo, the compound type dictionary and a non-empty
    // Private name. An object that lacks one, such as a font, is passed over.
    if (!compound || compound->GetNameFor("Private").IsEmpty()) continue;
    drop.push_back(number);
    for (const char* key : {"DocSettings"}) {
      // The comparison spares settings that existed before the preview. It also skips a direct
      // object, whose number is 0 and so never above `lastNumber`.
      if (CPdfiumObject* settings = compound->GetDirectObjectFor(key); settings && settings->GetObjNum() > lastNumber) {
        drop.push_back(settings->GetObjNum());
      }
    }
    // Resources follow the same rule: they go only when they are a numbered object made during the
    // preview.
    if (CPdfiumObject* resources = dict->GetDirectObjectFor("Resources");
        resources && resources->GetObjNum() > lastNumber) {
      drop.push_back(resources->GetObjNum());
    }
  }
  for (uint32_t number : drop) pdf->DeleteIndirectObject(number);
  // Finds the highest number still in use. With 120 as the old last number and 121 to 123 added,
  // dropping 121 and 122 but keeping a font at 123 leaves 123; had all three gone, it would return
  // to 120.
  uint32_t highest = lastNumber;
  for (uint32_t number = lastNumber + 1; number <= pdf->GetLastObjNum(); ++number) {
    if (pdf->GetIndirectObject(number)) highest = number;
  }
  pdf->SetLastObjNum(highest);
}

}  // namespace

// Common frame of the three previews: it builds a page on a copied dictionary, lets `change` alter
// it, lets `render` draw it, and then undoes what was added. Without an element `change` is
// skipped and the page is drawn unaltered. The answer is that of `render`; whether the change
// succeeded is not reported.
template <class Change, class Render>
static bool RenderOnPreviewPage(CPageArtifactElement* element, IPdfPage* page, Change change, Render render) {
  CEnginePage* engine = page ? GetEnginePage(page) : nullptr;
  CPdfiumPage* platform = engine ? engine->GetPlatformPage() : nullptr;
  CEngineDocument* document = engine ? engine->GetDocument() : nullptr;
  if (!platform || !document || !platform->GetDict()) return false;
  // Remembers whether the page was parsed on entry, so that the end clears the caches only of a
  // page this call had to parse. The preview shares those parsed objects, so parsing has to come
  // before LoadSharing.
  const bool parsedHere = !platform->IsParsed();
  if (parsedHere) engine->ParseContent();

  std::unique_ptr<CPdfiumDictionary> dict = CopyPageDictionary(*platform->GetDict());
  // The forms and settings streams the change makes are objects of the
  // document; they are dropped again afterwards so that the document
  // saves as it was.
  CPdfiumDocument* pdf = platform->GetDocument();
  // This number divides the document's earlier objects from those of the preview, so it has to be
  // read before `change` runs.
  const uint32_t lastNumber = pdf ? pdf->GetLastObjNum() : 0;
  bool rendered = false;
  if (dict) {
    auto preview = std::make_unique<CPdfiumPage>();
    // The page gets a plain pointer to the copied dictionary, so `dict` is declared outside this
    // block and outlives the page.
    preview->LoadSharing(*platform, dict.get());
    std::shared_ptr<CEnginePage> previewEngine = MakeEnginePage(document, std::move(preview));
    const UpwardMakers& makers = GetUpwardMakers();
    // The page wrapper comes from a registered function; when none is set there is no preview page
    // and the result stays false.
    PdfRef<IPdfPage> previewPage(previewEngine && makers.createPage ? makers.createPage(document, previewEngine) : nullptr);
    if (previewPage) {
      CPageNumbering numbering{0, 0, 0, 0, 0};
      IPdfDocument* owner = element ? element->GetDocument() : nullptr;
      if (PdfRef<IPdfPages> pages(owner ? owner->GetPages() : nullptr); pages) {
        // A negative count is raised to 0 first, since the cast would turn it into a huge unsigned
        // number.
        numbering.pageCount = static_cast<uint32_t>(std::max(pages->GetCount(), 0));
        // The index is looked up with the object number of the real page, because the copied
        // dictionary is not an object of the document.
        const int index = platform->GetDocument()
                              ? platform->GetDocument()->GetPageIndex(platform->GetDict()->GetObjNum())
                              : -1;
        // Page numbers count from 1, so index 4 becomes page 5; 0 stands for a page that was not
        // found.
        numbering.pageNumber = index >= 0 ? static_cast<uint32_t>(index) + 1 : 0;
      }
      CreatedObjects created;
      if (element) change(previewPage.Get(), numbering, &created);
      rendered = render(previewPage.Get());
      // The objects the change added belong to nobody else: the preview
      // page does not own its objects.
      for (PdfRef<IPdfPageObjectMain>& object : created) {
        // The engine object is fetched while the wrapper still exists, then the wrapper is
        // released, and only then is the object deleted. This has to wait until rendering is over,
        // since the page draws these objects.
        CPdfiumPageObject* added = GetEnginePageObject(object.Get());
        object = PdfRef<IPdfPageObjectMain>();
        delete added;
      }
    }
  }
  // By now the preview page's block has ended, so its references to the forms are gone before the
  // forms are deleted. This also runs when rendering failed or no preview page could be made.
  if (pdf) DropPreviewArtifacts(pdf, lastNumber);
  if (parsedHere) engine->ClearCaches();
  return rendered;
}

// The matrix only decides the size of the bitmap; the drawing itself uses the page's display
// matrix for that size. A crop box of 612 by 792 with a scale of 0.5 gives a bitmap of 306 by 396,
// and a shift in the matrix makes no difference.
IPdfBitmapObject* CWatermarkManager::RenderPage(IPdfPage* page, IPdfArtifactContent* content,
                                                const ContentList& remove, PdfMatrix matrix) {
  if (!content || !page) return nullptr;
  const PdfRect crop = page->GetCropBox();
  // All four corners are transformed, because under a turn or skew any of them may become an
  // extreme.
  const float xs[4] = {crop.left, crop.right, crop.left, crop.right};
  const float ys[4] = {crop.bottom, crop.bottom, crop.top, crop.top};
  float left = 0, right = 0, bottom = 0, top = 0;
  for (int i = 0; i < 4; ++i) {
    const float x = matrix.a * xs[i] + matrix.c * ys[i] + matrix.e;
    const float y = matrix.b * xs[i] + matrix.d * ys[i] + matrix.f;
    // The first corner sets the limits, so the initial zeros do not widen the box.
    left = i ? std::min(left, x) : x;
    right = i ? std::max(right, x) : x;
    bottom = i ? std::min(bottom, y) : y;
    top = i ? std::max(top, y) : y;
  }
  const float w = right - left;
  const float h = top - bottom;
  // Written as a negated condition so that NaN, which fails every comparison, is rejected too.
  // Each side has to be at least 1 and below 100000 before it is cut to a whole number.
  if (!(w >= 1 && h >= 1 && w < 1e5f && h < 1e5f)) return nullptr;
  const auto width = static_cast<int32_t>(w);
  const auto height = static_cast<int32_t>(h);
  PdfRef<IPdfBitmapObject> bitmap;
  const bool ok = RenderOnPreviewPage(
      element_, page,
      [&](IPdfPage* preview, const CPageNumbering& numbering, CreatedObjects* created) {
        // The final false turns off regeneration, as the preview is drawn from its page objects.
        ApplyAndRemoveOnPage(preview, ContentList{content}, remove, numbering, created, false);
      },
      [&](IPdfPage* preview) {
        PdfRef<IPdfRenderer> renderer(CPdfFactory::Instance().CreateRenderer());
        if (!renderer) return false;
        bitmap = PdfRef<IPdfBitmapObject>(renderer->CreateBitmap(kPdfBitmapRgb32, width, height, 0));
        if (!bitmap) return false;
        // The bitmap is filled with opaque white, because a page does not paint its own paper.
        bitmap->Clear(0xFFFFFFFF);
        PdfRef<IPdfBitmap> target(renderer->AttachBitmap(bitmap.Get()));
        if (!target) return false;
        const PdfMatrix display = preview->GetDisplayMatrix(0, 0, width, height, 0);
        return renderer->RenderPage(preview, 7, 0, target.Get(), display, nullptr);
      });
  // On success the reference passes to the caller; otherwise the bitmap, if there is one, is
  // released here.
  return ok ? bitmap.Detach() : nullptr;
}

// Draws with the caller's renderer, matrix and bitmap, and does not clear the target first, so the
// background is up to the caller.
bool CWatermarkManager::RenderPageWithChanges(IPdfPage* page, const PdfMatrix& matrix, const ContentList& apply,
                                              const ContentList& remove, IPdfRenderer* renderer,
                                              IPdfBitmap* target, IPdfProgress* pause) {
  if (!page || !renderer || !target) return false;
  return RenderOnPreviewPage(
      element_, page,
      [&](IPdfPage* preview, const CPageNumbering& numbering, CreatedObjects* created) {
        ApplyAndRemoveOnPage(preview, apply, remove, numbering, created, false);
      },
      [&](IPdfPage* preview) { return renderer->RenderPage(preview, 7, 0, target, matrix, pause); });
}

bool CWatermarkManager::RenderPageReplacingAll(IPdfPage* page, const PdfMatrix& matrix, const ContentList& apply,
                                               IPdfRenderer* renderer, IPdfBitmap* target, IPdfProgress* pause) {
  if (!page || !renderer || !target) return false;
  return RenderOnPreviewPage(
      element_, page,
      [&](IPdfPage* preview, const CPageNumbering& numbering, CreatedObjects* created) {
        // Removal has to come first: it takes every artefact of the element's kind and would take
        // the newly applied ones as well.
        RemoveAllArtifactsFromPage(preview, false);
        if (!apply.empty()) {
          // The states start empty on each call, so the forms are made for this preview and none
          // is carried over from another run. With nothing to apply, the page is drawn with its
          // artefacts simply gone.
          std::vector<PlacementState> states;
          ApplyContentsOnPage(apply, preview, numbering, &states, false, created);
        }
      },
      [&](IPdfPage* preview) { return renderer->RenderPage(preview, 7, 0, target, matrix, pause); });
}
