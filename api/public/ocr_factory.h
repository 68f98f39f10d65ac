#pragma once

// The host's way into OCR: the OCR factory of the library factory's
// creation slot 16, and the OCR parameter object it makes, which a host
// gives to converters (SetOcrParams) so that scanned pages are recognised.
// Header-only: hosts include it.

#include <cstdint>

#include "pdf_unknown.h"

// Objects the factory makes that later builds describe.
class IOcrSession;
class IOcrFieldRecognizer;

// The interface id the OCR parameter object answers; its QueryInterface
// writes the OCR engine it holds (no reference added), or null when no
// engine could be loaded.
inline constexpr PdfInterfaceId kOcrParamsObjectId = {
    0xD4116C3E, 0x7C8E, 0x4C4E, {0x9B, 0x90, 0x9A, 0x77, 0x57, 0xDE, 0xA8, 0x2D}};

// Recognition settings and the loaded OCR engine.
class IOcrParamsObject : public IPdfUnknown {
 public:
  // Slot 5. Loads the engine if no load was tried yet; true.
  virtual bool EnsureEngine() = 0;
  // Slot 6. Recognises in the languages of `codes` (1 to 297; any other
  // code is English); false when the engine refused them.
  virtual bool SetLanguages(const uint32_t* codes, uint32_t count) = 0;
  // Slot 7. Drops the settings and the engine; the next use loads again.
  virtual void Reset() = 0;
};

class IOcrFactory : public IPdfUnknown {
 public:
  // Slots 0-4: IPdfUnknown; QueryInterface answers false for every id.

  // Slot 5. A new OCR session; `result` (may be null) receives 0 when one
  // is returned, 0xFFFFFFFF when not.
  virtual IOcrSession* CreateSession(uint32_t* result) = 0;
  // Slot 6. Does nothing.
  virtual void Reserved6() = 0;
  // Slot 7. A new form-field recogniser; `result` as for slot 5.
  virtual IOcrFieldRecognizer* CreateFieldRecognizer(uint32_t* result) = 0;
  // Slot 8. A new OCR parameter object with a loaded engine; null when no
  // engine can be loaded, or (last error 0x8007000E) out of memory.
  virtual IOcrParamsObject* CreateParams() = 0;
  // Slot 9. Answers 0.
  virtual uint32_t Reserved9() = 0;
};
