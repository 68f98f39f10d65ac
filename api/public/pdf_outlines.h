#pragma once

// The outline (bookmark tree) of a document: IPdfOutlines walks and edits
// the tree, IPdfBookmark is one item. Both are light handles on the
// document's dictionaries: every navigation call hands out a new handle,
// and two handles for the same item compare equal under IsSame. Handles
// borrow the document: they must not outlive it. Hosts call the operations
// by position, so the slot order is fixed. Header-only: hosts include it.

#include <cstdint>

#include "pdf_destination.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfActionList;
class IPdfColor;

// Bits of the item style (GetStyle / SetStyle).
enum PdfBookmarkStyle : uint32_t {
  kPdfBookmarkItalic = 1,
  kPdfBookmarkBold = 2,
};

// One outline item. With no item behind it, getters give 0, null or empty
// values and setters do nothing. No operation touches the last error except
// where noted.
class IPdfBookmark : public IPdfUnknown {
 public:
  // Slot 5. The item's Parent (the outline root for a top-level item); a
  // handle with no item when it has none.
  virtual IPdfBookmark* GetParent() = 0;
  // Slots 6 and 7. The item colour (C): a new RGB colour object, black
  // when C is not three numbers; the setter stores the colour converted to
  // RGB as C (one the library cannot read stores black; null changes
  // nothing).
  virtual IPdfColor* GetColor() = 0;
  virtual void SetColor(IPdfColor* color) = 0;
  // Slot 8. The style bits (PdfBookmarkStyle), 0 when absent.
  virtual uint32_t GetStyle() = 0;
  // Slot 9. Stores the style bits unchanged.
  virtual void SetStyle(uint32_t style) = 0;
  // Slot 10. The title, control characters replaced by spaces; empty when
  // absent.
  virtual IPdfWideString* GetTitle() = 0;
  // Slot 11. Stores the title (a length of kPdfLengthToNul measures it); a
  // null argument does nothing.
  virtual void SetTitle(IPdfWideString* title) = 0;
  // Slot 12. The item's destination (named ones resolved); null when it has
  // none, or with 0x80131537 when Dest is of an unexpected kind.
  virtual IPdfDestination* GetDest() = 0;
  // Slot 13. Stores the destination and drops the action; false for a null
  // argument, true otherwise (also when nothing could be written).
  virtual bool SetDest(IPdfDestination* destination) = 0;
  // Slot 14. The item's action with its Next chain; null when it has none.
  virtual IPdfActionList* GetAction() = 0;
  // Slot 15. Stores the actions as a chain and drops the destination; an
  // empty list removes the action. False for a null argument.
  virtual bool SetAction(IPdfActionList* actions) = 0;
  // Slot 16. True when the item is open (Count 0 or more).
  virtual bool IsOpen() = 0;
  // Slot 17. Opens or closes the item (the sign of Count); true.
  virtual bool SetOpen(bool open) = 0;
  // Slot 18. True when both handles stand for the same item; with a null or
  // foreign argument, true exactly when this handle has no item.
  virtual bool IsSame(IPdfBookmark* other) = 0;
};

// The outline tree. Creating it (IPdfDocument slot 17) repairs the tree
// once: items met a second time are unlinked and each Parent is made to
// point at the item the item hangs under.
class IPdfOutlines : public IPdfUnknown {
 public:
  // Slot 5. The first child of `parent` (null: of the outline root); null
  // when there is none.
  virtual IPdfBookmark* GetFirstChild(IPdfBookmark* parent) = 0;
  // Slot 6. The item after `item`; null when it is the last one.
  virtual IPdfBookmark* GetNextSibling(IPdfBookmark* item) = 0;
  // Slot 7. Links `item` after `after` (under `after`'s parent), or as the
  // first child of `parent` (null: the root); Count is kept up the tree.
  // False when `item` has no dictionary.
  virtual bool InsertChild(IPdfBookmark* item, IPdfBookmark* parent, IPdfBookmark* after) = 0;
  // Slot 8. Unlinks `item` from the tree; its handle stays usable.
  virtual void RemoveChild(IPdfBookmark* item) = 0;
  // Slot 9. A new untitled item linked as InsertChild links one; null when
  // nothing is loaded.
  virtual IPdfBookmark* CreateChild(IPdfBookmark* parent, IPdfBookmark* after) = 0;
};
