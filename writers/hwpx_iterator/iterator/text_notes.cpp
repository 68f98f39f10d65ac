/*
 * Turns positioned text notes into page items and writes them out as one page. Each accepted note
 * becomes a text run in its own line group on the pending page, with box, colour and size worked
 * out from the note. The flush then wraps the gathered lines in a block and a stack, sizes the
 * page and passes it to the plugin, so notes have to be added before it runs.
 */
#include "writers/hwpx_iterator/iterator/text_notes.h"

#include <cwchar>
#include <string>

#include "writers/hwpx_iterator/iterator/page/iterator_text.h"
#include "writers/hwpx_iterator/iterator/page/page_limits.h"

namespace hwpx_iterator {

namespace {

constexpr uint32_t kNoteColor = 0x606060;
constexpr uint32_t kLinkColor = 0xff8080;

// Both searches are needed, since "https:" does not contain "http:". The match may sit anywhere in
// the text.
bool IsLinkText(const std::wstring& text) {
  if (text.size() < 5) return false;
  return text.find(L"http:") != std::wstring::npos || text.find(L"https:") != std::wstring::npos;
}

}  // namespace

// 72 points give about 72.26 units.
float TextNoteUnits(int64_t value) {
  return static_cast<float>(value) / 72.0f * 2.54f * 28.45f;
}

int32_t AddTextNote(CIteratorPage& pending, const HwpxTextNote* note) {
  if (!note) return 0;
  if (!note->text || note->x == 0 || note->y == 0) return -1;
  // Looking one character past the limit tells a text that is too long from one that just fits,
  // without reading further.
  const size_t length = wcsnlen(note->text, kMaxTextNoteLength + 1);
  if (length == 0 || length > kMaxTextNoteLength || pending.children.size() >= kMaxTextNotes) return -1;
  std::wstring text(note->text, length);

  auto style = std::make_shared<CIteratorTextStyle>();
  if (note->fontName) style->fontName.assign(note->fontName, wcsnlen(note->fontName, kMaxTextNoteLength));
  auto element = std::make_shared<CIteratorText>(text, style, 0);

  const float x = TextNoteUnits(note->x);
  float width = TextNoteUnits(note->width);
  // A text of 10 characters gets a width of 120.
  if (width == 0.0f) width = static_cast<float>(text.size()) * 12.0f;
  // Keeps a margin of x on both sides: at x = 100 the width is at most 275.2.
  if (width > 475.2f - 2.0f * x) width = 475.2f - 2.0f * x;
  // A note placed far right gets no width rather than a negative one.
  if (!(width > 0.0f)) width = 0.0f;
  float height = TextNoteUnits(note->height);
  if (height == 0.0f) height = 12.0f;
  element->rect = {x, TextNoteUnits(note->y), width, height};

  float size;
  if (IsLinkText(text)) {
    style->color = style->textColor = kLinkColor;
    style->styleBits = 6;
    // A height of 15 units gives size 12; one of 25 gives 20, which is above 16 and becomes 18.
    size = note->height != 0 ? 0.8f * height : 10.0f;
    if (size < 10.0f) size = 10.0f;
    else if (size > 16.0f) size = 18.0f;
    element->attachment = std::make_shared<CIteratorLink>(text, 1);
  } else {
    style->color = style->textColor = kNoteColor;
    style->styleBits = 1;
    // Plain notes use higher steps: a height of 30 units gives 24, which is above 20 and becomes
    // 25.
    size = note->height != 0 ? 0.8f * height : 16.0f;
    if (size < 12.0f) size = 12.0f;
    else if (size > 20.0f) size = 25.0f;
  }
  style->size = size;

  auto group = std::make_shared<CIteratorGroup>();
  group->children.push_back(element);
  group->groupKind = kGroupTextLine;
  pending.children.push_back(group);
  return 1;
}

void FlushPendingPage(const std::shared_ptr<CIteratorPage>& pending, IIteratorPlugin& plugin, bool writing) {
  if (!writing || !pending || pending->children.empty()) return;
  auto block = std::make_shared<CIteratorGroup>();
  block->groupKind = kGroupTextBlock;
  block->children = std::move(pending->children);
  // A moved-from vector has no guaranteed content, so it is cleared before the stack becomes the
  // page's one child.
  pending->children.clear();
  auto stack = std::make_shared<CIteratorGroup>();
  stack->groupKind = kGroupStack;
  stack->children.push_back(block);
  pending->children.push_back(stack);
  pending->groupKind = kGroupColumns;
  pending->geometry.pageBox.width = 594.0f;
  pending->geometry.pageBox.height = 840.0f;
  // The bounds are updated once the tree is complete. The page is not emptied afterwards, so a
  // second call would wrap and write the same notes again.
  pending->UpdateBounds();
  plugin.SetOption(106, reinterpret_cast<uintptr_t>(pending.get()));
  IteratorResultFunction none;
  plugin.WritePage(0xFFFFFFFFu, pending, none);
}

}  // namespace hwpx_iterator
