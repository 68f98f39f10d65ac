#pragma once

// CPdfObjectHolder: owns a private copy of one platform object, for the
// PDF/A conversion (a converted colour space, for instance). The held object
// is always a direct copy made here, never an object of a document.

#include <memory>

class CPdfiumObject;

class CPdfObjectHolder {
 public:
  CPdfObjectHolder();
  virtual ~CPdfObjectHolder();
  CPdfObjectHolder(const CPdfObjectHolder&) = delete;
  CPdfObjectHolder& operator=(const CPdfObjectHolder&) = delete;

  // Always false: a holder is no fix-up object.
  virtual bool IsFixup() const { return false; }

  // Holds a new copy of `object` (references inside keep their numbers).
  // Null, or the very object already held, changes nothing; a copy that
  // cannot be made (unreadable stream data) leaves the holder empty.
  void SetObject(const CPdfiumObject* object);
  // Releases the held copy.
  void Reset();
  // The held copy; null when empty.
  CPdfiumObject* GetObject() const { return object_.get(); }

  // Set when the object the result stands for must go: its place is taken
  // by the held copy, or by DeviceRGB when none is held.
  bool IsReplace() const { return replace_; }
  void SetReplace(bool replace) { replace_ = replace; }
  // Set when a DeviceCMYK name was replaced inside the converted value.
  bool IsCmykReplaced() const { return cmykReplaced_; }
  void SetCmykReplaced(bool replaced) { cmykReplaced_ = replaced; }

 private:
  std::unique_ptr<CPdfiumObject> object_;
  bool replace_ = false;
  bool cmykReplaced_ = false;
};
