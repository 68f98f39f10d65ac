#pragma once

// The library-internal makers and unwrappers of the public text objects:
// how the text page, its blocks, paragraphs, lines, runs, positions,
// attributes, lists, range geometry and word segmenters make and read one
// another. Each maker follows one convention: it allocates without
// throwing, stores the new object (one reference) or null in *out, sets the
// last error 0x8007000e when memory runs out, and answers *out. Each
// unwrapper answers null (or empty) for a null or foreign object.

#include <cstdint>
#include <memory>
#include <vector>

#include "api/public/pdf_geometry.h"
#include "api/public/pdf_quad_list.h"
#include "api/public/pdf_text_attributes.h"

class CEngineDocument;
class CPdfiumPageObjects;
class IPdfBuffer;
class IPdfEditStep;
class IPdfFloatList;
class IPdfFontObject;
class IPdfTextBlock;
class IPdfTextEditor;
class IPdfTextLine;
class IPdfTextPage;
class IPdfTextPosition;
class IPdfTextRangeGeometry;
class IPdfTextRun;
class IPdfUnknown;
class IPdfWideString;
class IWordSegmenter;

namespace textedit {
class CBaseBlock;
class CEditLine;
class CEditParagraph;
class CTextCursor;
class CTextEditPage;
class CTextRun;
class CWordSegmenter;
struct CTextAttributeRecord;
}  // namespace textedit

// --- The text page, its collections and lists ---

// The text page of a platform page or of a form's content.
IPdfTextPage* CreateTextPage(IPdfTextPage** out, CEngineDocument* document, CPdfiumPageObjects* content);
// The page model behind a text page (or its options), through the text
// page's private model id; null when the page holds none.
textedit::CTextEditPage* GetEngineModel(IPdfUnknown* object);
IPdfQuadList* CreateQuadList(IPdfQuadList** out);
// The list's own array, which the engine fills; null for a foreign object.
std::vector<PdfQuad>* GetQuadStorage(IPdfQuadList* list);
IPdfFloatList* CreateFloatList(IPdfFloatList** out, std::vector<float> values);

// --- Positions, attributes, lines and runs ---

IPdfTextPosition* CreateTextPosition(IPdfTextPosition** out, CEngineDocument* document,
                                     const textedit::CTextCursor& cursor);
// The cursor inside a position. Null with *error 0x80070057 for a null or
// foreign object, null with *error 0x80131509 for a position made before
// the last edit of its model; *error 0 otherwise. error may be null.
textedit::CTextCursor* GetTextCursor(IPdfUnknown* position, uint32_t* error = nullptr);
// For an edit slot that moved the cursor of the position it was given to
// its place in the edited model: brings the position up to the model's
// present edit, so that the host may go on using it (type again at the
// same caret). Answers `step` (the slot's result); renews nothing when it
// is null (the edit failed) or for a null or foreign object.
IPdfEditStep* RenewTextPosition(IPdfEditStep* step, IPdfUnknown* position);
IPdfTextLine* CreateTextLine(IPdfTextLine** out, textedit::CEditLine* line);
textedit::CEditLine* GetEngineLine(IPdfUnknown* line);
IPdfTextRun* CreateTextRun(IPdfTextRun** out, textedit::CTextRun* run, textedit::CEditLine* line);

// Engine colours made for one call (type-erased owners), freed when the
// holders go.
struct CEngineColorHolders {
  std::shared_ptr<void> fill;
  std::shared_ptr<void> stroke;
};
// Host record to engine record (mask & 0x7FFF; colours, font and render
// mode converted). A null record names no attribute: an empty mask, true.
// False with 0x80070057 for a null engine record.
bool ToEngineAttributes(const PdfTextAttributes* in, textedit::CTextAttributeRecord* out,
                        CEngineColorHolders* holders);
// Engine record to host record; the caller owns the colour and font
// objects in the result.
PdfTextAttributes FromEngineAttributes(const textedit::CTextAttributeRecord& in, CEngineDocument* document);

// --- Paragraphs ---

IPdfTextEditor* CreateTextEditor(IPdfTextEditor** out, textedit::CEditParagraph* paragraph);
textedit::CEditParagraph* GetEngineParagraph(IPdfUnknown* editor);
// The text page's paragraph slots 13 (8 with the identity matrix), 9 and 10.
IPdfEditStep* CreatePageParagraph(IPdfTextPage* page, IPdfTextEditor** out, const PdfMatrix* matrix,
                                  const PdfPoint* a, const PdfPoint* b, IPdfFontObject* font,
                                  IPdfWideString* text, float size);
IPdfEditStep* RemovePageParagraph(IPdfTextPage* page, IPdfTextEditor* editor);
IPdfEditStep* PastePageParagraph(IPdfTextPage* page, IPdfTextEditor** out, IPdfBuffer* data,
                                 const PdfMatrix* matrix, float x, float y);

// --- Blocks ---

IPdfTextBlock* CreateTextBlockObject(IPdfTextBlock** out, textedit::CBaseBlock* block);
textedit::CBaseBlock* GetEngineBlock(IPdfUnknown* block);
// The text page's block slots 16 and 26 (vertical), 17 and 18.
IPdfEditStep* CreatePageTextBlock(IPdfTextPage* page, IPdfTextBlock** out, const PdfMatrix* matrix,
                                  const PdfPoint* a, const PdfPoint* b, IPdfFontObject* font,
                                  IPdfWideString* text, float size, bool vertical);
IPdfEditStep* RemovePageTextBlock(IPdfTextPage* page, IPdfTextBlock* block);
IPdfEditStep* PastePageTextBlock(IPdfTextPage* page, IPdfTextBlock** out, IPdfBuffer* data,
                                 const PdfMatrix* matrix, float x, float y);

// --- Range geometry and word segmenters ---

// The text page's slot 27 (the geometry keeps the model alive) and slot 19.
IPdfTextRangeGeometry* CreateRangeGeometry(IPdfTextRangeGeometry** out,
                                           const std::shared_ptr<textedit::CTextEditPage>& model);
IPdfQuadList* GetRangeBetweenPoints(textedit::CTextEditPage* model, const PdfPoint* a, const PdfPoint* b);
// A public segmenter over the engine segmenter; a null segmenter makes a
// new engine segmenter with the UTF-8 character set (the text page's slot 21).
IWordSegmenter* CreateWordSegmenterObject(IWordSegmenter** out,
                                          std::shared_ptr<textedit::CWordSegmenter> segmenter);
std::shared_ptr<textedit::CWordSegmenter> GetEngineWordSegmenter(IPdfUnknown* segmenter);
// A public segmenter sharing exactly `segmenter`, an empty one for null:
// the model's segmenter handed out (the text page's slot 61).
IWordSegmenter* WrapWordSegmenter(IWordSegmenter** out, std::shared_ptr<textedit::CWordSegmenter> segmenter);
