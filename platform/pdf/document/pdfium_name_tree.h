#pragma once

// CPdfiumNameTree: reads a name tree (a leaf has Names [key value ...], an
// intermediate node Kids with Limits [lowest highest]). Keys compare as
// text strings. Walks follow Kids with a visited set and at most
// kMaxNameTreeDepth levels; what lies beyond counts as absent.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumArray;
class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumObject;

class CPdfiumNameTree {
 public:
  // The tree whose root is `root` (may be null: an empty tree).
  explicit CPdfiumNameTree(CPdfiumDictionary* root) : root_(root) {}
  // The tree of `category` ("Dests", "EmbeddedFiles", "JavaScript"...) in
  // the catalog's Names dictionary; empty when absent.
  CPdfiumNameTree(CPdfiumDocument* document, std::string_view category);

  CPdfiumDictionary* GetRoot() const { return root_; }
  // The value of `name`, references followed; null when absent.
  CPdfiumObject* LookupValue(const CPdfiumWideString& name) const;
  // The number of pairs in the tree.
  size_t GetCount() const;
  // The value at `index` in tree order, and its name; null past the end.
  CPdfiumObject* LookupValueAndName(size_t index, CPdfiumWideString* name) const;
  // The index of `name` in tree order; -1 when absent.
  int GetIndex(const CPdfiumWideString& name) const;
  // Calls visit(name, value) for each pair in tree order (values with
  // references followed, possibly null) until it returns false.
  void ForEach(const std::function<bool(const CPdfiumWideString& name, CPdfiumObject* value)>& visit) const;

  // A named destination: the Dests name tree, then the catalog's Dests
  // dictionary; a dictionary value gives its D. Null when absent or not
  // an array.
  static CPdfiumArray* LookupNamedDest(CPdfiumDocument* document, const CPdfiumByteString& name);
  // The rest of LookupNamedDest once the tree gave `treeValue` for `name`
  // (null when it has none): the catalog's Dests dictionary in its place,
  // then the array or a dictionary's D.
  static CPdfiumArray* NamedDestFromTreeValue(CPdfiumDocument* document, const CPdfiumByteString& name,
                                              CPdfiumObject* treeValue);

  // Where a pair lies: the object number of the node whose Names array
  // holds it and the index of the pair's value in that array.
  struct PairPlace {
    uint32_t node;
    size_t value;
  };
  // Fills `first` with the first pair of every key text in tree order, for
  // lookups that answer as LookupValue does: true only when every lookup
  // would, that is when no node is reached twice, every key lies within the
  // Limits of each node above it, every node holding pairs is an indirect
  // object, and the tree holds at most `maxPairs` pairs. False leaves
  // `first` incomplete.
  bool IndexFirstPairs(size_t maxPairs, std::unordered_map<std::wstring, PairPlace>* first) const;
  // True when string object `key` is the key of `name` (compared as text,
  // as lookups compare).
  static bool IsKeyOf(const CPdfiumObject& key, const CPdfiumWideString& name);

 private:
  // Calls visit(key, pairs, value) for each pair in tree order until it
  // returns false: `key` the pair's string object, `pairs` the leaf's Names
  // array and `value` the index of the pair's value in it, read only by a
  // visitor that needs it. With `name`, subtrees whose Limits exclude it
  // are skipped.
  template <typename F>
  void Walk(const CPdfiumWideString* name, F&& visit) const;

  CPdfiumDictionary* root_;
};
