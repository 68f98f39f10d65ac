/*
 * Replaces the gaps between the words of a line, and the break at its end, with text objects made
 * of real spaces. MaterializeSpaceItems walks the neighbouring items and asks for a space count
 * per gap; InsertSpaceText clones a reference object, refills it with spaces and moves it to the
 * end of the item before the gap. Fonts are tried in turn until one can show a space. The page
 * object is recorded before the word that points to it, and the walk relies on recorded commands
 * having already changed the line.
 */
#include "textedit/layout/engine/space_text.h"

#include <algorithm>
#include <memory>

#include "pdf/model/text_object_font.h"
#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/base/build_limits.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/char_measures.h"
#include "textedit/layout/engine/element_commands.h"
#include "textedit/layout/engine/line_field_commands.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/segment_geometry.h"
#include "textedit/layout/engine/text_run.h"
#include "textedit/layout/engine/undo_group.h"
#include "textedit/layout/object_commands/page_object_commands.h"

namespace textedit {

namespace {

// The standard Helvetica of the page's document, loaded on first use.
class CFallbackFont {
 public:
  explicit CFallbackFont(CPdfiumPageObjects* page) : page_(page) {}
  CPdfiumFont* Get() {
    if (!loaded_) {
      // Set before the lookup, so that a failed one is remembered as null and not repeated for the
      // next gap.
      loaded_ = true;
      CPdfiumPageDataCache* cache = page_ ? CPdfiumPageDataCache::Get(page_->GetDocument()) : nullptr;
      if (cache) font_ = cache->GetStandardFont(CPdfiumByteString("Helvetica"), PdfiumStandardFontEncoding::kWinAnsi);
    }
    return font_;
  }

