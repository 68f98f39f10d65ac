#pragma once

// The shading of a shading page object: its type, colour space, background,
// box and anti-alias flag, saved as a serialised object. Operations clear
// the last error first. Header-only: hosts include it.

#include <cstdint>

#include "pdf_buffer.h"
#include "pdf_color.h"
#include "pdf_geometry.h"
#include "pdf_unknown.h"

class IPdfShading : public IPdfUnknown {
 public:
  // Slot 5. The object number of the shading's dictionary or stream.
  virtual uint32_t GetObjectNumber() = 0;
  // Slot 6. Replaces the shading's object (in place, same number) by the
  // one SaveToBuffer wrote; false with 0x80131501 when the bytes hold no
  // shading of the same form.
  virtual bool LoadFromBuffer(IPdfBuffer* buffer) = 0;
  // Slot 7. The shading serialised; null with 0x8007000e.
  virtual IPdfBuffer* SaveToBuffer() = 0;
  // Slot 8. The ShadingType (1 to 7).
  virtual int32_t GetShadingType() = 0;
  // Slot 9. The shading's colour space (not owned by the result).
  virtual IPdfColorSpace* GetColorSpace() = 0;
  // Slot 10. With a Background entry, true, and `argb` receives it as
  // 0xFF000000 + r x 65536 + g x 256 + b when the entry holds a whole
  // colour; false without the entry.
  virtual bool GetBackground(uint32_t* argb) = 0;
  // Slot 11. The BBox through the pattern matrix; zero without one.
  virtual PdfRect GetBBox() = 0;
  // Slot 12. The AntiAlias entry; false when absent.
  virtual bool IsAntiAlias() = 0;
};
