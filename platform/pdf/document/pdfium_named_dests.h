#pragma once

// CPdfiumNamedDests: the named destinations of one document for a reader
// that looks many of them up (a conversion reading every page's links).
// After a few lookups it indexes the Dests name tree once, where an index
// answers as the walk of CPdfiumNameTree::LookupNamedDest would; trees it
// cannot vouch for (nodes reached twice, keys outside their Limits, pairs
// in direct nodes, more than kMaxNamedDestIndexPairs pairs) are walked for
// every lookup as before. The index holds object numbers, never pointers:
// a pair found there is read again through its node and used only while it
// still holds the name, and a name it lacks is looked for in the tree, so
// objects read again or names added since stay safe and found. Copies of
// one file (documents loaded from one open seed) share the index: the
// first copy to need it makes it, the others take it from the seed as soon
// as it is made, without walking the tree first.

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/document/pdfium_name_tree.h"

class CPdfiumArray;
class CPdfiumDocument;

class CPdfiumNamedDests {
 public:
  explicit CPdfiumNamedDests(CPdfiumDocument* document) : document_(document) {}

  CPdfiumDocument* GetDocument() const { return document_; }
  // What CPdfiumNameTree::LookupNamedDest(document, name) answers (for a
  // tree edited after it was indexed: a pair of that name).
  CPdfiumArray* Lookup(const CPdfiumByteString& name);
  // True once the tree is indexed (false while lookups still walk it).
  bool IsIndexed() const { return state_ == State::kIndexed; }

  // Lookups that walk the tree before it is indexed: a document with few
  // links never pays for reading its whole tree.
  static constexpr size_t kWalkedLookups = 8;

 private:
  enum class State { kWalking, kIndexed, kWalkAlways };

  using Index = std::unordered_map<std::wstring, CPdfiumNameTree::PairPlace>;
  // The index of the document's tree, or of the file's when the document
  // is a copy loaded from a seed; null when the tree cannot be indexed.
  std::shared_ptr<const Index> MakeIndex() const;
  // Takes the index another copy of the file made; false when the
  // document is no copy or no copy made one yet.
  bool TakeMadeIndex();

  CPdfiumDocument* document_;
  State state_ = State::kWalking;
  size_t lookups_ = 0;
  std::shared_ptr<const Index> first_;
};
