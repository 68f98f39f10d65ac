#pragma once

// CPdfiumFreeTextAppearance: writes the normal appearance (AP N) of a
// free-text annotation from the text and look its rich text gives: the
// text wrapped into the annotation's rectangle (two units inside it) in a
// standard font with WinAnsi encoding, its size, colour and alignment.
// Characters the font cannot encode are dropped.

#include <cstdint>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumDictionary;
class CPdfiumDocument;

// What the appearance shows: paragraphs separated by line breaks, the
// standard font's name (Helvetica, Times-Bold, Courier-Oblique...), the
// size in points (0: automatic), the RGB text colour (0 to 1 each) and the
// alignment (0 left, 1 centred, 2 right).
struct PdfiumFreeTextLook {
  CPdfiumWideString text;
  CPdfiumByteString fontName = "Helvetica";
  float fontSize = 12.0f;
  float rgb[3] = {0, 0, 0};
  int alignment = 0;
};

class CPdfiumFreeTextAppearance {
 public:
  // Generates the appearance of the free-text annotation `annot` of
  // `document`. False when the annotation has no usable Rect or the font
  // cannot be had.
  static bool Generate(CPdfiumDocument* document, CPdfiumDictionary* annot, const PdfiumFreeTextLook& look);
};
