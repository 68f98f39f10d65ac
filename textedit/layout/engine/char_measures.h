#pragma once

// Measures of characters of a platform text object in page space: the
// width of one character, the advance of one character code with the text
// state's spacings, the width of a space (estimated when the font has
// none), how many spaces the gap between two runs stands for, and the
// text of one character.

#include <cstdint>

#include "pdf/model/text_char_item.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumPageObject;

namespace textedit {

class CTextRun;

// The width of `unicode` as the object would draw it: the font's advance
// for its code mapped through the text matrix; for a fixed-pitch font the
// advance of the object's first character; otherwise (unless `noEstimate`)
// a quarter of the font box at the font size. 0 without an object.
float MeasureCharWidth(const CPdfiumPageObject* object, uint32_t unicode, bool noEstimate);
// MeasureCharWidth without estimate; below 1e-5 a quarter of the effective
// font size.
float MeasureCharWidthOrDefault(const CPdfiumPageObject* object, uint32_t unicode);
// The width of U+0020, estimated when the font has none.
float MeasureSpaceWidth(const CPdfiumPageObject* object);
// The advance of the character's code with character spacing (and word
// spacing for a one-byte code 32), as the length of (advance, 0) mapped
// through `m`.
float MeasureCharAdvance(const TextCharItem& item, const CPdfiumPageObject* object, const CPdfiumMatrix& m);
// The number of spaces the gap from the end of run `a` to the start of
// run `b` stands for (0 for overlapping runs or runs without characters).
int32_t CountSpacesInGap(const CTextRun& a, const CTextRun& b);
// The Unicode text of real character `index` (the code itself when the
// font maps it to nothing) and the kerning number that follows it.
CPdfiumWideString GetCharTextAt(const CPdfiumPageObject* object, int32_t index, float* kerning);

}  // namespace textedit
