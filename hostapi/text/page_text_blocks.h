#pragma once

// Whole blocks made, removed and pasted on a page model, each as one edit
// step: the model forms of the text page's block slots (text_objects.h),
// which unwrap the page's model and call these.
//
// The creations and the paste hand the new block back through `out` (null
// with 0x8007000e when only the block object cannot be made; the step is
// still answered). Arguments are checked before anything changes.

#include <cstddef>
#include <cstdint>

#include "api/public/pdf_geometry.h"

class IPdfEditStep;
class IPdfFontObject;
class IPdfTextBlock;
class IPdfWideString;

namespace textedit {
class CBaseBlock;
class CTextEditPage;
}  // namespace textedit

// A new block of one paragraph holding `text` in the font at `size`,
// written horizontally or vertically, placed by `matrix` (null: the
// identity; it maps the text frame, y downwards, to the page); the
// paragraph's frame is the rectangle of a and b in the block frame, at
// least `size` wide. 0x80070057 for a null font, text or point, a font
// object without engine font or a size that is not finite; 0x80131515 for
// more characters than one edit may type.
IPdfEditStep* CreateModelTextBlock(textedit::CTextEditPage* model, IPdfTextBlock** out, const PdfMatrix* matrix,
                                   const PdfPoint* a, const PdfPoint* b, IPdfFontObject* font, IPdfWideString* text,
                                   float size, bool vertical);
// Deletes the block's text and takes it off the page; 0x80070057 for a
// block that is not on this model.
IPdfEditStep* RemoveModelTextBlock(textedit::CTextEditPage* model, textedit::CBaseBlock* block);
// Adds the block of a Serialize string and transforms it by `matrix` (null:
// the identity) moved so that the block's origin corner lands on (x, y);
// 0x80131509 when the bytes give no block.
IPdfEditStep* PasteModelTextBlock(textedit::CTextEditPage* model, IPdfTextBlock** out, const uint8_t* data,
                                  size_t size, const PdfMatrix* matrix, float x, float y);
