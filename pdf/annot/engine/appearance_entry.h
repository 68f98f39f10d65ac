#pragma once

// IAppearanceEntry: one entry of an AP dictionary: a state dictionary
// (kind 0, CAppearanceStateDict) or one appearance stream (kind 1,
// CAppearanceStream).

class CPdfiumObject;
class CPdfiumObjectList;

class IAppearanceEntry {
 public:
  virtual ~IAppearanceEntry() = default;
  // 0 for a state dictionary, 1 for a stream.
  virtual int GetKind() const = 0;
  // The PDF object to store in the AP dictionary.
  virtual CPdfiumObject* GetPdfObject(CPdfiumObjectList* objects) const = 0;
  // True for an entry of the same kind over the same PDF object (the same
  // pointer or the same object number).
  bool IsSame(const IAppearanceEntry* other) const;
  // Deletes the entry.
  void Release() { delete this; }
};
