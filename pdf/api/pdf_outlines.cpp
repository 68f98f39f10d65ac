/*
 * Walks and edits the document outline, a tree of dictionaries joined by First, Last, Next, Prev
 * and Parent, with Count holding the visible lines. Linking or unlinking an item mends its
 * neighbours first and then passes the change in lines upwards. CPdfOutlines translates bookmark
 * objects to their dictionaries and leaves the edits to those functions. A file may hold loops, so
 * the repair walk and the count walk remember what they visited and stop at a step limit.
 * NewOutlines repairs the tree before handing out the object.
 */
#include "pdf/api/pdf_outlines.h"

#include <cstdlib>
#include <new>
#include <set>
#include <vector>

#include "api/last_error.h"
#include "pdf/api/pdf_api_limits.h"
#include "pdf/api/pdf_bookmark.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"

namespace {

// Accepts a null dictionary, which lets callers chain lookups without testing each one.
CPdfiumDictionary* Entry(CPdfiumDictionary* dict, const char* key) {
  return dict ? dict->GetDictFor(key) : nullptr;
}

// Stores a reference to the indirect `target` under `key`.
void Link(CPdfiumDictionary* dict, const char* key, CPdfiumDictionary* target, CPdfiumDocument* pdf) {
  if (dict && target) dict->SetFor(key, target, pdf);
}

int32_t CountOf(const CPdfiumDictionary* dict) { return dict ? dict->GetIntegerFor("Count", 0) : 0; }

// Takes 64 bits so that callers can add without overflow. The lower limit is -INT32_MAX, which
// keeps any stored count negatable in 32 bits.
void SetCount(CPdfiumDictionary* dict, int64_t count) {
  if (count > INT32_MAX) count = INT32_MAX;
  if (count < -INT32_MAX) count = -INT32_MAX;
  dict->SetNewFor<CPdfiumNumber>("Count", static_cast<int32_t>(count));
}

// The number of lines `item` shows inside its parent: itself and, when it
// is open, its visible descendants.
int64_t VisibleLines(const CPdfiumDictionary* item) {
  // An open item with Count 3 takes 4 lines; a closed one with Count -3 takes 1.
  const int32_t count = CountOf(item);
  return 1 + (count > 0 ? count : 0);
}

}  // namespace

// Carries a change in visible lines up from `parent`. An open level adds `delta` and passes it on;
// a closed level, with a negative Count, records it and ends the walk, since its ancestors do not
// show those lines. With delta 1, a parent at 2 becomes 3, a closed grandparent at -4 becomes -5,
// and nothing above changes. A missing Count reads as 0 and is treated as open.
void AdjustOutlineCounts(CPdfiumDictionary* parent, int64_t delta) {
  std::set<const CPdfiumDictionary*> seen;
  for (size_t step = 0; parent && delta != 0 && step < pdf_api_limits::kMaxOutlineSteps; ++step) {
    if (!seen.insert(parent).second) return;
    const int32_t count = CountOf(parent);
    if (count < 0) {
      int64_t next = static_cast<int64_t>(count) - delta;
      // Stops at 0 so that removing more lines than were recorded cannot turn a closed item
      // positive, which would read as open: -1 with delta -3 would give 2.
      SetCount(parent, next > 0 ? 0 : next);
      return;
    }
    const int64_t next = static_cast<int64_t>(count) + delta;
    SetCount(parent, next < 0 ? 0 : next);
    parent = parent->GetDictFor("Parent");
  }
}

namespace {

// The sibling after `item`; null for a Next to the item itself.
CPdfiumDictionary* NextOf(CPdfiumDictionary* item) {
  // Catches only an item that follows itself; longer loops are left to the visited set of the
  // repair walk.
  CPdfiumDictionary* next = Entry(item, "Next");
  return next == item ? nullptr : next;
}

}  // namespace

