#pragma once

// COptionalContentMerger: after pages of one document were copied into
// another, pairs each copied optional-content group (OCG) and membership
// dictionary (OCMD) with its source, makes later copies of one source
// group give way to the first copy (in the page resources, forms
// included), and merges the source catalog's OCProperties into the
// destination's so that its layer list, default configuration and layer
// order hold the copied layers.

#include <map>
#include <set>
#include <string>

class CEngineDocument;
class CPdfiumArray;
class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumObject;

class COptionalContentMerger {
 public:
  // `pages` maps destination page indices to the source page indices
  // they were copied from. Nothing happens unless both documents are given
  // and the source catalog has OCProperties. With a `label`, the source's
  // layer order is listed under that heading.
  void Merge(CEngineDocument* source, CEngineDocument* destination, const std::map<int, int>& pages,
             const std::wstring& label);

 private:
  void MergeResources(CPdfiumDictionary* source, CPdfiumDictionary* destination, int depth);
  void MergeXObjects(CPdfiumDictionary* source, CPdfiumDictionary* destination, int depth);
  void PairOCGs(CPdfiumObject* source, CPdfiumObject* destination);
  void PairOptionalContent(CPdfiumDictionary* source, CPdfiumDictionary* destination);
  void ReplaceDuplicates(CPdfiumDictionary* resources, int depth, std::set<const CPdfiumObject*>* seen);
  void ReplaceInMembership(CPdfiumDictionary* membership);
  CPdfiumDictionary* FirstCopyOf(const CPdfiumObject* destination) const;
  bool FirstMeeting(const CPdfiumObject* container);
  void CopyOCDictionary(const CPdfiumDictionary* source, CPdfiumDictionary* copy, int depth);
  void CopyOCArray(const CPdfiumArray* source, CPdfiumArray* copy, int depth);
  void MergeOCProperties(const CPdfiumDictionary* source, CPdfiumDictionary* destination);
  void AppendMappedObjects(const CPdfiumArray* source, CPdfiumArray* destination);
  void MergeUsageApplications(const CPdfiumArray* source, CPdfiumArray* destination);

  // Source OCG or OCMD to its first copy in the destination.
  std::map<const CPdfiumObject*, CPdfiumDictionary*> sourceMap_;
  // A later copy to the first copy; rebuilt for every page pair.
  std::map<const CPdfiumObject*, CPdfiumDictionary*> duplicates_;
  // Source dictionaries walked in the current pair.
  std::set<const CPdfiumObject*> visited_;
  // Indirect containers copied from the source's OCProperties.
  std::set<const CPdfiumObject*> copied_;
  std::wstring label_;
  CPdfiumDocument* destinationDoc_ = nullptr;
};
