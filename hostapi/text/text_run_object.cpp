/*
 * Answers the host's questions about one engine run and the line that holds it: place, text,
 * character count and attributes. Every public method first goes through Enter, which compares the
 * stamp taken at construction with the model and sets the last error, so the stored pointers are
 * read only while the stamp is current. Rebuild changes the model itself and therefore renews the
 * stamp. Refusals after Enter overwrite the success code with their own.
 */
#include "hostapi/text/text_run_object.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_text_line.h"
#include "api/std_wide_string.h"
#include "hostapi/text/quad_helpers.h"
#include "textedit/layout/engine/edit_line.h"
#include "textedit/layout/engine/edit_paragraph.h"
#include "textedit/layout/engine/base_block.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/page_position.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/text_run.h"
#include "hostapi/text/text_attributes_object.h"
#include "hostapi/text/text_objects.h"

namespace {

textedit::CTextEditPage* LineModel(const textedit::CEditLine* line) {
  return line ? textedit::GetParagraphModel(line->paragraph) : nullptr;
}

template <class T>
int32_t IndexOf(const std::vector<std::unique_ptr<T>>& list, const T* entry) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == entry) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace

CPdfTextRun::CPdfTextRun(textedit::CTextRun* run, textedit::CEditLine* line)
    : run_(run), line_(line), stamp_(LineModel(line)) {}

bool CPdfTextRun::Enter() const {
  if (!stamp_.IsCurrent()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

int32_t CPdfTextRun::IndexIn(const textedit::CEditLine* line) const {
  return line ? IndexOf(line->items, static_cast<const textedit::CTextRun*>(run_)) : -1;
}

PdfPoint CPdfTextRun::GetOrigin() {
  if (!Enter()) return PdfPoint{};
  const CPdfiumPoint p = run_->GetStartPoint();
  return PdfPoint{p.x, p.y};
}

PdfQuad CPdfTextRun::GetBounds() {
  if (!Enter()) return PdfQuad{};
  const CPdfiumMatrix frame = textedit::GetLineFrame(line_);
  return QuadFromFrameRect(run_->GetBounds(frame), frame);
}

// A word run counts its own characters; for another kind of item the count also depends on its
// index in the line.
int32_t CPdfTextRun::GetCharCount() {
  if (!Enter()) return 0;
  if (run_->IsWord()) return run_->GetCharCount();
  return textedit::GetNonTextItemCharCount(line_, run_, IndexIn(line_));
}

IPdfWideString* CPdfTextRun::GetText() {
  if (!Enter()) return nullptr;
  return NewWideStringFromCString(textedit::GetElementText(line_, IndexIn(line_), 0, -1).ToStdWString());
}

bool CPdfTextRun::Rebuild() {
  if (!Enter()) return false;
  bool changed = false;
  const bool rebuilt = run_->Rebuild(&changed);
  if (changed) {
    // Positions and views of the old segments go stale; this run object
    // stands on the rebuilt run and stays usable.
    if (textedit::CTextEditPage* model = stamp_.GetCurrent()) model->NoteEdit();
    // Comes after NoteEdit: a stamp renewed first would hold the old edit count, and the next
    // Enter would refuse.
    stamp_.Renew();
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return rebuilt;
}

bool CPdfTextRun::IsObjectItem() { return Enter() && !run_->IsWord(); }

float CPdfTextRun::GetItemValue() {
  if (!Enter()) return 0.0f;
  if (run_->IsWord()) {
    // Only items that are not words have a value; for them the width is returned below.
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return 0.0f;
  }
  return run_->width;
}

uint32_t CPdfTextRun::GetCharCountInLine(IPdfTextLine* line) {
  if (!Enter()) return 0;
  textedit::CEditLine* engine = GetEngineLine(line);
  const int32_t index = IndexIn(engine);
  // The line is the host's choice: one without an engine line, or one that does not hold the run,
  // gives index -1 and an argument error, as does a word run.
  if (run_->IsWord() || index < 0) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return 0;
  }
  const int32_t count = textedit::GetNonTextItemCharCount(engine, run_, index);
  // A negative count is reported as 0, since the cast would turn it into a huge unsigned number.
  return count > 0 ? static_cast<uint32_t>(count) : 0u;
}

ITextAttributes* CPdfTextRun::GetAttributesAt(int32_t index) {
  if (!Enter()) return nullptr;
  const int32_t count = GetCharCount();
  if (index < 0 || index >= count) {
    SetPdfLastError(PdfErrorCode::kArgumentOutOfRange);
    return nullptr;
  }
  textedit::CEditParagraph* paragraph = line_->paragraph;
  // The position is put together by hand, index and pointer for each level from line to character,
  // and IsValid then checks the whole of it against the block. A run of 4 characters accepts index
  // 0 to 3.
  textedit::CPagePosition position;
  position.lineIndex = IndexOf(paragraph->lines, static_cast<const textedit::CEditLine*>(line_));
  position.line = line_;
  position.itemIndex = IndexIn(line_);
  position.item = run_;
  position.charIndex = index;
  position.paragraph = paragraph;
  textedit::CBaseBlock* block = paragraph->block;
  position.paragraphIndex = block ? IndexOf(block->paragraphs, static_cast<const textedit::CEditParagraph*>(paragraph)) : -1;
  if (!block || !position.IsValid(block)) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  textedit::CTextEditPage* model = stamp_.GetCurrent();
  ITextAttributes* attributes = CreateTextAttributes(nullptr, model ? model->GetDocument() : nullptr, position);
  if (attributes) SetPdfLastError(PdfErrorCode::kSuccess);
  return attributes;
}

// With a null out the local slot takes the new object, so the caller still gets it as the return
// value. A null run or line gives null without touching the last error.
IPdfTextRun* CreateTextRun(IPdfTextRun** out, textedit::CTextRun* run, textedit::CEditLine* line) {
  IPdfTextRun* local = nullptr;
  if (!out) out = &local;
  *out = nullptr;
  if (!run || !line) return nullptr;
  *out = new (std::nothrow) CPdfTextRun(run, line);
  if (!*out) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return *out;
}
