#pragma once

// One page of a loaded document (IPdfPages slot 7) and its render cache.
// Hosts call the operations by position, so the slot order below is fixed.
// Every operation clears the calling thread's last error first unless its
// comment says otherwise. Rectangles are PdfRect {left, right, bottom, top}
// in page space. Header-only: hosts include it.

#include <cstdint>

#include "pdf_buffer.h"
#include "pdf_content_builder.h"
#include "pdf_edit_step.h"
#include "pdf_geometry.h"
#include "pdf_object_collection.h"
#include "pdf_page_text_finder.h"
#include "pdf_page_text_search.h"
#include "pdf_page_object_list.h"
#include "pdf_unknown.h"

class IPdfAction;
class IPdfPageAnnotations;
class IPdfPageContentForm;
class IPdfRegionVisitor;
class IPdfPageWidgets;
class IPdfProgress;
class IPdfTextPage;

// Flatten modes (FlattenAnnotations, FlattenFields): what is drawn before
// the annotation leaves the page. Any other value draws everything.
enum PdfFlattenMode : uint32_t {
  kPdfFlattenAll = 0,
  kPdfFlattenView = 1,   // not Invisible, Hidden or NoView
  kPdfFlattenPrint = 2,  // Print set and Hidden clear
};

// The host's source of appearances for annotations that have no normal
// appearance of their own (FlattenAnnotations, FlattenFields).
class IPdfAppearanceSource : public IPdfUnknown {
 public:
  // Slot 5. A form XObject object of the library (pdf_form_xobject.h) to
  // draw for `annotation` (an IPdfAnnotation of the page), with a
  // reference for the caller; null draws nothing.
  virtual IPdfUnknown* GetAppearance(IPdfUnknown* annotation) = 0;
};

// The page's Tabs entry.
enum PdfTabOrder : int32_t {
  kPdfTabOrderNone = 0,       // absent or any other name
  kPdfTabOrderWidget = 1,     // "W"
  kPdfTabOrderStructure = 2,  // "S"
  kPdfTabOrderRow = 3,        // "R"
  kPdfTabOrderColumn = 4,     // "C"
};

// The three render-cache operations alone, on the same object.
class IPdfPageRenderCache : public IPdfUnknown {
 public:
  virtual uint32_t GetCacheSize() = 0;          // slot 5: bytes of decoded images kept
  virtual bool ShrinkCache(uint32_t limit) = 0;  // slot 6: drops least-used images down to `limit`
  virtual bool ClearCache() = 0;                 // slot 7
};

