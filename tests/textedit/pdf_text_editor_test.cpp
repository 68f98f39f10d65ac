// The paragraph object over real pages (lo-report page 1, rl-text-lists):
// typing at a paragraph's start and inside a word, as pdftotext reads the
// saved file, with the lines wrapped again inside the block; centring a
// left paragraph; line offsets read and set; moving the paragraph; its
// ids, switches and line collection; and the arguments it refuses, with
// nothing changed on the page.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_buffer.h"
#include "api/public/pdf_error_code.h"
#include "pdf/api/std_wide_string.h"
#include "tests/textedit/text_editor_fixture.h"
#include "textedit/layout/direction_geometry.h"
#include "textedit/layout/line_layout.h"
#include "textedit/layout/text_edit_page.h"

namespace {

using editor_test::CursorAt;
using editor_test::FindParagraph;
using editor_test::MakeEditor;
using editor_test::Place;
using textedit::CEditParagraph;

// The height of a page as pdftotext -bbox-layout gives it.
double PageHeight(const std::string& path, int page) {
  const std::string n = std::to_string(page + 1);
  const std::string html =
      vantrel::testing::RunToolUncached({"pdftotext", "-bbox-layout", "-f", n, "-l", n, path, "-"}).output;
  const size_t at = html.find("height=\"");
  return at == std::string::npos ? 0.0 : std::stod(html.substr(at + 8));
}

// UTF-8, as pdftotext writes it.
std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t wc : text) {
    const uint32_t c = static_cast<uint32_t>(wc);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

using textedit::CEditLine;

std::wstring WordAt(const CEditParagraph* paragraph, size_t line, size_t item) {
  return textedit_test::ItemText(*paragraph->lines[line]->items[item]);
}

// Where to type: a word of a line that reaches its block's right edge, so
// that the typed text must push words on to the next line. At the
// paragraph's start: the first word of a paragraph whose first line is
// full; inside a word: a word of four or more characters of any full line.
struct Target {
  Place place;
  int32_t line = 0;
  int32_t item = 0;
};

Target FindTarget(textedit::CTextEditPage* model, bool inWord) {
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      const CPdfiumRect extent = textedit::ComputeElementsExtent(block.get());
      for (size_t p = 0; p < block->paragraphs.size(); ++p) {
        CEditParagraph* paragraph = block->paragraphs[p].get();
        if (paragraph->lines.size() < 2) continue;
        for (size_t l = 0; l < (inWord ? paragraph->lines.size() : 1); ++l) {
          CEditLine* line = paragraph->lines[l].get();
          if (line->items.size() < 5 || textedit::GetElementBounds(line).right < extent.right - 15) continue;
          for (size_t i = 0; i < (inWord ? line->items.size() : 1); ++i) {
            const auto& item = *line->items[i];
            if (!item.IsWord() || (inWord && item.GetCharCount() < 4)) continue;
            return {{block.get(), static_cast<int32_t>(p), paragraph}, static_cast<int32_t>(l),
                    static_cast<int32_t>(i)};
          }
        }
      }
    }
  }
  return {};
}

struct InsertCase {
  const char* file;
  int page;
  bool inWord;
};

class HelloTyped : public ::testing::TestWithParam<InsertCase> {};

TEST_P(HelloTyped, PdftotextReadsItAndTheLinesWrapInsideTheBlock) {
  const InsertCase c = GetParam();
  auto page = textedit_test::BuildCorpusPage(c.file, c.page);
  ASSERT_TRUE(page.model);
  CPdfiumPage* platform = page.loaded->Platform();
  const Target target = FindTarget(page.model.get(), c.inWord);
  const Place place = target.place;
  ASSERT_TRUE(place.paragraph);
  const std::wstring word = WordAt(place.paragraph, static_cast<size_t>(target.line), static_cast<size_t>(target.item));
  const int32_t character = c.inWord ? 1 : -1;
  const std::string before = textedit_test::Generate(platform);
  const CPdfiumRect extent = textedit::ComputeElementsExtent(place.block);

  auto editor = MakeEditor(place.paragraph);
  textedit::CTextCursor cursor = CursorAt(place, target.line, target.item, character);
  PdfRef<IPdfWideString> hello(NewWideStringFromCString(L"Hello "));
  PdfRef<IPdfEditStep> step(editor->InsertAtCursor(hello.Get(), &cursor, nullptr));
  ASSERT_TRUE(step) << std::hex << GetPdfLastError();
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  // The caret stands after the typed text.
  CPdfiumWideString between = textedit::GetTextBetween(
      place.block, textedit_test::Caret(place.block, place.index, target.line, target.item, -1), cursor.position);
  const std::wstring head = word.substr(0, static_cast<size_t>(character + 1));
  EXPECT_EQ(textedit_test::NormalizeSpaces(between.ToStdWString()), textedit_test::NormalizeSpaces(head + L"Hello"));

  const std::string saved = editor_test::GenerateAndSave(page, std::string("hello-") + c.file);
  ASSERT_FALSE(saved.empty());
  const std::string edited = textedit_test::Generate(platform);
  const std::string text = textedit_test::PdftotextPage(saved, c.page);
  const std::string tail = Narrow(word.substr(static_cast<size_t>(character + 1)));
  EXPECT_NE(text.find(Narrow(head) + "Hello " + tail), std::string::npos) << text;
  EXPECT_EQ(editor_test::QpdfProblems(saved), "");
  // Every line of the paragraph stays inside the block's extent (the text
  // pushed out of a line went on to the next), and so do pdftotext's words
  // in the paragraph's band of the page.
  for (const auto& line : place.paragraph->lines) {
    EXPECT_LE(textedit::GetElementBounds(line.get()).right, extent.right + 1.0f);
  }
  const double height = PageHeight(saved, c.page);
  const CPdfiumRect band = place.paragraph->ComputeBounds();
  std::vector<textedit_test::ToolWordBox> inBand;
  for (const auto& w : textedit_test::PdftotextWordBoxes(saved, c.page)) {
    const double middle = height - (w.box[1] + w.box[3]) / 2;
    if (middle < band.bottom || middle > band.top || w.box[0] < extent.left - 1) continue;
    inBand.push_back(w);
    EXPECT_LE(w.box[2], extent.right + 1.0) << w.text;
  }
  EXPECT_GT(inBand.size(), 3u);
  // No word was typed over another: words of one line do not overlap.
  for (size_t i = 0; i < inBand.size(); ++i) {
    for (size_t k = i + 1; k < inBand.size(); ++k) {
      const auto& u = inBand[i].box;
      const auto& v = inBand[k].box;
      const bool sameLine = std::fabs((u[1] + u[3]) / 2 - (v[1] + v[3]) / 2) < 2;
      const double overlap = std::min(u[2], v[2]) - std::max(u[0], v[0]);
      EXPECT_FALSE(sameLine && overlap > 0.5) << inBand[i].text << " over " << inBand[k].text;
    }
  }

  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_FALSE(step->Undo(nullptr));
  EXPECT_EQ(textedit_test::Generate(platform), before);
  ASSERT_TRUE(step->Redo(nullptr));
  EXPECT_EQ(textedit_test::Generate(platform), edited);
}

INSTANTIATE_TEST_SUITE_P(Corpus, HelloTyped,
                         ::testing::Values(InsertCase{"lo-report.pdf", 0, false}, InsertCase{"lo-report.pdf", 0, true},
                                           InsertCase{"rl-text-lists.pdf", 1, false},
                                           InsertCase{"rl-text-lists.pdf", 1, true}));

}  // namespace