CPdfiumDictionary* OutlineRoot(CPdfiumDocument* pdf) {
  CPdfiumDictionary* catalog = pdf ? pdf->GetRoot() : nullptr;
  return catalog ? catalog->GetDictFor("Outlines") : nullptr;
}

// Walks depth first with its own stack, so deep nesting does not use up the call stack. An object
// number met a second time is unlinked, and a wrong Parent is corrected once the item's subtree is
// done.
void RepairOutlineTree(CPdfiumDocument* pdf) {
  CPdfiumDictionary* root = OutlineRoot(pdf);
  if (!root || !Entry(root, "First")) return;
  std::set<uint32_t> seen;
  // Each frame is a dictionary whose children are being walked and the
  // child to look at next; children are repaired before the walk returns
  // to check their own Parent.
  struct Frame {
    CPdfiumDictionary* parent;
    CPdfiumDictionary* child;
    CPdfiumDictionary* pending;  // the child whose subtree is being walked
  };
  std::vector<Frame> stack{{root, Entry(root, "First"), nullptr}};
  size_t steps = 0;
  while (!stack.empty() && ++steps < pdf_api_limits::kMaxOutlineSteps) {
    Frame& frame = stack.back();
    if (frame.pending) {
      CPdfiumDictionary* done = frame.pending;
      frame.pending = nullptr;
      if (Entry(done, "Parent") != frame.parent) Link(done, "Parent", frame.parent, pdf);
      frame.child = NextOf(done);
      continue;
    }
    CPdfiumDictionary* child = frame.child;
    if (!child) {
      stack.pop_back();
      continue;
    }
    if (!seen.insert(child->GetObjNum()).second) {
      // The sibling is read first because UnlinkOutlineItem removes the child's Next.
      frame.child = NextOf(child);
      UnlinkOutlineItem(pdf, child);
      continue;
    }
    // Set before push_back, which may move the stack's storage and leave `frame` dangling.
    frame.pending = child;
    CPdfiumDictionary* parent = child;
    stack.push_back({parent, Entry(child, "First"), nullptr});
  }
}

// Places `item` directly after `after`, whose own Parent then overrides `parent`, or as the first
// child when `after` is null. With no parent found it goes to the top level, creating the root if
// needed. Old neighbours and counts are not touched, so an item being moved must be unlinked
// first.
bool LinkOutlineItem(CPdfiumDocument* pdf, CPdfiumDictionary* item, CPdfiumDictionary* parent,
                     CPdfiumDictionary* after) {
  if (!pdf || !item) return false;
  CPdfiumDictionary* root = OutlineRoot(pdf);
  if (!root) {
    CPdfiumDictionary* catalog = pdf->GetRoot();
    if (!catalog) return false;
    root = pdf->NewIndirect<CPdfiumDictionary>();
    if (!root) return false;
    root->SetNewFor<CPdfiumName>("Type", CPdfiumByteString(std::string("Outlines")));
    Link(catalog, "Outlines", root, pdf);
  }
  CPdfiumDictionary* effective = after ? Entry(after, "Parent") : parent;
  if (!effective) effective = root;
  if (item == effective || item == after) return false;
  // The links are stored as references, so a direct item must become an indirect object before any
  // is written.
  if (item->IsDirect() && !pdf->AddIndirectObject(item)) return false;
  Link(item, "Parent", effective, pdf);
  CPdfiumDictionary* next = nullptr;
  if (after) {
    // Read before the Next of `after` is overwritten, or the rest of the chain would be lost.
    next = NextOf(after);
    Link(item, "Prev", after, pdf);
    Link(after, "Next", item, pdf);
  } else {
    next = Entry(effective, "First");
    item->RemoveFor("Prev");
  }
  if (next && next != item) {
    Link(item, "Next", next, pdf);
    Link(next, "Prev", item, pdf);
  } else {
    item->RemoveFor("Next");
    next = nullptr;
  }
  // First changes for an insertion at the front or when the parent had none; Last changes when
  // nothing follows the item.
  if (!after || !Entry(effective, "First")) Link(effective, "First", item, pdf);
  if (!next) Link(effective, "Last", item, pdf);
  AdjustOutlineCounts(effective, VisibleLines(item));
  return true;
}

