#pragma once

// Whole paragraphs made, pasted and removed on a page model, as the text
// page's paragraph slots do them (text_objects.h: CreatePageParagraph,
// RemovePageParagraph, PastePageParagraph reach these through the page's
// model). Each change is an edit step; the made and pasted paragraphs
// stand in new blocks of their own and come back as paragraph objects.

#include "api/public/pdf_geometry.h"

class IPdfBuffer;
class IPdfEditStep;
class IPdfFontObject;
class IPdfTextEditor;
class IPdfWideString;

namespace textedit {
class CTextEditPage;
}

// A new paragraph holding `text` in `font` at `size`, in a new horizontal
// block placed by `matrix` (null: the identity); its frame is the
// rectangle spanned by a and b in the block's frame, at least `size`
// wide. 0x80070057 for a null font, text or point, or a foreign font
// object; 0x80131509 without a model; 0x80131515 for a text longer than
// an insertion takes.
IPdfEditStep* CreateModelParagraph(textedit::CTextEditPage* model, IPdfTextEditor** out, const PdfMatrix* matrix,
                                   const PdfPoint* a, const PdfPoint* b, IPdfFontObject* font, IPdfWideString* text,
                                   float size);
// Deletes the text of the editor's paragraph and takes it out of its
// block. 0x80070057 for a null or foreign editor, or a paragraph that is
// not on this model's page; 0x80131509 without a model.
IPdfEditStep* RemoveModelParagraph(textedit::CTextEditPage* model, IPdfTextEditor* editor);
// Reads the bytes of a paragraph object's Serialize into a new block, then
// transforms it by `matrix` (null: the identity) moved so that its frame's
// origin corner lands on (x, y). 0x80070057 for null data; 0x80131509
// without a model or for bytes that do not read as a paragraph.
IPdfEditStep* PasteModelParagraph(textedit::CTextEditPage* model, IPdfTextEditor** out, IPdfBuffer* data,
                                  const PdfMatrix* matrix, float x, float y);
