#pragma once

// CAppearanceStateDict: an appearance sub-dictionary that maps state names
// (a check box's on-state and "Off") to streams, with one entry per state
// it has handed out or been given; the entries belong to it.

#include <map>

#include "pdf/annot/engine/appearance_entry.h"
#include "platform/pdf/base/pdfium_byte_string.h"

class CEngineDocument;
class CPdfiumDictionary;

class CAppearanceStateDict final : public IAppearanceEntry {
 public:
  // Over `dict`, each stream state entered; without one, over a new
  // indirect dictionary of the document. Without document, empty.
  CAppearanceStateDict(CPdfiumDictionary* dict, CEngineDocument* document);
  ~CAppearanceStateDict() override;
  CAppearanceStateDict(const CAppearanceStateDict&) = delete;
  CAppearanceStateDict& operator=(const CAppearanceStateDict&) = delete;

  int GetKind() const override { return 0; }
  CPdfiumObject* GetPdfObject(CPdfiumObjectList* objects) const override;
  CPdfiumDictionary* GetAppearanceOwner() const { return dict_; }

  // Stores `entry` (taken over) under a state name; nothing without entry
  // or dictionary (the entry is released).
  void SetAppearanceEntry(const CPdfiumByteString& state, IAppearanceEntry* entry, CPdfiumObjectList* objects);
  // The entry of a state; null when none.
  IAppearanceEntry* FindAppearanceEntry(const CPdfiumByteString& state) const;
  // A state other than "Off" among the entries, else "On".
  CPdfiumByteString GetOnStateName() const;

 private:
  CPdfiumDictionary* dict_ = nullptr;
  std::map<CPdfiumByteString, IAppearanceEntry*> entries_;
};

// A state dictionary over a new indirect dictionary.
CAppearanceStateDict* NewAppearanceDict(CEngineDocument* document);
// Over an existing sub-dictionary; null when either is missing.
CAppearanceStateDict* WrapAppearanceDict(CPdfiumDictionary* dict, CEngineDocument* document);
// "Off".
CPdfiumByteString GetOffStateName();
