/*
 * Builds the whole hOCR document in one string and writes it to disk only after the last page.
 * ExportOcrHocr adds the head and the closing tags, and one CHocrWriter appends each page in
 * between, going down from blocks to paragraphs, lines and words. The writer keeps its element
 * counters for the whole document, so the pages must go through the same writer.
 */
#include <algorithm>
#include <string>

#include "platform/ocr/ocr_export.h"
#include "platform/ocr/ocr_text.h"

namespace ocr {

namespace {

std::string Bbox(const OcrBox& box) {
  return "bbox " + std::to_string(box.left) + " " + std::to_string(box.top) + " " + std::to_string(box.right) + " " +
         std::to_string(box.bottom);
}

class CHocrWriter {
 public:
  explicit CHocrWriter(std::string* out) : out_(out) {}

  void Page(const OcrPageModel& page, size_t number) {
    // Ids count pages from 1 while ppageno counts from 0: index 1 gives `page_2` and `ppageno 1`.
    page_ = number + 1;
    *out_ += "  <div class=\"ocr_page\" id=\"page_" + std::to_string(page_) + "\" title=\"" +
             Bbox(OcrBox{0, 0, page.width, page.height}) + "; ppageno " + std::to_string(number) + "; scan_res " +
             std::to_string(page.xDpi) + " " + std::to_string(page.yDpi) + "\">\n";
    for (const OcrBlockModel& block : page.blocks) Block(block);
    for (const OcrBlockModel& block : page.separatorBlocks) Separator(block);
    *out_ += "  </div>\n";
  }

 private:
  // Joins kind, page and running number. The counters are not reset between pages, so if page 1
  // ends with word 40, the next page starts with `word_2_41`.
  std::string Id(const char* kind, size_t number) const {
    return std::string(kind) + "_" + std::to_string(page_) + "_" + std::to_string(number);
  }

  void Block(const OcrBlockModel& block) {
    // A table writes no element of its own; its cells appear as areas in its place.
    if (block.type == kOcrBlockTable) {
      for (const OcrBlockModel& cell : block.cells) Block(cell);
      return;
    }
    // Each member of a group is a list of boxes and becomes one photo around their union.
    if (block.type == kOcrBlockGroup) {
      for (const std::vector<OcrBox>& member : block.members) Photo(member);
      return;
    }
    if (block.type != kOcrBlockText) {
      Photo(block.region);
      return;
    }
    *out_ += "   <div class=\"ocr_carea\" id=\"" + Id("block", ++blocks_) + "\" title=\"" + Bbox(OcrUnionBox(block.region)) +
             "\">\n";
    for (const OcrParagraphModel& paragraph : block.paragraphs) Paragraph(paragraph);
    *out_ += "   </div>\n";
  }

  void Photo(const std::vector<OcrBox>& region) {
    *out_ += "   <div class=\"ocr_photo\" id=\"" + Id("block", ++blocks_) + "\" title=\"" + Bbox(OcrUnionBox(region)) +
             "\"></div>\n";
  }

  void Separator(const OcrBlockModel& block) {
    // Works on a copy, so that the block's own separator can join the list without changing the
    // model.
    std::vector<OcrSeparatorModel> lines = block.separators;
    if (block.type == kOcrBlockSeparator) lines.push_back(block.separator);
    for (const OcrSeparatorModel& s : lines) {
      // A separator may run in either direction, but a bbox needs its smaller corner first: from
      // (300,50) to (100,50) becomes `100 50 300 50`.
      OcrBox box{std::min(s.startX, s.endX), std::min(s.startY, s.endY), std::max(s.startX, s.endX),
                 std::max(s.startY, s.endY)};
      *out_ += "   <div class=\"ocr_separator\" id=\"" + Id("block", ++blocks_) + "\" title=\"" + Bbox(box) +
               "\"></div>\n";
    }
  }

  // Writes the lines with their words. The baseline is given as slope 0 and an offset from the
  // bottom of the line box: baseline 190 with bottom 200 gives `0 -10`.
  void Paragraph(const OcrParagraphModel& paragraph) {
    *out_ += "    <p class=\"ocr_par\" id=\"" + Id("par", ++paragraphs_) + "\" title=\"" + Bbox(paragraph.box) + "\">\n";
    // Declared outside the line loop, so each line goes on where the previous one stopped; this
    // needs lines and words in firstChar order.
    size_t word = 0;
    for (const OcrLineModel& line : paragraph.lines) {
      int32_t end = line.firstChar + line.charCount;
      *out_ += "     <span class=\"ocr_line\" id=\"" + Id("line", ++lines_) + "\" title=\"" + Bbox(line.box) +
               "; baseline 0 " + std::to_string(line.baseline - line.box.bottom) + "\">";
      bool first = true;
      for (; word < paragraph.words.size() && paragraph.words[word].firstChar < end; ++word) {
        const OcrWordModel& w = paragraph.words[word];
        // Skipped before the counter and the space, so an empty word leaves neither a gap in the
        // ids nor a double space.
        if (w.text.empty()) continue;
        if (!first) *out_ += " ";
        first = false;
        *out_ += "<span class=\"ocrx_word\" id=\"" + Id("word", ++words_) + "\" title=\"" + Bbox(w.box) +
                 "; x_wconf " + std::to_string(w.confidence) + "\">" + OcrUtf8(OcrXmlEscaped(w.text)) + "</span>";
      }
      *out_ += "</span>\n";
    }
    *out_ += "    </p>\n";
  }

  std::string* out_;
  size_t page_ = 0;
  // Shared by areas, photos and separators, which all use the `block` id prefix; separate counters
  // would produce equal ids.
  size_t blocks_ = 0;
  size_t paragraphs_ = 0;
  size_t lines_ = 0;
  size_t words_ = 0;
};

}  // namespace

OcrResult ExportOcrHocr(const std::vector<OcrExportPage>& pages, const std::string& path,
                        const OcrExportProgress& progress, std::wstring* error) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\"\n"
      "    \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
      "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\n"
      " <head>\n"
      "  <title></title>\n"
      "  <meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\"/>\n"
      "  <meta name=\"ocr-system\" content=\"vantrel\"/>\n"
      "  <meta name=\"ocr-capabilities\" content=\"ocr_page ocr_carea ocr_par ocr_line ocrx_word ocr_photo "
      "ocr_separator\"/>\n"
      " </head>\n"
      " <body>\n";
  CHocrWriter writer(&out);
  for (size_t i = 0; i < pages.size(); ++i) {
    // A page without a model writes nothing but keeps its index, so the ids and ppageno of later
    // pages still match their place in `pages`.
    if (pages[i].model) writer.Page(*pages[i].model, i);
    // Asked after the last page too: a cancel at 100 percent still returns before WriteOcrFile,
    // leaving the file at `path` untouched.
    if (OcrExportCancelled(progress, i, pages.size(), error)) return kOcrAborted;
  }
  out += " </body>\n</html>\n";
  return WriteOcrFile(path, out, error);
}

}  // namespace ocr
