#pragma once

// One control of a form field: its widget annotation (or the field itself
// when field and widget are merged). Every operation clears the last error
// first; without its engine record an operation gives 0x80004003 and 0,
// false or null. Hosts call the operations by position, so the slot order
// is fixed. Header-only: hosts include it.

#include <cstdint>

#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfField;
class IPdfWidgetAnnotation;

// The one id a control answers (a type test; nothing is handed out).
inline constexpr PdfInterfaceId kPdfFieldControlId = {
    0xA774198F, 0x9868, 0x459E, {0x8C, 0x1C, 0x03, 0x59, 0x73, 0xB7, 0xBA, 0x62}};

class IPdfFieldControl : public IPdfUnknown {
 public:
  virtual uint32_t GetObjectNumber() = 0;                 // slot 5: the widget's number
  virtual IPdfField* GetField() = 0;                      // slot 6: 0x80131501 without field
  virtual IPdfWidgetAnnotation* GetAnnotation() = 0;      // slot 7: 0x80131509 without widget
  virtual int32_t GetFieldType() = 0;                     // slot 8: PdfFieldType, 0 for none
  // Slot 9. A check box or radio control's export value ("Yes" when
  // empty); an empty text for other kinds.
  virtual IPdfWideString* GetExportValue() = 0;
  // Slot 10. The on-state name (the index with an Opt array); empty for
  // other kinds.
  virtual IPdfByteString* GetCheckedStateName() = 0;
  virtual bool IsChecked() = 0;                           // slot 11: AS is the on-state
  virtual bool IsDefaultChecked() = 0;                    // slot 12: DV is the on-state
  // Slot 13. A copy of the widget in the same field, on no page; null for
  // a signature field's control.
  virtual IPdfFieldControl* Duplicate() = 0;
  virtual bool IsVisible() = 0;                           // slot 14: neither Hidden nor NoView
  virtual bool SetVisible(bool visible) = 0;              // slot 15
  virtual bool IsLocked() = 0;                            // slot 16
  virtual bool SetLocked(bool locked) = 0;                // slot 17
  virtual bool IsPrintable() = 0;                         // slot 18: Print and not Hidden
  virtual bool SetPrintable(bool printable) = 0;          // slot 19
  // Slot 20. Draws the widget's normal appearance again from its field's
  // current value, DA, Q, MK and Comb, Multiline and Password flags, as a
  // viewer does; a check box or radio control keeps an appearance that has
  // its on and Off states and gets both when it lacks one. False when it
  // cannot show the value: 0x80131509 without widget, 0x80131501 for a
  // widget without Rect, a signature field, or a value with characters
  // its font cannot show (that appearance then lacks them).
  virtual bool UpdateAppearance() = 0;
};
