#pragma once

// IPdfiumFormNotify: what an interactive form tells its host about changes
// made with notification. The Before calls may refuse a change by
// answering false; every call has a default that accepts and does nothing.

#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumFormField;
class CPdfiumInterForm;

class IPdfiumFormNotify {
 public:
  virtual ~IPdfiumFormNotify() = default;
  // Before a text or combo value becomes `value`.
  virtual bool BeforeValueChange(CPdfiumFormField* field, const CPdfiumWideString& value) { return true; }
  virtual void AfterValueChange(CPdfiumFormField* field) {}
  // Before a choice field's selection or options change.
  virtual bool BeforeSelectionChange(CPdfiumFormField* field, const CPdfiumWideString& value) { return true; }
  virtual void AfterSelectionChange(CPdfiumFormField* field) {}
  // After a check box or radio button changed its state.
  virtual void AfterCheckedStatusChange(CPdfiumFormField* field) {}
  // Around a reset and an FDF import of the whole form.
  virtual bool BeforeFormReset(CPdfiumInterForm* form) { return true; }
  virtual void AfterFormReset(CPdfiumInterForm* form) {}
  virtual bool BeforeFormImportData(CPdfiumInterForm* form) { return true; }
  virtual void AfterFormImportData(CPdfiumInterForm* form) {}
};
