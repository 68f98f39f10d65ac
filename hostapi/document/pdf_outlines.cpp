#include "hostapi/document/pdf_outlines.h"

#include <cstdlib>
#include <new>
#include <set>
#include <vector>

#include "api/last_error.h"
#include "hostapi/base/pdf_api_limits.h"
#include "hostapi/document/pdf_bookmark.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"

namespace {

CPdfiumDictionary* Entry(CPdfiumDictionary* dict, const char* key) {
  return dict ? dict->GetDictFor(key) : nullptr;
}

// Stores a reference to the indirect `target` under `key`.
void Link(CPdfiumDictionary* dict, const char* key, CPdfiumDictionary* target, CPdfiumDocument* pdf) {
  if (dict && target) dict->SetFor(key, target, pdf);
}

int32_t CountOf(const CPdfiumDictionary* dict) { return dict ? dict->GetIntegerFor("Count", 0) : 0; }

void SetCount(CPdfiumDictionary* dict, int64_t count) {
  if (count > INT32_MAX) count = INT32_MAX;
  if (count < -INT32_MAX) count = -INT32_MAX;
  dict->SetNewFor<CPdfiumNumber>("Count", static_cast<int32_t>(count));
}

// The number of lines `item` shows inside its parent: itself and, when it
// is open, its visible descendants.
int64_t VisibleLines(const CPdfiumDictionary* item) {
  const int32_t count = CountOf(item);
  return 1 + (count > 0 ? count : 0);
}

}  // namespace

void AdjustOutlineCounts(CPdfiumDictionary* parent, int64_t delta) {
  std::set<const CPdfiumDictionary*> seen;
  for (size_t step = 0; parent && delta != 0 && step < pdf_api_limits::kMaxOutlineSteps; ++step) {
    if (!seen.insert(parent).second) return;
    const int32_t count = CountOf(parent);
    if (count < 0) {
      int64_t next = static_cast<int64_t>(count) - delta;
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
  CPdfiumDictionary* next = Entry(item, "Next");
  return next == item ? nullptr : next;
}

}  // namespace

CPdfiumDictionary* OutlineRoot(CPdfiumDocument* pdf) {
  CPdfiumDictionary* catalog = pdf ? pdf->GetRoot() : nullptr;
  return catalog ? catalog->GetDictFor("Outlines") : nullptr;
}

namespace {

// Sets every Count below and at `root` from the tree as it now stands: an
// item's magnitude is the number of lines its children show; a closed item
// keeps its negative sign.
void RecountOutline(CPdfiumDictionary* root) {
  struct Frame {
    CPdfiumDictionary* node;
    CPdfiumDictionary* child;
    int64_t visible;
  };
  std::set<const CPdfiumDictionary*> seen{root};
  std::vector<Frame> stack{{root, Entry(root, "First"), 0}};
  size_t steps = 0;
  while (!stack.empty() && ++steps < pdf_api_limits::kMaxOutlineSteps) {
    Frame& frame = stack.back();
    CPdfiumDictionary* child = frame.child;
    if (child && seen.insert(child).second) {
      frame.child = NextOf(child);
      stack.push_back({child, Entry(child, "First"), 0});
      continue;
    }
    if (child) {
      frame.child = nullptr;
      continue;
    }
    const Frame done = frame;
    stack.pop_back();
    const bool closed = done.node != root && CountOf(done.node) < 0;
    if (done.visible != 0 || done.node->KeyExist("Count")) SetCount(done.node, closed ? -done.visible : done.visible);
    if (!stack.empty()) stack.back().visible += 1 + (closed ? 0 : done.visible);
  }
}

}  // namespace

void RepairOutlineTree(CPdfiumDocument* pdf) {
  CPdfiumDictionary* root = OutlineRoot(pdf);
  if (!root || !Entry(root, "First")) return;
  // The root counts as met, so that an item whose First leads back to it
  // ends there.
  std::set<uint32_t> seen;
  if (root->GetObjNum()) seen.insert(root->GetObjNum());
  // Each frame is a dictionary whose children are being walked, the child
  // walked last and the one to look at next.
  struct Frame {
    CPdfiumDictionary* parent;
    CPdfiumDictionary* prev;
    CPdfiumDictionary* child;
  };
  std::vector<Frame> stack{{root, nullptr, Entry(root, "First")}};
  bool cut = false;
  size_t steps = 0;
  while (!stack.empty() && ++steps < pdf_api_limits::kMaxOutlineSteps) {
    Frame& frame = stack.back();
    CPdfiumDictionary* child = frame.child;
    if (child && !seen.insert(child->GetObjNum()).second) {
      // Met again: the link that led back here is cut, so the item keeps
      // its first place and the list ends.
      if (frame.prev) {
        frame.prev->RemoveFor("Next");
      } else {
        frame.parent->RemoveFor("First");
      }
      child = frame.child = nullptr;
      cut = true;
    }
    if (!child) {
      if (frame.prev && Entry(frame.parent, "Last") != frame.prev) Link(frame.parent, "Last", frame.prev, pdf);
      if (!frame.prev) frame.parent->RemoveFor("Last");
      stack.pop_back();
      continue;
    }
    if (Entry(child, "Parent") != frame.parent) Link(child, "Parent", frame.parent, pdf);
    if (frame.prev && Entry(child, "Prev") != frame.prev) Link(child, "Prev", frame.prev, pdf);
    if (!frame.prev && child->KeyExist("Prev")) child->RemoveFor("Prev");
    // A Next to the item itself ends its list; readers that follow it would
    // loop, so it is dropped.
    if (Entry(child, "Next") == child) child->RemoveFor("Next");
    frame.prev = child;
    frame.child = NextOf(child);
    stack.push_back({child, nullptr, Entry(child, "First")});
  }
  if (cut) RecountOutline(root);
}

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
  if (item->IsDirect() && !pdf->AddIndirectObject(item)) return false;
  Link(item, "Parent", effective, pdf);
  CPdfiumDictionary* next = nullptr;
  if (after) {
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
  if (!after || !Entry(effective, "First")) Link(effective, "First", item, pdf);
  if (!next) Link(effective, "Last", item, pdf);
  AdjustOutlineCounts(effective, VisibleLines(item));
  return true;
}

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
  AdjustOutlineCounts(parent, -VisibleLines(item));
}

CPdfOutlines::CPdfOutlines(CEngineDocument* document)
    : pdf_(document ? document->GetPdfDocument() : nullptr), document_(document) {}

IPdfBookmark* CPdfOutlines::GetFirstChild(IPdfBookmark* parent) {
  if (!pdf_) return nullptr;
  CPdfiumDictionary* dict = BookmarkItem(parent);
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
  RepairOutlineTree(document ? document->GetPdfDocument() : nullptr);
  return outlines;
}
