// A new paragraph made through the text page's CreateParagraph (no matrix)
// on lo-report page 1 prints upright and left to right in the rectangle of
// its two points: pdftotext's word boxes of the saved file stand there, and
// the ink pdftoppm draws for each word lies inside its box (text drawn
// mirrored puts its ink under the box pdftotext reports).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_text_editor.h"
#include "api/public/pdf_text_page.h"
#include "fonts/system/core_text_font_helpers.h"
#include "fonts/system_font_resources.h"
#include "api/std_wide_string.h"
#include "hostapi/pageobjects/pdf_font_object.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/hostapi/text/text_editor_fixture.h"
#include "hostapi/text/text_objects.h"

namespace {

struct Opened {
  std::unique_ptr<model_test::LoadedPage> loaded;
  PdfRef<IPdfTextPage> text;
  PdfRef<IPdfFontObject> font;
};

Opened Open(const std::string& name) {
  Opened page;
  page.loaded = model_test::LoadCorpusPage(name, 0);
  if (!page.loaded->Platform()) return page;
  page.text = PdfRef<IPdfTextPage>(CreateTextPage(nullptr, page.loaded->document.get(), page.loaded->Platform()));
  if (!page.text || !page.text->Build(1, nullptr)) return page;
  sysfonts_test::InstallPinnedFonts();
  CTFontRef installed = CreateCTFontFromName("DejaVu Sans", 0);
  if (!installed) return page;
  CEngineDocument* document = page.loaded->document.get();
  CPdfiumFont* font = AddSystemFontToDocument(document->GetPdfDocument(), installed, false);
  page.font = PdfRef<IPdfFontObject>(font ? CreateFontObject(document, font, false) : nullptr);
  return page;
}

// The first and last rows (from the top, in points at 72 dpi) that hold ink
// in the columns x0..x1 of page 1's gray rendering, looked for within 15
// points of the word box's rows y0..y1; -1, -1 when none.
std::pair<int, int> InkRows(const std::string& path, int x0, int x1, double y0, double y1) {
  const std::string pgm =
      vantrel::testing::RunToolUncached({"pdftoppm", "-r", "72", "-gray", "-singlefile", "-f", "1", path}).output;
  std::istringstream in(pgm);
  std::string magic;
  int width = 0, height = 0, depth = 0;
  in >> magic >> width >> height >> depth;
  in.get();
  const size_t start = static_cast<size_t>(in.tellg());
  if (magic != "P5" || pgm.size() < start + static_cast<size_t>(width) * height) return {-1, -1};
  int top = -1, bottom = -1;
  for (int y = std::max(0, static_cast<int>(y0) - 15); y < std::min(height, static_cast<int>(y1) + 15); ++y) {
    for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
      if (static_cast<unsigned char>(pgm[start + static_cast<size_t>(y) * width + x]) < 128) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
    }
  }
  return {top, bottom};
}

TEST(PageParagraphUpright, ParagraphWithoutMatrixPrintsUprightInItsRectangle) {
  // An empty stretch of the page, so that only the new words draw ink.
  Opened page = Open("lo-report.pdf");
  ASSERT_TRUE(page.text && page.font);
  const std::string before = textedit_test::SaveToScratch(page.loaded->document.get(), "before.pdf");
  const auto old = textedit_test::PdftotextWordBoxes(before, 0);
  const double height = editor_test::PageHeight(before, 0);
  PdfRef<IPdfWideString> text(NewWideStringFromCString(L"Inserted paragraph"));
  IPdfTextEditor* out = nullptr;
  const PdfPoint a{300, 40};
  const PdfPoint b{560, 70};
  PdfRef<IPdfEditStep> step(page.text->CreateParagraph(&out, a, b, page.font.Get(), text.Get(), 12));
  PdfRef<IPdfTextEditor> editor(out);
  ASSERT_TRUE(step && editor) << std::hex << GetPdfLastError();
  ASSERT_FALSE(editor->IsVertical());
  textedit_test::Generate(page.loaded->Platform());
  const std::string saved = textedit_test::SaveToScratch(page.loaded->document.get(), "upright-paragraph.pdf");
  EXPECT_EQ(editor_test::QpdfProblems(saved), "");

  const auto words = textedit_test::PdftotextWordBoxes(saved, 0);
  EXPECT_EQ(words.size(), old.size() + 2);
  const auto* first = editor_test::FindToolWord(words, "Inserted");
  const auto* second = editor_test::FindToolWord(words, "paragraph");
  ASSERT_TRUE(first && second);
  // Left to right on one line, from the rectangle's left edge; the line
  // hangs from the rectangle's top edge and stays inside it.
  EXPECT_NEAR(first->box[0], a.x, 0.5);
  EXPECT_GT(second->box[0], first->box[2]);
  EXPECT_NEAR(second->box[1], first->box[1], 0.5);
  EXPECT_NEAR(height - first->box[1], b.y, 0.5);
  EXPECT_GT(height - first->box[3], a.y - 0.5);
  // Upright glyphs: each word's ink inside its box (mirrored ones would
  // hang below it, by most of the font's ascent).
  for (const auto* word : {first, second}) {
    const auto rows = InkRows(saved, static_cast<int>(word->box[0]) + 1, static_cast<int>(word->box[2]) - 1,
                              word->box[1], word->box[3]);
    ASSERT_GE(rows.first, 0) << word->text;
    EXPECT_GE(rows.first, word->box[1] - 1) << word->text;
    EXPECT_LE(rows.second, word->box[3] + 1) << word->text;
    // And it fills half the box's height at least (caps and ascenders).
    EXPECT_GT(rows.second - rows.first, 0.5 * (word->box[3] - word->box[1])) << word->text;
  }
  const std::string raw =
      vantrel::testing::RunToolUncached({"pdftotext", "-raw", "-f", "1", "-l", "1", saved, "-"}).output;
  EXPECT_NE(raw.find("Inserted paragraph"), std::string::npos) << raw;

  // The matrix slot keeps the caller's placement: the identity maps the
  // text frame, whose y runs down, onto the page as it is.
  ASSERT_TRUE(step->Undo(nullptr));
  IPdfTextEditor* mirroredOut = nullptr;
  PdfRef<IPdfEditStep> mirrored(page.text->CreateTransformedParagraph(&mirroredOut, PdfMatrix{1, 0, 0, 1, 0, 0}, a,
                                                                      b, page.font.Get(), text.Get(), 12));
  PdfRef<IPdfTextEditor> mirroredEditor(mirroredOut);
  ASSERT_TRUE(mirrored);
  textedit_test::Generate(page.loaded->Platform());
  const std::string flipped = textedit_test::SaveToScratch(page.loaded->document.get(), "identity-paragraph.pdf");
  const auto flippedWords = textedit_test::PdftotextWordBoxes(flipped, 0);
  const auto* w = editor_test::FindToolWord(flippedWords, "Inserted");
  ASSERT_TRUE(w);
  const auto rows = InkRows(flipped, static_cast<int>(w->box[0]) + 1, static_cast<int>(w->box[2]) - 1, w->box[1],
                            w->box[3]);
  EXPECT_GT(rows.second, w->box[3] + 3);
}

}  // namespace
