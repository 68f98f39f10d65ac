/*
 * Places, finds and removes the artefacts of one element on the pages of its document. RunPageLoop
 * resolves a content's pages through CollectContentPages, runs one step on each and gives back the
 * pages that were not parsed before; ReplaceContents does the same with a removal and a placement
 * per page. An artefact is matched to a content by comparing the settings read from the page
 * object with settings made from the content. The manager holds a reference on its element, and
 * without one applying and removing fail.
 */
#include "hostapi/watermark/watermark_manager.h"

#include <algorithm>
#include <map>
#include <new>

#include "api/public/pdf_form_object.h"
#include "hostapi/base/engine_access.h"
#include "hostapi/pageobjects/page_objects.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "hostapi/watermark/artifact_page_streams.h"
#include "hostapi/watermark/artifact_placement.h"
#include "hostapi/watermark/options/option_collections.h"
#include "hostapi/watermark/page_artifact_element.h"
#include "hostapi/watermark/page_memory.h"
#include "pdf/watermark/settings/header_footer_settings.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page.h"

namespace {

// Lets a unique_ptr own a settings record, which is given up through Destroy rather than delete,
// so the early exits of the scans below still free it.
struct SettingsDeleter {
  void operator()(CElementSettings* settings) const {
    if (settings) settings->Destroy();
  }
};
using SettingsPtr = std::unique_ptr<CElementSettings, SettingsDeleter>;

// The nine parts of a positioned content, in placing order, with their
// position codes.
struct PositionedPart {
  // A getter and not a source, so one constant table serves every positioned content.
  IPdfWatermarkSource* (IPdfHeaderFooterContentBase::*get)();
  uint32_t code;
};
// The codes run by rows, 1 to 3 header, 4 to 6 waister and 7 to 9 footer, but the table places the
// footer before the waister.
constexpr PositionedPart kParts[] = {
    {&IPdfHeaderFooterContentBase::GetHeaderLeft, 1},  {&IPdfHeaderFooterContentBase::GetHeaderCenter, 2},
    {&IPdfHeaderFooterContentBase::GetHeaderRight, 3}, {&IPdfHeaderFooterContentBase::GetFooterLeft, 7},
    {&IPdfHeaderFooterContentBase::GetFooterCenter, 8}, {&IPdfHeaderFooterContentBase::GetFooterRight, 9},
    {&IPdfHeaderFooterContentBase::GetWaisterLeft, 4}, {&IPdfHeaderFooterContentBase::GetWaisterCenter, 5},
    {&IPdfHeaderFooterContentBase::GetWaisterRight, 6},
};

// These two tests split the contents into those with one source for the page and those with up to
// nine parts. A type that passes neither is not placed.
bool IsPositioned(uint32_t type) { return type == kArtifactContentHeaderFooter || type == kArtifactContentBates; }
bool IsWholePage(uint32_t type) { return type == kArtifactContentWatermark || type == kArtifactContentBackground; }

// The zero-based index of a page among the document's pages; -1 when it
// is none of them.
int64_t IndexOfPage(IPdfPages* pages, IPdfPage* page) { return pages && page ? pages->IndexOf(page) : -1; }

PdfRef<IPdfPages> PagesOf(CPageArtifactElement* element) {
  IPdfDocument* document = element ? element->GetDocument() : nullptr;
  return PdfRef<IPdfPages>(document ? document->GetPages() : nullptr);
}

PdfRef<IPdfObjectFactory> FactoryOf(CPageArtifactElement* element) {
  IPdfDocument* document = element ? element->GetDocument() : nullptr;
  return PdfRef<IPdfObjectFactory>(document ? document->GetObjectFactory() : nullptr);
}

void ClearRenderCache(IPdfPage* page) {
  if (PdfRef<IPdfPageRenderCache> cache(page->GetRenderCache()); cache) cache->ClearCache();
}

CPdfiumPage* PlatformPageOf(IPdfPage* page) {
  CEnginePage* engine = page ? GetEnginePage(page) : nullptr;
  return engine ? engine->GetPlatformPage() : nullptr;
}

// Writes the artefacts just placed on a page as streams of their own
// around its content; a page whose Contents cannot take them has its
// content written again whole.
void WritePlacedArtifacts(IPdfPage* page, const CreatedObjects& created, size_t first) {
  std::vector<const CPdfiumPageObject*> placed;
  // Entries before `first` were there before the current call. With 3 objects already listed,
  // first is 3 and indices 0 to 2 are left alone.
  for (size_t i = first; i < created.size(); ++i) {
    if (const CPdfiumPageObject* object = GetEnginePageObject(created[i].Get())) placed.push_back(object);
  }
  if (!AddArtifactStreams(PlatformPageOf(page), placed)) page->GenerateContent();
}

// The form XObject stream an artefact object draws; null for another kind.
const CPdfiumStream* FormStreamOf(IPdfPageObjectMain* object) {
  const CPdfiumPageObject* engine = GetEnginePageObject(object);
  const CPdfiumFormObject* form = engine && engine->IsForm() ? engine->AsForm() : nullptr;
  return form && form->GetForm() ? form->GetForm()->GetStream() : nullptr;
}

// Takes the streams of removed artefacts out of a page's Contents; a page
// whose artefacts are part of its own content has it written again whole.
void WriteRemovedArtifacts(IPdfPage* page, const std::vector<const CPdfiumStream*>& forms) {
  if (!RemoveArtifactStreams(PlatformPageOf(page), forms)) page->GenerateContent();
}

}  // namespace

