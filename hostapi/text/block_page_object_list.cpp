/*
 * Builds a page-object list restricted to one block. The block's paragraphs, lines, items and
 * segments, plus its line patterns, give a set of engine objects; the page's holder is copied,
 * emptied and refilled with the page objects found in that set. The copy then moves into a
 * read-only list. Throughout, the holder must not own its objects, because the page does, and it
 * is emptied by unlinking.
 */
#include "hostapi/text/block_page_object_list.h"

#include <new>
#include <unordered_set>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/pageobjects/pdf_page_object_list.h"
#include "platform/pdf/page/pdfium_page.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/text_edit_page.h"

namespace {

// The engine objects of the block: the text objects of its runs and its
// decoration objects.
std::unordered_set<const CPdfiumPageObject*> BlockObjects(const textedit::CBaseBlock* block) {
  std::unordered_set<const CPdfiumPageObject*> objects;
  for (const auto& paragraph : block->paragraphs) {
    for (const auto& line : paragraph->lines) {
      for (const auto& item : line->items) {
        for (const textedit::CTextRunSegment& segment : item->Segments()) {
          // Several segments may name the same object; the set keeps it once. A segment without an
          // object adds nothing.
          if (segment.entry.object) objects.insert(segment.entry.object);
        }
      }
    }
  }
  // Decorations are stored as positions in the page's object list, so each is resolved to its
  // object first.
  for (PdfiumObjectPosition position : block->linePatterns) {
    if (const CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(position)) objects.insert(object);
  }
  return objects;
}

}  // namespace

CBlockPageObjectList::CBlockPageObjectList(CEngineDocument* document,
                                           std::unique_ptr<CPdfiumPageObjects> container)
    : CPdfPageObjectList(document, std::move(container)) {
  MakeReadOnly();
}

// Runs before the base class destroys the container, so the container is already empty and
// non-owning by then.
CBlockPageObjectList::~CBlockPageObjectList() {
  CPdfiumPageObjects* container = List();
  container->SetOwnsObjects(false);
  while (PdfiumObjectPosition tail = container->GetTailPosition()) container->Unlink(tail);
}

IPdfPageObjectList* CreateBlockPageObjectList(textedit::CBaseBlock* block) {
  // A null block and a block without a model or page all end in the same invalid-operation error.
  textedit::CTextEditPage* model = block ? textedit::GetOwnerModel(block) : nullptr;
  CPdfiumPageObjects* page = model ? model->GetPage() : nullptr;
  if (!page) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  std::unique_ptr<CPdfiumPageObjects> container;
  try {
    // A thrown bad_alloc and a null answer are both reported as out of memory below.
    container = page->MakeNonOwningCopy();
  } catch (const std::bad_alloc&) {
    container.reset();
  }
  if (!container) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  // The copy lists the page's objects; keep only the block's, in the
  // page's order.
  container->SetOwnsObjects(false);
  while (PdfiumObjectPosition tail = container->GetTailPosition()) container->Unlink(tail);
  const auto objects = BlockObjects(block);
  // The set has no useful order, so the page is walked instead: for a page listing A, B, C, D and
  // a set of D and B, the copy receives B, then D.
  for (PdfiumObjectPosition p = page->GetHeadPosition(); p; p = CPdfiumPageObjects::GetNextPosition(p)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(p);
    if (object && objects.count(object)) container->AddTail(object);
  }
  auto* list = new (std::nothrow) CBlockPageObjectList(model->GetDocument(), std::move(container));
  if (!list) {
    // `container` was moved only on success; empty it before it goes.
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    if (container) {
      while (PdfiumObjectPosition tail = container->GetTailPosition()) container->Unlink(tail);
    }
    return nullptr;
  }
  return list;
}
