#pragma once

// The appearance dictionary AP of an annotation (IPdfAnnotationProperties
// slot 10): set a form XObject as the normal (0, N), down (1, D) or
// rollover (2, R) appearance, or two named states (check boxes, radio
// buttons), read back what a mode holds, remove all. Every operation but
// GetKind clears the last error first; 0x80131509 when there is nothing to
// give, 0x80070057 for a null argument. Header-only: hosts include it.

#include <cstdint>

#include "pdf_form_xobject.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

// A mode's entry: one stream.
class IPdfAppearanceStream : public IPdfUnknown {
 public:
  virtual int32_t GetKind() = 0;               // slot 5: 0
  virtual IPdfFormXObject* GetStream() = 0;    // slot 6: a new form object over the stream
};

// A mode's entry: a dictionary of named states.
class IPdfAppearanceStates : public IPdfUnknown {
 public:
  virtual int32_t GetKind() = 0;                                   // slot 5: 1
  virtual IPdfFormXObject* GetStateStream(IPdfByteString* name) = 0;   // slot 6
  virtual IPdfFormXObject* GetStateStream2(IPdfByteString* name) = 0;  // slot 7: as slot 6
  // Slot 8. The first state that is not Off; "On" when there is none.
  virtual IPdfByteString* GetOnStateName() = 0;
  virtual IPdfByteString* GetOffStateName() = 0;                   // slot 9: "Off"
};

class IPdfAnnotationAppearance : public IPdfUnknown {
 public:
  // Slot 5. Stores the form under the mode; Highlight, Underline,
  // Squiggly, StrikeOut and Caret forms get the blend mode Multiply.
  virtual IPdfAppearanceStream* SetStream(int32_t mode, IPdfUnknown* form) = 0;
  // Slot 6. Two named states under the mode and AS set to the current
  // one. On a widget the first name becomes an export value of the field
  // (Opt) and the state is named by its position there ("0", "1", ...).
  virtual IPdfAppearanceStates* SetStates(int32_t mode, IPdfByteString* firstName, IPdfUnknown* firstForm,
                                          IPdfByteString* secondName, IPdfUnknown* secondForm,
                                          bool firstIsCurrent) = 0;
  // Slot 7. What the mode holds: an IPdfAppearanceStream or an
  // IPdfAppearanceStates (tell them by GetKind).
  virtual IPdfUnknown* GetEntry(int32_t mode) = 0;
  virtual bool RemoveAll() = 0;  // slot 8: N, D and R
  // Slot 9. As slot 6, with the names as wide text (UTF-8 names).
  virtual IPdfAppearanceStates* SetStatesW(int32_t mode, IPdfWideString* firstName, IPdfUnknown* firstForm,
                                           IPdfWideString* secondName, IPdfUnknown* secondForm,
                                           bool firstIsCurrent) = 0;
};
