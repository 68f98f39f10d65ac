#include <cstdio>
#include <string>

#include "platform/ocr/ocr_export.h"
#include "platform/ocr/ocr_text.h"

namespace ocr {

namespace {

std::string Position(const OcrBox& box) {
  return "HPOS=\"" + std::to_string(box.left) + "\" VPOS=\"" + std::to_string(box.top) + "\" WIDTH=\"" +
         std::to_string(box.right - box.left) + "\" HEIGHT=\"" + std::to_string(box.bottom - box.top) + "\"";
}

// A confidence of 0 to 100 as ALTO's word confidence, 0 to 1.
std::string WordConfidence(int32_t confidence) {
  const int32_t clamped = confidence < 0 ? 0 : confidence > 100 ? 100 : confidence;
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(clamped) / 100.0);
  return text;
}

void Page(std::string* out, const OcrPageModel& page, size_t number) {
  const std::string p = std::to_string(number + 1);
  const OcrBox all{0, 0, page.width, page.height};
  *out += "   <Page WIDTH=\"" + std::to_string(page.width) + "\" HEIGHT=\"" + std::to_string(page.height) +
          "\" PHYSICAL_IMG_NR=\"" + std::to_string(number) + "\" ID=\"page_" + std::to_string(number) + "\">\n";
  *out += "    <PrintSpace " + Position(all) + ">\n";
  size_t blocks = 0, lines = 0, strings = 0;
  for (const OcrBlockModel* block : OcrTextBlocks(page)) {
    *out += "     <TextBlock ID=\"block_" + p + "_" + std::to_string(++blocks) + "\" " +
            Position(OcrUnionBox(block->region)) + ">\n";
    for (const OcrParagraphModel& paragraph : block->paragraphs) {
      const std::vector<std::vector<const OcrWordModel*>> words = OcrWordsByLine(paragraph);
      for (size_t line = 0; line < words.size(); ++line) {
        *out += "      <TextLine ID=\"line_" + p + "_" + std::to_string(++lines) + "\" " +
                Position(paragraph.lines[line].box) + ">\n";
        for (size_t w = 0; w < words[line].size(); ++w) {
          const OcrWordModel& word = *words[line][w];
          if (w > 0) {
            const OcrWordModel& before = *words[line][w - 1];
            *out += "       <SP WIDTH=\"" + std::to_string(word.box.left - before.box.right) + "\" VPOS=\"" +
                    std::to_string(word.box.top) + "\" HPOS=\"" + std::to_string(before.box.right) + "\"/>\n";
          }
          *out += "       <String ID=\"string_" + p + "_" + std::to_string(++strings) + "\" " + Position(word.box) +
                  " WC=\"" + WordConfidence(word.confidence) + "\" CONTENT=\"" + OcrUtf8(OcrXmlEscaped(word.text)) +
                  "\"/>\n";
        }
        *out += "      </TextLine>\n";
      }
    }
    *out += "     </TextBlock>\n";
  }
  *out += "    </PrintSpace>\n   </Page>\n";
}

}  // namespace

OcrResult ExportOcrAlto(const std::vector<OcrExportPage>& pages, const std::string& path,
                        const OcrExportProgress& progress, std::wstring* error) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<alto xmlns=\"http://www.loc.gov/standards/alto/ns-v3#\" "
      "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:schemaLocation=\"http://www.loc.gov/standards/alto/ns-v3# "
      "http://www.loc.gov/alto/v3/alto-3-0.xsd\">\n"
      " <Description>\n"
      "  <MeasurementUnit>pixel</MeasurementUnit>\n"
      "  <sourceImageInformation>\n"
      "   <fileName></fileName>\n"
      "  </sourceImageInformation>\n"
      "  <OCRProcessing ID=\"OCR_0\">\n"
      "   <ocrProcessingStep>\n"
      "    <processingSoftware>\n"
      "     <softwareName>vantrel</softwareName>\n"
      "    </processingSoftware>\n"
      "   </ocrProcessingStep>\n"
      "  </OCRProcessing>\n"
      " </Description>\n"
      " <Layout>\n";
  for (size_t i = 0; i < pages.size(); ++i) {
    if (pages[i].model) Page(&out, *pages[i].model, i);
    if (OcrExportCancelled(progress, i, pages.size(), error)) return kOcrAborted;
  }
  out += " </Layout>\n</alto>\n";
  return WriteOcrFile(path, out, error);
}

}  // namespace ocr
