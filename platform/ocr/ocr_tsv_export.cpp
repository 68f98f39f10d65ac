/*
 * Turns recognised pages into a tab-separated table with rows for pages, blocks, paragraphs, lines
 * and words, nested in that order. Page walks one page model and appends its rows to a string,
 * which ExportOcrTsv writes out in a single call after the last page. A cancelled export returns
 * before that call and so writes no file.
 */
#include <string>

#include "platform/ocr/ocr_export.h"
#include "platform/ocr/ocr_text.h"

namespace ocr {

namespace {

// One row: level, page, block, paragraph, line and word numbers, the box
// as left, top, width and height, the confidence and the text.
void Row(std::string* out, int level, const int (&numbers)[5], const OcrBox& box, int32_t confidence,
         const std::string& text) {
  *out += std::to_string(level);
  for (int number : numbers) *out += "\t" + std::to_string(number);
  *out += "\t" + std::to_string(box.left) + "\t" + std::to_string(box.top) + "\t" +
          std::to_string(box.right - box.left) + "\t" + std::to_string(box.bottom - box.top) + "\t" +
          std::to_string(confidence) + "\t" + text + "\n";
}

// Tabs and line breaks would break the table: they become spaces.
std::string Cell(const std::wstring& text) {
  std::string cell = OcrUtf8(text);
  // Replacing byte by byte is enough: in UTF-8 the bytes of a longer character are all 0x80 or
  // above.
  for (char& c : cell) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return cell;
}

void Page(std::string* out, const OcrPageModel& page, int number) {
  // Page, block, paragraph, line and word. A new item raises its own counter and clears those
  // after it, so the first word of page 1's second block is 1, 2, 1, 1, 1.
  int numbers[5] = {number, 0, 0, 0, 0};
  Row(out, 1, numbers, OcrBox{0, 0, page.width, page.height}, -1, "");
  for (const OcrBlockModel* block : OcrTextBlocks(page)) {
    numbers[1] += 1;
    numbers[2] = numbers[3] = numbers[4] = 0;
    Row(out, 2, numbers, OcrUnionBox(block->region), -1, "");
    for (const OcrParagraphModel& paragraph : block->paragraphs) {
      numbers[2] += 1;
      numbers[3] = numbers[4] = 0;
      Row(out, 3, numbers, paragraph.box, -1, "");
      const std::vector<std::vector<const OcrWordModel*>> lines = OcrWordsByLine(paragraph);
      // One index serves both lists, so OcrWordsByLine must not return more lines than the
      // paragraph has.
      for (size_t line = 0; line < lines.size(); ++line) {
        numbers[3] += 1;
        numbers[4] = 0;
        Row(out, 4, numbers, paragraph.lines[line].box, -1, "");
        for (const OcrWordModel* word : lines[line]) {
          numbers[4] += 1;
          Row(out, 5, numbers, word->box, word->confidence, Cell(word->text));
        }
      }
    }
  }
}

}  // namespace

OcrResult ExportOcrTsv(const std::vector<OcrExportPage>& pages, const std::string& path,
                       const OcrExportProgress& progress, std::wstring* error) {
  std::string out = "level\tpage_num\tblock_num\tpar_num\tline_num\tword_num\tleft\ttop\twidth\theight\tconf\ttext\n";
  for (size_t i = 0; i < pages.size(); ++i) {
    // A page without a model gets no rows, but the pages after it keep their numbers.
    if (pages[i].model) Page(&out, *pages[i].model, static_cast<int>(i) + 1);
    if (OcrExportCancelled(progress, i, pages.size(), error)) return kOcrAborted;
  }
  return WriteOcrFile(path, out, error);
}

}  // namespace ocr
