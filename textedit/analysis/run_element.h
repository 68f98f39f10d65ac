#pragma once

// A run element: the analysis' view of one text run that the layout pass
// built for a line item. Implemented by the layout pass.

#include <cstdint>
#include <string>

#include "platform/pdf/base/pdfium_rect.h"

namespace textedit::analysis {

// Operations in slot order.
class CRunElement {
 public:
  // slot 0
  virtual const CPdfiumRect* GetRect() const = 0;
  // slot 1: the content-order key (computed once; 0 without segments).
  virtual int32_t GetOrderKey() = 0;
  // slot 2
  virtual const std::wstring& GetText() const = 0;
  // slot 3: the first width measure.
  virtual float GetWidthMeasure() const = 0;
  // slot 4: the run's character width.
  virtual float GetCharWidth() const = 0;
  // slot 5: the run's font size measure.
  virtual float GetSize() const = 0;
  // slot 6 (computed on first use).
  virtual bool IsBlank() = 0;

  virtual ~CRunElement() = default;
};

}  // namespace textedit::analysis