CWatermarkManager* CWatermarkManager::Create() { return new (std::nothrow) CWatermarkManager(); }

CWatermarkManager::~CWatermarkManager() {
  if (element_) element_->Release();
}

bool CWatermarkManager::SetElement(CPageArtifactElement* element) {
  if (!element) return false;
  // The new reference is taken before the old one is released, so setting the element already held
  // cannot destroy it: a count of 1 goes to 2 and back to 1.
  element->AddRef();
  if (element_) element_->Release();
  element_ = element;
  return true;
}

// Adds to `out` the zero-based indices of the pages the contents concern: first those the contents
// name by list or range, then pages outside these that already carry a matching artefact. Entries
// already in `out` are kept, which lets a caller gather several content lists into one set.
bool CWatermarkManager::CollectContentPages(const ContentList& contents, IPdfPages* pages, std::set<int32_t>* out) {
  if (!pages || !out) return false;
  const int32_t count = pages->GetCount();
  for (IPdfArtifactContent* content : contents) {
    if (!content) continue;
    // An explicit page list wins over the range. Entries outside the document are dropped.
    if (PdfRef<IPdfList> chosen(content->GetPages()); chosen) {
      ForEachListItem(chosen.Get(), [&](uint64_t item) {
        const auto value = static_cast<int64_t>(item);
        if (value >= 0 && value < count) out->insert(static_cast<int32_t>(value));
      });
      continue;
    }
    int64_t first = -1;
    int64_t end = -1;
    bool even = false;
    bool odd = false;
    content->GetPageRange(&first, &end, &even, &odd);
    // The end is exclusive, -1 leaves a side open, and parity is tested on the zero-based index.
    // In a document of 10 pages, first 2 and end 5 with only `even` set give the indices 2 and 4.
    const int64_t start = first == -1 ? 0 : std::max<int64_t>(first, 0);
    const int64_t stop = end == -1 ? count : std::min<int64_t>(end, count);
    for (int64_t i = start; i < stop; ++i) {
      if ((i % 2 == 0 && even) || (i % 2 == 1 && odd)) out->insert(static_cast<int32_t>(i));
    }
    std::set<int64_t> indices(out->begin(), out->end());
    if (PdfRef<CPageIndexSet> set(NewPageIndexSet(indices)); set) content->SetPages(set.Get());
  }
  // Artefacts of these contents on pages outside their sets.
  if (static_cast<int32_t>(out->size()) == count || count == 0 || !element_) return true;
  for (int32_t u = 0; u < pages->GetCount(); ++u) {
    if (out->count(u)) continue;
    PdfRef<IPdfPage> page(pages->GetPage(u));
    if (!page) continue;
    // Must be read before GetPageObjects, since it decides whether the page is given back below.
    const bool parsed = page->IsContentParsed();
    PdfRef<IPdfPageObjectList> objects(page->GetPageObjects());
    if (!objects) continue;
    bool found = false;
    PdfRef<IPdfPageObjectRef> position(objects->GetEnd());
    while (!found && position && position->MovePrev()) {
      PdfRef<IPdfPageObjectMain> object(position->GetObject());
      if (!object || !element_->IsOwnArtifact(object.Get())) continue;
      SettingsPtr stored(element_->ReadSettings(object.Get()));
      if (!stored) continue;
      for (IPdfArtifactContent* content : contents) {
        // Settings equality is the whole test here; the sources are not compared. One match is
        // enough to end the look at this page.
        SettingsPtr made(content ? element_->MakeSettings(content) : nullptr);
        if (made && stored->Equals(*made)) {
          found = true;
          break;
        }
      }
    }
    if (found) out->insert(u);
    // A page parsed only for this look is given back.
    objects = PdfRef<IPdfPageObjectList>();
    if (!parsed) ReleaseParsedPage(element_->GetDocument(), page.Get(), element_->GetHeldPageFonts());
  }
  return true;
}

