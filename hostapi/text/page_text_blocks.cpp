/*
 * Creates, removes and pastes whole text blocks on an editable page model, with one edit step for
 * each change. The page functions unwrap the text page's model and the block or buffer, then call
 * the model functions, which finish their argument checks before a CBlockEditStep is set up. The
 * work runs in a callback given to the step's Run: it takes the undo group from the step, passes
 * it to the model calls and returns false to report failure. A new block is noted in a local
 * pointer and wrapped into a block object only after Run has answered with a step.
 */
#include "hostapi/text/page_text_blocks.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "api/last_error.h"
#include "api/public/pdf_buffer.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_text_block.h"
#include "api/public/pdf_text_page.h"
#include "fonts/font_substitution.h"
#include "hostapi/base/engine_font.h"
#include "api/std_wide_string.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_wide_string.h"
#include "hostapi/text/block_edit_step.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/edit_line.h"
#include "textedit/layout/engine/edit_paragraph.h"
#include "textedit/layout/engine/base_block.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/text_insertion.h"
#include "textedit/layout/engine/text_position.h"
#include "hostapi/text/text_objects.h"
#include "hostapi/base/fail.h"

namespace {

// The match flags of the document's font substitution for text editing.
constexpr uint32_t kEditMatchFlags = 1338;

CPdfiumMatrix MatrixOf(const PdfMatrix* m) {
  return m ? CPdfiumMatrix(m->a, m->b, m->c, m->d, m->e, m->f) : CPdfiumMatrix();
}

// A null matrix passes because it stands for the identity. One NaN or infinity among the six
// values is enough to fail.
bool IsFinite(const PdfMatrix* m) {
  if (!m) return true;
  for (float v : {m->a, m->b, m->c, m->d, m->e, m->f}) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// Wraps the new block; a block object that cannot be made leaves null and
// 0x8007000e, the step being answered all the same.
void HandOut(IPdfTextBlock** out, textedit::CBaseBlock* block) {
  // Without `out` no block object is made, so the last error stays as the step left it.
  if (!out) return;
  *out = nullptr;
  if (!CreateTextBlockObject(out, block)) SetPdfLastError(PdfErrorCode::kOutOfMemory);
}

// The block is compared by address and not read, so the pointer may belong to a block that is
// already gone. RemoveModelTextBlock relies on this.
bool IsOnModel(textedit::CTextEditPage* model, const textedit::CBaseBlock* block) {
  for (const auto& direction : model->GetDirections()) {
    for (const auto& entry : direction->blocks) {
      if (entry.get() == block) return true;
    }
  }
  return false;
}

}  // namespace

IPdfEditStep* CreateModelTextBlock(textedit::CTextEditPage* model, IPdfTextBlock** out, const PdfMatrix* matrix,
                                   const PdfPoint* a, const PdfPoint* b, IPdfFontObject* font, IPdfWideString* text,
                                   float size, bool vertical) {
  if (out) *out = nullptr;
  if (!font || !text || !a || !b) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidArgument, nullptr);
  if (!model) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidOperation, nullptr);
  CPdfiumFont* engineFont = GetEngineFont(font);
  const CPdfiumMatrix placement = MatrixOf(matrix);
  // A matrix with a determinant near zero squeezes the plane onto a line or a point. For a = 1, b
  // = 2, c = 2, d = 4 it is 4 - 4 = 0 and the call is refused; the identity gives 1 and passes.
  // The finite tests are needed beside it because a NaN determinant compares false with the limit
  // and would not be caught.
  if (!engineFont || !std::isfinite(size) || !IsFinite(matrix) || !std::isfinite(a->x) || !std::isfinite(a->y) ||
      !std::isfinite(b->x) || !std::isfinite(b->y) || std::fabs(placement.a * placement.d - placement.b * placement.c) <
                                                          1e-12f) {
    return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidArgument, nullptr);
  }
  const std::wstring characters = ReadWideArgument(text);
  // A text of exactly kMaxInsertedChars characters is still accepted.
  if (characters.size() > static_cast<size_t>(textedit::kMaxInsertedChars)) {
    return Fail<IPdfEditStep*>(PdfErrorCode::kNotSupported, nullptr);
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The shared pointer outlives the callback, which hands only the raw pointer to
  // CreateTextParagraph.
  const std::shared_ptr<CFontSubstitution> substitution = GetFontSubstitution(model->GetDocument(), kEditMatchFlags);
  textedit::CBaseBlock* made = nullptr;
  CBlockEditStep step(model);
  IPdfEditStep* result = step.Run([&] {
    textedit::CUndoGroup* group = step.Group();
    textedit::CEditParagraph* paragraph =
        model->CreateTextParagraph(group, vertical, placement, CPdfiumPoint(a->x, a->y), engineFont,
                                   CPdfiumWideString(characters), substitution.get(), size);
    // The frame below is built from the owner's vectors, so a block without an owner ends the
    // callback as a failure, just like a paragraph that was not made.
    if (!paragraph || !paragraph->block || !paragraph->block->owner) return Fail(PdfErrorCode::kLoadFailed, false);
    textedit::CBaseBlock* block = paragraph->block;
    // The frame of a and b in the block's own frame, at least `size` along
    // the line.
    const CPdfiumMatrix frame = textedit::MakeDirectionTransform(block->owner->vectors);
    const CPdfiumPoint p = frame.Transform(CPdfiumPoint(a->x, a->y));
    const CPdfiumPoint q = frame.Transform(CPdfiumPoint(b->x, b->y));
    // Minimum and maximum are taken after the transform because it can swap the corners: p = (30,
    // 5) and q = (10, 25) give left 10, right 30, bottom 5 and top 25.
    const CPdfiumRect rect =
        CPdfiumRect::FromLRBT(std::min(p.x, q.x), std::max(p.x, q.x), std::min(p.y, q.y), std::max(p.y, q.y));
    paragraph->SetBoundsMinWidth(rect, group, size);
    // Read back from the paragraph instead of reusing `rect`, since the minimum width may have
    // widened it: a `rect` 6 wide at size 12 is too narrow.
    const CPdfiumRect extent = paragraph->bounds;
    textedit::SetBlockRect(block, extent, group);
    if (!paragraph->lines.empty()) {
      textedit::CTextPosition start;
      start.lineIndex = 0;
      start.itemIndex = 0;
      start.charIndex = -1;
      start.Resolve(paragraph);
      textedit::ApplyLineDirectionEdit(paragraph, start, extent, group);
    }
    made = block;
    return true;
  });
  if (result) HandOut(out, made);
  return result;
}

