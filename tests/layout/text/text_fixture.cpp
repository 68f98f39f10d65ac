/*
 * Builds words, lines, frames, paragraphs and columns with computed geometry, and turns finished
 * frames back into strings that tests can compare. Text is split at whitespace, MakeWord gives
 * each piece its box and character edges, AddLine sets the pieces left to right and keeps the
 * line, and Build hands the kept lines to a frame. MakeParagraph and MakeColumn sit on top of that
 * path; ParagraphTexts reads bands and RawLineTexts reads raw lines, both through JoinLine.
 */
#include "tests/layout/text/text_fixture.h"

#include <sstream>

#include "layout/model/rect_union.h"
#include "layout/model/text_band.h"

namespace text_fixture {

namespace {

// Runs of whitespace count as one separator, and empty text gives no words, so AddLine with an
// empty text still adds a line, one without words.
std::vector<std::wstring> SplitWords(const std::wstring& text) {
  std::vector<std::wstring> words;
  std::wistringstream in(text);
  for (std::wstring word; in >> word;) words.push_back(word);
  return words;
}

std::wstring JoinLine(const CTextLine& line) {
  std::wstring text;
  for (const auto& word : line.words) {
    if (!word) continue;
    if (!text.empty()) text += L' ';
    text += word->text;
  }
  return text;
}

}  // namespace

float TextWidth(const std::wstring& text, float size) { return kCharWidth * size * static_cast<float>(text.size()); }

std::unique_ptr<CTextWord> MakeWord(const std::wstring& text, float left, float baseline, float size,
                                    const std::wstring& font) {
  auto word = std::make_unique<CTextWord>();
  word->text = text;
  word->fontName = font;
  word->fontSize = size;
  word->baseline = baseline;
  const float advance = kCharWidth * size;
  for (size_t i = 0; i < text.size(); ++i) {
    // Edges are multiplied out from the left edge, so one character ends exactly where the next
    // starts: "ab" at 100 in size 12 has starts 100, 106 and ends 106, 112.
    word->charStarts.push_back(left + advance * static_cast<float>(i));
    word->charEnds.push_back(left + advance * static_cast<float>(i + 1));
  }
  word->rect =
      CPdfiumRect::FromLRBT(left, left + TextWidth(text, size), baseline - 0.2f * size, baseline + 0.8f * size);
  return word;
}

void UpdateLineRect(CTextLine* line) {
  CRectUnion bounds;
  for (const auto& word : line->words) {
    if (word) bounds.Add(word->rect);
  }
  line->rect = bounds.Get();
}

CTextLine* FrameBuilder::AddLine(float left, float baseline, const std::wstring& text, float size,
                                 const std::wstring& font) {
  auto line = std::make_unique<CTextLine>();
  float x = left;
  for (const std::wstring& w : SplitWords(text)) {
    auto word = MakeWord(w, x, baseline, size, font);
    word->orderNumber = static_cast<uint64_t>(next_);
    // Read before the word is moved away below. In size 10, "ab cd" from 100 puts "ab" at 100 to
    // 110 and "cd" at 112.5.
    x = word->rect.right + kSpaceWidth * size;
    line->sequenceNumbers.push_back(next_++);
    line->words.push_back(std::move(word));
  }
  UpdateLineRect(line.get());
  lines_.push_back(std::move(line));
  return lines_.back().get();
}

std::shared_ptr<CTextFrame> FrameBuilder::Build(uint32_t direction) {
  auto frame = std::make_shared<CTextFrame>();
  frame->direction = direction;
  CRectUnion bounds;
  for (const auto& line : lines_) bounds.Add(line->rect);
  frame->rect = bounds.Get();
  // The line objects stay where they are, so pointers from AddLine remain usable while the frame
  // keeps them. The word counter is not reset: a second frame from this builder goes on numbering.
  frame->rawLines = std::move(lines_);
  lines_.clear();
  return frame;
}

std::unique_ptr<CTextParagraph> MakeParagraph(const std::vector<std::wstring>& lines, const std::wstring& font) {
  auto paragraph = std::make_unique<CTextParagraph>();
  float baseline = 700.0f;
  for (const std::wstring& text : lines) {
    // A fresh builder per line restarts the numbering at 1, so words of different lines can share
    // an order number.
    FrameBuilder builder;
    builder.AddLine(72.0f, baseline, text, 10.0f, font);
    auto frame = builder.Build();
    paragraph->lines.splice(paragraph->lines.end(), frame->rawLines);
    baseline -= 12.0f;
  }
  return paragraph;
}

std::unique_ptr<CTextColumn> MakeColumn(const std::vector<std::wstring>& leads, const std::wstring& font) {
  auto column = std::make_unique<CTextColumn>();
  // Each paragraph is made on its own and starts at baseline 700, so the paragraphs of a column
  // lie on top of each other.
  for (const std::wstring& lead : leads) column->paragraphs.push_back(MakeParagraph({lead}, font));
  return column;
}

std::vector<std::wstring> ParagraphTexts(const CTextFrame& frame) {
  std::vector<std::wstring> texts;
  for (const auto& band : frame.bands) {
    if (!band) continue;
    for (const auto& column : band->columns) {
      for (const auto& paragraph : column->paragraphs) {
        std::wstring text;
        for (const auto& line : paragraph->lines) {
          const std::wstring joined = JoinLine(*line);
          // A line without text adds no second space, but a paragraph without text still gives an
          // empty entry.
          if (joined.empty()) continue;
          if (!text.empty()) text += L' ';
          text += joined;
        }
        texts.push_back(text);
      }
    }
  }
  return texts;
}

std::vector<std::wstring> RawLineTexts(const CTextFrame& frame) {
  std::vector<std::wstring> texts;
  // A null line gives an empty string, so indexes match the raw lines.
  for (const auto& line : frame.rawLines) texts.push_back(line ? JoinLine(*line) : L"");
  return texts;
}

FixturePage::FixturePage(const std::string& pageEntries)
    : loaded(layout_test::LoadPage(layout_test::OnePagePdf("", "<< >>", pageEntries))) {
  layout.Load(loaded.page, nullptr);
}

}  // namespace text_fixture
