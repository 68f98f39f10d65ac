#pragma once

// CPdfOutlines: the outline tree of an engine document (borrowed). Making
// it repairs the tree once (RepairOutlineTree); linking and unlinking keep
// First, Last, Next, Prev, Parent and Count consistent up the tree.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_outlines.h"

class CEngineDocument;
class CPdfiumDictionary;
class CPdfiumDocument;

class CPdfOutlines final : public CPdfRefCounted<IPdfOutlines> {
 public:
  explicit CPdfOutlines(CEngineDocument* document);

  IPdfBookmark* GetFirstChild(IPdfBookmark* parent) override;
  IPdfBookmark* GetNextSibling(IPdfBookmark* item) override;
  bool InsertChild(IPdfBookmark* item, IPdfBookmark* parent, IPdfBookmark* after) override;
  void RemoveChild(IPdfBookmark* item) override;
  IPdfBookmark* CreateChild(IPdfBookmark* parent, IPdfBookmark* after) override;

 private:
  ~CPdfOutlines() override = default;

  CPdfiumDocument* pdf_;
  CEngineDocument* document_;
};

// A new outline object for `document` (repaired first); null with
// 0x8007000e when memory runs out.
IPdfOutlines* NewOutlines(CEngineDocument* document);

// The catalog's Outlines dictionary; null when absent.
CPdfiumDictionary* OutlineRoot(CPdfiumDocument* pdf);
// Walks the tree depth first with one set of visited items: every item's
// Parent, Prev and its list's Last are set to the list that holds it; a
// link that leads to an item met before is cut (the item keeps its first
// place) and the Counts are then recomputed. A Next to the item itself
// ends its list.
void RepairOutlineTree(CPdfiumDocument* pdf);
// Links `item` after `after` (under its parent), else as the first child of
// `parent`, else of the root (made when the catalog has none); Count grows
// by one up the Parent chain. False without a document or item.
bool LinkOutlineItem(CPdfiumDocument* pdf, CPdfiumDictionary* item, CPdfiumDictionary* parent,
                     CPdfiumDictionary* after);
// Unlinks `item` using its own Prev, Next and Parent; Count shrinks by the
// item's |Count| + 1 up the Parent chain.
void UnlinkOutlineItem(CPdfiumDocument* pdf, CPdfiumDictionary* item);
// Adds `delta` visible lines below `parent`: an open dictionary counts them
// and passes them up the Parent chain; a closed one grows (or shrinks) the
// magnitude of its negative Count and hides them from the levels above.
void AdjustOutlineCounts(CPdfiumDictionary* parent, int64_t delta);
