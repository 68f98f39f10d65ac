// Character origins, advances and text of the text-object handle against
// `mutool trace`, over corpus files with simple, TrueType, CID and Type 1
// fonts and a small file written vertically.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pdf/model/text_object_font.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/pdf/model/content_fixture.h"
#include "tests/pdf/model/mutool_trace.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::TracedGlyph;

// One character as the handle measures it: its traced form, its advance's
// length on the page, and whether the next character of its object follows
// it with nothing between (no kerning, no spacing), so that the advance is
// the step between the two origins.
struct OurGlyph {
  TracedGlyph traced;
  double advance = 0;
  bool stepsToNext = false;
};

// Our glyphs of a holder's text objects, forms included, in drawing order.
void CollectGlyphs(CPdfiumPageObjects* holder, const CPdfiumMatrix& outer, std::vector<OurGlyph>* out, int* run) {
  for (auto pos = holder->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (CPdfiumFormObject* form = object->AsForm()) {
      if (form->GetForm()) CollectGlyphs(form->GetForm(), form->formMatrix * outer, out, run);
      continue;
    }
    CTextObjectRef ref(object);
    if (ref.IsEmpty()) continue;
    ++*run;
    CPdfiumTextObject* text = ref.GetObject();
    const CPdfiumMatrix toPage = text->GetTextMatrix() * outer;
    const bool vertical = IsVerticalTextObject(object);
    const bool spaced = text->textState.GetCharSpace() != 0 || text->textState.GetWordSpace() != 0;
    const auto& codes = text->GetCharCodes();
    int index = 0;
    for (size_t item = 0; item < codes.size(); ++item) {
      if (codes[item] == CPdfiumTextObject::kCharKerning) continue;
      OurGlyph glyph;
      glyph.traced.run = *run;
      glyph.traced.vertical = vertical;
      CPdfiumWideString unicode;
      ref.GetText(&unicode, index, index);
      for (size_t k = 0; k < unicode.GetLength(); ++k) glyph.traced.unicode += static_cast<char32_t>(unicode[k]);
      CPdfiumPoint origin = ref.GetCharOriginOnPage(index, toPage, -1);
      if (vertical) {
        // mutool places a vertical glyph at its glyph origin, the pen point
        // less the vertical origin.
        TextCharItem shift{codes[item], 0, 0};
        AddVerticalOrigin(&shift, text->GetFont(), text->GetFontSize());
        origin = origin - toPage.TransformVector({shift.x, shift.y});
      }
      glyph.traced.x = origin.x;
      glyph.traced.y = origin.y;
      const float advance = ref.GetCharAdvance(codes[item]);
      const CPdfiumPoint step = toPage.TransformVector(vertical ? CPdfiumPoint(0, advance) : CPdfiumPoint(advance, 0));
      glyph.advance = std::hypot(step.x, step.y);
      // A code whose font width is 0 or 1000 is measured with its glyph's
      // width, which the drawing does not use.
      const int fontWidth = text->GetFont() ? text->GetFont()->GetCharWidthF(codes[item]) : 0;
      const bool measuredByGlyph =
          (fontWidth == 0 || fontWidth == 1000) && GetHorizontalCharWidth(text->GetFont(), codes[item]) != fontWidth;
      glyph.stepsToNext = !vertical && !spaced && !measuredByGlyph && item + 1 < codes.size() &&
                          codes[item + 1] != CPdfiumTextObject::kCharKerning;
      out->push_back(glyph);
      ++index;
    }
  }
}

bool Near(const TracedGlyph& a, const TracedGlyph& b) {
  return std::abs(a.x - b.x) <= 0.01 && std::abs(a.y - b.y) <= 0.01;
}

// Matches our glyphs in order against mutool's (which may list a glyph
// more than once, for text that is both drawn and clipped); empty when all
// match, else a description of the first that does not.
std::string Compare(const std::vector<OurGlyph>& ours, const std::vector<TracedGlyph>& theirs, bool checkText) {
  size_t j = 0;
  for (size_t i = 0; i < ours.size(); ++i) {
    const TracedGlyph& g = ours[i].traced;
    size_t k = j;
    while (k < theirs.size() && !Near(theirs[k], g)) ++k;
    if (k == theirs.size()) {
      return "glyph " + std::to_string(i) + " at " + std::to_string(g.x) + "," + std::to_string(g.y) +
             (j < theirs.size() ? " (mutool next: " + std::to_string(theirs[j].x) + "," + std::to_string(theirs[j].y) + ")"
                                : " (mutool ran out)");
    }
    // rl-cjk's MSung-Light pairs a GB1 CMap with the CNS1 collection:
    // mutool reads its UCS-2 codes as GB1 CIDs and looks them up in the
    // CNS1 table, while the codes are the text.
    // mutool's trace leaves control characters out of its XML: a glyph
    // named by its code (a Type 3 /a136) that reads as that code shows
    // there as no text.
    const bool controlOnly = theirs[k].unicode.empty() && g.unicode.size() == 1 &&
                             (g.unicode[0] < 0x20 || (g.unicode[0] >= 0x7F && g.unicode[0] <= 0x9F));
    if (checkText && !controlOnly && theirs[k].font != "MSung-Light" && theirs[k].unicode != g.unicode) {
      std::string text = "glyph " + std::to_string(i) + " text differs:";
      for (char32_t c : g.unicode) text += " " + std::to_string(c);
      text += " against";
      for (char32_t c : theirs[k].unicode) text += " " + std::to_string(c);
      return text;
    }
    if (ours[i].stepsToNext && k + 1 < theirs.size() && theirs[k + 1].run == theirs[k].run) {
      const double step = std::hypot(theirs[k + 1].x - theirs[k].x, theirs[k + 1].y - theirs[k].y);
      if (std::abs(step - ours[i].advance) > 0.01) {
        return "glyph " + std::to_string(i) + " (U+" + std::to_string(g.unicode.empty() ? 0 : g.unicode[0]) +
               ") advance " + std::to_string(ours[i].advance) + " against a step of " + std::to_string(step);
      }
    }
    j = k + 1;
  }
  return {};
}

