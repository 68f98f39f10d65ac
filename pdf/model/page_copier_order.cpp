// CPageCopier: page moves and swaps in the destination's page tree, and the
// bookmark of an appended document.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <set>

#include "pdf/model/engine_document.h"
#include "pdf/model/page_copier.h"
#include "pdf/model/pdf_name_tree.h"
#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_bookmark.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_null.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/page/pdfium_page.h"

namespace {

// The Kids array of the parent of `page` (found as an inherited
// attribute); null when the page has no dictionary Parent or Kids.
CPdfiumArray* ParentKids(CPdfiumDictionary* page) {
  // Walks up from the page, so it also yields the Kids of a higher node when the direct parent has
  // none. Callers that edit the array by way of Parent itself check that path separately, as
  // CanInsertPageNextTo does.
  if (!page || !page->GetDictFor("Parent")) return nullptr;
  CPdfiumObject* kids = FindInheritedPageAttribute(page, "Kids");
  CPdfiumObject* direct = kids ? kids->GetDirect() : nullptr;
  return direct ? direct->AsArray() : nullptr;
}

// Compares by address, not by content: two pages with equal entries are still different pages.
// Callers rule out a null page first, since null would equal an entry for which GetDictAt gives
// null.
bool IsEntryFor(const CPdfiumArray& kids, size_t index, const CPdfiumDictionary* page) {
  return kids.GetDictAt(index) == page;
}

// Adds `delta` to Count of `node` and each of its ancestors.
void AdjustCounts(CPdfiumDictionary* node, int delta) {
  // A Parent chain that loops back would otherwise add delta to the same node again and again; the
  // walk ends at the first node seen twice, or at the depth limit.
  std::set<const CPdfiumDictionary*> visited;
  for (int depth = 0; node && depth < pdfium_limits::kMaxPageTreeDepth && visited.insert(node).second; ++depth) {
    // The sum is formed in 64 bits, so it cannot overflow before it is clamped. A Count of 0 with
    // delta -1 stays 0, and INT32_MAX with delta 1 stays INT32_MAX.
    const int64_t count = std::clamp<int64_t>(int64_t{node->GetIntegerFor("Count")} + delta, 0, INT32_MAX);
    node->SetNewFor<CPdfiumNumber>("Count", static_cast<int32_t>(count));
    node = node->GetDictFor("Parent");
  }
}

// Removes the first entry of `kids` that is `node`; false when none is.
bool RemoveEntry(CPdfiumArray* kids, const CPdfiumDictionary* node) {
  // Stops at the first match, because RemoveAt shifts the later entries down and would make the
  // running index skip one.
  for (size_t i = 0; i < kids->GetCount(); ++i) {
    if (IsEntryFor(*kids, i, node)) {
      kids->RemoveAt(i);
      return true;
    }
  }
  return false;
}

}  // namespace

// Takes the page out of the Kids of its own Parent and lowers the counts up the tree. The page's
// Parent entry is left as it was; InsertPageNextTo overwrites it when the page goes back in.
void RemovePageFromParent(CPdfiumDictionary* page) {
  CPdfiumDictionary* parent = page ? page->GetDictFor("Parent") : nullptr;
  CPdfiumArray* kids = parent ? parent->GetArrayFor("Kids") : nullptr;
  // Counts change only when an entry was really removed. A page that its parent does not list
  // leaves the tree untouched.
  if (!kids || !RemoveEntry(kids, page)) return;
  AdjustCounts(parent, -1);
  // A node left without pages is dropped from the node above. No further count change is needed,
  // since AdjustCounts has already taken the page off every ancestor it reached.
  if (kids->IsEmpty()) {
    CPdfiumDictionary* grandparent = parent->GetDictFor("Parent");
    CPdfiumArray* upper = grandparent ? grandparent->GetArrayFor("Kids") : nullptr;
    if (upper && parent->GetObjNum()) RemoveEntry(upper, parent);
  }
}

// Tells in advance whether InsertPageNextTo can find a place beside the anchor, without changing
// anything. MovePage relies on this before it removes a page.
bool CanInsertPageNextTo(const CPdfiumDictionary* anchor) {
  const CPdfiumDictionary* parent = anchor ? anchor->GetDictFor("Parent") : nullptr;
  const CPdfiumArray* kids = parent ? parent->GetArrayFor("Kids") : nullptr;
  // The parent needs an object number because the inserted page's Parent entry is to point to it.
  if (!kids || !parent->GetObjNum()) return false;
  for (size_t i = 0; i < kids->GetCount(); ++i) {
    if (IsEntryFor(*kids, i, anchor)) return true;
  }
  return false;
}