// Tells whether a content concerns a page, which includes a page outside its range that already
// carries a matching artefact. The answer comes from CollectContentPages, so a call may scan other
// pages and may store a resolved page set on the content.
bool CWatermarkManager::IsPageInContentRange(IPdfArtifactContent* content, IPdfPage* page,
                                             const CPageNumbering& numbering) {
  PdfRef<IPdfPages> pages = PagesOf(element_);
  if (!pages) return false;
  int64_t index = IndexOfPage(pages.Get(), page);
  // A page that is not in the document falls back on the number being processed: number 5 gives
  // index 4, and number 0 gives -1, which is never in range.
  if (index < 0) index = static_cast<int64_t>(numbering.pageNumber) - 1;
  std::set<int32_t> set;
  CollectContentPages(ContentList{content}, pages.Get(), &set);
  return index >= 0 && set.count(static_cast<int32_t>(index)) != 0;
}

// Makes sure the page has a dictionary and a Resources dictionary before artefacts are added or
// removed, creating each as a new indirect object when it is absent. It answers false when the
// page has no platform page or document, or when a dictionary cannot be made.
bool EnsurePageResources(IPdfPage* page) {
  CEnginePage* engine = page ? GetEnginePage(page) : nullptr;
  CPdfiumPage* platform = engine ? engine->GetPlatformPage() : nullptr;
  CPdfiumDocument* document = platform ? platform->GetDocument() : nullptr;
  if (!platform || !document) return false;
  CPdfiumDictionary* dict = platform->GetDict();
  if (!dict) {
    dict = document->NewIndirect<CPdfiumDictionary>();
    if (!dict) return false;
    dict->MarkModified();
    platform->SetPageDict(dict);
  }
  // Existing resources are kept as they are.
  if (platform->GetResources()) return true;
  CPdfiumDictionary* resources = document->NewIndirect<CPdfiumDictionary>();
  if (!resources) return false;
  // The new dictionary is entered in the page dictionary and also set on the platform page, so
  // that both refer to the same resources.
  dict->SetFor("Resources", resources, document);
  platform->SetResources(resources);
  return true;
}

