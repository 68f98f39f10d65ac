#pragma once

// The document's feature remover (IPdfDocument slot 32): probes for, and
// removes, the search index, actions and scripts, links, overlapping
// graphics, hidden text and image content beyond the pages. It works on
// the document's objects directly; the changes reach a file when the host
// saves the document. The host keeps the document alive while it uses the
// remover. Header-only: hosts include it.

#include <cstdint>

#include "pdf_unknown.h"

class IPdfBitmapObject;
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
  // objects (also inside form objects) overlap; text, and form objects
  // holding text, are not considered.
  virtual uint32_t CountPagesWithOverlaps() = 0;
  // Slot 10. On each of those pages turns the overlapping graphics into
  // pictures, one pixel per point: each group of overlapping objects (with
  // the graphics meeting the group's box) becomes one uncompressed RGB
  // image of its box, with a soft mask where the page shows through, at the
  // place of the group's lowest object. Text, the other objects and the
  // annotations stay. False, with the page left as it was, when a page
  // could not be turned (a picture above 2^25 pixels gives 0x8007000E).
  virtual bool FlattenOverlappingPages() = 0;
  // Slot 11. Looks for text a reader cannot see (outside the page box,
  // clipped away, covered by opaque graphics painted above it, drawn in the
  // colour beneath it, or nearly transparent) and returns the indices of
  // the pages holding some, ascending; the findings are kept for slots 12
  // and 13. Null with 0x8007000E when the list cannot be made.
  virtual IPdfIntegerList* FindHiddenText() = 0;
  // Slot 12. A picture of an analysed page, one pixel per point, white
  // where nothing is drawn: mode 0 its hidden characters in red, 1 its
  // visible ones in blue, 2 both; a light grey margin takes in hidden text
  // beyond the page. Null for a page without findings or without text
  // directly on it.
  virtual IPdfBitmapObject* RenderHiddenTextPreview(uint32_t pageIndex, uint32_t mode) = 0;
  // Slot 13. Removes the characters found by slot 11 (the others stay
  // where they were drawn) and writes the pages and forms anew; the
  // findings are then forgotten. True.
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
