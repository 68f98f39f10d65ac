#pragma once

// The document's feature remover (IPdfDocument slot 32): probes for, and
// removes, the search index, actions and scripts, links, overlapping
// graphics, hidden text and image content beyond the pages. It works on
// the document's objects directly; the changes reach a file when the host
// saves the document. The host keeps the document alive while it uses the
// remover. Header-only: hosts include it.

#include <cstdint>

#include "pdf_unknown.h"

class IPdfBitmap;
class IPdfIntegerList;
class IPdfProgress;

class IPdfFeatureRemover : public IPdfUnknown {
 public:
  // Slot 5. True when the catalog's PieceInfo holds a SearchIndex
  // dictionary.
  virtual bool HasSearchIndex() = 0;
  // Slot 6. Removes PieceInfo's SearchIndex entry. True.
  virtual bool RemoveSearchIndex() = 0;
  // Slot 7. True when the document holds an action or script anywhere: the
  // catalog's OpenAction and AA, each page's AA, annotations, every field
  // and widget (kids included), outline items, the JavaScript name tree, or
  // a link annotation.
  virtual bool HasActiveContent() = 0;
  // Slot 8. Removes all of them (link annotations from their pages). True.
  virtual bool RemoveActiveContent() = 0;
  // Slot 9. The pages on which the boxes of two path, image or shading
  // objects (also inside form objects) overlap; text is not considered.
  virtual uint32_t CountPagesWithOverlaps() = 0;
  // Slot 10. Turns each of those pages into one uncompressed RGB image of
  // itself, one pixel per point of the page rectangle, drawn with its
  // annotations; the annotations drawn leave the page. False, with the page
  // left as it was, when a page could not be turned (a picture above
  // 2^25 pixels gives 0x8007000E).
  virtual bool FlattenOverlappingPages() = 0;
  // Slots 11 to 13. Hidden text: the pages holding some, a preview of one
  // page and the removal. Not available in this build: null, null and
  // false with 0x80004001.
  virtual IPdfIntegerList* FindHiddenText() = 0;
  virtual IPdfBitmap* RenderHiddenTextPreview(uint32_t pageIndex, uint32_t mode) = 0;
  virtual bool RemoveHiddenText() = 0;
  // Slot 14. The number of pages with an image reaching beyond the page's
  // crop box, plus the number of objects nothing refers to; progress over
  // the pages (may be null).
  virtual uint32_t CountRedundantContent(IPdfProgress* progress) = 0;
  // Slot 15. Deletes the images wholly outside the crop box, cuts the
  // others back to it and removes the unused objects and resources; true
  // when a page was changed.
  virtual bool RemoveRedundantContent(IPdfProgress* progress) = 0;
};