// Places each accepted content on one page and, with `regenerate`, writes the new objects into the
// page. `states` must not be null and keeps one placement state per content, which a caller can
// carry from page to page. A page that was not parsed on entry is released again at the end.
bool CWatermarkManager::ApplyContentsOnPage(const ContentList& contents, IPdfPage* page,
                                            const CPageNumbering& numbering, std::vector<PlacementState>* states,
                                            bool regenerate, CreatedObjects* created) {
  if (!element_ || !page || !EnsurePageResources(page)) return false;
  const bool parsed = page->IsContentParsed();
  PdfRef<IPdfPageObjectList> objects(page->GetPageObjects());
  bool result = false;
  CreatedObjects own;
  // A caller that does not want the placed objects still needs them held until they are written
  // below.
  if (!created) created = &own;
  // Marks where this call's objects begin in a list that may already hold others.
  const size_t first = created->size();
  if (objects) {
    states->resize(contents.size());
    bool changed = false;
    PdfRef<IPdfObjectFactory> factory = FactoryOf(element_);
    for (size_t i = 0; i < contents.size(); ++i) {
      IPdfArtifactContent* content = contents[i];
      if (!content || !element_->AcceptsContent(content)) continue;
      // A page outside the content's range is no failure; there is nothing to place.
      if (!IsPageInContentRange(content, page, numbering)) {
        result = true;
        continue;
      }
      const uint32_t type = content->GetContentType();
      bool placed = false;
      if (IsWholePage(type)) {
        PdfRef<IPdfWatermarkSource> source(static_cast<IPdfWatermarkContentBase*>(content)->GetSource());
        // Whole-page contents get no page numbers, only the subset code 1 for all pages.
        const CPageNumbering fixed{0, 0, 0, 0, 1};
        placed = factory && Apply(element_, factory.Get(), objects.Get(), source.Get(), content, 0, page, fixed,
                                  &(*states)[i], created);
      } else if (IsPositioned(type)) {
        auto* positioned = static_cast<IPdfHeaderFooterContentBase*>(content);
        // The copy takes this content's start number and subset, so the caller's numbering stays
        // clean for the next content.
        CPageNumbering copy = numbering;
        copy.startNumber = positioned->GetStartNumber();
        int64_t first = -1, end = -1;
        bool even = false, odd = false;
        content->GetPageRange(&first, &end, &even, &odd);
        // Only one flag alone narrows the subset: even alone gives 2, odd alone gives 3, and both
        // or neither leave the caller's code.
        if (even && !odd) copy.pageSubset = static_cast<uint32_t>(PageSubset::kEvenPages);
        if (odd && !even) copy.pageSubset = static_cast<uint32_t>(PageSubset::kOddPages);
        for (const PositionedPart& part : kParts) {
          PdfRef<IPdfWatermarkSource> source((positioned->*part.get)());
          // An absent part counts as placed, so a content that fills only some of the nine parts
          // does not fail for the others.
          if (!source) {
            placed = true;
            continue;
          }
          // Each part starts from a state of its own; the shared states serve whole-page contents
          // only.
          PlacementState fresh;
          if (factory && Apply(element_, factory.Get(), objects.Get(), source.Get(), content, part.code, page, copy,
                               &fresh, created)) {
            placed = true;
          }
        }
      }
      result = placed;
      if (placed) changed = true;
    }
    // Writing must come before the release below, which drops the parsed objects.
    if (changed && regenerate) WritePlacedArtifacts(page, *created, first);
  }
  objects = PdfRef<IPdfPageObjectList>();
  if (!parsed) ReleaseParsedPage(element_->GetDocument(), page, element_->GetHeldPageFonts());
  return result;
}

// Adds one zero-based index to the content's page set. A content without a page list ends up with
// this page alone, and an index already present changes nothing.
void CWatermarkManager::AddPageToContent(IPdfArtifactContent* content, int32_t index) {
  std::set<int64_t> indices;
  if (PdfRef<IPdfList> chosen(content->GetPages()); chosen) {
    ForEachListItem(chosen.Get(), [&](uint64_t item) { indices.insert(static_cast<int64_t>(item)); });
  }
  indices.insert(index);
  if (PdfRef<CPageIndexSet> set(NewPageIndexSet(indices)); set) content->SetPages(set.Get());
}

