/*
 * Creates, pastes and removes whole paragraphs on an editable page model, turning each change into
 * an edit step. The page functions at the end resolve the model from a text page and pass on to
 * the model functions, which check their arguments, set the last error and do the work in a
 * callback run by RunModelStep. The callback makes its changes through the one undo group it is
 * given and answers with an error code. A new paragraph leaves the callback through a captured
 * pointer and is wrapped for the caller only when a step came back.
 */
#include "hostapi/text/page_paragraphs.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "api/last_error.h"
#include "api/public/pdf_buffer.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_text_editor.h"
#include "api/public/pdf_text_page.h"
#include "fonts/font_substitution.h"
#include "hostapi/base/engine_font.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_wide_string.h"
#include "hostapi/text/edit_step.h"
#include "hostapi/text/model_edit_step.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/edit_line.h"
#include "textedit/layout/engine/edit_paragraph.h"
#include "textedit/layout/engine/base_block.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/undo_group.h"
#include "hostapi/text/pdf_text_editor.h"
#include "hostapi/text/text_objects.h"

using textedit::CBaseBlock;
using textedit::CEditParagraph;
using textedit::CTextEditPage;
using textedit::CUndoGroup;

namespace {

// Equals 1338 in decimal, the value of kEditMatchFlags in page_text_blocks.cpp. The two constants
// are separate, so a change here does not reach the block functions.
constexpr uint32_t kTextModelMatchFlags = 0x53A;

CPdfiumMatrix ToEngineMatrix(const PdfMatrix* m) {
  return m ? CPdfiumMatrix(m->a, m->b, m->c, m->d, m->e, m->f) : CPdfiumMatrix();
}

// Gives the transform from page coordinates into the paragraph's line frame; its inverse leads
// back to the page. A paragraph without a line direction gets the identity, so callers need no
// test of their own.
CPdfiumMatrix FrameOf(const CEditParagraph* paragraph) {
  const textedit::CBaseLineDirection* direction = paragraph->GetLineDirection();
  return direction ? textedit::MakeDirectionTransform(direction->vectors) : CPdfiumMatrix();
}

// Whether the paragraph stands in a block of the model, where deleting it
// is sound. It is looked for by address and not touched: a removed
// paragraph may be gone with the step that removed it.
bool IsOnModel(const CTextEditPage* model, const CEditParagraph* paragraph) {
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      for (const auto& p : block->paragraphs) {
        if (p.get() == paragraph) return true;
      }
    }
  }
  return false;
}

// Makes a step over the model and runs `edit` with its group.
template <class Edit>
IPdfEditStep* RunModelStep(CTextEditPage* model, Edit&& edit) {
  return RunModelEditStep(model, std::forward<Edit>(edit));
}

// Hands the paragraph out as a new editor; without memory for it the
// edit stands and the error says so.
void HandOut(IPdfTextEditor** out, CEditParagraph* paragraph) {
  IPdfTextEditor* editor = nullptr;
  CreateTextEditor(&editor, paragraph);
  if (out) {
    *out = editor;
  } else if (editor) {
    // Nobody would hold the new object when the caller passed no `out`, so its reference is given
    // up here.
    editor->Release();
  }
}

}  // namespace

