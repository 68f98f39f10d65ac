#pragma once

// CPdfAFixup: the empty base object that each PDF/A fix-up object holds;
// the conversion keeps it through a shared pointer.

class CPdfAFixup {
 public:
  CPdfAFixup() = default;
  virtual ~CPdfAFixup();

  // Always true: this is a fix-up object.
  virtual bool IsFixup() const { return true; }
};