// Walks the page's objects from last to first and removes those whose settings match one of the
// contents. The page is left parsed, so releasing it is up to the caller.
bool CWatermarkManager::RemoveContentsFromPage(const ContentList& contents, IPdfPage* page,
                                               const CPageNumbering& numbering, bool regenerate) {
  if (!element_ || !page || !EnsurePageResources(page)) return false;
  PdfRef<IPdfPageObjectList> objects(page->GetPageObjects());
  if (!objects) return false;
  PdfRef<IPdfPages> pages = PagesOf(element_);
  const int64_t pageIndex = IndexOfPage(pages.Get(), page);
  // Two counters end the walk early: `remaining` counts whole-page contents still to be found, and
  // `expected` holds the parts still to be found for each positioned content.
  size_t remaining = contents.size();
  std::map<IPdfArtifactContent*, int64_t> expected;
  bool removedAny = false;
  bool finished = false;
  std::vector<const CPdfiumStream*> forms;
  PdfRef<IPdfPageObjectRef> position(objects->GetEnd());
  while (!finished && position && position->MovePrev()) {
    PdfRef<IPdfPageObjectMain> object(position->GetObject());
    if (!object || !element_->IsOwnArtifact(object.Get())) continue;
    SettingsPtr stored(element_->ReadSettings(object.Get()));
    if (!stored) continue;
    bool removed = false;
    for (IPdfArtifactContent* content : contents) {
      // One object is taken for one content only; after a removal the walk goes on with the next
      // object.
      if (finished || removed) break;
      if (!content || !element_->AcceptsContent(content) || !IsPageInContentRange(content, page, numbering)) continue;
      SettingsPtr made(element_->MakeSettings(content));
      if (!made || !stored->Equals(*made)) continue;
      // Set when the content first matches. A single content with three positions starts at 3, and
      // its third matching object brings it to 0 and ends the walk.
      if (stored->kind == 1 && !expected.count(content)) {
        expected[content] = CountPositions(static_cast<const CHeaderFooterSettings&>(*stored).positions);
      }
      const uint32_t type = content->GetContentType();
      bool take = false;
      if (IsWholePage(type)) {
        PdfRef<IPdfWatermarkSource> own(static_cast<IPdfWatermarkContentBase*>(content)->GetSource());
        PdfRef<IPdfFormXObject> form(static_cast<IPdfFormObject*>(object.Get())->GetFormXObject());
        // Equal settings do not suffice for whole-page contents, so the source is rebuilt from the
        // form and compared with the content's own. Two cases are taken without that comparison:
        // backgrounds where both sources are paths, and tiled artefacts.
        PdfRef<IPdfWatermarkSource> rebuilt(form ? element_->MakeSource(form.Get(), stored.get()) : nullptr);
        if (type == kArtifactContentBackground && own && rebuilt && own->GetSourceType() == kPdfPathSource &&
            rebuilt->GetSourceType() == kPdfPathSource) {
          take = true;
        } else if (own && rebuilt && own->IsEqual(rebuilt.Get())) {
          take = true;
        } else if (stored->tiled) {
          take = true;
        }
        if (take && --remaining == 0) finished = true;
      } else if (IsPositioned(type)) {
        take = true;
        // A content that never got a count starts from 0 here, drops to -1 and is erased at once.
        if (--expected[content] <= 0) expected.erase(content);
        if (expected.empty()) finished = true;
      }
      if (take) {
        // Remove answers the object that followed; stepping back from it
        // reaches the object before the removed one.
        forms.push_back(FormStreamOf(object.Get()));
        // The reference is dropped before the object leaves the list. The form's stream was read
        // above because it has to be taken from the object.
        object = PdfRef<IPdfPageObjectMain>();
        position = PdfRef<IPdfPageObjectRef>(objects->Remove(position.Get()));
        removed = true;
        removedAny = true;
        // Records the page on the content even if the artefact was found outside its range. A page
        // that is not in the document has index -1 and is not recorded.
        if (pageIndex >= 0) AddPageToContent(content, static_cast<int32_t>(pageIndex));
      }
    }
  }
  if (removedAny && regenerate) WriteRemovedArtifacts(page, forms);
  // True means the page could be searched, not that something was removed.
  return true;
}

// Removes each of the element's artefacts from the page without comparing it with any content.
// Unlike RemoveContentsFromPage it answers whether something was removed.
bool CWatermarkManager::RemoveAllArtifactsFromPage(IPdfPage* page, bool regenerate) {
  if (!element_ || !page || !EnsurePageResources(page)) return false;
  PdfRef<IPdfPageObjectList> objects(page->GetPageObjects());
  if (!objects) return false;
  bool removed = false;
  std::vector<const CPdfiumStream*> forms;
  PdfRef<IPdfPageObjectRef> position(objects->GetStart());
  // The start position lies before the first object, so one step is needed to reach it.
  bool stepped = position && position->MoveNext();
  while (stepped) {
    PdfRef<IPdfPageObjectMain> object(position->GetObject());
    if (!object) break;
    if (!element_->IsOwnArtifact(object.Get())) {
      stepped = position->MoveNext();
      continue;
    }
    forms.push_back(FormStreamOf(object.Get()));
    object = PdfRef<IPdfPageObjectMain>();
    // Remove answers a position on the object that followed (or after the
    // last, where GetObject gives none).
    position = PdfRef<IPdfPageObjectRef>(objects->Remove(position.Get()));
    removed = true;
    // No MoveNext after a removal: it would skip the object the position already stands on.
    stepped = static_cast<bool>(position);
  }
  if (removed && regenerate) WriteRemovedArtifacts(page, forms);
  return removed;
}