IPdfEditStep* CreateModelParagraph(CTextEditPage* model, IPdfTextEditor** out, const PdfMatrix* matrix,
                                   const PdfPoint* a, const PdfPoint* b, IPdfFontObject* font, IPdfWideString* text,
                                   float size) {
  // Cleared ahead of the checks, so that an early return cannot leave the caller a stale pointer.
  if (out) *out = nullptr;
  CPdfiumFont* engineFont = font ? GetEngineFont(font) : nullptr;
  // Arguments are tested before the model, so a null point on a page without a model reports
  // kInvalidArgument, not kInvalidOperation.
  if (!engineFont || !text || !a || !b) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  if (!model) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  std::wstring chars;
  if (!ReadEditorText(text, &chars)) {
    SetPdfLastError(PdfErrorCode::kNotSupported);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumMatrix placement = ToEngineMatrix(matrix);
  const CPdfiumPoint p1(a->x, a->y);
  const CPdfiumPoint p2(b->x, b->y);
  // Filled in as the callback's last act, so it stays null when the paragraph could not be made.
  CEditParagraph* made = nullptr;
  IPdfEditStep* step = RunModelStep(model, [&](CUndoGroup* group) -> uint32_t {
    // Held in a local because CreateTextParagraph gets only the raw pointer and the object has to
    // live through that call.
    const auto substitution = GetFontSubstitution(model->GetDocument(), kTextModelMatchFlags);
    CEditParagraph* paragraph = model->CreateTextParagraph(group, false, placement, p1, engineFont,
                                                           CPdfiumWideString(chars), substitution.get(), size);
    if (!paragraph) return PdfErrorCode::kInvalidOperation;
    // The frame can be taken only now, because it comes from the line direction of the finished
    // paragraph.
    const CPdfiumMatrix frame = FrameOf(paragraph);
    const CPdfiumPoint q1 = frame.Transform(p1);
    const CPdfiumPoint q2 = frame.Transform(p2);
    // The points may be any two opposite corners, and the transform may turn or mirror them, so
    // the edges are sorted afterwards. For q1 = (10, 50) and q2 = (4, 80) the rectangle runs from
    // 4 to 10 and from 50 to 80.
    const CPdfiumRect rect = CPdfiumRect::FromLRBT(std::min(q1.x, q2.x), std::max(q1.x, q2.x), std::min(q1.y, q2.y),
                                                   std::max(q1.y, q2.y));
    paragraph->SetBoundsMinWidth(rect, group, size);
    CBaseBlock* block = paragraph->block;
    // The extent is measured after the paragraph has its bounds, and the block rect is set from it
    // before the text is refilled into the same box. Measured earlier, it would miss the new
    // bounds.
    const CPdfiumRect extent = textedit::ComputeElementsExtent(block);
    textedit::SetBlockRect(block, extent, group);
    paragraph->RefillAllInBox(frame, extent, group);
    made = paragraph;
    return PdfErrorCode::kSuccess;
  });
  if (step) HandOut(out, made);
  return step;
}

IPdfEditStep* RemoveModelParagraph(CTextEditPage* model, IPdfTextEditor* editor) {
  CEditParagraph* paragraph = GetEngineParagraph(editor);
  if (!paragraph) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  if (!model) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  // This has to come before the step, since DeleteParagraph is handed the raw pointer.
  if (!IsOnModel(model, paragraph)) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return RunModelStep(model, [&](CUndoGroup* group) -> uint32_t {
    model->DeleteParagraph(group, paragraph);
    return PdfErrorCode::kSuccess;
  });
}

static IPdfEditStep* PastePageParagraphData(CTextEditPage* model, IPdfTextEditor** out, const uint8_t* bytes, size_t size,
                                     const PdfMatrix* matrix, float x, float y) {
  CEditParagraph* pasted = nullptr;
  IPdfEditStep* step = RunModelStep(model, [&](CUndoGroup* group) -> uint32_t {
    CEditParagraph* paragraph = model->PasteParagraph(bytes, size, group);
    if (!paragraph) return PdfErrorCode::kInvalidOperation;
    CPdfiumRect extent = textedit::GetElementExtent(paragraph);
    // Sorts the edges, so that (left, bottom) is the same corner whichever way round the extent
    // was stored.
    extent.Normalize();
    const CPdfiumPoint corner[1] = {CPdfiumPoint(extent.left, extent.bottom)};
    // The extent lies in the paragraph's frame while x and y are page coordinates, so the corner
    // is carried back through the inverse frame.
    const CPdfiumPoint origin = FrameOf(paragraph).GetInverse().Transform(corner[0]);
    CPdfiumMatrix placement = ToEngineMatrix(matrix);
    // With a null matrix, a corner found at (100, 200) and a target of (150, 260) add 50 to e and
    // 60 to f, which moves the corner onto the target.
    placement.e += x - origin.x;
    placement.f += y - origin.y;
    paragraph->Transform(placement, group);
    pasted = paragraph;
    return PdfErrorCode::kSuccess;
  });
  if (step) HandOut(out, pasted);
  return step;
}

IPdfEditStep* PasteModelParagraph(CTextEditPage* model, IPdfTextEditor** out, IPdfBuffer* data,
                                  const PdfMatrix* matrix, float x, float y) {
  if (out) *out = nullptr;
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!data) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  if (!model) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  const uint8_t* bytes = data->GetData();
  const int32_t size = data->GetSize();
  // A null buffer is a bad argument, but a buffer with nothing in it is an invalid operation. The
  // size test also guards the cast below, where -1 would become the largest size_t.
  if (!bytes || size <= 0) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return PastePageParagraphData(model, out, bytes, static_cast<size_t>(size), matrix, x, y);
}

// --- The text page's slots ---

IPdfEditStep* CreatePageParagraph(IPdfTextPage* page, IPdfTextEditor** out, const PdfMatrix* matrix,
                                  const PdfPoint* a, const PdfPoint* b, IPdfFontObject* font, IPdfWideString* text,
                                  float size) {
  if (out) *out = nullptr;
  if (!font || !text) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  // The model is passed on untested; CreateModelParagraph answers a null one with
  // kInvalidOperation.
  return CreateModelParagraph(GetEngineModel(page), out, matrix, a, b, font, text,
                              size);
}

IPdfEditStep* RemovePageParagraph(IPdfTextPage* page, IPdfTextEditor* editor) {
  if (!editor) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  return RemoveModelParagraph(GetEngineModel(page), editor);
}

IPdfEditStep* PastePageParagraph(IPdfTextPage* page, IPdfTextEditor** out, IPdfBuffer* data, const PdfMatrix* matrix,
                                 float x, float y) {
  return PasteModelParagraph(GetEngineModel(page), out, data, matrix, x, y);
}
