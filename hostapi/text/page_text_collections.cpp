/*
 * Takes snapshots of a page model's blocks and paragraphs as collection objects. The two creation
 * functions walk the model's directions and gather raw pointers into a vector, which Make moves
 * into a collection together with the model for its stamp. The traits tell the shared collection
 * template how to turn a stored pointer into a public object.
 */
#include "hostapi/text/page_text_collections.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "textedit/layout/engine/edit_line.h"
#include "textedit/layout/engine/edit_paragraph.h"
#include "textedit/layout/engine/base_block.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "hostapi/text/text_objects.h"
#include "hostapi/text/text_page_ids.h"

namespace {

// `out` arrives untyped and has to be the address of an IPdfTextBlock pointer, which the cast
// cannot check. The owner argument goes unread, as the collection passes null for it. Write
// answers false when the block object could not be made.
struct BlockTraits {
  using Element = textedit::CBaseBlock*;
  using Owner = void*;
  static constexpr PdfInterfaceId kId = kPageBlockEnumeratorId;
  static bool Write(textedit::CBaseBlock* const& block, void*, void* out) {
    return CreateTextBlockObject(static_cast<IPdfTextBlock**>(out), block) != nullptr;
  }
  static void WriteNone(void* out) { *static_cast<IPdfTextBlock**>(out) = nullptr; }
};

struct ParagraphTraits {
  using Element = textedit::CEditParagraph*;
  using Owner = void*;
  static constexpr PdfInterfaceId kId = kPageParagraphEnumeratorId;
  static bool Write(textedit::CEditParagraph* const& paragraph, void*, void* out) {
    return CreateTextEditor(static_cast<IPdfTextEditor**>(out), paragraph) != nullptr;
  }
  static void WriteNone(void* out) { *static_cast<IPdfTextEditor**>(out) = nullptr; }
};

template <class Collection, class Element>
Collection* Make(std::vector<Element> elements, textedit::CTextEditPage* model) {
  auto* collection = new (std::nothrow) Collection(std::move(elements), model);
  if (!collection) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return collection;
}

}  // namespace

IPdfPageBlockCollection* CreatePageBlockCollection(textedit::CTextEditPage* model) {
  std::vector<textedit::CBaseBlock*> blocks;
  // push_back reports a lack of memory by throwing, so it is turned here into the same null and
  // kOutOfMemory that Make gives.
  try {
    if (model) {
      for (const auto& direction : model->GetDirections()) {
        for (const auto& block : direction->blocks) blocks.push_back(block.get());
      }
    }
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  return Make<CPageTextCollection<IPdfPageBlockCollection, BlockTraits>>(std::move(blocks), model);
}

IPdfPageParagraphCollection* CreatePageParagraphCollection(textedit::CTextEditPage* model) {
  std::vector<textedit::CEditParagraph*> paragraphs;
  try {
    // A null model is no error; it yields an empty collection.
    if (model) {
      for (const auto& direction : model->GetDirections()) {
        for (const auto& block : direction->blocks) {
          // The pointers are borrowed; the paragraphs still belong to their block.
          for (const auto& paragraph : block->paragraphs) paragraphs.push_back(paragraph.get());
        }
      }
    }
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  return Make<CPageTextCollection<IPdfPageParagraphCollection, ParagraphTraits>>(std::move(paragraphs), model);
}
