#pragma once

// The main interface of a path object (slots 5 to 17 in
// pdf_page_object_main.h), then its own: paint mode, path and fill rule.
// Header-only: hosts include it.

#include <cstdint>

#include "pdf_page_object_main.h"

class IPdfPath;

// Paint-mode bits (slots 18 and 19).
enum PdfPaintMode : uint32_t {
  kPdfPaintFill = 1,
  kPdfPaintStroke = 2,
};

class IPdfPathObject : public IPdfPageObjectMain {
 public:
  // Slot 18. PdfPaintMode bits: filled, stroked.
  virtual uint32_t GetPaintMode() = 0;
  // Slot 19. Sets stroking from bit 1; bit 0 fills (keeping the rule of a
  // filled path, non-zero winding for an unfilled one) or removes the
  // fill. True.
  virtual bool SetPaintMode(uint32_t mode) = 0;
  // Slot 20. The path, sharing its points.
  virtual IPdfPath* GetPath() = 0;
  // Slot 21. Shares the points of `path`; false with 0x80070057 for null.
  virtual bool SetPath(IPdfPath* path) = 0;
  // Slot 22. True when the path is filled even-odd.
  virtual bool IsEvenOdd() = 0;
  // Slot 23. Sets the fill rule; false with 0x80131509 for an unfilled
  // path.
  virtual bool SetEvenOdd(bool evenOdd) = 0;
};
