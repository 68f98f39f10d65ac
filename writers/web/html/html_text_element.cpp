/*
 * Recomputes a paragraph's rectangles from its words, then writes it with the rotation its frame
 * asks for. Update stores the results in the referenced paragraph itself, not in a copy.
 */
#include "writers/web/html/html_text_element.h"

#include "layout/model/layout_page.h"
#include "layout/model/rect_union.h"
#include "layout/model/text_frame.h"
#include "writers/web/html/html_page_builder.h"

void CHtmlTextElement::Update() {
  CRectUnion lines;
  for (auto& line : paragraph_.lines) {
    CRectUnion words;
    for (const auto& word : line->words)
      if (word) words.Add(word->rect);
    line->rect = words.Get();
    lines.Add(line->rect);
  }
  paragraph_.rect = lines.Get();
  box = page_.PageToDeviceRect(paragraph_.rect);
  order = paragraph_.orderNumber;
}

void CHtmlTextElement::Write(std::wstring& out, const HtmlPageOptions& options) {
  HtmlPageOptions copy = options;
  copy.TextRotation = frame_.GetRotation();
  if (frame_.vertical) {
    copy.Vertical = true;
    static const int32_t kRotations[] = {0, 90, 180, 270};
    // In a vertical frame the direction counts quarter turns and replaces the frame's own
    // rotation: 3 gives 270. From 4 up, GetRotation's value stays.
    if (frame_.direction < 4) copy.TextRotation = kRotations[frame_.direction];
  }
  copy.PageRotation = page_.GetRotation();
  HtmlParagraphRtl(out, paragraph_, page_.GetPageToDevice(), copy, nullptr);
}
