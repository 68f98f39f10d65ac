#pragma once

// The option of a choice field and the read-only snapshot lists the field
// objects hand out and take back (options, selected indices, field names),
// each with its two-way enumerator. A list never changes after it is
// filled; an enumerator is valid only while its list is alive. None of the
// list or enumerator operations touches the last error. Hosts call the
// operations by position, so the slot order is fixed. Header-only: hosts
// include it.

#include <cstdint>

#include "pdf_string.h"
#include "pdf_unknown.h"

// The id the option, integer (and control) lists and their enumerators
// answer.
inline constexpr PdfInterfaceId kPdfFieldItemListId = {
    0xBA87ACE4, 0x8065, 0x414D, {0xB4, 0xBE, 0x98, 0x4C, 0xA5, 0xB8, 0xF6, 0xE2}};
// The id the wide-string lists and their enumerators answer.
inline constexpr PdfInterfaceId kPdfWideStringListId = {
    0x194A437D, 0x970C, 0x40BE, {0x8D, 0x4B, 0x09, 0xDE, 0xF4, 0x11, 0x9D, 0x02}};

// One option of a choice field: the label shown and the export value.
// Changing it changes no field until a list holding it is passed back.
class IPdfFieldOption : public IPdfUnknown {
 public:
  // Slot 5. A new string with the value; null (0x8007000e) when out of memory.
  virtual IPdfWideString* GetValue() = 0;
  // Slot 6. Replaces the value; a null or empty argument gives an empty text.
  virtual bool SetValue(IPdfWideString* value) = 0;
  // Slot 7. As GetValue, for the label.
  virtual IPdfWideString* GetLabel() = 0;
  // Slot 8. As SetValue, for the label.
  virtual bool SetLabel(IPdfWideString* label) = 0;
};

// One list interface and one enumerator interface per element type, with
// the same operations in the same slots. QueryInterface of an enumerator
// with its list's id hands out a private position token, through which
// IsSamePosition and SetPosition read another enumerator.
#define VANTREL_FIELD_ITEM_LIST(List, Enumerator, Element)                                        \
  class Enumerator : public IPdfUnknown {                                                         \
   public:                                                                                        \
    /* Slot 5. Not started: to the first element; else one on. True on an element. */           \
    virtual bool MoveNext() = 0;                                                                  \
    /* Slot 6. One back; false (and back to not started) when leaving the first. */              \
    virtual bool MovePrevious() = 0;                                                              \
    /* Slot 7. The element (objects with a reference added); null or 0 off an element. */        \
    virtual Element GetCurrent() = 0;                                                             \
    /* Slot 8. True when `other` stands at the same place of the same list. */                   \
    virtual bool IsSamePosition(Enumerator* other) = 0;                                           \
    /* Slot 9. Takes over the place of `other` (not its started flag). */                         \
    virtual bool SetPosition(Enumerator* other) = 0;                                              \
    /* Slot 10. A new enumerator in the same state; null when out of memory. */                  \
    virtual Enumerator* Clone() = 0;                                                              \
  };                                                                                              \
  class List : public IPdfUnknown {                                                               \
   public:                                                                                        \
    /* Slot 5. True when the list has no elements. */                                             \
    virtual bool IsEmpty() = 0;                                                                   \
    /* Slot 6. A new enumerator before the first element; null when out of memory. */            \
    virtual Enumerator* CreateEnumerator() = 0;                                                   \
    /* Slot 7. A new enumerator behind the last, for walking back with MovePrevious. */           \
    virtual Enumerator* CreateEnumeratorAtEnd() = 0;                                              \
    /* Slot 8. The element count. */                                                              \
    virtual uint64_t GetCount() = 0;                                                              \
  };

VANTREL_FIELD_ITEM_LIST(IPdfFieldOptionList, IPdfFieldOptionEnumerator, IPdfFieldOption*)
VANTREL_FIELD_ITEM_LIST(IPdfFieldIntegerList, IPdfFieldIntegerEnumerator, int32_t)
class IPdfFieldControl;
VANTREL_FIELD_ITEM_LIST(IPdfFieldControlList, IPdfFieldControlEnumerator, IPdfFieldControl*)
VANTREL_FIELD_ITEM_LIST(IPdfWideStringList, IPdfWideStringEnumerator, IPdfWideString*)

#undef VANTREL_FIELD_ITEM_LIST
