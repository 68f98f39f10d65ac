#pragma once

// A default-style (DS) text of free-text annotations and rich-text fields,
// with its CSS parts. Every operation clears the last error first; null
// arguments give 0x80070057. Hosts call the operations by position, so the
// slot order is fixed. Header-only: hosts include it.

#include <cstdint>

#include "pdf_color.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfDefaultStyle : public IPdfUnknown {
 public:
  virtual bool SetStyleString(IPdfWideString* text) = 0;    // slot 5: the whole DS text
  virtual IPdfWideString* GetStyleString() = 0;            // slot 6
  virtual IPdfWideString* GetFontFamily() = 0;             // slot 7
  virtual bool SetFontFamily(IPdfWideString* family) = 0;  // slot 8
  virtual bool IsBold() = 0;                               // slot 9
  virtual bool IsItalic() = 0;                             // slot 10
  virtual float GetFontSize() = 0;                         // slot 11
  virtual bool SetFontSize(float size) = 0;                // slot 12
  virtual IPdfColor* GetColor() = 0;                       // slot 13
  virtual bool SetColor(IPdfColor* color) = 0;             // slot 14
  virtual int32_t GetTextAlign() = 0;                      // slot 15: 0 left, 1 centre, 2 right
  virtual bool SetTextAlign(int32_t align) = 0;            // slot 16
  virtual bool SetBold(bool bold) = 0;                     // slot 17
  virtual bool SetItalic(bool italic) = 0;                 // slot 18
};