class IPdfPage : public IPdfUnknown {
 public:
  // Slot 5. The page dictionary's object number; 0 without one. Leaves the
  // last error unchanged.
  virtual uint32_t GetObjectNumber() = 0;
  // Slot 6. Replaces the page dictionary by one SaveToBuffer wrote;
  // 0x80004003 for null, 0x80131501 when the bytes hold no page.
  virtual bool LoadFromBuffer(IPdfBuffer* buffer) = 0;
  // Slot 7. The page dictionary and what it reaches, serialised; null with
  // 0x8007000e when it cannot be written.
  virtual IPdfBuffer* SaveToBuffer() = 0;
  // Slots 8 to 17. The boxes as stored (bleed, trim and art box fall back to
  // the crop box, the crop box to the media box; a value that is no
  // four-number array gives the zero rectangle). A setter normalises the
  // rectangle (left <= right, bottom <= top) and writes it into the page's
  // own dictionary; false with 0x80070057 for a value that is not finite.
  virtual PdfRect GetArtBox() = 0;                   // slot 8
  virtual bool SetArtBox(const PdfRect& box) = 0;    // slot 9
  virtual PdfRect GetBleedBox() = 0;                 // slot 10
  virtual bool SetBleedBox(const PdfRect& box) = 0;  // slot 11
  virtual PdfRect GetCropBox() = 0;                  // slot 12
  virtual bool SetCropBox(const PdfRect& box) = 0;   // slot 13
  virtual PdfRect GetMediaBox() = 0;                 // slot 14
  virtual bool SetMediaBox(const PdfRect& box) = 0;  // slot 15
  virtual PdfRect GetTrimBox() = 0;                  // slot 16
  virtual bool SetTrimBox(const PdfRect& box) = 0;   // slot 17
  // Slot 18. UserUnit, 1.0 when absent.
  virtual float GetUserUnit() = 0;
  // Slot 19. Width and height of the visible box as loaded (exchanged for a
  // quarter or three-quarter turn).
  virtual void GetSize(float* width, float* height) = 0;
  // Slot 20. Page space onto the device rectangle (x, y, width, height)
  // turned by `rotation` degrees (truncated to quarter turns, -90 is 270).
  virtual PdfMatrix GetDisplayMatrix(int32_t x, int32_t y, int32_t width, int32_t height, int32_t rotation) = 0;
  // Slot 21. The inherited Rotate as stored; 0 when absent.
  virtual int32_t GetRotate() = 0;
  // Slot 22. Sets the page's own Rotate to `degrees` reduced to 0, 90, 180
  // or 270 (450 stores 90, -90 stores 270); false with 0x80070057 for a
  // value that is not a multiple of 90.
  virtual bool SetRotate(int32_t degrees) = 0;
  // Slots 23 to 31: the page's content builder, page objects, annotations,
  // links, widgets and text models. Slot 23 answers a new content builder
  // over the page's objects and slot 25 the list of them (the content is
  // parsed first; null with 0x80131509 without a page, 0x80131501 when the
  // content cannot be parsed); slot 26 a new collection of every annotation
  // of the page as IPdfAnnotation objects (pdf_annotation.h), in the page's
  // order, skipping those no public object stands for; slot 27 a new
  // annotation list of the page (pdf_page_annotations.h); slot 28 a new
  // collection of the page's links as IPdfPageLink objects; the three
  // 0x80131501 when the page has no list. Slot 24 is not implemented:
  // null with 0x80004001.
  virtual IPdfContentBuilder* GetContentBuilder() = 0;         // slot 23
  virtual IPdfUnknown* NotImplemented24() = 0;                 // slot 24
  virtual IPdfPageObjectList* GetPageObjects() = 0;            // slot 25
  virtual IPdfObjectCollection* GetAnnotations() = 0;          // slot 26
  virtual IPdfPageAnnotations* GetAnnotationList() = 0;        // slot 27
  virtual IPdfObjectCollection* GetLinks() = 0;                // slot 28
  // Slot 29. The page's form widgets (pdf_page_widgets.h); null with
  // 0x80131501 without page or form.
  virtual IPdfPageWidgets* GetWidgets() = 0;
  // Slot 30. The page's text page (pdf_text_page.h), made when the
  // page's content is parsed; null with 0x80131509 otherwise.
  virtual IPdfTextPage* GetTextPage() = 0;
  virtual IPdfUnknown* GetTextExtractionPage() = 0;            // slot 31
  // Slot 32. A new text search over the page's text (its content parsed
  // first); null with 0x80131509 without a page, null when no text page can
  // be made.
  virtual IPdfPageTextSearch* GetTextSearch() = 0;
  // Slot 33. Writes the page's content stream from its page objects.
  virtual bool GenerateContent() = 0;
  // Slot 34. Loads the page again from its dictionary; false without one.
  // Leaves the last error unchanged.
  virtual bool Reload() = 0;
  // Slot 35. Parses the content unless it is parsed; false without a page.
  // Leaves the last error unchanged.
  virtual bool ParseContent() = 0;
  // Slot 36. The object's render cache, with a reference added.
  virtual IPdfPageRenderCache* GetRenderCache() = 0;
  // Slot 37. True when there is no page or page dictionary behind the object.
  virtual bool IsEmpty() = 0;
  // Slot 38. Finds form fields in the page's drawing (text lines, boxes,
  // combs, radio groups) and makes each a real form field through the
  // page's widget list: the number made, or -1 when the content cannot be
  // parsed or the widget list cannot be had (0x80131509, or the widget
  // list's own error).
  virtual int32_t RecognizeFormFields() = 0;
  // Slot 39. The page's own Tabs as a PdfTabOrder.
  virtual int32_t GetTabs() = 0;
  // Slot 40. Writes Tabs for 1 to 4; other values change nothing. True.
  virtual bool SetTabs(int32_t order) = 0;
  // Slot 41. A new additional-actions object over the page's AA
  // (pdf_action.h); null with 0x80131509 without a page.
  virtual IPdfAction* GetAdditionalActions() = 0;
  // Slot 42. True when the content is parsed; 0x80131509 without a page.
  virtual bool IsContentParsed() = 0;
  // Slot 43. Drops the parsed content and the page's caches; 0x80131509
  // without a page.
  virtual bool ReleaseContent() = 0;
  // Slot 44. Draws annotations into the page content (by PdfFlattenMode)
  // and removes them. `items` null or empty: every annotation but widgets
  // and pop-ups (pop-ups and replies go with their annotation), and
  // `targets` set flattens nothing. Otherwise `items` holds
  // IPdfAnnotation objects of the page: with `targets` exactly those are
  // flattened (a widget among them stops the call with 0x80131509), without
  // it every top-level annotation but those is. `appearance` (an
  // IPdfAppearanceSource, may be null) is asked for annotations without a
  // normal appearance; one it gives nothing for is removed undrawn.
  // `progress` gets the range 0 to 1 and a position after each
  // annotation. On a page whose content the host parsed, the drawn
  // appearances wait in the page objects for GenerateContent; otherwise
  // the content is written anew. False with 0x80131509 when the page, its
  // content or its list cannot be had or an annotation cannot be flattened
  // (those before it stay flattened).
  virtual bool FlattenAnnotations(IPdfObjectCollection* items, bool targets, uint32_t mode,
                                  IPdfAppearanceSource* appearance, IPdfProgress* progress) = 0;  // slot 44
  // Slot 45. The same for the widgets of form fields (items are widget
  // annotations); the fields lose the widgets that were flattened.
  virtual bool FlattenFields(IPdfObjectCollection* items, bool targets, uint32_t mode,
                             IPdfAppearanceSource* appearance, IPdfProgress* progress) = 0;  // slot 45
  // Slot 46. A new page text finder (pdf_page_text_finder.h) over the
  // page's content and the forms drawn on it, parsing the content first;
  // null with 0x80131509 without a page, or with no error code when the
  // content cannot be walked.
  virtual IPdfPageTextFinder* GetPageTextFinder() = 0;  // slot 46
  // Slot 47. Places a text area {left, right, bottom, top}: one edit step,
  // applied at once with `progress`, that hands every object under the
  // area to `iterator` (may be null), then appends the objects `source`
  // gives for the area (may be null), with the page's former objects kept
  // for Undo. *textPage receives a new text page whose Build makes a model
  // of the text inside the area only. Null with 0x80131509 for a null
  // textPage, a page without content, or a change that fails (the page is
  // then unchanged).
  virtual IPdfEditStep* PlaceTextArea(float left, float right, float bottom, float top, IPdfPageContentForm* source,
                                      IPdfRegionVisitor* iterator, IPdfProgress* progress,
                                      IPdfTextPage** textPage) = 0;  // slot 47
  // Slot 48. An edit step (pdf_edit_step.h) whose Redo hands the page
  // objects overlapping the region to `caller`, an IPdfRegionVisitor
  // (pdf_region_visitor.h; null visits nothing and succeeds), and whose
  // Undo restores the page's objects; null with 0x80131509 without a page.
  virtual IPdfUnknown* CreateRegion(float left, float right, float bottom, float top, IPdfUnknown* caller) = 0;
  // Slots 49 to 51. The render cache (as IPdfPageRenderCache).
  virtual uint32_t GetCacheSize() = 0;          // slot 49
  virtual bool ShrinkCache(uint32_t limit) = 0;  // slot 50
  virtual bool ClearCache() = 0;                 // slot 51
};
