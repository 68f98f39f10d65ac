#pragma once

// CPdfBookmark: one outline item as a handle on its dictionary (borrowed,
// may be absent) and the engine document. Attributes are read and written
// directly in the item dictionary.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_outlines.h"
#include "hostapi/base/private_ids.h"

class CEngineDocument;
class CPdfiumDictionary;

class CPdfBookmark final : public CPdfRefCounted<IPdfBookmark> {
 public:
  CPdfBookmark(CPdfiumDictionary* item, CEngineDocument* document) : item_(item), document_(document) {}

  // kPdfBookmarkItemId writes the address of the item field; false for
  // every other id.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;

  IPdfBookmark* GetParent() override;
  IPdfColor* GetColor() override;
  void SetColor(IPdfColor* color) override;
  uint32_t GetStyle() override;
  void SetStyle(uint32_t style) override;
  IPdfWideString* GetTitle() override;
  void SetTitle(IPdfWideString* title) override;
  IPdfDestination* GetDest() override;
  bool SetDest(IPdfDestination* destination) override;
  IPdfActionList* GetAction() override;
  bool SetAction(IPdfActionList* actions) override;
  bool IsOpen() override;
  bool SetOpen(bool open) override;
  bool IsSame(IPdfBookmark* other) override;

 private:
  ~CPdfBookmark() override = default;

  CPdfiumDictionary* item_;
  CEngineDocument* document_;
};

// A new bookmark for `item` (one reference); null with 0x8007000e when
// memory runs out.
IPdfBookmark* NewBookmark(CPdfiumDictionary* item, CEngineDocument* document);
// The item dictionary behind `bookmark`; null for null, for a foreign
// object and for a handle without an item.
CPdfiumDictionary* BookmarkItem(IPdfBookmark* bookmark);