bool InsertPageNextTo(CPdfiumDictionary* anchor, bool after, CPdfiumDictionary* page, CPdfiumObjectList* objects) {
  // The page must be an indirect object, as Kids lists it by reference and it exists independently
  // of the node that lists it.
  if (!CanInsertPageNextTo(anchor) || !page || page->IsDirect()) return false;
  CPdfiumDictionary* parent = anchor->GetDictFor("Parent");
  CPdfiumArray* kids = parent->GetArrayFor("Kids");
  // An entry for the page still there (its Parent named another node, so
  // its removal missed this one) goes first: the page is listed once.
  for (size_t i = kids->GetCount(); i-- > 0;) {
    // The loop runs from the end, so a removal shifts only entries already looked at. Each removal
    // lowers the counts by one, which balances the increase made at the insertion below.
    if (page != anchor && IsEntryFor(*kids, i, page)) {
      kids->RemoveAt(i);
      AdjustCounts(parent, -1);
    }
  }
  // The anchor is looked up afresh, since the removals may have moved it. With Kids [A, P, B],
  // anchor B and page P, the array is now [A, B] and B sits at 1: P goes in at 1 for before, or at
  // 2 for after.
  for (size_t i = 0; i < kids->GetCount(); ++i) {
    if (!IsEntryFor(*kids, i, anchor)) continue;
    kids->InsertAt(after ? i + 1 : i, page, objects);
    page->SetFor("Parent", parent, objects);
    AdjustCounts(parent, 1);
    return true;
  }
  return false;
}

int CPageCopier::SwapPages(int first, int second) {
  CPdfiumDocument* destination = destination_ ? destination_->GetPdfDocument() : nullptr;
  if (!destination) return 0;
  const int count = destination->GetPageCount();
  if (first < 0 || second < 0 || first > count || second > count) return 0;
  return SwapPageObjects(destination->GetPageDictionary(first), destination->GetPageDictionary(second));
}

// Exchanges the two pages' places in the tree and returns 1, or 0 when something needed is absent.
// All the checks come before the first change, so a result of 0 means that nothing was modified.
int CPageCopier::SwapPageObjects(CPdfiumDictionary* first, CPdfiumDictionary* second) {
  CPdfiumDocument* destination = destination_ ? destination_->GetPdfDocument() : nullptr;
  if (!destination || !first || !second || first->IsDirect() || second->IsDirect()) return 0;
  CPdfiumDictionary* firstParent = first->GetDictFor("Parent");
  CPdfiumDictionary* secondParent = second->GetDictFor("Parent");
  CPdfiumArray* firstKids = ParentKids(first);
  CPdfiumArray* secondKids = ParentKids(second);
  if (!firstParent || !secondParent || !firstKids || !secondKids) return 0;
  // Swapping a page with itself counts as done, but only after the page has passed the checks
  // above.
  if (first == second) return 1;
  // With a shared array both slots are found in one pass. Two searches in a row would undo each
  // other: [A, B] becomes [B, B] after the first, and a search for B then hits slot 0 and puts A
  // back.
  if (firstKids == secondKids) {
    bool firstDone = false;
    bool secondDone = false;
    for (size_t i = 0; i < firstKids->GetCount() && !(firstDone && secondDone); ++i) {
      if (!firstDone && IsEntryFor(*firstKids, i, first)) {
        firstKids->SetAt(i, second, destination);
        firstDone = true;
      } else if (!secondDone && IsEntryFor(*firstKids, i, second)) {
        firstKids->SetAt(i, first, destination);
        secondDone = true;
      }
    }
  } else {
    // Inherited attributes, such as Resources or MediaBox, are written into each page while its
    // old Parent is still in place. After the exchange the lookup would go through the other
    // page's ancestors and could give different values.
    CopyInheritedAttributes(first, first);
    CopyInheritedAttributes(second, second);
    for (size_t i = 0; i < firstKids->GetCount(); ++i) {
      if (IsEntryFor(*firstKids, i, first)) {
        firstKids->SetAt(i, second, destination);
        break;
      }
    }
    for (size_t i = 0; i < secondKids->GetCount(); ++i) {
      if (IsEntryFor(*secondKids, i, second)) {
        secondKids->SetAt(i, first, destination);
        break;
      }
    }
    // Counts need no adjustment here, as each parent gives up one page and receives one.
    second->SetFor("Parent", firstParent, destination);
    first->SetFor("Parent", secondParent, destination);
  }
  // Runs once the tree has its final shape, so that page indices are matched to the new order.
  destination->RebuildPageList();
  return 1;
}

