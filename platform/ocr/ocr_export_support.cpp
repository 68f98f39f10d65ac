/*
 * Turns the page model into forms an exporter can write: escaped text, enclosing boxes, a flat
 * list of text blocks, words grouped by line, and a percentage per finished page. The block and
 * word lists hold pointers into the model passed in, so it must outlive them unchanged.
 */
#include <algorithm>
#include <string>

#include "platform/ocr/ocr_export.h"

namespace ocr {

std::wstring OcrXmlEscaped(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    uint32_t v = static_cast<uint32_t>(c);
    bool allowed = v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF) || (v >= 0xE000 && v <= 0xFFFD) ||
                   (v >= 0x10000 && v <= 0x10FFFF);
    if (!allowed) continue;
    switch (c) {
      case L'&': out += L"&amp;"; break;
      case L'<': out += L"&lt;"; break;
      case L'>': out += L"&gt;"; break;
      case L'"': out += L"&quot;"; break;
      case L'\'': out += L"&#39;"; break;
      default: out += c; break;
    }
  }
  return out;
}

OcrBox OcrUnionBox(const std::vector<OcrBox>& boxes) {
  OcrBox all;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const OcrBox& b = boxes[i];
    // The first box is the start value, since a zero box would pull left and top to 0. Boxes
    // (10,20,50,40) and (30,10,80,35) give (10,10,80,40).
    if (i == 0) {
      all = b;
      continue;
    }
    all.left = std::min(all.left, b.left);
    all.top = std::min(all.top, b.top);
    all.right = std::max(all.right, b.right);
    all.bottom = std::max(all.bottom, b.bottom);
  }
  return all;
}

namespace {

void CollectTextBlocks(const OcrBlockModel& block, std::vector<const OcrBlockModel*>* out) {
  if (block.type == kOcrBlockTable) {
    // A cell may itself be a table, so cells go through the same function.
    for (const OcrBlockModel& cell : block.cells) CollectTextBlocks(cell, out);
    return;
  }
  if (block.type == kOcrBlockText) out->push_back(&block);
}

}  // namespace

std::vector<const OcrBlockModel*> OcrTextBlocks(const OcrPageModel& page) {
  std::vector<const OcrBlockModel*> blocks;
  for (const OcrBlockModel& block : page.blocks) CollectTextBlocks(block, &blocks);
  return blocks;
}

std::vector<std::vector<const OcrWordModel*>> OcrWordsByLine(const OcrParagraphModel& paragraph) {
  std::vector<std::vector<const OcrWordModel*>> lines(paragraph.lines.size());
  size_t word = 0;
  for (size_t i = 0; i < paragraph.lines.size(); ++i) {
    const int32_t end = paragraph.lines[i].firstChar + paragraph.lines[i].charCount;
    // `word` runs on across lines, so lines and words must be in firstChar order. With lines of 6
    // and 5 characters the ends are 6 and 11, and a word at 6 falls in the second line. A line
    // without words keeps its empty entry, so indexes match `paragraph.lines`.
    for (; word < paragraph.words.size() && paragraph.words[word].firstChar < end; ++word) {
      if (!paragraph.words[word].text.empty()) lines[i].push_back(&paragraph.words[word]);
    }
  }
  return lines;
}

bool OcrExportCancelled(const OcrExportProgress& progress, size_t index, size_t count, std::wstring* error) {
  // Of 3 pages, the calls report 33, 66 and 100. `count` must not be 0 when `progress` is set.
  if (!progress || !progress(static_cast<int32_t>((index + 1) * 100 / count))) return false;
  if (error) *error = L"cancelled";
  return true;
}

}  // namespace ocr
