// Laying a block out again after an edit of its text. A paragraph after
// the edited one whose last whole re-flow left it as it was is not
// re-flowed again while its layout inputs stay the same: the re-flow
// would change nothing and record nothing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/direction_geometry.h"
#include "textedit/layout/edit_records.h"
#include "textedit/layout/page_position.h"
#include "textedit/layout/undo_group.h"

namespace textedit {

namespace {

const CDirectionVectors kHorizontal{{1, 0}, {1, 0}, {0, 1}};

// The block's rectangle, computed and stored as its cache when not valid.
CPdfiumRect BlockRect(CBaseBlock* block) {
  if (!IsRectValid(block->bounds)) block->bounds = ComputeElementsExtent(block);
  return block->bounds;
}

CEditParagraph::BoxProvider LineBoxes(CBaseBlock* block, CEditParagraph* paragraph) {
  return [block, paragraph](CEditLine*, int32_t index) { return paragraph->GetLineBox(BlockRect(block), index); };
}

// FNV-1a over the layout inputs, taken eight bytes at a time (the codes
// and positions of every text object of a paragraph pass through it on
// each keystroke).
class CFingerprint {
 public:
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= size; i += sizeof(uint64_t)) {
      uint64_t word;
      std::memcpy(&word, bytes + i, sizeof word);
      Mix(word);
    }
    for (; i < size; ++i) Mix(bytes[i]);
  }
  template <typename T>
  void Add(const T& value) {
    Add(&value, sizeof value);
  }
  void Add(const CPdfiumRect& r) {
    const float v[] = {r.left, r.right, r.bottom, r.top};
    Add(v, sizeof v);
  }
  void Add(const CPdfiumPoint& p) {
    const float v[] = {p.x, p.y};
    Add(v, sizeof v);
  }
  void Add(const CPdfiumMatrix& m) {
    const float v[] = {m.a, m.b, m.c, m.d, m.e, m.f};
    Add(v, sizeof v);
  }
  // Never 0, which stands for no fingerprint.
  uint64_t Value() const { return hash_ ? hash_ : 1; }

 private:
  void Mix(uint64_t value) {
    hash_ ^= value;
    hash_ *= 0x100000001b3ull;
  }

  uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Everything re-flowing `paragraph` whole in `rect` with `frame` reads:
// the rectangle and frame, the paragraph's fields, its lines' fields and
// items, and of every text object its text matrix, font, size, codes and
// character positions.
uint64_t LayoutFingerprint(CEditParagraph* paragraph, const CPdfiumMatrix& frame, const CPdfiumRect& rect) {
  CFingerprint f;
  f.Add(frame);
  f.Add(rect);
  f.Add(paragraph->GetLineDirection());
  f.Add(paragraph->bounds);
  f.Add(paragraph->layoutKind);
  f.Add(paragraph->spaceBefore);
  f.Add(paragraph->offsetToNext);
  f.Add(paragraph->firstLineIndent);
  f.Add(paragraph->leftIndent);
  f.Add(paragraph->rightIndent);
  f.Add(paragraph->lines.size());
  for (const auto& line : paragraph->lines) {
    f.Add(line.get());
    f.Add(line->bounds);
    f.Add(line->spaceBefore);
    f.Add(line->offsetToNext);
    f.Add(line->entries.size());
    f.Add(line->items.size());
    for (const auto& item : line->items) {
      f.Add(item.get());
      f.Add(item->width);
      f.Add(item->startPoint);
      f.Add(item->Segments().size());
      for (const CTextRunSegment& segment : item->Segments()) {
        f.Add(segment.entry.object);
        f.Add(segment.entry.order);
        f.Add(segment.first);
        f.Add(segment.last);
        f.Add(segment.rise);
        f.Add(segment.shift);
        CPdfiumPageObject* object = segment.entry.object;
        if (!object) continue;
        f.Add(object->GetMatrix());
        const CPdfiumTextObject* text = object->AsText();
        if (!text) continue;
        f.Add(text->GetFont());
        f.Add(text->GetFontSize());
        const std::vector<uint32_t>& codes = text->GetCharCodes();
        const std::vector<float>& positions = text->GetCharPositions();
        f.Add(codes.size());
        f.Add(codes.data(), codes.size() * sizeof(uint32_t));
        f.Add(positions.size());
        f.Add(positions.data(), positions.size() * sizeof(float));
      }
    }
  }
  return f.Value();
}

}  // namespace

void CBaseBlock::RelayoutFrom(const CPagePosition& p, CUndoGroup* group, std::vector<CEditParagraph*>* only) {
  const CPdfiumMatrix frame = MakeDirectionTransform(owner ? owner->vectors : kHorizontal);
  CEditParagraph* edited = p.paragraph;
  if (edited) {
    CTextPosition from = p;
    if (from.lineIndex == 0) {
      from.MoveToLineStart();
    } else {
      from.MoveToPreviousLineItem(edited);
    }
    edited->RefillInBox(from, frame, BlockRect(this), group);
    edited->ArrangeLinesFrom(from, edited->GetLayoutKind(), LineBoxes(this, edited), frame, group);
  }
  const size_t start = static_cast<size_t>(std::max(p.paragraphIndex, 0));
  if (start + 1 < paragraphs.size()) {
    if (only) std::sort(only->begin(), only->end());
    for (size_t i = start + 1; i < paragraphs.size(); ++i) {
      CEditParagraph* paragraph = paragraphs[i].get();
      if (only && !std::binary_search(only->begin(), only->end(), paragraph)) continue;
      // Re-flowing a paragraph is a function of its own layout inputs and
      // the block rectangle: once re-flowing it left them as they were,
      // it does so again until one of them changes, and is skipped.
      const CPdfiumRect rect = BlockRect(this);
      const uint64_t before = group ? LayoutFingerprint(paragraph, frame, rect) : 0;
      if (before != 0 && before == paragraph->settledLayout) continue;
      paragraph->RefillAllInBox(frame, rect, group);
      CTextPosition first;
      paragraph->ArrangeLinesFrom(first, paragraph->GetLayoutKind(), LineBoxes(this, paragraph), frame, group);
      // Settled when the re-flow left every input as it found it (the
      // bounds it sets and sets back included).
      const uint64_t after = group ? LayoutFingerprint(paragraph, frame, BlockRect(this)) : 0;
      paragraph->settledLayout = before != 0 && after == before ? before : 0;
    }
  }
  RemoveEmptyParagraphs(group);
  StackParagraphs(frame, group);
  SetBlockRect(this, ComputeElementsExtent(this), group);
  DropLinePatterns(group);
  BuildLinePatterns(frame, group);
}

void CBaseBlock::RelayoutBlock(CUndoGroup* group) {
  CPagePosition first;
  first.SetBlock(this, 0);
  first.lineIndex = 0;
  first.itemIndex = 0;
  first.charIndex = -1;
  first.Resolve(this);
  first.item = nullptr;
  RelayoutFrom(first, group);
}

}  // namespace textedit
