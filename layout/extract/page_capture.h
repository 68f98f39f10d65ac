#pragma once

// Page capture: one PDF page turned into the layout core's raw material.
// Every glyph goes to the text page builder, which writes the page's text
// frames; every path becomes a path element or a plain rectangle, every
// image an image element, every shading and every text object that cannot
// be extracted as text a plain rectangle. Paths that the grid analysis
// takes as table rulings stay out of the path list and its grids become
// the page's table grids.
//
// Capture reads the document and never changes it: it walks the layout
// run's private copy of the page's object lists and of its annotation
// appearances (each annotation once), kept on the laid-out page
// (CLayoutPage::runLayers); the paths it makes belong to the laid-out
// page's object holder. The render-list helpers edit a render context's
// own layer copies in the same way.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"

class CCaptureContext;
class CLayoutPage;
class CPageGridAnalyzer;
class CPdfiumPageObject;
class CPdfiumPageObjects;
class CPdfiumRenderContext;
class CPdfiumTextObject;
struct CPageRenderRecord;

// Frame modes of ExtractPageElements (CTextPage::SetFrameMode).
inline constexpr int32_t kCaptureFrameModeAxes = 0;
inline constexpr int32_t kCaptureFrameModeSlants = 1;
inline constexpr int32_t kCaptureFrameModeAngles = 2;

// The whole capture of the context's page: parsed when needed (nothing
// happens without a platform page), walked with the identity matrix, the
// page first and then each annotation's appearance, clipped to the page
// box; the text page is coalesced at the end with the context's keep Type
// 3 text flag.
void ExtractPageElements(CCaptureContext& context, int32_t frameMode);

// Visits a list of page objects drawn through `matrix`: objects whose box
// lies wholly outside `clipBox` are skipped; text, paths, images and
// shadings are captured, forms walked through their matrices.
void WalkPageObjects(CCaptureContext& context, CPdfiumPageObjects* objects, const CPdfiumMatrix& matrix,
                     const CPdfiumRect& clipBox);

// One text object: it takes an order number; fully transparent text
// yields nothing, text drawn as a picture a plain rectangle, other text its
// glyphs. Invisible text (render mode 3, the text layer of a searchable
// scan) yields its glyphs like drawn text, or nothing where it would be a
// picture.
void CaptureTextObject(CCaptureContext& context, CPdfiumTextObject* text, const CPdfiumMatrix& matrix);

// Whether a text object is drawn as a picture instead of extracted: Type 3
// text with a glyph whose Unicode is empty or holds a control character
// other than 7, 9 and 10 (capture then pictures only those glyphs where
// others have text), text in an embedded font whose Unicode is so, and
// text in a font named like ZapfDingbats. Type 3 text with usable Unicode
// is extracted: its words are written in a matched font at the glyphs'
// places.
bool IsRasterText(const CPdfiumTextObject* text);

// One character of a text object: its code, the code's length in bytes
// and its advance through the object's text matrix (vertical fonts
// advance along y by their vertical width).
struct CaptureCharInfo {
  uint32_t code = 0;
  int32_t byteCount = 1;
  bool vertical = false;
  float advanceX = 0;
  float advanceY = 0;
};
CaptureCharInfo GetCharInfo(const CPdfiumTextObject* text, size_t itemIndex);

// Appends a table grid to the page for every grid of the analyser with at
// most 64 column and 64 row edges.
void TakeTableGrids(CPageGridAnalyzer& analyzer, CLayoutPage& layout);

// After the page was rendered to `imagePath`: the words without usable
// Unicode that the OCR check rejects leave the text; their areas (lowered
// by 1 at the bottom) become plain rectangles and their text objects go to
// *objects. False without a text page, or when the text page has nothing
// to check.
bool AddUnmappedGlyphRasters(CCaptureContext& context, const std::wstring& imagePath,
                             std::vector<CPdfiumTextObject*>* objects);

// Takes the extracted text out of every layer of the render context: text
// objects that are not on its keep list and are not drawn as pictures
// (IsRasterText), forms searched
// through. The layers become the context's own copies first, so the
// document keeps its objects.
void RemoveExtractedText(CPageRenderRecord& record);
// Takes each of `objects` out of every layer's object tree (copies, as
// above).
void RemoveObjects(CPageRenderRecord& record, const std::vector<CPdfiumPageObject*>& objects);
// Removes the first entry holding `object` from `objects` or, depth
// first, from the lists of its forms; false when it is not found.
bool FindElementInTree(CPdfiumPageObjects* objects, const CPdfiumPageObject* object);
