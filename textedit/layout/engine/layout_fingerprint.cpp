/*
 * Condenses what a paragraph's layout depends on into one 64-bit value, for the whole paragraph or
 * for its lines from a given index on. Both entry points feed the frame, the rectangle and the
 * paragraph's fields first, then each line through AddLineInputs. Object addresses go in beside
 * the measurements, so values are comparable only within one run of the program.
 */
#include "textedit/layout/engine/layout_fingerprint.h"

#include <cstring>
#include <vector>

#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/edit_line.h"
#include "textedit/layout/engine/edit_paragraph.h"
#include "textedit/layout/engine/text_run.h"

namespace textedit {

namespace {

// The paragraph's kind, spacing and indents.
void AddParagraphSpacing(CFingerprint* f, const CEditParagraph& paragraph) {
  f->Add(paragraph.layoutKind);
  f->Add(paragraph.spaceBefore);
  f->Add(paragraph.offsetToNext);
  f->Add(paragraph.firstLineIndent);
  f->Add(paragraph.leftIndent);
  f->Add(paragraph.rightIndent);
}

}  // namespace

void AddParagraphInputs(CFingerprint* f, const CEditParagraph& paragraph) {
  f->Add(paragraph.GetLineDirection());
  f->Add(paragraph.bounds);
  AddParagraphSpacing(f, paragraph);
}

namespace {

// The small fields of one record gathered so that they pass through the
// fingerprint's lanes at once.
class CFieldBatch {
 public:
  explicit CFieldBatch(CFingerprint* f) : f_(f) {}
  // Hands over whatever is still buffered, so a batch must go out of scope before anything is
  // added to the fingerprint directly; the inner braces in AddLineInputs see to that.
  ~CFieldBatch() { f_->Add(bytes_, size_); }
  CFieldBatch(const CFieldBatch&) = delete;
  CFieldBatch& operator=(const CFieldBatch&) = delete;

  template <typename T>
  void Put(const T& value) {
    static_assert(sizeof(T) <= kCapacity);
    // A value is never split: with 120 bytes held, a 16-byte value first sends those 120 on and
    // then starts at offset 0.
    if (size_ + sizeof(T) > kCapacity) {
      f_->Add(bytes_, size_);
      size_ = 0;
    }
    // Bits are copied as they are, so 0.0 and -0.0 feed different bytes.
    std::memcpy(bytes_ + size_, &value, sizeof(T));
    size_ += sizeof(T);
  }
  void Put(const CPdfiumRect& r) {
    Put(r.left);
    Put(r.right);
    Put(r.bottom);
    Put(r.top);
  }
  void Put(const CPdfiumPoint& p) {
    Put(p.x);
    Put(p.y);
  }
  void Put(const CPdfiumMatrix& m) {
    const float v[] = {m.a, m.b, m.c, m.d, m.e, m.f};
    Put(v);
  }

 private:
  static constexpr size_t kCapacity = 128;
  CFingerprint* f_;
  unsigned char bytes_[kCapacity] = {};
  size_t size_ = 0;
};

}  // namespace

void AddLineInputs(CFingerprint* f, const CEditLine& line) {
  {
    CFieldBatch batch(f);
    // The address itself is added, not the line's contents, so a replacement line at another
    // address feeds different bytes even with equal fields.
    batch.Put(&line);
    batch.Put(line.bounds);
    batch.Put(line.spaceBefore);
    batch.Put(line.offsetToNext);
    batch.Put(line.entries.size());
    batch.Put(line.items.size());
  }
  for (const auto& item : line.items) {
    {
      CFieldBatch batch(f);
      batch.Put(item.get());
      batch.Put(item->width);
      batch.Put(item->startPoint);
      // Counts go in ahead of the elements, so runs of 1 and 2 segments do not feed the same
      // sequence as runs of 2 and 1.
      batch.Put(item->Segments().size());
    }
    for (const CTextRunSegment& segment : item->Segments()) {
      CPdfiumPageObject* object = segment.entry.object;
      const CPdfiumTextObject* text = object ? object->AsText() : nullptr;
      {
        CFieldBatch batch(f);
        batch.Put(object);
        batch.Put(segment.entry.order);
        batch.Put(segment.first);
        batch.Put(segment.last);
        batch.Put(segment.rise);
        batch.Put(segment.shift);
        if (object) batch.Put(object->GetMatrix());
        if (text) {
          batch.Put(text->GetFont());
          batch.Put(text->GetFontSize());
          batch.Put(text->GetCharCodes().size());
          batch.Put(text->GetCharPositions().size());
        }
      }
      // A segment without a text object ends here, with its own fields and, if it has an object,
      // the matrix.
      if (!text) continue;
      const std::vector<uint32_t>& codes = text->GetCharCodes();
      const std::vector<float>& positions = text->GetCharPositions();
      // The arrays bypass the batch because they can outgrow it: 40 codes already take 160 bytes.
      f->Add(codes.data(), codes.size() * sizeof(uint32_t));
      f->Add(positions.data(), positions.size() * sizeof(float));
    }
  }
}

uint64_t LayoutFingerprint(CEditParagraph* paragraph, const CPdfiumMatrix& frame, const CPdfiumRect& rect) {
  CFingerprint f;
  f.Add(frame);
  f.Add(rect);
  AddParagraphInputs(&f, *paragraph);
  f.Add(paragraph->lines.size());
  for (const auto& line : paragraph->lines) AddLineInputs(&f, *line);
  return f.Value();
}

uint64_t LineTailFingerprint(const CEditParagraph& paragraph, size_t first, const CPdfiumMatrix& frame,
                             const CPdfiumRect& rect, float extentStart, float extentEnd) {
  CFingerprint f;
  f.Add(frame);
  f.Add(rect);
  f.Add(extentStart);
  f.Add(extentEnd);
  f.Add(paragraph.GetLineDirection());
  AddParagraphSpacing(&f, paragraph);
  f.Add(first);
  f.Add(paragraph.lines.size());
  for (size_t i = first; i < paragraph.lines.size(); ++i) AddLineInputs(&f, *paragraph.lines[i]);
  return f.Value();
}

}  // namespace textedit
