#pragma once

// A style for a path object, implemented by the host and read by the text
// page's path slots (IPdfTextPage::InsertPathObject and SetPathStyle).
// Only the parts whose bit is set in GetMask are applied. Header-only:
// hosts include it.

#include <cstdint>

#include "pdf_color.h"
#include "pdf_unknown.h"

// The bits of IPdfPathStyle::GetMask.
enum PdfPathStyleMask : uint32_t {
  kPdfPathStyleStrokeColor = 0x1,
  kPdfPathStyleFillColor = 0x2,
  kPdfPathStyleLineWidth = 0x4,
  kPdfPathStyleDash = 0x8,
  kPdfPathStyleLineCap = 0x10,
  kPdfPathStyleLineJoin = 0x20,
  kPdfPathStyleMiterLimit = 0x40,
  kPdfPathStyleFillMode = 0x80,
  kPdfPathStyleStroke = 0x100,
};

class IPdfPathStyle : public IPdfUnknown {
 public:
  virtual int32_t GetDashCount() = 0;        // slot 5
  virtual const float* GetDashArray() = 0;   // slot 6: GetDashCount() floats
  virtual float GetDashPhase() = 0;          // slot 7
  virtual uint32_t GetLineCap() = 0;         // slot 8: 0 butt, 1 round, 2 square
  virtual uint32_t GetLineJoin() = 0;        // slot 9: 0 miter, 1 round, 2 bevel
  virtual float GetLineWidth() = 0;          // slot 10
  virtual float GetMiterLimit() = 0;         // slot 11
  virtual uint32_t GetMask() = 0;            // slot 12: PdfPathStyleMask bits
  // Slots 13 and 14. The colours (not adding a reference); null for none.
  virtual IPdfColor* GetFillColor() = 0;
  virtual IPdfColor* GetStrokeColor() = 0;
  virtual uint32_t GetFillMode() = 0;        // slot 15: 0 none, 1 even-odd, 2 nonzero
  virtual bool GetStroke() = 0;              // slot 16
};
