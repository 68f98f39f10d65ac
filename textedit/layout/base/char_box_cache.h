#pragma once

// The character boxes of text objects, kept between measures: typing into
// a paragraph measures the same lines again and again, and a character's
// box costs a glyph look-up. Each thread keeps the text-space boxes of the
// objects it measured last, each entry checked against the object's codes,
// positions, font, size and spacing before it is used, so a changed object
// is measured again and the answers are those of CTextObjectRef.

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumPageObject;

namespace textedit {

// What CTextObjectRef(object).GetCharBox(first, last, m) answers.
CPdfiumRect GetCachedCharBox(const CPdfiumPageObject* object, int first, int last, const CPdfiumMatrix& m);

}  // namespace textedit
