#pragma once

// The look of an annotation's outline: the border style (BS) and border
// effect (BE) objects, live views whose setters write the document at
// once, and the border object that a property object's GetBorder hands
// out. Every operation clears the last error first. Header-only: hosts
// include it.

#include <cstdint>

#include "pdf_color.h"
#include "pdf_integer_list.h"
#include "pdf_unknown.h"

// S of BS.
enum PdfBorderStyleKind : int32_t {
  kPdfBorderBeveled = 0,    // B
  kPdfBorderDashed = 1,     // D
  kPdfBorderInset = 2,      // I
  kPdfBorderSolid = 3,      // S, also when absent or unknown
  kPdfBorderUnderline = 4,  // U
};

// S of BE.
enum PdfBorderEffectKind : int32_t {
  kPdfBorderEffectCloudy = 0,  // C
  kPdfBorderEffectNone = 1,    // S, also when absent
};

class IPdfBorderStyle : public IPdfUnknown {
 public:
  // Slot 5. D as integers (truncated); empty without D.
  virtual IPdfIntegerList* GetDashArray() = 0;
  // Slot 6. Writes D; 0x80070057 for null.
  virtual bool SetDashArray(IPdfIntegerList* dashes) = 0;
  virtual float GetWidth() = 0;               // slot 7: W, 1.0 when absent
  virtual bool SetWidth(float width) = 0;     // slot 8
  virtual int32_t GetStyle() = 0;             // slot 9: PdfBorderStyleKind
  virtual bool SetStyle(int32_t style) = 0;   // slot 10: above 4: 0x80070057
  // Slot 11. A copy over a new dictionary that no annotation uses until it
  // is handed to a SetBorderStyle.
  virtual IPdfBorderStyle* Clone() = 0;
};

class IPdfBorderEffect : public IPdfUnknown {
 public:
  virtual int32_t GetStyle() = 0;                  // slot 5: PdfBorderEffectKind
  virtual bool SetStyle(int32_t style) = 0;        // slot 6: above 1: 0x80070057
  virtual int32_t GetIntensity() = 0;              // slot 7: I, 1 when absent
  virtual bool SetIntensity(int32_t intensity) = 0;  // slot 8
  virtual IPdfBorderEffect* Clone() = 0;           // slot 9
};

// The border of an annotation: its colour (C) and its BS and BE.
class IPdfAnnotationBorder : public IPdfUnknown {
 public:
  // Slot 5. C; null with the last error 0 when absent.
  virtual IPdfColor* GetColor() = 0;
  // Slot 6. Writes C; a null colour removes it.
  virtual bool SetColor(IPdfColor* color) = 0;
  // Slot 7. Writes BS from a border style of this library; 0x80070057 for
  // null or another object.
  virtual bool SetBorderStyle(IPdfBorderStyle* style) = 0;
  // Slot 8. BS; without one, a new style made from the Border array that
  // takes effect once handed to SetBorderStyle.
  virtual IPdfBorderStyle* GetBorderStyle() = 0;
  virtual bool SetBorderEffect(IPdfBorderEffect* effect) = 0;  // slot 9: as SetBorderStyle
  virtual IPdfBorderEffect* GetBorderEffect() = 0;             // slot 10: as GetBorderStyle
};
