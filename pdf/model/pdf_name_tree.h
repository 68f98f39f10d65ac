#pragma once

// CPdfNameTree: reads and edits one name tree of the catalog's Names
// dictionary ("JavaScript", "EmbeddedFiles", "Pages", "Dests"...). A leaf
// holds Names [key value ...] sorted by key; an intermediate node holds
// Kids, each with Limits [lowest highest]. Keys compare as texts, code
// point by code point. Walks and descents follow Kids with a visited set
// and at most pdfium_limits::kMaxNameTreeDepth levels; what lies beyond
// counts as absent.

#include <functional>

#include "pdf/model/pdf_object_ptr.h"
#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumArray;
class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumObject;

// How a search over a sorted Names or Kids array ends when the name is not
// found: -1, or the position where it would be inserted.
enum class NameSearchMode { kExact, kInsertion };

class CPdfNameTree {
 public:
  // The tree of `category` in `document` (not owned).
  CPdfNameTree(const CPdfiumByteString& category, CPdfiumDocument* document);
  ~CPdfNameTree();
  CPdfNameTree(const CPdfNameTree&) = delete;
  CPdfNameTree& operator=(const CPdfNameTree&) = delete;

  // The category's root, found on first use and kept. With `create`, a
  // missing Names dictionary and root are made (both indirect; the new root
  // holds an empty Names array). Null when absent without `create`, or
  // without a catalog.
  CPdfiumDictionary* GetRoot(bool create);

  // Inserts the pair (name, value) where it sorts; an existing pair of the
  // same name stays (callers that replace one remove it first). A string,
  // array, dictionary or stream value is made indirect and stored as a
  // reference; other values are stored as they are. A name outside every
  // kid's Limits goes into the nearest kid (the last one for a name past
  // them all), and the Limits of the kids on the path are widened to hold
  // it. False when the tree is damaged (no leaf is reached) or the value
  // cannot be stored.
  bool Insert(const CPdfiumWideString& name, PdfObjectPtr value);
  // Removes one pair of `name`; Limits are not updated and emptied leaves
  // stay. False when the name is absent or there is no tree.
  bool Remove(const CPdfiumWideString& name);
  // Calls `function` with each pair in tree order (references resolved);
  // a trailing odd element of a Names array is ignored. An empty function
  // throws std::bad_function_call.
  void ForEach(std::function<void(const CPdfiumWideString&, CPdfiumObject*)> function);

 private:
  bool InsertIntoNode(CPdfiumDictionary* node, const CPdfiumWideString& name, PdfObjectPtr value);
  bool RemoveFromNode(CPdfiumDictionary* node, const CPdfiumWideString& name);

  CPdfiumDocument* document_;
  CPdfiumDictionary* root_ = nullptr;
  CPdfiumByteString category_;
};

// The pair index of `name` in the sorted Names array `names`; when absent,
// -1 (kExact) or the pair index where it would go (kInsertion). -1 for a
// null array; for fewer than two elements, -1 or 0.
int FindNamePosition(const CPdfiumArray* names, const CPdfiumWideString& name, NameSearchMode mode);
// The index of the kid whose Limits hold `name` (or the first kid met that
// has no Limits); when none, -1 (kExact) or the index where it would go
// (kInsertion), which may be the kid count. -1 for a null array.
int FindKidByLimits(const CPdfiumArray* kids, const CPdfiumWideString& name, NameSearchMode mode);
