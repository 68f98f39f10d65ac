#pragma once

// CPdfiumBookmark: one outline item; CPdfiumBookmarkTree: the document
// outline, walked by First and Next (each item once, so looping chains
// end) and extended by appending top-level items.

#include <vector>

#include "platform/pdf/base/pdfium_wide_string.h"
#include "platform/pdf/document/pdfium_action.h"

class CPdfiumArray;
class CPdfiumDictionary;
class CPdfiumDocument;

class CPdfiumBookmark {
 public:
  explicit CPdfiumBookmark(CPdfiumDictionary* dict = nullptr) : dict_(dict) {}

  CPdfiumDictionary* GetDict() const { return dict_; }
  // The Title text; empty when absent.
  CPdfiumWideString GetTitle() const;
  // Dest resolved to an explicit destination; null when absent.
  CPdfiumArray* GetDest(CPdfiumDocument* document) const;
  // The action of A (an empty action when there is none).
  CPdfiumAction GetAction() const;
  // Count: open descendants when positive, closed ones when negative.
  int GetCount() const;

 private:
  CPdfiumDictionary* dict_;
};

class CPdfiumBookmarkTree {
 public:
  explicit CPdfiumBookmarkTree(CPdfiumDocument* document) : document_(document) {}

  // The items under `parent` (the top level when its dictionary is null)
  // in First and Next order; an item met again ends the list, as does
  // reaching the number of objects in the document.
  std::vector<CPdfiumBookmark> GetChildren(const CPdfiumBookmark& parent) const;
  // The first child of `parent` (top level for an empty one), and the item
  // after `item`; empty when none, or when Next leads back to the item.
  CPdfiumBookmark GetFirstChild(const CPdfiumBookmark& parent) const;
  CPdfiumBookmark GetNextSibling(const CPdfiumBookmark& item) const;

  // Links the indirect outline item `item` as the last top-level item:
  // the catalog gets an Outlines dictionary (Type Outlines) when it has
  // none; Parent, Prev, Next, First, Last and the root's Count are updated.
  // False without a catalog or for a direct item.
  bool AppendTopLevel(CPdfiumDictionary* item);

 private:
  CPdfiumDictionary* GetOutlines() const;

  CPdfiumDocument* document_;
};
