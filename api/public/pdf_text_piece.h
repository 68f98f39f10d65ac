#pragma once

// Text pieces that headers, footers, Bates numbers and text watermarks are
// composed of: literal texts, number fields and groups of pieces. The
// watermark creator makes them. Operations after the object base clear the
// last error first unless their comment says otherwise. Hosts call the
// operations by position, so the slot order is fixed. Header-only: hosts
// include it.

#include <cstdint>

#include "pdf_list.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

// Piece types (slot 5).
enum PdfTextPieceType : uint32_t {
  kPdfNumberFieldPiece = 0,
  kPdfLiteralTextPiece = 1,
  kPdfDateGroup = 2,
  kPdfPageGroup = 3,
  kPdfBatesGroup = 4,
  kPdfPlainGroup = 5,
};

// Number field kinds (IPdfNumberFieldPiece slot 8).
enum PdfNumberFieldKind : uint32_t {
  kPdfFieldBatesNumber = 0,
  kPdfFieldYear = 1,
  kPdfFieldMonth = 2,
  kPdfFieldDay = 3,
  kPdfFieldPageIndex = 4,
  kPdfFieldPageTotal = 5,
};

class IPdfTextPiece : public IPdfUnknown {
 public:
  // Slot 5. The PdfTextPieceType; leaves the last error as it was.
  virtual uint32_t GetPieceType() = 0;
  // Slot 6. A copy; null with 0x80131509 when memory runs out.
  virtual IPdfTextPiece* Clone() = 0;
  // Slot 7. True when `other` is a piece of the same type and value;
  // leaves the last error as it was.
  virtual bool IsEqual(IPdfTextPiece* other) = 0;
};

class IPdfLiteralTextPiece : public IPdfTextPiece {
 public:
  // Slot 8. Copies the text (kPdfLengthToNul measures it); false with
  // 0x80070057 for null.
  virtual bool SetText(IPdfWideString* text) = 0;
  // Slot 9. A copy of the text.
  virtual IPdfWideString* GetText() = 0;
};

class IPdfNumberFieldPiece : public IPdfTextPiece {
 public:
  // Slot 8. The PdfNumberFieldKind given to the creator.
  virtual uint32_t GetFieldKind() = 0;
  // Slots 9-10. The number that goes with the field (a start number, an
  // offset); any value is stored.
  virtual bool SetValue(uint32_t value) = 0;
  virtual uint32_t GetValue() = 0;
  // Slots 11-12. The least number of digits; any value is stored.
  virtual bool SetWidth(uint32_t width) = 0;
  virtual uint32_t GetWidth() = 0;
};

class IPdfTextPieceGroup : public IPdfTextPiece {
 public:
  // Slot 8. Replaces the pieces with those `pieces` enumerates (shared,
  // not copied); false with 0x80070057 for null.
  virtual bool SetPieces(IPdfList* pieces) = 0;
  // Slot 9. The pieces as a list of IPdfTextPiece; null when never set.
  virtual IPdfList* GetPieces() = 0;
  // Slot 10. The pieces shown instead of the pieces; null when never set.
  virtual IPdfList* GetDisplayPieces() = 0;
  // Slot 11. As slot 8, for the pieces shown.
  virtual bool SetDisplayPieces(IPdfList* pieces) = 0;
};
