#pragma once

// The text page: a host's door into the editable text model of one page.
// Build makes (or finds) the page's model, which every text page of the
// page shares; the page then hands out its blocks and paragraphs, the unit
// under a point, new, pasted and removed blocks and paragraphs, the quads
// between two points, its options and weak references to its model. Every
// edit answers an edit step; each edit makes the blocks, paragraphs,
// positions and enumerators taken before it stale. Header-only: hosts
// include it.

#include <cstdint>

#include "pdf_buffer.h"
#include "pdf_edit_step.h"
#include "pdf_geometry.h"
#include "pdf_page_text_collections.h"
#include "pdf_quad_list.h"
#include "pdf_string.h"
#include "pdf_text_enumerator.h"
#include "pdf_unknown.h"

class IPdfFontObject;
class IPdfImageXObject;
class IPdfOptionalContent;
class IPdfPageObjectList;
class IPdfPageObjectMain;
class IPdfPageObjectRef;
class IPdfPath;
class IPdfPathStyle;
class IPdfTextBlock;
class IPdfTextEditor;
class IPdfTextFinder;
class IPdfTextPageRef;
class IPdfTextRangeGeometry;
class IWordSegmenter;

// The options a model is built and laid out with. The text page is one
// implementation; a host may pass its own to Build and SetOptions.
class IPdfTextPageOptions : public IPdfUnknown {
 public:
  // Slots 5 to 11: the layout parameters 0 to 6 (defaults 0.1, 0.7, 8, 2,
  // 1, 0.12, 0.5).
  virtual float GetLayoutParameter0() = 0;
  virtual float GetLayoutParameter1() = 0;
  virtual float GetLayoutParameter2() = 0;
  virtual float GetLayoutParameter3() = 0;
  virtual float GetLayoutParameter4() = 0;
  virtual float GetLayoutParameter5() = 0;
  virtual float GetLayoutParameter6() = 0;
  virtual bool GetLayoutFlag() = 0;                      // slot 12
  // Slot 13. The paragraph separator (one reference for the caller); a
  // length of kPdfLengthToNul runs to the NUL, null or length 0 is empty.
  virtual IPdfWideString* GetParagraphSeparator() = 0;
  // Slot 14. The word segmenter (one reference); null for none.
  virtual IWordSegmenter* GetWordSegmenter() = 0;
  // Slot 15. 1 when slot 16 gives the optional-content state to use;
  // anything else leaves the model's state as it is.
  virtual uint32_t GetOptionalContentMode() = 0;
  // Slot 16. The optional-content state (one reference); null for none.
  virtual IPdfOptionalContent* GetOptionalContent() = 0;
};

