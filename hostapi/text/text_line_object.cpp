/*
 * Gives the host a view of one engine line: its bounds, its offsets and its runs. The line object
 * serves as its own run list, and the count and the enumerators read the engine line's items
 * directly. The engine line is borrowed from the page model, so a stamp taken at construction
 * guards its use, and GetEngineLine gets the pointer back through a private id.
 */
#include "hostapi/text/text_line_object.h"

#include <memory>
#include <new>

#include "api/last_error.h"
#include "hostapi/text/quad_helpers.h"
#include "textedit/layout/engine/edit_line.h"
#include "textedit/layout/engine/edit_paragraph.h"
#include "textedit/layout/engine/base_block.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/line_layout.h"
#include "hostapi/text/text_enumerator.h"
#include "hostapi/text/text_objects.h"

namespace {

// The enumerators of a line's runs write new run objects for (run, line).
struct RunListTraits {
  using Element = std::unique_ptr<textedit::CTextRun>;
  using Owner = textedit::CEditLine*;
  static constexpr PdfInterfaceId kId = {
      0x7D3A51C3, 0x1E4B, 0x4A86, {0xB1, 0x0C, 0x52, 0x9E, 0x63, 0xD7, 0x28, 0x41}};
  // The line's items keep owning the run; the new object receives only the raw pointer.
  static bool Write(const Element& element, Owner owner, void* out) {
    return CreateTextRun(static_cast<IPdfTextRun**>(out), element.get(), owner) != nullptr;
  }
  static void WriteNone(void* out) { *static_cast<IPdfTextRun**>(out) = nullptr; }
};

textedit::CTextEditPage* LineModel(const textedit::CEditLine* line) {
  return line ? textedit::GetParagraphModel(line->paragraph) : nullptr;
}

}  // namespace

CPdfTextLine::CPdfTextLine(textedit::CEditLine* line) : line_(line), stamp_(LineModel(line)) {}

bool CPdfTextLine::Enter() const {
  if (!stamp_.IsCurrent()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

bool CPdfTextLine::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kTextLineEngineId)) return false;
  // The id is recognised even after the model has changed, but the pointer is then null, and
  // GetEngineLine passes that null on. No reference is added, since what goes out is an engine
  // pointer.
  if (out) *out = stamp_.IsCurrent() ? line_ : nullptr;
  return true;
}

PdfQuad CPdfTextLine::GetBounds() {
  if (!Enter()) return PdfQuad{};
  return QuadFromFrameRect(textedit::GetElementBounds(line_), textedit::GetLineFrame(line_));
}

float CPdfTextLine::GetLeadingOffset() { return Enter() ? line_->spaceBefore : 0.0f; }

float CPdfTextLine::GetTrailingOffset() { return Enter() ? line_->offsetToNext : 0.0f; }

IPdfTextRunList* CPdfTextLine::GetRuns() {
  if (!Enter()) return nullptr;
  // The caller gets a reference of its own and releases the list separately from the line.
  AddRef();
  return this;
}

// A changed model reads as empty, in step with the count of 0.
bool CPdfTextLine::IsEmpty() { return Enter() ? line_->items.empty() : true; }

int32_t CPdfTextLine::GetCount() { return Enter() ? static_cast<int32_t>(line_->items.size()) : 0; }

IPdfTextEnumerator* CPdfTextLine::MakeEnumerator(bool reverse) {
  if (!Enter()) return nullptr;
  // These pointers lead into the items' own storage, which an edit may move. The enumerator
  // therefore carries its own stamp and refuses to step after an edit, even if this line object
  // has been released by then.
  const auto* begin = line_->items.data();
  IPdfTextEnumerator* enumerator = CTextEnumerator<RunListTraits>::Create(
      begin, begin + line_->items.size(), line_, reverse, CModelStamp(LineModel(line_)));
  if (!enumerator) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return enumerator;
}

IPdfTextEnumerator* CPdfTextLine::GetForwardEnumerator() { return MakeEnumerator(false); }

IPdfTextEnumerator* CPdfTextLine::GetReverseEnumerator() { return MakeEnumerator(true); }

IPdfTextLine* CreateTextLine(IPdfTextLine** out, textedit::CEditLine* line) {
  IPdfTextLine* local = nullptr;
  if (!out) out = &local;
  *out = nullptr;
  // A null line gives null without setting an error, unlike running out of memory.
  if (!line) return nullptr;
  *out = new (std::nothrow) CPdfTextLine(line);
  if (!*out) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return *out;
}

textedit::CEditLine* GetEngineLine(IPdfUnknown* line) {
  void* engine = nullptr;
  if (!line || !line->QueryInterface(kTextLineEngineId, &engine)) return nullptr;
  return static_cast<textedit::CEditLine*>(engine);
}
