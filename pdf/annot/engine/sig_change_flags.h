#pragma once

// The check of what changed in a signed document after it was signed: the
// revision that wrote the signature dictionary is found by reading the
// file's cross-reference sections one at a time, opened as a second
// engine document, checked against the signature's byte ranges, and
// compared with the current document page by page.

#include <cstdint>
#include <vector>

class CEngineDocument;
class CPdfiumDictionary;
class CPdfiumObject;

enum SigChangeFlag : uint32_t {
  kSigChangePages = 0x01,          // another page list
  kSigChangeContent = 0x02,        // Contents or Resources of a page reach a newer object
  kSigChangeAnnots = 0x04,         // an annotation other than a widget was written after signing
  kSigChangeWidgets = 0x08,        // a widget or field of both revisions was written after signing
  kSigChangeNewWidgets = 0x10,     // a widget or field only in the current document
  kSigChangeRemovedWidgets = 0x20, // a widget or field only in the signed revision
  kSigChangeOther = 0x40,          // only objects the page comparison does not reach (the
                                   // document information, the catalog) were written after signing
};

// Returned when the check cannot be made: no parser or file, an unreadable
// or uncovered signed revision, or an object that cannot be told covered.
inline constexpr uint32_t kSigChangeUnknown = 0xFFFFFFFF;

// Sorted object numbers written by the revisions after the signed one.
using SigChangedSet = std::vector<uint32_t>;

uint32_t GetSigChangeFlags(CPdfiumDictionary* signature, CEngineDocument* document);

// True when the signature's byte ranges hold every object the document's
// parser lists, the signature dictionary itself excepted.
bool IsRevisionCovered(CEngineDocument* document, const CPdfiumDictionary* signature);

// The comparisons, each adding to *flags; false where the walk stopped.
bool ComparePages(CEngineDocument* current, CEngineDocument* signedRevision, SigChangedSet* changed,
                  uint32_t* flags);
bool ComparePageObjects(const CPdfiumDictionary* signedPage, const CPdfiumDictionary* currentPage,
                        SigChangedSet* changed, uint32_t* flags);
bool ComparePageAnnots(const CPdfiumDictionary* signedPage, const CPdfiumDictionary* currentPage,
                       SigChangedSet* changed, uint32_t* flags);
void CompareWidgetSets(const std::vector<const CPdfiumDictionary*>& signedWidgets,
                       const std::vector<const CPdfiumDictionary*>& currentWidgets, const SigChangedSet& changed,
                       uint32_t* flags);
// The annotations of a page's Annots, split into widgets and the others,
// each sorted by object number.
void CollectPageAnnots(const CPdfiumDictionary* page, std::vector<const CPdfiumDictionary*>* annots,
                       std::vector<const CPdfiumDictionary*>* widgets);
// The object numbers of the widgets (signature widgets left out) and of
// their parent fields, sorted.
std::vector<uint32_t> CollectWidgetObjNums(const std::vector<const CPdfiumDictionary*>& widgets);
// False when `object` reaches an object of *changed (whose number is then
// taken out of the set); page, page tree and catalog dictionaries are not
// entered, and each object is visited once.
bool IsUnchangedTree(const CPdfiumObject* object, SigChangedSet* changed);