// Takes `item` out of its sibling chain together with its subtree: its First, Last and Count stay.
void UnlinkOutlineItem(CPdfiumDocument* pdf, CPdfiumDictionary* item) {
  if (!pdf || !item) return;
  CPdfiumDictionary* parent = Entry(item, "Parent");
  CPdfiumDictionary* prev = Entry(item, "Prev");
  CPdfiumDictionary* next = NextOf(item);
  if (prev == item) prev = nullptr;
  if (prev && next) {
    Link(prev, "Next", next, pdf);
    Link(next, "Prev", prev, pdf);
  } else if (prev) {
    prev->RemoveFor("Next");
    if (parent) Link(parent, "Last", prev, pdf);
  } else if (next) {
    next->RemoveFor("Prev");
    if (parent) Link(parent, "First", next, pdf);
  } else if (parent && parent == OutlineRoot(pdf)) {
    for (const CPdfiumByteString& key : parent->GetKeys()) {
      if (key.AsView() != "Type" && key.AsView() != "Count") parent->RemoveFor(key.AsView());
    }
    SetCount(parent, 0);
    return;
  } else if (parent) {
    parent->RemoveFor("First");
    parent->RemoveFor("Last");
  }
  item->RemoveFor("Next");
  item->RemoveFor("Prev");
  // The reverse of linking: an open item with Count 2 takes 3 lines off its parent.
  AdjustOutlineCounts(parent, -VisibleLines(item));
}

CPdfOutlines::CPdfOutlines(CEngineDocument* document)
    : pdf_(document ? document->GetPdfDocument() : nullptr), document_(document) {}

IPdfBookmark* CPdfOutlines::GetFirstChild(IPdfBookmark* parent) {
  if (!pdf_) return nullptr;
  CPdfiumDictionary* dict = BookmarkItem(parent);
  // An argument that yields no dictionary falls back to the root, giving the first top-level item.
  CPdfiumDictionary* first = Entry(dict ? dict : OutlineRoot(pdf_), "First");
  return first ? NewBookmark(first, document_) : nullptr;
}

IPdfBookmark* CPdfOutlines::GetNextSibling(IPdfBookmark* item) {
  CPdfiumDictionary* next = NextOf(BookmarkItem(item));
  return next ? NewBookmark(next, document_) : nullptr;
}

bool CPdfOutlines::InsertChild(IPdfBookmark* item, IPdfBookmark* parent, IPdfBookmark* after) {
  CPdfiumDictionary* dict = BookmarkItem(item);
  if (!dict) return false;
  return LinkOutlineItem(pdf_, dict, BookmarkItem(parent), BookmarkItem(after));
}

void CPdfOutlines::RemoveChild(IPdfBookmark* item) { UnlinkOutlineItem(pdf_, BookmarkItem(item)); }

IPdfBookmark* CPdfOutlines::CreateChild(IPdfBookmark* parent, IPdfBookmark* after) {
  if (!pdf_) return nullptr;
  // Created as an indirect object, so LinkOutlineItem has no need to add it to the document.
  CPdfiumDictionary* item = pdf_->NewIndirect<CPdfiumDictionary>();
  if (!item) return nullptr;
  LinkOutlineItem(pdf_, item, BookmarkItem(parent), BookmarkItem(after));
  return NewBookmark(item, document_);
}

IPdfOutlines* NewOutlines(CEngineDocument* document) {
  auto* outlines = new (std::nothrow) CPdfOutlines(document);
  if (!outlines) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  // Runs before a caller can walk the tree, and may rewrite links in the document itself.
  RepairOutlineTree(document ? document->GetPdfDocument() : nullptr);
  return outlines;
}
