#pragma once

// CPdfAFormCleaner: removes what makes a form dynamic (NeedsRendering, XFA,
// NeedAppearances true) and strips the value and lock of signature fields.

class CPdfAConverter;

class CPdfAFormCleaner {
 public:
  explicit CPdfAFormCleaner(CPdfAConverter* converter) : converter_(converter) {}

  // False without a document or catalog; true without a form.
  bool Run();

 private:
  CPdfAConverter* converter_;
};
