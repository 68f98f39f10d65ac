#pragma once

// CPageObjectListRef: a handle on the object list of a page or form. It
// walks the list and inserts new form, image, path and text objects, or
// objects read back from the page-object archive, at the front, after a
// given object or at the end. The handle owns nothing; the list owns the
// objects inserted into it.
//
// Every new object gets a fresh colour state: DeviceGray black for fill
// and stroke.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_path_data.h"

class CPdfiumFont;
class CPdfiumForm;
class CPdfiumImage;
class CPdfiumPageObject;

// A place in an object list: {list, node}; no node is the end.
struct PageObjectIterator {
  const CPdfiumPageObjects* list = nullptr;
  PdfiumObjectPosition node = nullptr;

  CPdfiumPageObject* operator*() const { return CPdfiumPageObjects::GetObjectAt(node); }
  PageObjectIterator& operator++() {
    node = CPdfiumPageObjects::GetNextPosition(node);
    return *this;
  }
  bool operator==(const PageObjectIterator& other) const = default;
};

// A cursor from the last object to the first: {list, node} stands for the
// object before `node`, the tail for no node; it ends at the head.
struct PageObjectReverseCursor {
  const CPdfiumPageObjects* list = nullptr;
  PdfiumObjectPosition node = nullptr;

  PdfiumObjectPosition Position() const { return node ? node->prev : (list ? list->GetTailPosition() : nullptr); }
  CPdfiumPageObject* operator*() const { return CPdfiumPageObjects::GetObjectAt(Position()); }
  PageObjectReverseCursor& operator++() {
    node = Position();
    return *this;
  }
  bool operator==(const PageObjectReverseCursor& other) const = default;
};

class CPageObjectListRef {
 public:
  explicit CPageObjectListRef(CPdfiumPageObjects* holder) : holder_(holder) {}

  PageObjectIterator Begin() const { return {holder_, holder_ ? holder_->GetHeadPosition() : nullptr}; }
  PageObjectIterator End() const { return {holder_, nullptr}; }
  PageObjectReverseCursor GetReverseBegin() const { return {holder_, nullptr}; }
  PageObjectReverseCursor GetReverseEnd() const { return {holder_, holder_ ? holder_->GetHeadPosition() : nullptr}; }

  // Insertions: with `atEnd` after the last object; else after the object
  // at `position`, or first (drawn under everything) for no position. Each
  // answers the new object's position; null on failure (nothing inserted).

  // `object` (taken over).
  PdfiumObjectPosition InsertObject(PdfiumObjectPosition position, std::unique_ptr<CPdfiumPageObject> object,
                                    bool atEnd);
  // A form object drawing a copy of `form` (a new form over its stream,
  // with copies of its objects) with `m` as the CTM of its Do.
  PdfiumObjectPosition AddFormObject(PdfiumObjectPosition position, const CPdfiumMatrix& m, const CPdfiumForm* form,
                                     bool atEnd);
  // An image object drawing `image` through `m`: the document's cached
  // image for an XObject, a copy for an inline image.
  PdfiumObjectPosition AddImageObject(PdfiumObjectPosition position, const CPdfiumMatrix& m,
                                      const CPdfiumImage* image, bool atEnd);
  // A stroked, unfilled path object over `path` (shared) through `m`.
  PdfiumObjectPosition AddPathObject(PdfiumObjectPosition position, const CPdfiumMatrix& m, const CPdfiumPath& path,
                                     bool atEnd);
  // A text object showing `codes` with `font` (a reference taken in the
  // document's font cache; unset when the font is not cached there): its
  // text matrix is [m0 m2 m1 m3 m4 m5] (the 2x2 slots are filled in
  // storage order).
  PdfiumObjectPosition AddTextObject(PdfiumObjectPosition position, float m0, float m1, float m2, float m3, float m4,
                                     float m5, const CPdfiumByteString& codes, CPdfiumFont* font, bool atEnd);
  // An object read from a page-object archive record, its resources
  // going to this page or form; nothing inserted when it cannot be read.
  PdfiumObjectPosition InsertArchivedObject(PdfiumObjectPosition position, const uint8_t* bytes, uint32_t size,
                                            bool atEnd);
  // The object of a record, not inserted (the caller owns it); null when
  // it cannot be read.
  std::unique_ptr<CPdfiumPageObject> LoadArchivedObject(const uint8_t* bytes, uint32_t size);

 private:
  CPdfiumPageObjects* holder_;
};
