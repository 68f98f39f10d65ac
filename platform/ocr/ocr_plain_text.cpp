#include "platform/ocr/ocr_plain_text.h"

#include <new>
#include <string>
#include <vector>

#include "platform/ocr/ocr_counted.h"

namespace ocr {

namespace {

class CPlainText final : public COcrCounted<IOcrPlainText> {
 public:
  OcrResult GetText(wchar_t** text) override {
    if (!text) return kOcrPointer;
    *text = AllocOcrString(text_.c_str());
    return *text ? kOcrOk : OcrFailure(kOcrOutOfMemory, L"out of memory");
  }
  OcrResult GetCharCount(int32_t* count) override {
    if (!count) return kOcrPointer;
    *count = static_cast<int32_t>(text_.size());
    return kOcrOk;
  }
  OcrResult GetCharConfidence(int32_t index, int32_t* confidence) override {
    if (!confidence) return kOcrPointer;
    if (index < 0 || static_cast<size_t>(index) >= confidences_.size())
      return OcrFailure(kOcrInvalidArgument, L"character index out of range");
    *confidence = confidences_[static_cast<size_t>(index)];
    return kOcrOk;
  }
  OcrResult IsCharFlagged(int32_t index, int16_t* flagged) override {
    if (!flagged) return kOcrPointer;
    if (index < 0 || static_cast<size_t>(index) >= confidences_.size())
      return OcrFailure(kOcrInvalidArgument, L"character index out of range");
    *flagged = confidences_[static_cast<size_t>(index)] < kOcrFlaggedBelow ? kOcrTrue : kOcrFalse;
    return kOcrOk;
  }

  void Append(wchar_t code, int32_t confidence) {
    text_ += code;
    confidences_.push_back(confidence);
  }
  bool Empty() const { return text_.empty(); }