// Removal runs before placement; in the other order, a new artefact with the same settings as a
// removed content could be taken out again. A failed removal does not prevent the placement but
// makes the result false.
bool CWatermarkManager::ApplyAndRemoveOnPage(IPdfPage* page, const ContentList& apply, const ContentList& remove,
                                             const CPageNumbering& numbering, CreatedObjects* created,
                                             bool regenerate) {
  if (!page || !element_) return false;
  // The page stays parsed through both steps: a step releases a page it
  // parsed itself, which would drop what the other step changed.
  if (!page->ParseContent()) return false;
  bool result = true;
  if (!remove.empty()) result = RemoveContentsFromPage(remove, page, numbering, regenerate);
  if (!apply.empty()) {
    std::vector<PlacementState> states;
    const bool placed = ApplyContentsOnPage(apply, page, numbering, &states, regenerate, created);
    result = result && placed;
  }
  return result;
}

// Runs one step over the pages of a content, or of all listed contents for kRemoveAll, where
// `content` may be null. It answers false only when there are no pages to work on or after a stop;
// a page whose step fails is passed over. `reached` is optional, `stopped` is not.
bool CWatermarkManager::RunPageLoop(PageStep step, IPdfArtifactContent* content, IPdfProgress* progress,
                                    bool* stopped, std::set<int64_t>* reached) {
  PdfRef<IPdfPages> pages = PagesOf(element_);
  if (!pages) return false;
  std::set<int32_t> set;
  if (step == PageStep::kRemoveAll) {
    ContentList all(element_->GetContentList().begin(), element_->GetContentList().end());
    CollectContentPages(all, pages.Get(), &set);
  } else {
    CollectContentPages(ContentList{content}, pages.Get(), &set);
  }
  const int32_t count = pages->GetCount();
  CPageNumbering numbering{0, 0, static_cast<uint32_t>(std::max(count, 0)), 0, 1};
  if (progress) progress->SetRange(0.0f, 1.0f);
  std::vector<int32_t> order(set.begin(), set.end());
  // Decreasing Bates numbers take the pages from the last to the first. For the indices 0, 1 and 2
  // the order is 2, 1, 0, so the third page is placed while pagesDone is 0.
  if (step == PageStep::kApply && content->GetContentType() == kArtifactContentBates &&
      static_cast<IPdfBatesContent*>(content)->GetDecrement()) {
    std::reverse(order.begin(), order.end());
  }
  // Lives across the loop, so whole-page contents can reuse on later pages what placing them on an
  // earlier one left here.
  std::vector<PlacementState> states;
  CreatedObjects created;
  for (int32_t index : order) {
    if (progress && progress->IsStopRequested()) {
      *stopped = true;
      return false;
    }
    // Entered before the step runs, so a page that fails or is interrupted midway is listed too,
    // while a page not begun when the stop came is not.
    if (reached) reached->insert(index);
    numbering.pageNumber = static_cast<uint32_t>(index) + 1;
    if (index < 0 || index >= count) continue;
    PdfRef<IPdfPage> page(pages->GetPage(index));
    if (!page) continue;
    const bool parsed = page->IsContentParsed();
    bool ok = false;
    switch (step) {
      case PageStep::kApply:
        ok = ApplyContentsOnPage(ContentList{content}, page.Get(), numbering, &states, true, &created);
        break;
      case PageStep::kRemove: ok = RemoveContentsFromPage(ContentList{content}, page.Get(), numbering, true); break;
      case PageStep::kRemoveAll: ok = RemoveAllArtifactsFromPage(page.Get(), true); break;
    }
    // Objects placed on a page released below must not be kept.
    created.clear();
    // Only pages this loop caused to be parsed are released; one the caller had parsed stays so.
    if (!parsed) ReleaseParsedPage(element_->GetDocument(), page.Get(), element_->GetHeldPageFonts());
    // A cached drawing from before the step would not show the change.
    ClearRenderCache(page.Get());
    if (ok) {
      ++numbering.pagesDone;
      // Only pages that succeeded count: with 4 pages in the set, the second success gives 0.5,
      // and a failed page keeps the position from reaching 1.
      if (progress) progress->SetPosition(static_cast<float>(numbering.pagesDone) / static_cast<float>(set.size()));
    }
  }
  return true;
}

