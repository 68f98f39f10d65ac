// Right-to-left paragraphs drawn by LibreOffice (from a checked-in flat
// ODF converted at test time) read as their source text once laid out.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "api/utf8_conversion.h"
#include "layout/text/direction_pass.h"
#include "layout/text/text_element_layout.h"
#include "tests/layout/text/icu_bidi.h"
#include "tests/layout/text/text_fixture.h"
#include "tests/platform/pdf/text/pdftotext_oracle.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using text_fixture::FixturePage;
using text_fixture::Nfkc;
using vantrel::testing::RunToolUncached;

std::wstring Wide(const std::string& utf8) {
  std::wstring out;
  Utf8ToWide(utf8.data(), utf8.size(), &out);
  return out;
}

// The ODF's paragraphs, as stored.
std::vector<std::string> SourceParagraphs(const std::string& fodt) {
  std::ifstream in(fodt);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> paragraphs;
  const std::string source = text.str();
  const std::regex p("<text:p[^>]*>([^<]*)</text:p>");
  for (auto it = std::sregex_iterator(source.begin(), source.end(), p); it != std::sregex_iterator(); ++it) {
    paragraphs.push_back((*it)[1]);
  }
  return paragraphs;
}

// The fixture converted to PDF with LibreOffice (a private profile, so
// that other LibreOffice runs cannot interfere); empty when that fails.
std::string ConvertedFixture() {
  static const std::string pdf = [] {
    const std::string folder = vantrel::testing::ScratchDir();
    const std::string source = vantrel::testing::SourcePath("tests/layout/text/data/rtl-paragraphs.fodt");
    RunToolUncached({"sh", "-c",
                     "timeout 300 soffice -env:UserInstallation=file://\"$1\"/profile --headless --convert-to pdf "
                     "--outdir \"$1\" \"$2\" >/dev/null 2>&1",
                     "sh", folder, source});
    const std::string made = folder + "/rtl-paragraphs.pdf";
    return vantrel::testing::ReadFileBytes(made).empty() ? std::string() : made;
  }();
  return pdf;
}

// A frame of the page's words as pdftotext finds them (in the order the
// page draws them, the glyphs of each word left to right), one raw line
// per visual line.
std::shared_ptr<CTextFrame> FrameOfWords(const texttest::BBoxPage& page) {
  auto frame = std::make_shared<CTextFrame>();
  int32_t sequence = 1;
  CTextLine* line = nullptr;
  double lineTop = -1;
  for (const texttest::BBoxWord& w : page.words) {
    if (!line || std::abs(w.yMin - lineTop) > 1.0) {
      frame->rawLines.push_back(std::make_unique<CTextLine>());
      line = frame->rawLines.back().get();
      lineTop = w.yMin;
    }
    const std::wstring text = Wide(w.text);
    auto word = text_fixture::MakeWord(text, static_cast<float>(w.xMin),
                                       static_cast<float>(page.height - w.yMax + 0.2 * (w.yMax - w.yMin)),
                                       static_cast<float>(w.yMax - w.yMin));
    word->rect =
        CPdfiumRect::FromLRBT(static_cast<float>(w.xMin), static_cast<float>(w.xMax),
                              static_cast<float>(page.height - w.yMax), static_cast<float>(page.height - w.yMin));
    const float step = static_cast<float>(w.xMax - w.xMin) / static_cast<float>(std::max<size_t>(1, text.size()));
    for (size_t i = 0; i < text.size(); ++i) {
      word->charStarts[i] = static_cast<float>(w.xMin) + step * static_cast<float>(i);
      word->charEnds[i] = word->charStarts[i] + step;
    }
    line->sequenceNumbers.push_back(sequence++);
    line->words.push_back(std::move(word));
  }
  for (auto& raw : frame->rawLines) text_fixture::UpdateLineRect(raw.get());
  return frame;
}

// The words of the page's `n`-th line, as displayed, joined by spaces.
std::wstring VisualLine(const texttest::BBoxPage& page, size_t n) {
  std::wstring line;
  size_t index = 0;
  double top = page.words.empty() ? 0 : page.words.front().yMin;
  for (const texttest::BBoxWord& w : page.words) {
    if (std::abs(w.yMin - top) > 1.0) {
      ++index;
      top = w.yMin;
    }
    if (index == n) line += (line.empty() ? L"" : L" ") + Wide(w.text);
  }
  return line;
}

TEST(RightToLeftFixture, LibreOfficeParagraphsReadAsTheirSource) {
  const std::string pdf = ConvertedFixture();
  ASSERT_FALSE(pdf.empty()) << "LibreOffice made no PDF";
  const std::vector<texttest::BBoxPage> pages = texttest::PdftotextBBoxes(pdf);
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<std::string> source =
      SourceParagraphs(vantrel::testing::SourcePath("tests/layout/text/data/rtl-paragraphs.fodt"));
  ASSERT_EQ(source.size(), 3u);
  for (int variant : {1, 2}) {
    FixturePage page;
    auto frame = FrameOfWords(pages[0]);
    page.layout.items.push_back(frame);
    CTextElementLayout().Layout(&page.layout);
    MakeDirectionPass(variant)->Run(&page.layout);
    const std::vector<std::wstring> texts = text_fixture::ParagraphTexts(*frame);
    ASSERT_EQ(texts.size(), source.size()) << variant;
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(Nfkc(texts[i]), Nfkc(Wide(source[i]))) << "variant " << variant << " paragraph " << i;
    }
    // The line with English words and a number among Hebrew, as ICU reads
    // its displayed form.
    EXPECT_EQ(texts[2], text_fixture::Logical(VisualLine(pages[0], 2))) << variant;
  }
}

}  // namespace
