#pragma once

// CPageElement: the common record of everything the layout core knows
// about a page: the graphic elements and path elements that extraction
// makes from the page's drawn objects, and the text items (frames, bands,
// columns, paragraphs, lines, words) that the text stages build.
//
// Every record carries its drawing order number (larger means drawn later,
// on top), its rectangle in page space {left, right, bottom, top}, the link
// that the link stages attach (not owned), its kind, an index (-1 when
// made; the element filter writes cluster numbers into it) and the page
// object it was made from (not owned; null for text items and for plain
// rectangles made for an area).
//
// The virtual operations are the graphic elements' interface; each class
// answers them as its header says. The defaults are those of a plain
// rectangle: width and height from the rectangle, alphas 100, no image,
// no copy, no colour.

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/model/layout_item_kind.h"
#include "platform/pdf/base/pdfium_rect.h"

class CLayoutPage;
class CPdfiumPageObject;
class IImageOutputStream;
struct PageLink;

// Image types of CPageElement::WriteImage.
enum class PageImageType : int32_t {
  kBmp = 0,
  kJpeg = 1,
  kPng = 2,
  kGif = 3,
  kTiff = 4,
};

class CPageElement {
 public:
  virtual ~CPageElement();  // slots 0, 1

  // Slot 2, 3: right - left and top - bottom, truncated to whole units (0
  // for a negative or undefined extent).
  virtual uint64_t GetWidth() const;
  virtual uint64_t GetHeight() const;
  // Slot 4, 5: opacity 0 to 255; 100 by default.
  virtual uint32_t GetFillAlpha() const;
  virtual uint32_t GetStrokeAlpha() const;
  // Slot 6: encodes the element's image as `type` into `stream`; false
  // when the element has no image or the encoding fails. Writes nothing by
  // default.
  virtual bool WriteImage(IImageOutputStream* stream, PageImageType type) const;
  // Slot 7: a new element that stands for the part `rect` of this one (a
  // plain rectangle, or a cut of a picture); null when the class makes
  // none (the default).
  virtual std::shared_ptr<CPageElement> MakeRasterCopy(const CPdfiumRect& rect, const CLayoutPage* page) const;
  // Slot 8: the dominant colour (ARGB) of the part `rect` of the element's
  // image; false, `*argb` untouched, when the element has none (the
  // default).
  virtual bool GetDominantColor(const CPdfiumRect& rect, const CLayoutPage* page, uint32_t* argb) const;
  // Slot 9: the graphic element class; kNone for items that are no
  // graphic element.
  virtual PageElementType GetTypeCode() const;
  // Slot 10: the bytes of the source's JPEG when the element's image is
  // that JPEG drawn as it is (whole, upright, one image pixel a picture
  // pixel, nothing drawn over it), which a writer may store in place of
  // an encoding of the picture; null when it is not (the default).
  virtual std::shared_ptr<const std::vector<uint8_t>> GetSourceJpeg() const;

  LayoutItemKind GetKind() const { return kind_; }
  // The page object the element was made from; null when none.
  CPdfiumPageObject* GetSource() const { return source_; }

  // Drawing sequence number; compared as unsigned.
  uint64_t orderNumber = 0;
  // The box in page space.
  CPdfiumRect rect;
  // The link the link stages attached; null when none.
  PageLink* link = nullptr;
  // -1 when made; a cluster number once the element filter tags it.
  int32_t index = -1;

 protected:
  explicit CPageElement(LayoutItemKind kind, CPdfiumPageObject* source = nullptr) : kind_(kind), source_(source) {}
  CPageElement(const CPageElement&) = default;
  CPageElement& operator=(const CPageElement&) = default;

 private:
  LayoutItemKind kind_;
  CPdfiumPageObject* source_;
};

// An extent as an element size: 0 for a negative or undefined value,
// saturated at the largest 64-bit value, otherwise truncated.
uint64_t ExtentToSize(float extent);

// A platform alpha (0.0 to 1.0) as an element alpha: x 255, rounded half
// away from zero, kept within 0 to 255.
uint32_t AlphaToByte(float alpha);

// The general-state fill and stroke alphas of a page object as element
// alphas; 255 without an object or without a general state.
uint32_t ObjectFillAlpha(const CPdfiumPageObject* object);
uint32_t ObjectStrokeAlpha(const CPdfiumPageObject* object);
