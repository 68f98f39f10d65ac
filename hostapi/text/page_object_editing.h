#pragma once

// The text page's page-object editing (IPdfTextPage slots 28 to 50): the
// public arguments are checked and turned into engine values, the change
// is recorded through textedit/layout's page-object edits and stacking
// moves inside a new edit step, and the step is answered.
//
// Every reference and object must be on the text page's own page list:
// positions and objects are looked up by address in that list before
// anything is read through them, so a stale position (its element gone), a
// removed object or one of another page answers 0x80070057 without being
// touched. Matrices must be finite and invertible.

#include <cstdint>

#include "api/public/pdf_buffer.h"
#include "api/public/pdf_edit_step.h"
#include "api/public/pdf_geometry.h"

class CPdfTextPage;
class IPdfImageXObject;
class IPdfPageObjectMain;
class IPdfPageObjectRef;
class IPdfPath;
class IPdfPathStyle;
class IPdfTextBlock;

// The four restacking moves of slots 43 to 46 and 47 to 50.
enum class PageObjectMove { kToFront, kToBack, kForward, kBackward };

IPdfEditStep* InsertPageImageObject(CPdfTextPage* page, IPdfPageObjectRef* at, IPdfImageXObject* image,
                                    IPdfPageObjectRef** out, float x, float y, float width, float height);
IPdfEditStep* ReplacePageImage(CPdfTextPage* page, IPdfPageObjectMain* object, IPdfImageXObject* image);
IPdfEditStep* InsertPagePathObject(CPdfTextPage* page, IPdfPageObjectRef* at, IPdfPath* path, IPdfPathStyle* style,
                                   IPdfPageObjectRef** out);
IPdfEditStep* SetPagePathStyle(CPdfTextPage* page, IPdfPageObjectMain* object, IPdfPathStyle* style);
IPdfEditStep* RemovePagePageObject(CPdfTextPage* page, IPdfPageObjectRef* at, IPdfPageObjectRef** out);
IPdfEditStep* TransformPagePageObject(CPdfTextPage* page, IPdfPageObjectMain* object, const PdfMatrix& matrix);
// Slots 34 to 39: the matrices of the translation, scaling, rotation and
// shear about a centre, and of the flips about the object's box centre.
PdfMatrix TranslationMatrix(float dx, float dy);
PdfMatrix ScalingAbout(const PdfPoint& centre, float sx, float sy);
PdfMatrix RotationAbout(const PdfPoint& centre, float degrees);
PdfMatrix ShearAbout(const PdfPoint& centre, float a, float b);
// Slots 38 and 39: slot 33 with the flip about the centre of the object's
// box (vertical: y mirrored).
IPdfEditStep* FlipPagePageObject(CPdfTextPage* page, IPdfPageObjectMain* object, bool vertical);
IPdfEditStep* CropPagePageObject(CPdfTextPage* page, IPdfPageObjectMain* object, const PdfRect& rect);
IPdfEditStep* PastePagePageObject(CPdfTextPage* page, IPdfPageObjectRef* at, IPdfBuffer* data,
                                  IPdfPageObjectRef** out, float x, float y);
IPdfEditStep* SetPagePageObjectAlpha(CPdfTextPage* page, IPdfPageObjectMain* object, bool stroke, float alpha);
IPdfEditStep* MovePagePageObject(CPdfTextPage* page, IPdfPageObjectRef* at, PageObjectMove move,
                                 IPdfPageObjectRef** out);
IPdfEditStep* MovePageTextBlock(CPdfTextPage* page, IPdfTextBlock* block, PageObjectMove move);
