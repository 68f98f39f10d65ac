#include <string>

#include "platform/ocr/ocr_export.h"
#include "platform/ocr/ocr_text.h"

namespace ocr {

namespace {

// The box as a PAGE polygon: its four corners clockwise from the top left.
std::string Coords(const OcrBox& box) {
  const std::string l = std::to_string(box.left), t = std::to_string(box.top);
  const std::string r = std::to_string(box.right), b = std::to_string(box.bottom);
  return "<Coords points=\"" + l + "," + t + " " + r + "," + t + " " + r + "," + b + " " + l + "," + b + "\"/>";
}

std::string Equiv(const std::string& indent, const std::wstring& text, int32_t confidence) {
  std::string out = indent + "<TextEquiv";
  if (confidence >= 0) {
    const int32_t c = confidence > 100 ? 100 : confidence;
    out += " conf=\"" + std::to_string(c / 100) + "." + (c % 100 < 10 ? "0" : "") + std::to_string(c % 100) + "\"";
  }
  return out + "><Unicode>" + OcrUtf8(OcrXmlEscaped(text)) + "</Unicode></TextEquiv>\n";
}

void Page(std::string* out, const OcrPageModel& page, size_t number) {
  const std::string p = std::to_string(number + 1);
  *out += " <Page imageFilename=\"page_" + p + "\" imageWidth=\"" + std::to_string(page.width) + "\" imageHeight=\"" +
          std::to_string(page.height) + "\">\n";
  size_t regions = 0, lines = 0, words = 0;
  for (const OcrBlockModel* block : OcrTextBlocks(page)) {
    *out += "  <TextRegion id=\"r" + p + "_" + std::to_string(++regions) + "\">\n   " +
            Coords(OcrUnionBox(block->region)) + "\n";
    std::wstring regionText;
    for (const OcrParagraphModel& paragraph : block->paragraphs) {
      const std::vector<std::vector<const OcrWordModel*>> byLine = OcrWordsByLine(paragraph);
      for (size_t line = 0; line < byLine.size(); ++line) {
        *out += "   <TextLine id=\"l" + p + "_" + std::to_string(++lines) + "\">\n    " +
                Coords(paragraph.lines[line].box) + "\n";
        std::wstring lineText;
        for (const OcrWordModel* word : byLine[line]) {
          *out += "    <Word id=\"w" + p + "_" + std::to_string(++words) + "\">\n     " + Coords(word->box) + "\n" +
                  Equiv("     ", word->text, word->confidence) + "    </Word>\n";
          if (!lineText.empty()) lineText += L' ';
          lineText += word->text;
        }
        *out += Equiv("    ", lineText, -1) + "   </TextLine>\n";
        if (!regionText.empty()) regionText += L'\n';
        regionText += lineText;
      }
    }
    *out += Equiv("   ", regionText, -1) + "  </TextRegion>\n";
  }
  *out += " </Page>\n";
}

}  // namespace

OcrResult ExportOcrPageXml(const std::vector<OcrExportPage>& pages, const std::string& path,
                           const OcrExportProgress& progress, std::wstring* error) {
  // The Created and LastChange dates are fixed, so that one recognition
  // always exports the same bytes.
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<PcGts xmlns=\"http://schema.primaresearch.org/PAGE/gts/pagecontent/2019-07-15\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:schemaLocation=\"http://schema.primaresearch.org/PAGE/gts/pagecontent/2019-07-15 "
      "http://schema.primaresearch.org/PAGE/gts/pagecontent/2019-07-15/pagecontent.xsd\">\n"
      " <Metadata>\n"
      "  <Creator>vantrel</Creator>\n"
      "  <Created>1970-01-01T00:00:00</Created>\n"
      "  <LastChange>1970-01-01T00:00:00</LastChange>\n"
      " </Metadata>\n";
  for (size_t i = 0; i < pages.size(); ++i) {
    if (pages[i].model) Page(&out, *pages[i].model, i);
    if (OcrExportCancelled(progress, i, pages.size(), error)) return kOcrAborted;
  }
  out += "</PcGts>\n";
  return WriteOcrFile(path, out, error);
}

}  // namespace ocr
