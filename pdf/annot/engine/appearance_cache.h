#pragma once

// CAppearanceCache: a short-lived view of one annotation's AP dictionary
// (found or created when the cache is opened) that keeps the entries it
// has handed out or been given under N, D and R. Every change of an entry
// resets the platform annotation's cached appearance forms, so that the
// next rendering reads the new stream.

#include <map>

#include "platform/pdf/base/pdfium_byte_string.h"

class CAnnotHandle;
class CEngineDocument;
class CPdfiumDictionary;
class CPdfiumObjectList;
class IAppearanceEntry;

class CAppearanceCache {
 public:
  // Opens the AP of the handle's annotation; a missing AP is created,
  // indirect (with `objects` and `indirect`) or stored directly.
  CAppearanceCache(CAnnotHandle* handle, CPdfiumObjectList* objects, bool indirect);
  // Releases the entries; AP stays as it is.
  ~CAppearanceCache();
  CAppearanceCache(const CAppearanceCache&) = delete;
  CAppearanceCache& operator=(const CAppearanceCache&) = delete;

  CPdfiumDictionary* GetAPDict() const { return ap_; }

  // Mode 0 N, 1 D, 2 R; false for another mode.
  bool SetAppearanceStream(int mode, IAppearanceEntry* entry, CPdfiumObjectList* objects);
  // Stores the entry (taken over) under `key` as a reference; an equal
  // entry already kept stays and the new one is released. False without
  // entry or PDF object.
  bool SetAppearanceStreamByKey(const CPdfiumByteString& key, IAppearanceEntry* entry, CPdfiumObjectList* objects);
  // The entry of a mode (null for another mode) or key: a stream becomes a
  // stream entry over a new form, a dictionary a state dictionary (with a
  // document). Null when AP lacks the key.
  IAppearanceEntry* GetAppearanceEntryForMode(int mode, CEngineDocument* document);
  IAppearanceEntry* GetAppearanceEntryByKey(const CPdfiumByteString& key, CEngineDocument* document);
  // Removes N, D and R from AP.
  void RemoveAppearanceStreams();
  // Resets the platform annotation's cached appearance forms.
  void ClearAnnotAppearanceCache();

 private:
  CAnnotHandle* handle_;
  CPdfiumDictionary* ap_ = nullptr;
  std::map<CPdfiumByteString, IAppearanceEntry*> entries_;
};

// Stores the cache's AP dictionary directly under AP.
void SetAnnotAPDict(CAnnotHandle* handle, const CAppearanceCache& cache);