// The text page. QueryInterface answers only the library's private ids.
class IPdfTextPage : public IPdfUnknown {
 public:
  // Slot 5. Builds the page's model with the layout mode (2 the second
  // layout pass) and the options (may be null); a model of the same mode
  // built for the page before is taken as it is. False with 0x80131501
  // when the build fails, 0x8007000e when memory runs out.
  virtual bool Build(uint32_t mode, IPdfTextPageOptions* options) = 0;
  // Slot 6. The paragraph under the page point; null (last error 0) for
  // none.
  virtual IPdfTextEditor* GetParagraphAt(float x, float y) = 0;
  // Slot 7. Every paragraph of the page now, blocks in order; the
  // collection writes IPdfTextEditor pointers.
  virtual IPdfPageParagraphCollection* GetParagraphs() = 0;
  // Slot 8. A new paragraph in a block of its own, its frame spanned by a
  // and b; the new paragraph through *out.
  virtual IPdfEditStep* CreateParagraph(IPdfTextEditor** out, const PdfPoint& a, const PdfPoint& b,
                                        IPdfFontObject* font, IPdfWideString* text, float size) = 0;
  // Slot 9. Removes the paragraph's text and the paragraph.
  virtual IPdfEditStep* RemoveParagraph(IPdfTextEditor* paragraph) = 0;
  // Slot 10. Pastes a paragraph serialised by the paragraph's Serialize.
  virtual IPdfEditStep* PasteParagraph(IPdfTextEditor** out, IPdfBuffer* data, const PdfMatrix& matrix, float x,
                                       float y) = 0;
  // Slot 11. This page's options (one more reference); null with
  // 0x80131509 before a model is held.
  virtual IPdfTextPageOptions* GetOptions() = 0;
  // Slot 12. Applies the options to the model (every text page sharing it
  // sees them); false with 0x80070057 for null, 0x80131509 without model.
  virtual bool SetOptions(IPdfTextPageOptions* options) = 0;
  // Slot 13. Slot 8 with the frame placed by `matrix`.
  virtual IPdfEditStep* CreateTransformedParagraph(IPdfTextEditor** out, const PdfMatrix& matrix, const PdfPoint& a,
                                                   const PdfPoint& b, IPdfFontObject* font, IPdfWideString* text,
                                                   float size) = 0;
  // Slot 14. The block under the page point; null (last error 0) for none.
  virtual IPdfTextBlock* GetBlockAt(float x, float y) = 0;
  // Slot 15. Every block of the page now, direction groups in order; the
  // collection writes IPdfTextBlock pointers.
  virtual IPdfPageBlockCollection* GetBlocks() = 0;
  // Slot 16. A new horizontal block of one paragraph.
  virtual IPdfEditStep* CreateTextBlock(IPdfTextBlock** out, const PdfMatrix& matrix, const PdfPoint& a,
                                        const PdfPoint& b, IPdfFontObject* font, IPdfWideString* text,
                                        float size) = 0;
  // Slot 17. Removes the block's text and the block.
  virtual IPdfEditStep* RemoveTextBlock(IPdfTextBlock* block) = 0;
  // Slot 18. Pastes a block serialised by the block's Serialize, its origin
  // corner at (x, y).
  virtual IPdfEditStep* PasteTextBlock(IPdfTextBlock** out, IPdfBuffer* data, const PdfMatrix& matrix, float x,
                                       float y) = 0;
  // Slot 19. The highlight quads of the text between the positions
  // nearest to the two points.
  virtual IPdfQuadList* GetRangeBetweenPoints(const PdfPoint& a, const PdfPoint& b) = 0;
  // Slot 20. Reserved: null, the last error untouched.
  virtual IPdfUnknown* Reserved20() = 0;
  // Slot 21. A new word segmenter with the UTF-8 character set.
  virtual IWordSegmenter* CreateWordSegmenter() = 0;
  // Slot 22. The segmenter the model's word building uses (none for null or
  // a foreign object); true.
  virtual bool SetWordSegmenter(IWordSegmenter* segmenter) = 0;
  // Slot 23. Whether the other page holds the same model; false for null
  // or a foreign object.
  virtual bool IsSameModel(IPdfTextPage* other) = 0;
  // Slot 24. A weak reference to the model held now (possibly none).
  virtual IPdfTextPageRef* GetReference() = 0;
  // Slot 25. A new text finder over this page's model (pdf_text_finder.h),
  // which it holds weakly; null with 0x8007000e when memory runs out.
  virtual IPdfTextFinder* CreateFinder() = 0;
  // Slot 26. Slot 16 for vertical writing.
  virtual IPdfEditStep* CreateVerticalTextBlock(IPdfTextBlock** out, const PdfMatrix& matrix, const PdfPoint& a,
                                                const PdfPoint& b, IPdfFontObject* font, IPdfWideString* text,
                                                float size) = 0;
  // Slot 27. The text-range geometry over this page's model (it keeps the
  // model alive).
  virtual IPdfTextRangeGeometry* CreateRangeGeometry() = 0;
  // Slots 28 to 50: page-object editing. Each answers the edit step of
  // its change (null on failure, the page unchanged). A reference argument
  // is a position in this page's list (IPdfTextPage::GetPageObjects); an
  // object argument a page object on this page's list. A new object goes
  // right after the object the reference stands on, at the front of the
  // list (drawn first) before the first, or at the end (in front of
  // everything) after the last; *out (when given) receives a position on
  // it. Missing or foreign arguments answer 0x80070057, a page without
  // model or content 0x80131509, an object the engine cannot make
  // 0x80131501. The text objects of the model's blocks and their
  // decoration lines are neither removed nor moved alone (0x80070057):
  // slots 47 to 50 move a block's text objects together.
  // Slot 28. A new image object drawing `image` (an image of this document)
  // with the matrix {width, 0, 0, height, x, y}.
  virtual IPdfEditStep* InsertImageObject(IPdfPageObjectRef* at, IPdfImageXObject* image, IPdfPageObjectRef** out,
                                          float x, float y, float width, float height) = 0;
  // Slot 29. The image object draws `image` instead.
  virtual IPdfEditStep* ReplaceImage(IPdfPageObjectMain* object, IPdfImageXObject* image) = 0;
  // Slot 30. A new path object with the path, styled by `style` (may be
  // null: neither filled nor stroked).
  virtual IPdfEditStep* InsertPathObject(IPdfPageObjectRef* at, IPdfPath* path, IPdfPathStyle* style,
                                         IPdfPageObjectRef** out) = 0;
  // Slot 31. The parts of the style its mask names, each recorded only
  // where it differs from the path object's.
  virtual IPdfEditStep* SetPathStyle(IPdfPageObjectMain* object, IPdfPathStyle* style) = 0;
  // Slot 32. Removes the object at the reference; *out stands on the
  // object that followed it (after the last when none did).
  virtual IPdfEditStep* RemovePageObject(IPdfPageObjectRef* at, IPdfPageObjectRef** out) = 0;
  // Slot 33. Maps the object through `matrix` (which must be invertible).
  virtual IPdfEditStep* TransformPageObject(IPdfPageObjectMain* object, const PdfMatrix& matrix) = 0;
  // Slots 34 to 39: slot 33 with a translation, a scaling, a rotation by
  // degrees (exact for quarter turns), a shear {1, tan a, tan b, 1} (a and
  // b in radians), each about `centre`, and flips about the centre of the
  // object's box.
  virtual IPdfEditStep* TranslatePageObject(IPdfPageObjectMain* object, float dx, float dy) = 0;
  virtual IPdfEditStep* ScalePageObject(IPdfPageObjectMain* object, const PdfPoint& centre, float sx, float sy) = 0;
  virtual IPdfEditStep* RotatePageObject(IPdfPageObjectMain* object, const PdfPoint& centre, float degrees) = 0;
  virtual IPdfEditStep* SkewPageObject(IPdfPageObjectMain* object, const PdfPoint& centre, float a, float b) = 0;
  virtual IPdfEditStep* FlipPageObjectVertically(IPdfPageObjectMain* object) = 0;
  virtual IPdfEditStep* FlipPageObjectHorizontally(IPdfPageObjectMain* object) = 0;
  // Slot 40. Clips the object to `rect` {left, right, bottom, top}
  // (nonzero rule); its box becomes the part inside the rectangle.
  virtual IPdfEditStep* CropPageObject(IPdfPageObjectMain* object, const PdfRect& rect) = 0;
  // Slot 41. The object a page object's SaveToBuffer wrote, its box's
  // lower-left corner moved to (x, y); 0x80131501 for bytes that hold none.
  virtual IPdfEditStep* PastePageObject(IPdfPageObjectRef* at, IPdfBuffer* data, IPdfPageObjectRef** out, float x,
                                        float y) = 0;
  // Slot 42. The object's stroke alpha (`stroke`) or fill alpha, 0 to 1.
  virtual IPdfEditStep* SetPageObjectAlpha(IPdfPageObjectMain* object, bool stroke, float alpha) = 0;
  // Slots 43 to 46. Restacking the object at the reference: to the end of
  // the list (in front), to its start, in front of the nearest later
  // object its box overlaps (the end when none), behind the nearest earlier
  // one (the start when none). Past a text object of a block, the object
  // passes the whole block. A move that changes nothing records nothing
  // and leaves *out untouched; otherwise *out stands on the object the
  // move reports (the first unmoved one after the target).
  virtual IPdfEditStep* BringToFront(IPdfPageObjectRef* at, IPdfPageObjectRef** out) = 0;
  virtual IPdfEditStep* SendToBack(IPdfPageObjectRef* at, IPdfPageObjectRef** out) = 0;
  virtual IPdfEditStep* BringForward(IPdfPageObjectRef* at, IPdfPageObjectRef** out) = 0;
  virtual IPdfEditStep* SendBackward(IPdfPageObjectRef* at, IPdfPageObjectRef** out) = 0;
  // Slots 47 to 50. The same four moves for all text objects of a block
  // of this page's model, which keep their order; 0x80131509 for a null
  // or foreign block or one without objects on the page.
  virtual IPdfEditStep* BringTextBlockToFront(IPdfTextBlock* block) = 0;
  virtual IPdfEditStep* SendTextBlockToBack(IPdfTextBlock* block) = 0;
  virtual IPdfEditStep* BringTextBlockForward(IPdfTextBlock* block) = 0;
  virtual IPdfEditStep* SendTextBlockBackward(IPdfTextBlock* block) = 0;
  // Slot 51. The page's object list; null with 0x80131509 when the page's
  // content is not parsed.
  virtual IPdfPageObjectList* GetPageObjects() = 0;
  // Slots 52 to 62 read the model's options; before a model is held they
  // answer 0, false or null with 0x80131509.
  virtual float GetLayoutParameter0() = 0;
  virtual float GetLayoutParameter1() = 0;
  virtual float GetLayoutParameter2() = 0;
  virtual float GetLayoutParameter3() = 0;
  virtual float GetLayoutParameter4() = 0;
  virtual float GetLayoutParameter5() = 0;
  virtual float GetLayoutParameter6() = 0;
  virtual bool GetLayoutFlag() = 0;                       // slot 59
  virtual IPdfWideString* GetParagraphSeparator() = 0;    // slot 60
  virtual IWordSegmenter* GetWordSegmenter() = 0;         // slot 61
  virtual IPdfOptionalContent* GetOptionalContent() = 0;  // slot 62
};

// A weak reference to a page model: it never keeps the model alive.
class IPdfTextPageRef : public IPdfUnknown {
 public:
  // Slot 5. A new reference to the same model; null with 0x8007000e.
  virtual IPdfTextPageRef* Clone() = 0;
  // Slot 6. A new text page holding the model; null (last error 0) once the
  // model is gone.
  virtual IPdfTextPage* GetTextPage() = 0;
  // Slot 7. True when the reference is empty or its model is gone.
  virtual bool IsExpired() = 0;
};