 private:
  CPdfiumPageObjects* page_;
  bool loaded_ = false;
  CPdfiumFont* font_ = nullptr;
};

CPdfiumPageObject* FirstObject(const CTextRun& run) {
  // The word test comes first because front() needs at least one segment to exist.
  return run.IsWord() ? run.Segments().front().entry.object : nullptr;
}

CPdfiumPageObject* LastObject(const CTextRun& run) {
  return run.IsWord() ? run.Segments().back().entry.object : nullptr;
}

CPdfiumFont* FontOf(const CPdfiumPageObject* object) {
  const CPdfiumTextObject* text = object && object->IsText() ? object->AsText() : nullptr;
  return text ? text->GetFont() : nullptr;
}

bool InsertWithFallbacks(int32_t count, CPdfiumPageObjects* page, CUndoGroup* group, CEditLine* line,
                         int32_t afterItem, CPdfiumPageObject* reference, int32_t insertIndex,
                         CPdfiumPageObject* nextObject, CFallbackFont* fallback) {
  // Trying one font after another works because a refusal over the font's space code or glyph
  // comes before anything is cloned or recorded.
  if (InsertSpaceText(count, page, group, line, afterItem, reference, insertIndex, nullptr)) return true;
  // The next object's font must not be null here: InsertSpaceText would read null as the
  // reference's font, which has just failed. The same holds for the standard font below.
  if (nextObject && nextObject != reference && FontOf(nextObject) &&
      InsertSpaceText(count, page, group, line, afterItem, reference, insertIndex, FontOf(nextObject))) {
    return true;
  }
  CPdfiumFont* standard = fallback->Get();
  return standard && InsertSpaceText(count, page, group, line, afterItem, reference, insertIndex, standard);
}

}  // namespace

bool InsertSpaceText(int32_t count, CPdfiumPageObjects* page, CUndoGroup* group, CEditLine* line, int32_t afterItem,
                     CPdfiumPageObject* reference, int32_t insertIndex, CPdfiumFont* font) {
  if (!page || !line || !reference || !reference->IsText() || count <= 0) return false;
  // `afterItem` must name an existing item, while `insertIndex` may equal the item count, which
  // appends.
  if (afterItem < 0 || static_cast<size_t>(afterItem) >= line->items.size()) return false;
  if (insertIndex < 0 || static_cast<size_t>(insertIndex) > line->items.size()) return false;
  CPdfiumFont* useFont = font ? font : FontOf(reference);
  if (!useFont) return false;
  const uint32_t code = useFont->CharCodeFromUnicode(L' ');
  if (code == 0 || code == 0xFFFFFFFFu) return false;
  // A font can map the space to a character code and still have no glyph for it, so both values
  // are tested.
  const uint32_t glyph = useFont->GlyphFromCharCode(code);
  if (glyph == 0 || glyph == 0xFFFFFFFFu) return false;
  const size_t index = page->IndexOf(reference);
  if (index >= page->GetCount()) return false;

  // The clone brings along the reference's matrix, colours and other states; the font, the text
  // and the position are what changes from here on.
  std::unique_ptr<CPdfiumPageObject> object = reference->Clone();
  if (!object || !object->IsText()) return false;
  CPdfiumTextObject* text = object->AsText();
  if (useFont != text->GetFont()) {
    CPdfiumFont* acquired = AcquireFont(useFont);
    SetTextFontChecked(object.get(), acquired ? acquired : useFont);
  }
  CPdfiumByteString bytes;
  // `count` is above 0 at this point, so the cast keeps its value; larger counts are cut to
  // kMaxSpaceCount.
  const uint32_t n = std::min<uint32_t>(static_cast<uint32_t>(count), kMaxSpaceCount);
  for (uint32_t i = 0; i < n; ++i) useFont->AppendChar(&bytes, code);
  text->SetText(bytes);

  CTextRunSegment segment;
  segment.entry.object = object.get();
  segment.entry.order = static_cast<uint32_t>(index);
  // Measured after the font and the text are set, so that the translation moves the new text's own
  // origin. A start at (100, 50) and an item ending at (130, 50) give a shift of (30, 0).
  const CPdfiumPoint start = GetSegmentStartPoint(segment);
  const CPdfiumPoint end = line->items[static_cast<size_t>(afterItem)]->GetEndPoint();
  text->Transform(CPdfiumMatrix(1.0f, 0.0f, 0.0f, 1.0f, end.x - start.x, end.y - start.y));

  auto word = std::make_unique<CTextRun>();
  word->AppendSegment(segment);
  // The command takes ownership, but the object stays at its address, so the pointer in the word's
  // segment remains good. Inserting at the reference's index puts the spaces just before it.
  RecordCommand(group, std::make_unique<CInsertPageObjectCommand>(page, std::move(object), static_cast<int32_t>(index)));
  RecordCommand(group, std::make_unique<CInsertItemCommand>(ModelReferenceOf(line), line, std::move(word),
                                                            static_cast<uint32_t>(insertIndex)));
  return true;
}

void MaterializeSpaceItems(CEditLine* line, CUndoGroup* group) {
  if (!line || line->items.empty()) return;
  CPdfiumPageObjects* page = GetLineModelPage(line);
  CFallbackFont fallback(page);
  size_t k = 0;
  // The item count is read again on each pass, because insertions make the line longer.
  while (k + 1 < line->items.size()) {
    const CTextRun& a = *line->items[k];
    const CTextRun& b = *line->items[k + 1];
    const int32_t n = CountSpacesInGap(a, b);
    if (n <= 0) {
      ++k;
      continue;
    }
    // The word before the gap sets the style of the spaces; the one after it serves when the first
    // has no object.
    CPdfiumPageObject* reference = LastObject(a);
    if (!reference) reference = FirstObject(b);
    if (!reference) {
      ++k;
      continue;
    }
    if (InsertWithFallbacks(n, page, group, line, static_cast<int32_t>(k), reference, static_cast<int32_t>(k + 1),
                            FirstObject(b), &fallback)) {
      // The insertion has moved `b` up by one: with k = 0 the items are now a, spaces, b, so b is
      // item 2. Going on from b skips the new spaces and looks at the gap behind b next.
      RecordCommand(group, std::make_unique<CSetItemWidthCommand>(ModelReferenceOf(line), line->items[k + 2].get(), 0.0f));
      k += 2;
    } else {
      ++k;
    }
  }
  const CEditParagraph* paragraph = line->paragraph;
  // A line without a paragraph, or the last one of its paragraph, does not continue and gets no
  // trailing space.
  if (!paragraph || paragraph->lines.empty() || paragraph->lines.back().get() == line) return;
  const CTextRun& last = *line->items.back();
  if (last.IsBlank()) return;
  CPdfiumWideString lastText;
  last.GetText(&lastText);
  const std::wstring text = lastText.ToStdWString();
  // A word broken with a hyphen goes on in the next line without a space.
  if (text.empty() || text.back() == L'-') return;
  CPdfiumPageObject* reference = LastObject(last);
  if (!reference || !reference->IsText()) return;
  const auto count = static_cast<int32_t>(line->items.size());
  // Inserting at the item count appends. There is no next object here, so the fallback goes from
  // the reference's font straight to the standard one.
  InsertWithFallbacks(1, page, group, line, count - 1, reference, count, nullptr, &fallback);
}

}  // namespace textedit