IPdfEditStep* RemoveModelTextBlock(textedit::CTextEditPage* model, textedit::CBaseBlock* block) {
  // A null block is reported ahead of a missing model, so with both absent the error is
  // kInvalidArgument.
  if (!block) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidArgument, nullptr);
  if (!model) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidOperation, nullptr);
  // A block of another page, or one already taken off, is refused.
  if (!IsOnModel(model, block)) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidArgument, nullptr);
  SetPdfLastError(PdfErrorCode::kSuccess);
  CBlockEditStep step(model);
  return step.Run([&] {
    model->DeleteBlock(step.Group(), block);
    return true;
  });
}

IPdfEditStep* PasteModelTextBlock(textedit::CTextEditPage* model, IPdfTextBlock** out, const uint8_t* data,
                                  size_t size, const PdfMatrix* matrix, float x, float y) {
  if (out) *out = nullptr;
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Null data with a size contradicts itself and is a bad argument. Null data with size 0 goes on
  // and ends as kInvalidOperation further down, the same as a non-null pointer with size 0.
  if (!data && size != 0) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidArgument, nullptr);
  if (!model) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidOperation, nullptr);
  // x and y go into the placement's e and f, so a NaN in either would spoil the transform of the
  // whole block.
  if (!IsFinite(matrix) || !std::isfinite(x) || !std::isfinite(y)) {
    return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidArgument, nullptr);
  }
  if (!data || size == 0) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidOperation, nullptr);
  textedit::CBaseBlock* made = nullptr;
  CBlockEditStep step(model);
  IPdfEditStep* result = step.Run([&] {
    textedit::CBaseBlock* block = model->PasteBlock(data, size, step.Group());
    if (!block) return Fail(PdfErrorCode::kInvalidOperation, false);
    // The origin corner is read from the bounds, so a pasted block without a valid rect first gets
    // the extent of its elements.
    if (!textedit::IsRectValid(block->bounds)) block->bounds = textedit::ComputeElementsExtent(block);
    // Only this copy is normalized; the block's own bounds keep their orientation.
    CPdfiumRect extent = block->bounds;
    extent.Normalize();
    // A missing owner is no failure here, unlike in CreateModelTextBlock: the block's coordinates
    // are then taken as page coordinates.
    const CPdfiumMatrix frame =
        block->owner ? textedit::MakeDirectionTransform(block->owner->vectors) : CPdfiumMatrix();
    const CPdfiumPoint origin = frame.GetInverse().Transform(CPdfiumPoint(extent.left, extent.bottom));
    CPdfiumMatrix placement = MatrixOf(matrix);
    // With a null matrix, a corner at page point (20, 30) and a target of (5, 100) give shifts of
    // -15 and 70.
    placement.e += x - origin.x;
    placement.f += y - origin.y;
    block->TransformContent(placement, step.Group());
    made = block;
    return true;
  });
  if (result) HandOut(out, made);
  return result;
}

