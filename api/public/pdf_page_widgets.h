#pragma once

// A page's form widgets: a list walked with enumerators over the page's
// annotation list (read live at each step, stopping only at widgets of a
// form field), into which a host creates, inserts, copies and pastes
// widgets; each widget as an entry over its field control. Every operation
// clears the last error first. Hosts call the operations by position, so
// the slot order is fixed. Header-only: hosts include it.

#include <cstdint>

#include "pdf_buffer.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfFieldControl;
class IPdfWidgetEntry;

// The ids the enumerators and the entries answer (type tests).
inline constexpr PdfInterfaceId kPdfWidgetEnumeratorId = {
    0x5B0E2C1A, 0x7D43, 0x4E96, {0x9A, 0x21, 0x6C, 0x3F, 0x84, 0x0B, 0xD5, 0x17}};
inline constexpr PdfInterfaceId kPdfWidgetEntryId = {
    0x8E41A7D3, 0x2C9B, 0x4F50, {0xB6, 0x0D, 0x13, 0x7A, 0xE2, 0x58, 0xC9, 0x4F}};

// A place in the page's annotation list: -1 before the first annotation,
// the annotation count after the last, else the index of a field widget.
class IPdfWidgetEnumerator : public IPdfUnknown {
 public:
  // Slot 5. On to the next field widget; false at the end (place kept).
  // 0x80131509 when already at or past the last annotation.
  virtual bool MoveNext() = 0;
  // Slot 6. Back to the previous field widget; 0x80131509 at 0 or before.
  virtual bool MovePrevious() = 0;
  // Slot 7. The widget here; null with 0x80131501 off a field widget.
  virtual IPdfWidgetEntry* GetCurrent() = 0;
  // Slot 8. True for the same list and place; else 0x80131501.
  virtual bool IsSamePosition(IPdfWidgetEnumerator* other) = 0;
  virtual bool SetPosition(IPdfWidgetEnumerator* other) = 0;  // slot 9
  // Slot 10. A copy; 0x80131501 unless on an annotation.
  virtual IPdfWidgetEnumerator* Clone() = 0;
};

class IPdfWidgetEntry : public IPdfUnknown {
 public:
  virtual uint32_t GetObjectNumber() = 0;       // slot 5: the widget's number
  virtual int32_t GetFieldType() = 0;           // slot 6: PdfFieldType
  virtual IPdfFieldControl* GetControl() = 0;   // slot 7
  // Slot 8. Gives the widget the field of that full name (made when none).
  virtual bool MoveToField(IPdfWideString* fullName) = 0;
  virtual IPdfWideString* GetFieldName() = 0;   // slot 9
  // Slot 10. A copy of the widget in the same field, on no page.
  virtual IPdfWidgetEntry* Duplicate() = 0;
  // Slot 11. The widget and its field's full name as bytes for
  // IPdfPageWidgets::PasteWidget (0x80070057 without a control).
  virtual IPdfBuffer* SaveToBuffer() = 0;
};

class IPdfPageWidgets : public IPdfUnknown {
 public:
  virtual bool IsEmpty() = 0;                                   // slot 5: no widget annotation
  virtual IPdfWidgetEnumerator* CreateEnumerator() = 0;         // slot 6: at -1
  virtual IPdfWidgetEnumerator* CreateEnumeratorAtEnd() = 0;    // slot 7: at the count
  // Slot 8. A new field of that kind and full name with its widget at the
  // page's end (0x80131501 when refused, as for a name in use by another
  // kind); an enumerator on it.
  virtual IPdfWidgetEnumerator* CreateWidget(uint32_t fieldType, IPdfWideString* fullName) = 0;
  // Slots 9, 10. Puts the entry's widget (or a duplicate) on this page, at
  // the end or at the enumerator's place; a widget of another document's
  // form is taken over with its field. The entry then stands for it.
  virtual IPdfWidgetEnumerator* InsertWidget(IPdfWidgetEntry* entry, bool duplicate) = 0;
  virtual IPdfWidgetEnumerator* InsertWidgetAt(IPdfWidgetEnumerator* at, IPdfWidgetEntry* entry,
                                               bool duplicate) = 0;
  // Slot 11. Places the widget of the enumerator's entry on this page.
  virtual bool AddWidgetOfEntry(IPdfWidgetEnumerator* at) = 0;
  // Slot 12. Removes every widget annotation, last first.
  virtual bool RemoveAllWidgets() = 0;
  // Slot 13. Re-creates a widget of IPdfWidgetEntry::SaveToBuffer at the
  // enumerator's place, in the field of its name (made when none; not
  // pasted when two fields carry the name).
  virtual IPdfWidgetEnumerator* PasteWidget(IPdfWidgetEnumerator* at, IPdfBuffer* buffer) = 0;
  // Slot 14. As CreateWidget, with a number appended to a name in use.
  virtual IPdfWidgetEnumerator* CreateWidgetUniqueName(uint32_t fieldType, IPdfWideString* fullName) = 0;
};
