#pragma once

// The permission editor of a security object (IPdfSecurity slot 11): the
// permission bits P of a standard security handler in the terms a user
// interface uses. Hosts call the operations by position, so the slot order
// is fixed. Header-only: hosts include it.

#include <cstdint>

#include "pdf_unknown.h"

// Print levels (slots 5 and 6).
enum PdfPrintLevel : uint32_t {
  kPdfPrintNone = 0,
  kPdfPrintLow = 1,   // P bit 4
  kPdfPrintHigh = 2,  // P bits 4 and 0x800
};

// Change levels (slots 7 and 8).
enum PdfChangeLevel : uint32_t {
  kPdfChangeNone = 0,
  kPdfChangeAssemble = 1,            // 0x400
  kPdfChangeFillForms = 2,           // 0x100
  kPdfChangeFillFormsAndAnnots = 3,  // 0x120
  kPdfChangeAll = 4,                 // 0x528
};

class IPdfPermissions : public IPdfUnknown {
 public:
  virtual uint32_t GetPrintLevel() = 0;                  // slot 5
  // Slot 6. Levels 0 to 2 set or clear the bits 4 and 0x800; others change
  // nothing.
  virtual void SetPrintLevel(uint32_t level) = 0;
  virtual uint32_t GetChangeLevel() = 0;                 // slot 7
  // Slot 8. Levels 0 to 4 set the bits 0x528 of the level; others change
  // nothing.
  virtual void SetChangeLevel(uint32_t level) = 0;
  virtual bool CanCopy() = 0;                            // slot 9: bit 0x10
  virtual void SetCanCopy(bool allowed) = 0;             // slot 10
  virtual bool CanExtractForAccessibility() = 0;         // slot 11: 0x10 or 0x200
  virtual void SetExtractForAccessibility(bool allowed) = 0;  // slot 12: bit 0x200
  // Slot 13. Kinds 2 to 12 test the bits 0x2, 0x4, 0x8, 0x10, 0x28, none,
  // none, 0x128, 0x210, 0x408, 0x800 (any of them set); other kinds: false.
  virtual bool HasPermission(uint32_t kind) = 0;
  // Slot 14. P with every reserved and unused bit set.
  virtual uint32_t GetPermissionBits() = 0;
};
