#include "textedit/layout/engine/layout_fingerprint.h"

#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/edit_line.h"
#include "textedit/layout/engine/edit_paragraph.h"
#include "textedit/layout/engine/text_run.h"

namespace textedit {

void AddParagraphInputs(CFingerprint* f, const CEditParagraph& paragraph) {
  f->Add(paragraph.GetLineDirection());
  f->Add(paragraph.bounds);
  f->Add(paragraph.layoutKind);
  f->Add(paragraph.spaceBefore);
  f->Add(paragraph.offsetToNext);
  f->Add(paragraph.firstLineIndent);
  f->Add(paragraph.leftIndent);
  f->Add(paragraph.rightIndent);
}

void AddLineInputs(CFingerprint* f, const CEditLine& line) {
  f->Add(&line);
  f->Add(line.bounds);
  f->Add(line.spaceBefore);
  f->Add(line.offsetToNext);
  f->Add(line.entries.size());
  f->Add(line.items.size());
  for (const auto& item : line.items) {
    f->Add(item.get());
    f->Add(item->width);
    f->Add(item->startPoint);
    f->Add(item->Segments().size());
    for (const CTextRunSegment& segment : item->Segments()) {
      f->Add(segment.entry.object);
      f->Add(segment.entry.order);
      f->Add(segment.first);
      f->Add(segment.last);
      f->Add(segment.rise);
      f->Add(segment.shift);
      CPdfiumPageObject* object = segment.entry.object;
      if (!object) continue;
      f->Add(object->GetMatrix());
      const CPdfiumTextObject* text = object->AsText();
      if (!text) continue;
      f->Add(text->GetFont());
      f->Add(text->GetFontSize());
      const std::vector<uint32_t>& codes = text->GetCharCodes();
      const std::vector<float>& positions = text->GetCharPositions();
      f->Add(codes.size());
      f->Add(codes.data(), codes.size() * sizeof(uint32_t));
      f->Add(positions.size());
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
  f.Add(paragraph.layoutKind);
  f.Add(paragraph.spaceBefore);
  f.Add(paragraph.offsetToNext);
  f.Add(paragraph.firstLineIndent);
  f.Add(paragraph.leftIndent);
  f.Add(paragraph.rightIndent);
  f.Add(first);
  f.Add(paragraph.lines.size());
  for (size_t i = first; i < paragraph.lines.size(); ++i) AddLineInputs(&f, *paragraph.lines[i]);
  return f.Value();
}

}  // namespace textedit