std::string CheckFile(const std::string& path, const std::string& bytes, bool checkText,
                      std::vector<OurGlyph>* oursOut = nullptr) {
  auto loaded = bytes.empty() ? std::make_unique<model_test::LoadedPage>() : model_test::LoadPage(bytes);
  if (bytes.empty()) model_test::LoadBytes(*loaded->document, vantrel::testing::ReadFileBytes(path));
  const int pages = loaded->document->GetPageCount();
  if (pages <= 0) return "no pages";
  size_t total = 0;
  for (int p = 0; p < pages; ++p) {
    auto page = loaded->document->GetPage(p);
    page->ParseContent();
    std::vector<OurGlyph> ours;
    int run = 0;
    CollectGlyphs(page->GetPlatformPage(), CPdfiumMatrix(), &ours, &run);
    total += ours.size();
    if (oursOut) oursOut->insert(oursOut->end(), ours.begin(), ours.end());
    const std::string problem = Compare(ours, model_test::MutoolTraceGlyphs(path, p + 1), checkText);
    if (!problem.empty()) return "page " + std::to_string(p + 1) + ": " + problem;
    page->ClearCaches();
  }
  return total > 0 ? std::string() : "no glyphs";
}

class TextObjectTrace : public ::testing::TestWithParam<const char*> {};

TEST_P(TextObjectTrace, OriginsAdvancesAndTextAgreeWithMutool) {
  const std::string path = vantrel::testing::CorpusPath(GetParam());
  EXPECT_EQ(CheckFile(path, {}, true), "");
}

INSTANTIATE_TEST_SUITE_P(Corpus, TextObjectTrace,
                         ::testing::Values("rl-text-lists.pdf", "rl-truetype.pdf", "rl-cjk.pdf", "tex-article.pdf"),
                         [](const auto& info) { return model_test::ParamName(info.param); });

TEST(TextObjectTrace, VerticalCMapOriginsAgreeWithMutool) {
  const std::string bytes = model_test::OnePagePdf(
      "BT /F1 20 Tf 1 0 0 1 300 700 Tm <034A034C034E> Tj 0 -150 Td [<034A> 500 <034C>] TJ ET",
      "<< /Font << /F1 << /Type /Font /Subtype /Type0 /BaseFont /HeiseiMin-W3 /Encoding /Identity-V"
      " /DescendantFonts [5 0 R] >> >> >>",
      {"<< /Type /Font /Subtype /CIDFontType0 /BaseFont /HeiseiMin-W3"
       " /CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement 2 >> /DW 1000"
       " /W2 [842 [-900 500 860]] /FontDescriptor 6 0 R >>",
       "<< /Type /FontDescriptor /FontName /HeiseiMin-W3 /Flags 6 /FontBBox [-123 -257 1001 910] /ItalicAngle 0"
       " /Ascent 723 /Descent -241 /CapHeight 709 /StemV 69 >>"});
  const std::string path = vantrel::testing::ScratchDir() + "/vertical.pdf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, bytes.data(), bytes.size()));
  std::vector<OurGlyph> ours;
  EXPECT_EQ(CheckFile(path, bytes, true, &ours), "");
  // The vertical advances (CID 842 has its own, -900) are the steps
  // between mutool's pen points: its glyph origins plus the vertical
  // origins, (500, 860) for CID 842 and the default (500, 880) after it.
  const auto theirs = model_test::MutoolTraceGlyphs(path, 1);
  ASSERT_GE(theirs.size(), 3u);
  ASSERT_GE(ours.size(), 3u);
  const double pen0 = theirs[0].y + 0.86 * 20, pen1 = theirs[1].y + 0.88 * 20, pen2 = theirs[2].y + 0.88 * 20;
  ASSERT_TRUE(theirs[0].vertical);
  EXPECT_NEAR(-ours[0].advance, pen1 - pen0, 0.01);
  EXPECT_NEAR(-ours[1].advance, pen2 - pen1, 0.01);
}

}  // namespace