// --- The text page's block slots ---

IPdfEditStep* CreatePageTextBlock(IPdfTextPage* page, IPdfTextBlock** out, const PdfMatrix* matrix,
                                  const PdfPoint* a, const PdfPoint* b, IPdfFontObject* font, IPdfWideString* text,
                                  float size, bool vertical) {
  if (out) *out = nullptr;
  if (!font || !text) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidArgument, nullptr);
  textedit::CTextEditPage* model = GetEngineModel(page);
  // The model is tested here ahead of the points, so a null `a` on a page without a model reports
  // kInvalidOperation, while CreateModelTextBlock called directly with the same arguments reports
  // kInvalidArgument.
  if (!model) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidOperation, nullptr);
  return CreateModelTextBlock(model, out, matrix, a, b, font, text, size, vertical);
}

IPdfEditStep* RemovePageTextBlock(IPdfTextPage* page, IPdfTextBlock* block) {
  if (!block) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidArgument, nullptr);
  textedit::CBaseBlock* engine = GetEngineBlock(block);
  if (!engine) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidArgument, nullptr);
  textedit::CTextEditPage* model = GetEngineModel(page);
  if (!model) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidOperation, nullptr);
  return RemoveModelTextBlock(model, engine);
}

IPdfEditStep* PastePageTextBlock(IPdfTextPage* page, IPdfTextBlock** out, IPdfBuffer* data, const PdfMatrix* matrix,
                                 float x, float y) {
  if (out) *out = nullptr;
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!data) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidArgument, nullptr);
  textedit::CTextEditPage* model = GetEngineModel(page);
  if (!model) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidOperation, nullptr);
  const uint8_t* bytes = data->GetData();
  const int32_t size = data->GetSize();
  // Rejecting sizes of zero or less here keeps a negative int32_t from turning into a huge size_t
  // in the call below.
  if (!bytes || size <= 0) return Fail<IPdfEditStep*>(PdfErrorCode::kInvalidOperation, nullptr);
  return PasteModelTextBlock(model, out, bytes, static_cast<size_t>(size), matrix, x, y);
}
