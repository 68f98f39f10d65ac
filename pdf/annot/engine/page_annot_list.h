#pragma once

// CPageAnnotList: the annotation list of one engine page. Entry i, the
// platform list's annotation i and element i of the page's Annots denote
// the same annotation; every insertion or removal changes the three at the
// same index. The list owns one CAnnotHandle per entry; a handle that
// leaves the entries (removed or replaced) moves to the detached list,
// which owns it until the list is destroyed, so handles handed out stay
// valid for the life of the list.
//
// Building the list changes nothing but what the platform list repairs
// (elements that are no dictionary, direct dictionaries) and a P that
// names another object than the page; a missing P stays missing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CAnnotHandle;
class CEngineDocument;
class CEnginePage;
class CPdfiumAnnot;
class CPdfiumAnnotList;
class CPdfiumDictionary;
class CPdfiumObjectList;

class CPageAnnotList {
 public:
  // Builds the list of `page` (Annots repaired by the platform list).
  explicit CPageAnnotList(CEnginePage* page);
  ~CPageAnnotList();
  CPageAnnotList(const CPageAnnotList&) = delete;
  CPageAnnotList& operator=(const CPageAnnotList&) = delete;

  CEnginePage* GetPage() const { return page_; }
  // The object list of the page's document; null without one.
  CPdfiumObjectList* GetObjectList() const;
  CPdfiumAnnotList* GetPlatformList() const { return platform_.get(); }

  int32_t GetAnnotCount() const { return static_cast<int32_t>(entries_.size()); }
  // The entry at `index` after checking it against the platform list
  // (re-seated when they differ); null outside the list.
  CAnnotHandle* GetAnnotAt(int32_t index);
  // Seats the entry at `index` on `annot` (taken over): the old handle is
  // detached and Annots element `index` refers to `annot`'s dictionary.
  bool RefreshAnnotEntry(int32_t index, CPdfiumAnnot* annot);

  // Inserts `handle` at the end; see InsertAnnotAt.
  int32_t InsertAnnot(CAnnotHandle* handle, CPdfiumObjectList* objects, bool exactHandle);
  // Inserts `handle` at `index` (-1 front, -2 end, else 0 to the count)
  // with Annots, writes its P and, for a markup annotation with a Popup
  // dictionary not yet listed, lists the pop-up right after it with its
  // Parent. Without `exactHandle`, a detached handle of the same object
  // number is listed in its place. The list owns the listed handles. -1
  // for a missing handle or object list, an index outside those forms, or
  // an annotation already listed.
  int32_t InsertAnnotAt(int32_t index, CAnnotHandle* handle, CPdfiumObjectList* objects, bool exactHandle);
  // Inserts before `reference` (by pointer, else object number); at the
  // front when it is null or not listed.
  int32_t InsertAnnotBefore(const CAnnotHandle* reference, CAnnotHandle* handle, CPdfiumObjectList* objects,
                            bool exactHandle);
  // Inserts an annotation read from a buffer of SaveAnnotToBuffer at
  // `index`; -1 when the data does not give one.
  int32_t InsertAnnotFromData(int32_t index, const uint8_t* bytes, size_t count, CEngineDocument* document);

  // Removes the entry at `index` with its listed pop-up (from the list and
  // Annots); the removed handles are detached and lose P. False outside
  // the list.
  bool RemoveAnnot(int32_t index);
  // RemoveAnnot at the handle's index (pointer, else object number).
  bool RemoveAnnotHandle(const CAnnotHandle* handle);
  // The index by pointer, else by object number; -1 when not listed.
  int32_t IndexOfAnnot(const CAnnotHandle* handle) const;

  CAnnotHandle* FindAnnotByObjNum(uint32_t objNum) const;
  CAnnotHandle* FindAnnotByDict(const CPdfiumDictionary* dict) const;
  CAnnotHandle* FindAnnotByPlatformAnnot(const CPdfiumAnnot* annot) const;
  // The listed pop-up of an annotation dictionary: the dictionary itself
  // when it is a Popup, else its Popup entry; null when not listed.
  CAnnotHandle* FindPopupHandle(const CPdfiumDictionary* dict) const;
  CAnnotHandle* FindPopupOfHandle(const CAnnotHandle* handle) const;
  // The first detached handle of an object number; it stays detached.
  CAnnotHandle* FindDetachedAnnot(uint32_t objNum) const;
  // The same, but the handle leaves the detached list: the caller owns it.
  CAnnotHandle* TakeDetachedAnnot(uint32_t objNum);
  size_t GetDetachedCount() const { return detached_.size(); }

  // Puts a new annotation over `dict` at `index` unless the entry there
  // already stands for it.
  bool SetAnnotDictAt(int32_t index, CPdfiumDictionary* dict);
  bool SetAnnotDictByObjNum(uint32_t objNum, CPdfiumDictionary* dict);
  bool SetAnnotDictOfHandle(const CAnnotHandle* handle, CPdfiumDictionary* dict);

 private:
  // Moves `handle` to the detached list, owning `annot` (its former
  // platform annotation, or null when another holder keeps it).
  void Detach(CAnnotHandle* handle);
  // Removes `handle` from the detached list; true when it was there.
  bool Undetach(const CAnnotHandle* handle);
  // Removes the entry at `index` and its platform annotation; the handle
  // is returned owning the annotation.
  CAnnotHandle* TakeEntry(size_t index);

  CEnginePage* page_;
  std::vector<CAnnotHandle*> entries_;
  std::unique_ptr<CPdfiumAnnotList> platform_;
  std::vector<CAnnotHandle*> detached_;
  // Platform annotations taken out while re-seating that no handle holds.
  std::vector<std::unique_ptr<CPdfiumAnnot>> orphans_;
};

// The page list made by the page's GetAnnotList; null for a page without
// platform page.
CPageAnnotList* NewPageAnnotList(CEnginePage* page);
void FreePageAnnotList(CPageAnnotList* list);
