/*
 * Queries the private font id and casts the answer, null when refused.
 */
#include "hostapi/base/engine_font.h"

CPdfiumFont* GetEngineFont(IPdfUnknown* object) noexcept {
  void* font = nullptr;
  if (!object || !object->QueryInterface(kPdfFontObjectId, &font)) return nullptr;
  return static_cast<CPdfiumFont*>(font);
}