// Puts a page directly before the one now at target. The index serves to find the page only when
// no dictionary is passed. Target refers to the order before the move: with pages 0 to 4, target 3
// and index 1 give 0, 2, 1, 3, 4.
int CPageCopier::MovePage(int target, int index, CPdfiumDictionary* page) {
  CPdfiumDocument* destination = destination_ ? destination_->GetPdfDocument() : nullptr;
  if (!destination) return 0;
  if (target == index) return 1;
  CPdfiumDictionary* anchor = target >= 0 ? destination->GetPageDictionary(target) : nullptr;
  bool after = false;
  // A target at or past the end has no page to stand before, so the last page becomes the anchor
  // and the insertion goes after it. With five pages, target 5 and index 1 give 0, 2, 3, 4, 1.
  if (!anchor && target > 0 && target >= destination->GetPageCount()) {
    anchor = destination->GetPageDictionary(destination->GetPageCount() - 1);
    after = true;
  }
  if (!page) page = destination->GetPageDictionary(index);
  if (!page || !anchor || page->IsDirect()) return 0;
  if (page == anchor) return 1;
  CPdfiumArray* pageKids = ParentKids(page);
  CPdfiumArray* anchorKids = ParentKids(anchor);
  // Checked before the page leaves its parent: a page taken out that
  // cannot go back in would drop out of the tree.
  if (!pageKids || !anchorKids || !CanInsertPageNextTo(anchor)) return 0;
  // Under the same Kids array the ancestors stay the same, so there is nothing to preserve.
  // Otherwise the inherited values must be copied before the Parent entry changes.
  if (pageKids != anchorKids) CopyInheritedAttributes(page, page);
  // Held by its number while it is out of the tree.
  RemovePageFromParent(page);
  const bool inserted = InsertPageNextTo(anchor, after, page, destination);
  // Done even if the insertion failed, because the page has already left its old place and the
  // list must match the tree.
  destination->RebuildPageList();
  return inserted ? 1 : 0;
}

// Creates one top-level bookmark for the appended document, pointing at its first page, and hangs
// the source's own outline below it.
void CPageCopier::AddDocumentBookmark(CEngineDocument* destinationDocument, int firstPageIndex,
                                      const CPdfiumWideString& title, CEngineDocument* sourceDocument) {
  CPdfiumDocument* destination = destinationDocument ? destinationDocument->GetPdfDocument() : nullptr;
  if (!destination) return;
  CPdfiumDictionary* item = destination->NewIndirect<CPdfiumDictionary>();
  if (!item) return;
  item->SetFor("Title", CPdfiumString::FromUnicodeText(title.AsView()));
  CPdfiumDictionary* firstPage = destination->GetPageDictionary(firstPageIndex);
  CPdfiumPage page;
  page.Load(destination, firstPage, false);
  const float height = page.GetPageHeight();

  CPdfiumDocument* source = sourceDocument ? sourceDocument->GetPdfDocument() : nullptr;
  const CPdfiumDictionary* sourceCatalog = source ? source->GetRoot() : nullptr;
  CPdfiumDictionary* sourceOutlines = sourceCatalog ? sourceCatalog->GetDictFor("Outlines") : nullptr;
  // An outline root without First has no items, so the bookmark then stays a plain entry without
  // children.
  const bool hasOutline = sourceOutlines && sourceOutlines->KeyExist("First");
  if (hasOutline) {
    // The source's top-level items name its outline root as Parent; they
    // become children of the new item.
    if (sourceOutlines->GetObjNum()) objectMap_[sourceOutlines->GetObjNum()] = item->GetObjNum();
    for (size_t i = 0; i < sourceOutlines->GetCount(); ++i) {
      const CPdfiumByteString& key = sourceOutlines->GetKeyAt(i);
      // The root's remaining entries, such as First, Last and Count, mean the same on an outline
      // item and are taken over. Dest is left out because it is written below.
      if (key == "Type" || key == "Outlines" || key == "Parent" || key == "Dest") continue;
      std::unique_ptr<CPdfiumObject> copy = sourceOutlines->GetValueAt(i)->Clone();
      if (copy) item->SetFor(key.AsView(), std::move(copy));
    }
    // Until this call the copied entries still carry the source's object numbers. The objectMap_
    // entry above must already be set, or the items' Parent would not lead to the new bookmark.
    RemapReferences(item, destination, true);
  }
  // Builds an explicit destination: page, XYZ, left 0, top, zoom 1. The top lies 10 units below
  // the page's upper edge, so a height of 792 gives 782.
  auto dest = std::make_unique<CPdfiumArray>();
  if (firstPage && !firstPage->IsDirect()) {
    dest->Append(firstPage, destination);
  } else {
    dest->AppendNew<CPdfiumNull>();
  }
  dest->AppendNew<CPdfiumName>("XYZ");
  dest->AppendNew<CPdfiumNumber>(int32_t{0});
  dest->AppendNew<CPdfiumNumber>(height - 10.0f);
  dest->AppendNew<CPdfiumNumber>(int32_t{1});
  item->SetFor("Dest", std::move(dest));
  // The item is linked into the outline only when all its entries are set.
  CPdfiumBookmarkTree(destination).AppendTopLevel(item);
  // Copied outline items may refer to destinations by name, so those names have to come along.
  // Without an outline nothing copied here could use them.
  if (hasOutline) MergeNamedDests(destination, source);
}

