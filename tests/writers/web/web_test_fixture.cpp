#include "tests/writers/web/web_test_fixture.h"

#include <span>

#include "platform/pdf/page/pdfium_color_space.h"

namespace web_test {

TestPage::TestPage(float width, float height, int rotate) {
  std::string entries = "/MediaBox [0 0 " + std::to_string(width) + " " + std::to_string(height) + "]";
  if (rotate) entries += " /Rotate " + std::to_string(rotate);
  laidOut->source = layout_test::LoadPage(layout_test::OnePagePdf("", "<< >>", entries));
  if (laidOut->source.page) laidOut->page.Load(laidOut->source.page, nullptr);
  object_ = PdfRef<CLayoutPageObject>(new CLayoutPageObject(laidOut));
}

CPdfiumColor Rgb(float r, float g, float b) {
  CPdfiumColor color(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceRGB));
  const float values[] = {r, g, b};
  color.SetValue(values);
  return color;
}

CTextFrame& AddFrame(CLayoutPage& page, uint32_t direction, bool vertical) {
  auto frame = std::make_shared<CTextFrame>();
  frame->direction = direction;
  frame->vertical = vertical;
  page.items.push_back(frame);
  return *frame;
}

CTextBand& AddBand(CTextFrame& frame) {
  frame.bands.push_back(std::make_shared<CTextBand>());
  return *frame.bands.back();
}

CTextColumn& AddColumn(CTextBand& band) {
  band.columns.push_back(std::make_unique<CTextColumn>());
  return *band.columns.back();
}

CTextColumn& AddFloatingLine(CTextFrame& frame) {
  frame.floatingLines.push_back(std::make_unique<CTextColumn>());
  return *frame.floatingLines.back();
}

CTextParagraph& AddParagraph(CTextColumn& column) {
  column.paragraphs.push_back(std::make_unique<CTextParagraph>());
  return *column.paragraphs.back();
}

CTextLine& AddLine(CTextParagraph& paragraph) {
  paragraph.lines.push_back(std::make_unique<CTextLine>());
  return *paragraph.lines.back();
}

CTextWord& AddWord(CTextLine& line, const std::wstring& text, const CPdfiumRect& rect) {
  auto word = std::make_unique<CTextWord>();
  word->text = text;
  word->rect = rect;
  word->fontName = L"Liberation Serif";
  word->secondFontName = L"Liberation Serif";
  word->fontSize = 12.0f;
  word->textColor = Rgb(0, 0, 0);
  line.words.push_back(std::move(word));
  return *line.words.back();
}

CTextParagraph& AddTextParagraph(CTextFrame& frame, const std::vector<std::wstring>& texts, float x, float y) {
  CTextParagraph& paragraph = AddParagraph(AddColumn(AddBand(frame)));
  CTextLine& line = AddLine(paragraph);
  for (const std::wstring& text : texts) {
    float width = 10.0f * static_cast<float>(text.size());
    AddWord(line, text, CPdfiumRect::FromLRBT(x, x + width, y - 3, y + 9));
    x += width + 4;
  }
  return paragraph;
}

IPdfStream* Holder::GetStream() {
  if (available-- <= 0) return nullptr;
  streams.push_back(std::make_unique<TestMemoryStream>());
  streams.back()->writeLimit = writeLimit;
  return streams.back().get();
}

std::string Bytes(const TestMemoryStream& stream) { return std::string(stream.bytes.begin(), stream.bytes.end()); }

}  // namespace web_test