 private:
  ~CPlainText() override = default;
  std::wstring text_;
  std::vector<int32_t> confidences_;
};

constexpr wchar_t kLineBreak = 0x2028;
constexpr wchar_t kParagraphBreak = 0x2029;

// Appends the characters of one paragraph.
OcrResult ReadParagraph(IOcrParagraph* paragraph, IOcrCharParams* params, CPlainText* out) {
  int32_t count = 0;
  if (OcrResult result = paragraph->GetCharCount(&count); result < 0) return result;
  for (int32_t i = 0; i < count; ++i) {
    if (OcrResult result = paragraph->GetCharParams(i, params); result < 0) return result;
    OcrPtr<IOcrVariants> variants;
    if (OcrResult result = params->GetVariants(variants.Out()); result < 0) return result;
    int32_t variantCount = 0;
    if (!variants || variants->GetCount(&variantCount) < 0 || variantCount < 1) continue;
    OcrPtr<IOcrVariant> first;
    if (OcrResult result = variants->GetItem(0, first.Out()); result < 0 || !first) return result < 0 ? result : kOcrFail;
    wchar_t* code = nullptr;
    if (OcrResult result = first->GetText(&code); result < 0) return result;
    int32_t confidence = 0;
    first->GetValue(&confidence);
    for (const wchar_t* unit = code; unit && *unit; ++unit) {
      bool lineBreak = *unit == L'\n' || *unit == L'\r';
      // A paragraph's last line ends with the paragraph itself.
      if (lineBreak && i == count - 1 && unit[1] == 0) break;
      out->Append(lineBreak ? kLineBreak : *unit, lineBreak ? 100 : confidence);
    }
    FreeOcrString(code);
  }
  return kOcrOk;
}

// Appends the paragraphs of a text block, or of a table's cells in order.
OcrResult ReadBlock(IOcrBlock* block, IOcrCharParams* params, CPlainText* out) {
  int32_t type = -1;
  if (!block || block->GetType(&type) < 0) return kOcrOk;
  if (type == kOcrBlockTable) {
    OcrPtr<IOcrTableBlock> table;
    int32_t cells = 0;
    if (block->GetTableBlock(table.Out()) < 0 || !table) return kOcrOk;
    if (OcrResult result = table->GetCellCount(&cells); result < 0) return result;
    for (int32_t c = 0; c < cells; ++c) {
      OcrPtr<IOcrBlock> cell;
      if (OcrResult result = table->GetCellBlock(c, cell.Out()); result < 0) return result;
      if (OcrResult result = ReadBlock(cell.Get(), params, out); result < 0) return result;
    }
    return kOcrOk;
  }
  if (type != kOcrBlockText) return kOcrOk;
  OcrPtr<IOcrTextBlock> textBlock;
  OcrPtr<IOcrText> text;
  if (block->GetTextBlock(textBlock.Out()) < 0 || !textBlock || textBlock->GetText(text.Out()) < 0 || !text)
    return kOcrOk;
  int32_t paragraphCount = 0;
  if (OcrResult result = text->GetParagraphCount(&paragraphCount); result < 0) return result;
  for (int32_t p = 0; p < paragraphCount; ++p) {
    OcrPtr<IOcrParagraph> paragraph;
    if (OcrResult result = text->GetParagraph(p, paragraph.Out()); result < 0) return result;
    if (!paragraph) continue;
    if (!out->Empty()) out->Append(kParagraphBreak, 100);
    if (OcrResult result = ReadParagraph(paragraph.Get(), params, out); result < 0) return result;
  }
  return kOcrOk;
}

OcrResult ReadPage(IOcrPage* page, IOcrCharParams* params, CPlainText* out) {
  OcrPtr<IOcrLayout> layout;
  if (OcrResult result = page->GetLayout(layout.Out()); result < 0 || !layout) return result < 0 ? result : kOcrOk;
  OcrPtr<IOcrBlocks> blocks;
  if (OcrResult result = layout->GetBlocks(blocks.Out()); result < 0 || !blocks) return result < 0 ? result : kOcrOk;
  int32_t blockCount = 0;
  if (OcrResult result = blocks->GetCount(&blockCount); result < 0) return result;
  for (int32_t b = 0; b < blockCount; ++b) {
    OcrPtr<IOcrBlock> block;
    if (OcrResult result = blocks->GetItem(b, block.Out()); result < 0) return result;
    if (OcrResult result = ReadBlock(block.Get(), params, out); result < 0) return result;
  }
  return kOcrOk;
}

}  // namespace

OcrResult GetDocumentPlainText(IOcrEngine* engine, IOcrDocument* document, IOcrPlainText** text) {
  if (!text) return kOcrPointer;
  *text = nullptr;
  if (!engine || !document) return OcrFailure(kOcrPointer, L"no engine or document");
  OcrPtr<IOcrCharParams> params;
  if (OcrResult result = engine->CreateCharParams(params.Out()); result < 0 || !params)
    return result < 0 ? result : OcrFailure(kOcrFail, L"no character parameters");
  OcrPtr<IOcrPages> pages;
  if (OcrResult result = document->GetPages(pages.Out()); result < 0 || !pages)
    return result < 0 ? result : OcrFailure(kOcrFail, L"the document has no pages");
  int32_t pageCount = 0;
  if (OcrResult result = pages->GetCount(&pageCount); result < 0) return result;
  OcrPtr<CPlainText> made(new (std::nothrow) CPlainText());
  if (!made) return OcrFailure(kOcrOutOfMemory, L"out of memory");
  try {
    for (int32_t i = 0; i < pageCount; ++i) {
      OcrPtr<IOcrPage> page;
      if (OcrResult result = pages->GetItem(i, page.Out()); result < 0) return result;
      if (!page) continue;
      if (OcrResult result = ReadPage(page.Get(), params.Get(), made.Get()); result < 0) return result;
    }
  } catch (const std::bad_alloc&) {
    return OcrFailure(kOcrOutOfMemory, L"out of memory");
  }
  *text = made.Detach();
  return kOcrOk;
}

}  // namespace ocr