// Requires a source with a catalog, which the caller has established by finding an outline in it.
// Three cases follow: the destination has no Dests tree, a root with Kids, or a root holding its
// names itself.
void CPageCopier::MergeNamedDests(CPdfiumDocument* destination, CPdfiumDocument* source) {
  const CPdfiumDictionary* sourceNames = source->GetRoot()->GetDictFor("Names");
  const CPdfiumObject* sourceDests = sourceNames ? sourceNames->GetObjectFor("Dests") : nullptr;
  CPdfiumDictionary* catalog = destination->GetRoot();
  if (!sourceDests || !catalog) return;
  CPdfiumDictionary* names = catalog->GetDictFor("Names");
  if (!names) {
    names = destination->NewIndirect<CPdfiumDictionary>();
    if (!names) return;
    catalog->SetFor("Names", names, destination);
  }
  CPdfiumDictionary* destinationRoot = names->GetDictFor("Dests");
  if (!destinationRoot) {
    std::unique_ptr<CPdfiumObject> copy = sourceDests->Clone();
    CPdfiumObject* stored = copy ? names->SetFor("Dests", std::move(copy)) : nullptr;
    // The copy is remapped in place after it is stored. If that fails, the entry is taken out
    // again, so no references with source numbers stay behind.
    if (stored && !RemapReferences(stored, destination, false)) names->RemoveFor("Dests");
    return;
  }
  const CPdfiumObject* sourceRootObject = sourceDests->GetDirect();
  const CPdfiumDictionary* sourceRoot = sourceRootObject ? sourceRootObject->GetDict() : nullptr;
  if (!sourceRoot) return;
  if (CPdfiumArray* kids = destinationRoot->GetArrayFor("Kids")) {
    const CPdfiumArray* sourceKids = sourceRoot->GetArrayFor("Kids");
    for (size_t i = 0; sourceKids && i < sourceKids->GetCount(); ++i) {
      const CPdfiumObject* kid = sourceKids->GetDirectObjectAt(i);
      std::unique_ptr<CPdfiumObject> copy = kid ? kid->Clone() : nullptr;
      if (!copy) continue;
      CPdfiumObject* stored = kids->Append(std::move(copy));
      // The kid just appended is the last entry, so removing the last one undoes exactly this step
      // and keeps the kids added before.
      if (stored && !RemapReferences(stored, destination, false)) kids->RemoveAt(kids->GetCount() - 1);
    }
    return;
  }
  // A destination root that holds its names itself: each source pair is
  // inserted where it sorts, so that both documents' names stay.
  CPdfNameTree sourceTree("Dests", source);
  CPdfNameTree destinationTree("Dests", destination);
  if (!destinationRoot->GetArrayFor("Names")) destinationRoot->SetNewFor<CPdfiumArray>("Names");
  sourceTree.ForEach([&](const CPdfiumWideString& name, CPdfiumObject* value) {
    std::unique_ptr<CPdfiumObject> copy = value ? value->Clone() : nullptr;
    // The value is remapped before it is inserted. One that cannot be carried over is skipped by
    // itself, and the remaining names still go in.
    if (!copy || !RemapReferences(copy.get(), destination, false)) return;
    destinationTree.Insert(name, MakePdfObjectPtr(std::move(copy)));
  });
}
