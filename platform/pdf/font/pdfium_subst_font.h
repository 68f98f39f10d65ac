#pragma once

// CPdfiumSubstFont: what the font manager chose for a font that a document
// does not embed: the substitute's family, the charset asked for, and the
// style the renderer must simulate because the face lacks it.

#include <cstdint>

#include "platform/pdf/base/pdfium_byte_string.h"

class CPdfiumSubstFont {
 public:
  // The external font mapper chose the face.
  static constexpr uint32_t kFlagExternalMapper = 0x80;
  // The face is one of the built-in standard 14 programs.
  static constexpr uint32_t kFlagBuiltin = 0x01;
  // The face is the CJK fallback face.
  static constexpr uint32_t kFlagCjkFallback = 0x02;

  // Weight to simulate: 700 when the face must be emboldened, else 0.
  static constexpr int kSimulatedBoldWeight = 700;
  // Italic angle to simulate, in degrees, when the face has no italic.
  static constexpr int kSimulatedItalicAngle = -12;

  CPdfiumByteString family;  // the substitute's family name
  int32_t charset = 1;       // Windows charset of the request (1 = default)
  uint32_t flags = 0;        // kFlag* bits
  int32_t weight = 0;        // kSimulatedBoldWeight when bold is simulated, else 0
  int32_t italicAngle = 0;   // non-zero when italic is simulated

  // True when the renderer must embolden or slant the face.
  bool SimulatesBold() const { return weight >= kSimulatedBoldWeight; }
  bool SimulatesItalic() const { return italicAngle != 0; }
};
