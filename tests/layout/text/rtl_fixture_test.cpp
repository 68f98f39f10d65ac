// Right-to-left paragraphs drawn by LibreOffice (from a checked-in flat
// ODF converted at test time), captured and laid out, read as their
// source text after either right-to-left pass.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "api/utf8_conversion.h"
#include "layout/text/direction_pass.h"
#include "layout/text/text_element_layout.h"
#include "tests/layout/extract/capture_fixture.h"
#include "tests/layout/text/icu_bidi.h"
#include "tests/layout/text/text_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using text_fixture::Nfkc;
using vantrel::testing::RunToolUncached;

std::wstring Wide(const std::string& utf8) {
  std::wstring out;
  Utf8ToWide(utf8.data(), utf8.size(), &out);
  return out;
}

std::string WithoutSpaces(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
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

TEST(RightToLeftFixture, LibreOfficeParagraphsReadAsTheirSource) {
  const std::string pdf = ConvertedFixture();
  ASSERT_FALSE(pdf.empty()) << "LibreOffice made no PDF";
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(pdf);
  const std::vector<std::string> source =
      SourceParagraphs(vantrel::testing::SourcePath("tests/layout/text/data/rtl-paragraphs.fodt"));
  ASSERT_EQ(source.size(), 3u);
  for (int variant : {1, 2}) {
    auto doc = capturetest::CapturedDocument::FromBytes(std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(doc->IsOpen());
    CLayoutPage* page = doc->Capture(0);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->items.size(), 1u);
    CTextElementLayout().Layout(page);
    // The lines as the page shows them, before the pass.
    std::vector<std::wstring> shown = text_fixture::ParagraphTexts(*page->items[0]);
    MakeDirectionPass(variant)->Run(page);
    const std::vector<std::wstring> texts = text_fixture::ParagraphTexts(*page->items[0]);
    ASSERT_EQ(texts.size(), source.size()) << variant;
    // Punctuation comes as words of its own: spaces are left out of the
    // comparison, the characters' order is not.
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(WithoutSpaces(Nfkc(texts[i])), WithoutSpaces(Nfkc(Wide(source[i]))))
          << "variant " << variant << " paragraph " << i;
    }
    // The line with English words and a number among Hebrew, as ICU reads
    // its displayed form.
    EXPECT_EQ(texts[2], text_fixture::Logical(shown[2])) << variant;
  }
}

}  // namespace