// Places the content on its pages and then lists it in the element. True does not promise that
// every page took it, since the loop passes over failed pages.
bool CWatermarkManager::ApplyContent(IPdfArtifactContent* content, IPdfProgress* progress) {
  if (!element_ || !content || !element_->AcceptsContent(content)) return false;
  bool stopped = false;
  std::set<int64_t> reached;
  const bool done = RunPageLoop(PageStep::kApply, content, progress, &stopped, &reached);
  if (!done && !stopped) return false;
  if (stopped) {
    // After a stop the content is listed with the pages it reached, so
    // that its artefacts can still be found and removed; a stop before the
    // first page leaves the list as it was.
    if (reached.empty()) return false;
    if (PdfRef<CPageIndexSet> set(NewPageIndexSet(reached)); set) content->SetPages(set.Get());
    element_->AddContent(content);
    return false;
  }
  element_->AddContent(content);
  return true;
}

// Unlike ApplyContent this does not list the content in the element. The page number 0 gives no
// fallback index, so a page outside the document is never in range.
bool CWatermarkManager::ApplyContentToPage(IPdfArtifactContent* content, IPdfPage* page) {
  if (!element_) return false;
  std::vector<PlacementState> states;
  CreatedObjects created;
  return ApplyContentsOnPage(ContentList{content}, page, CPageNumbering{0, 0, 0, 0, 1}, &states, true, &created);
}

bool CWatermarkManager::RemoveContent(IPdfArtifactContent* content, IPdfProgress* progress) {
  if (!element_ || !content || !element_->ContainsContent(content)) return false;
  bool stopped = false;
  // A stop leaves the content listed, although pages handled before it have already lost their
  // artefacts.
  if (!RunPageLoop(PageStep::kRemove, content, progress, &stopped, nullptr)) return false;
  return element_->RemoveContent(content);
}

// The element's list is not changed, and the page stays parsed afterwards.
bool CWatermarkManager::RemoveContentFromPage(IPdfArtifactContent* content, IPdfPage* page) {
  if (!element_) return false;
  return RemoveContentsFromPage(ContentList{content}, page, CPageNumbering{0, 0, 0, 0, 1}, true);
}

// Clears the pages only; the element's content list is left as it is.
bool CWatermarkManager::RemoveAllContents(IPdfProgress* progress) {
  if (!element_) return false;
  bool stopped = false;
  return RunPageLoop(PageStep::kRemoveAll, nullptr, progress, &stopped, nullptr);
}

// Visits the union of the pages of both lists and exchanges the artefacts page by page, without
// changing the element's content list.
bool CWatermarkManager::ReplaceContents(const ContentList& apply, const ContentList& remove,
                                        IPdfProgress* progress) {
  PdfRef<IPdfPages> pages = PagesOf(element_);
  if (!pages) return false;
  std::set<int32_t> set;
  CollectContentPages(remove, pages.Get(), &set);
  CollectContentPages(apply, pages.Get(), &set);
  if (progress) progress->SetRange(0.0f, 1.0f);
  const int32_t count = pages->GetCount();
  CPageNumbering numbering{0, 0, static_cast<uint32_t>(std::max(count, 0)), 0, 1};
  // With no page to visit the replacement fails.
  bool allDone = !set.empty();
  size_t visited = 0;
  for (int32_t index : set) {
    PdfRef<IPdfPage> page(pages->GetPage(index));
    numbering.pageNumber = static_cast<uint32_t>(index) + 1;
    CreatedObjects created;
    // ApplyAndRemoveOnPage parses the page and leaves it parsed, so the state from before decides
    // whether it is released here.
    const bool parsed = page && page->IsContentParsed();
    const bool ok = page && ApplyAndRemoveOnPage(page.Get(), apply, remove, numbering, &created, true);
    created.clear();
    if (page && !parsed) ReleaseParsedPage(element_->GetDocument(), page.Get(), element_->GetHeldPageFonts());
    if (ok) {
      ++numbering.pagesDone;
    } else {
      // Every page must have succeeded for the replacement to succeed.
      allDone = false;
    }
    ++visited;
    // Failed pages count as well, so unlike in RunPageLoop the position ends at 1.
    if (progress) progress->SetPosition(static_cast<float>(visited) / static_cast<float>(set.size()));
  }
  return allDone;
}
