#pragma once

// CPdfAActionCleaner: keeps the action types that PDF/A allows (GoTo,
// GoToR, GoToE, Thread, URI, SubmitForm, and Named actions that move
// between pages) and takes every other action out of the document's action
// chains, re-linking each chain around it. It also runs the JavaScript
// pass: the document's JavaScript name tree is emptied and the actions of
// the outline filtered. Cycles in Next chains and outline links are cut
// where they close.

#include <cstddef>
#include <memory>
#include <set>
#include <vector>

class CPdfAConverter;
class CPdfiumArray;
class CPdfiumBookmarkTree;
class CPdfiumBookmark;
class CPdfiumDictionary;

class CPdfAActionCleaner {
 public:
  explicit CPdfAActionCleaner(CPdfAConverter* converter);
  ~CPdfAActionCleaner();
  CPdfAActionCleaner(const CPdfAActionCleaner&) = delete;
  CPdfAActionCleaner& operator=(const CPdfAActionCleaner&) = delete;

  // Empties and removes the catalog's Names/JavaScript tree and filters
  // the catalog's open action and every outline item's action. False
  // without a document or catalog.
  bool RemoveJavaScript();
  // Filters the action of `item` and of its descendants; a null item is
  // the outline root.
  bool FilterOutlineActions(const CPdfiumBookmarkTree& tree, const CPdfiumBookmark* item);
  // Filters the action in the `key` entry of `dict`, storing what replaces
  // it or removing the entry. False without a document or dictionary.
  bool FilterActionEntry(CPdfiumDictionary* dict, const char* key = "A");
  // The action that takes the place of `action` in its container: the
  // action itself when allowed (its Next chain filtered in place, changed
  // false), else the first surviving action of its Next chain or null
  // (changed true). A result that is no object of the document lives as
  // long as the cleaner.
  CPdfiumDictionary* FilterAction(CPdfiumDictionary* action, bool* changed);
  // Filters every element of a Next array in place; returns the array.
  CPdfiumArray* FilterActionArray(CPdfiumArray* array);

  // True for an action that PDF/A allows.
  static bool IsAllowedAction(const CPdfiumDictionary* action);

 private:
  bool WalkOutline(const CPdfiumBookmarkTree& tree, const CPdfiumBookmark* item, size_t depth);
  void FilterNext(CPdfiumDictionary* action, CPdfiumDictionary* next);

  CPdfAConverter* converter_;
  // Copies made for results that the document does not hold.
  std::vector<std::unique_ptr<CPdfiumDictionary>> copies_;
  // The actions of the chain being filtered, to cut a Next that leads back.
  std::set<const CPdfiumDictionary*> path_;
  // Actions filtered for the current entry, bounded against hostile chains.
  size_t visits_ = 0;
  std::set<const CPdfiumDictionary*> outlineSeen_;
};
