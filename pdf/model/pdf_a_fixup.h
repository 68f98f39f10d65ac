#pragma once

// CPdfAFixup: the verdict a PDF/A font fixer reaches on one font
// dictionary, shared by every fixer made for that font in a conversion.

class CPdfAFixup {
 public:
  CPdfAFixup() = default;
  virtual ~CPdfAFixup();

  // Always true: this is a fix-up object.
  virtual bool IsFixup() const { return true; }

  // Set when the font cannot be kept: its text is set in substitute fonts.
  bool IsRejected() const { return rejected_; }
  void SetRejected(bool rejected) { rejected_ = rejected; }

 private:
  bool rejected_ = false;
};
