#pragma once

// The masked attribute record of text: what a host reads at a caret or a
// range and what it hands in to style text. Only the fields whose bit is
// set in mask are meaningful; bits above 0x4000 carry nothing.

#include <cstdint>

#include "pdf_geometry.h"

class IPdfColor;
class IPdfFontObject;

// Render modes as the host sees them.
enum PdfTextRenderMode : uint32_t {
  kPdfTextRenderInvisible = 0,
  kPdfTextRenderFill = 1,
  kPdfTextRenderStroke = 2,
  kPdfTextRenderFillStroke = 3,
};

enum PdfTextAttributeBit : uint32_t {
  kPdfTextAttrCharSpacing = 0x0001,
  kPdfTextAttrWordSpacing = 0x0002,
  kPdfTextAttrFillColor = 0x0004,
  kPdfTextAttrStrokeColor = 0x0008,
  kPdfTextAttrFont = 0x0010,
  kPdfTextAttrFontSize = 0x0020,
  kPdfTextAttrRenderMode = 0x0040,
  kPdfTextAttrScript = 0x0080,
  kPdfTextAttrStyle = 0x0100,
  kPdfTextAttrAlignment = 0x0200,
  kPdfTextAttrDirection = 0x0400,
  kPdfTextAttrDecoration = 0x0800,
  kPdfTextAttrFirstLineIndent = 0x1000,
  kPdfTextAttrLeftIndent = 0x2000,
  kPdfTextAttrRightIndent = 0x4000,
};

struct PdfTextAttributes {
  uint32_t mask = 0;
  float charSpacing = 0;   // unscaled text space units
  float wordSpacing = 0;
  IPdfColor* fillColor = nullptr;
  IPdfColor* strokeColor = nullptr;
  IPdfFontObject* font = nullptr;
  float fontSize = 0;      // as seen on the page
  uint32_t renderMode = 0; // PdfTextRenderMode
  uint32_t script = 0;     // 0 normal, 1 superscript, 2 subscript
  uint32_t style = 0;      // 1 bold, 2 italic, added together
  uint32_t alignment = 0;  // 1 left, 2 right, 3 centred, 4 justified
  PdfPoint direction;      // the line direction of the paragraph's block
  uint32_t decoration = 0; // 1 underline, 2 strike-out, added together
  float firstLineIndent = 0;
  float leftIndent = 0;
  float rightIndent = 0;
};
