#pragma once

// CBlockPageObjectList: a read-only page-object list of the objects that
// carry one block's content (its text objects and decoration objects), in
// the page's drawing order, each once. It is a snapshot held in a
// non-owning copy of the page's object holder: the page keeps its
// objects, and the list must not outlive them. It is the library's list
// over that copy, made read-only: every changing slot answers 0x80131515
// and changes nothing.

#include <memory>

#include "hostapi/pageobjects/pdf_page_object_list.h"
#include "platform/pdf/page/pdfium_page_objects.h"

class CEngineDocument;

namespace textedit {
class CBaseBlock;
}

class CBlockPageObjectList final : public CPdfPageObjectList {
 public:
  CBlockPageObjectList(CEngineDocument* document, std::unique_ptr<CPdfiumPageObjects> container);

 private:
  // Empties the copy's list first, so that no page object goes with it.
  ~CBlockPageObjectList() override;
};

// The list of the block's objects; null with 0x80131509 for a block
// without page model, null with 0x8007000e when memory runs out.
IPdfPageObjectList* CreateBlockPageObjectList(textedit::CBaseBlock* block);
