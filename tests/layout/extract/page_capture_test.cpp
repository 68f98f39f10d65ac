// Page capture on small pages and corpus pages: which text objects become
// glyphs, pictures or nothing; the walk of forms and the page box; table
// grids; the capture device; the render-list helpers; and that capture
// never changes the document.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "layout/extract/capture_device.h"
#include "layout/extract/page_capture.h"
#include "layout/model/image_element.h"
#include "layout/model/page_render_record.h"
#include "layout/model/path_element.h"
#include "layout/model/raster_element.h"
#include "layout/model/text_frame.h"
#include "layout/table/grid/page_grid_analyzer.h"
#include "layout/table/grid/table_grid.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/annot/pdfium_annot_list.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "tests/pdf/model/pdf_builder.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "tests/layout/extract/capture_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using namespace capturetest;

// Every object of a list and of its forms, depth first.
void Collect(CPdfiumPageObjects* list, std::vector<CPdfiumPageObject*>* out) {
  if (!list) return;
  for (auto pos = list->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    out->push_back(object);
    if (object && object->IsForm()) Collect(object->AsForm()->GetForm(), out);
  }
}

std::vector<CPdfiumPageObject*> PageObjects(CLayoutPage& layout) {
  std::vector<CPdfiumPageObject*> objects;
  Collect(layout.GetEnginePage()->GetPlatformPage(), &objects);
  return objects;
}

// The objects a render of the page's layer keeps once the extracted text
// is removed (RemoveExtractedText), through `record`.
std::vector<CPdfiumPageObject*> RenderedWithoutText(const CLayoutPage& layout, CPageRenderRecord* record) {
  CPdfiumPage* page = layout.GetEnginePage()->GetPlatformPage();
  record->context = std::make_unique<CPdfiumRenderContext>(page);
  record->context->AppendLayer(page, CPdfiumMatrix());
  RemoveExtractedText(*record);
  std::vector<CPdfiumPageObject*> left;
  Collect(record->context->GetLayer(0)->objectHolder, &left);
  return left;
}

const std::string kType3Font =
    "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
    "/CharProcs << /a 6 0 R >> /Encoding << /Type /Encoding /Differences [97 /a] >> /FirstChar 97 /LastChar 97 "
    "/Widths [1000] /Resources << >> >>";
const std::string kType3Glyph = "<< /Length 38 >>\nstream\n1000 0 0 0 1000 1000 d1 0 0 1000 1000 re f\nendstream";

// A Type 3 font of one glyph named `name` for code 97.
std::string Type3FontNaming(const std::string& name) {
  std::string font = kType3Font;
  font.replace(font.find("/a 6 0 R"), 8, "/" + name + " 6 0 R");
  font.replace(font.find("[97 /a]"), 7, "[97 /" + name + "]");
  return font;
}

TEST(PageCapture, InvisibleTextIsCapturedTransparentTextIsNot) {
  const std::string resources =
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> /F2 5 0 R >> "
      "/ExtGState << /G1 << /ca 0.001 /CA 0.001 >> >> >>";
  const std::vector<std::string> type3 = {Type3FontNaming("zzglyph"), kType3Glyph};
  const struct {
    const char* content;
    const char* word;  // the one word captured, or null for none
  } cases[] = {
      // A searchable scan's text layer, whatever its alpha.
      {"BT /F1 10 Tf 3 Tr 100 100 Td (hidden) Tj ET", "hidden"},
      {"/G1 gs BT /F1 10 Tf 3 Tr 100 100 Td (layer) Tj ET", "layer"},
      {"/G1 gs BT /F1 10 Tf 100 100 Td (faint) Tj ET", nullptr},
      {"BT /F1 10 Tf 100 100 Td (seen) Tj ET", "seen"},
      // Invisible glyphs without text draw nothing: no picture either.
      {"BT /F2 10 Tf 3 Tr 100 100 Td (a) Tj ET", nullptr},
  };
  for (const auto& c : cases) {
    auto doc = CaptureContent(c.content, {}, resources, type3);
    ASSERT_TRUE(doc->IsOpen()) << c.content;
    const std::vector<TextBox> words = CapturedWords(*doc->GetLayout());
    ASSERT_EQ(words.size(), c.word ? 1u : 0u) << c.content;
    if (c.word) {
      EXPECT_EQ(words[0].text, c.word);
      // Placed like drawn text (device space: 792 - 100).
      EXPECT_NEAR(words[0].baseline, 692.0f, 0.5f) << c.content;
    }
    EXPECT_TRUE(doc->GetLayout()->pictureElements.empty()) << c.content;
    EXPECT_EQ(doc->GetContext().orderCounter, 1u) << c.content;
  }
}

// Optional content: marked text and a form of a group that the default
// configuration turns off are not captured, as a viewer hides them (pdf.js's
// issue18823 hides four of seven numbers so); groups that are on, and the
// same marks in a document without optional content, are.
TEST(PageCapture, ContentOfGroupsThatAreOffIsNotCaptured) {
  const std::string content =
      "/OC /On BDC BT /F1 10 Tf 100 700 Td (shown) Tj ET EMC "
      "/OC /Off BDC BT /F1 10 Tf 100 650 Td (hidden) Tj ET EMC "
      "q 1 0 0 1 100 600 cm /Fm Do Q";
  const std::string resources =
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
      "/Properties << /On 5 0 R /Off 6 0 R >> /XObject << /Fm 7 0 R >> >>";
  const std::string form =
      "<< /Type /XObject /Subtype /Form /BBox [0 0 200 50] /OC 6 0 R "
      "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> /Length 37 >>\n"
      "stream\nBT /F1 10 Tf 0 10 Td (formtext) Tj ET\nendstream";
  for (const bool withProperties : {true, false}) {
    const std::string catalog = withProperties ? "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [5 0 R 6 0 R] "
                                                 "/D << /Order [5 0 R 6 0 R] /OFF [6 0 R] >> >> >>"
                                               : "<< /Type /Catalog /Pages 2 0 R >>";
    const std::vector<std::string> bodies = {
        catalog,
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources " + resources + " >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /OCG /Name (on) >>",
        "<< /Type /OCG /Name (off) >>",
        form,
    };
    auto doc = capturetest::CapturedDocument::FromBytes(model_test::BuildPdf(bodies).bytes);
    ASSERT_TRUE(doc->IsOpen());
    doc->Capture(0);
    std::vector<std::string> texts;
    for (const TextBox& word : CapturedWords(*doc->GetLayout())) texts.push_back(word.text);
    std::sort(texts.begin(), texts.end());
    const std::vector<std::string> expected =
        withProperties ? std::vector<std::string>{"shown"} : std::vector<std::string>{"formtext", "hidden", "shown"};
    EXPECT_EQ(texts, expected) << withProperties;
  }
}

TEST(PageCapture, TextDrawnAsPicturesBecomesPlainRectangles) {
  const std::string type3 = "<< /Font << /F1 5 0 R >> >>";
  const std::string zapf = "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats >> >> >>";
  const struct {
    const char* label;
    std::string resources;
    std::vector<std::string> extra;
    bool keepType3;
    bool raster;
  } cases[] = {
      // Type 3 glyphs whose names give text are words, with or without the
      // raster option; a glyph name without a character stays a picture.
      {"Type 3 a", type3, {kType3Font, kType3Glyph}, false, false},
      {"Type 3 a kept", type3, {kType3Font, kType3Glyph}, true, false},
      {"Type 3 a97", type3, {Type3FontNaming("a97"), kType3Glyph}, false, false},
      {"Type 3 zzglyph", type3, {Type3FontNaming("zzglyph"), kType3Glyph}, false, true},
      {"Type 3 zzglyph kept", type3, {Type3FontNaming("zzglyph"), kType3Glyph}, true, true},
      // Names read as codes: a control character (C0, DEL, C1: a TeX
      // bullet named a136 reads U+0088) has no printable reading and stays a
      // picture; the first code past C1 (a no-break space) and tab are text.
      {"Type 3 a136", type3, {Type3FontNaming("a136"), kType3Glyph}, false, true},
      {"Type 3 a127", type3, {Type3FontNaming("a127"), kType3Glyph}, false, true},
      {"Type 3 a159 kept", type3, {Type3FontNaming("a159"), kType3Glyph}, true, true},
      {"Type 3 a31", type3, {Type3FontNaming("a31"), kType3Glyph}, false, true},
      {"ZapfDingbats", zapf, {}, false, true},
      {"Helvetica", kHelveticaResources, {}, false, false},
  };
  for (const auto& c : cases) {
    Options options;
    options.keepType3Text = c.keepType3;
    auto doc = CaptureContent("BT /F1 10 Tf 100 100 Td (aaa) Tj ET", options, c.resources, c.extra);
    ASSERT_TRUE(doc->IsOpen()) << c.label;
    CLayoutPage& layout = *doc->GetLayout();
    EXPECT_EQ(layout.pictureElements.size(), c.raster ? 1u : 0u) << c.label;
    const std::vector<TextBox> words = CapturedWords(layout);
    EXPECT_EQ(words.empty(), c.raster) << c.label;
    if (!c.raster && !words.empty()) {
      EXPECT_EQ(words[0].text, "aaa") << c.label;
    }
    EXPECT_EQ(doc->GetCapture()->rasterizedTextCount, c.raster ? 1u : 0u) << c.label;
    if (c.raster && !layout.pictureElements.empty()) {
      const CPageElement& element = *layout.pictureElements[0];
      EXPECT_EQ(element.GetTypeCode(), PageElementType::kRaster);
      ASSERT_TRUE(element.GetSource());
      EXPECT_TRUE(element.GetSource()->IsText());
      // The whole-unit box enclosing the object.
      EXPECT_EQ(element.rect.left, std::floor(element.rect.left));
    }
  }
}

// Type 3 glyphs without text among glyphs with text: each run of them is
// a picture of its own and the rest are words; the page render keeps only
// those glyphs, at their places. Past 16 runs the object is one picture.
// The glyph b has no text: a name without a character, or one read as a
// control character (a136, U+0088).
TEST(PageCapture, Type3GlyphsWithoutTextArePicturedOnTheirOwn) {
  for (const std::string name : {"zzglyph", "a136"}) {
    SCOPED_TRACE(name);
    const std::string font =
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
        "/CharProcs << /a 6 0 R /" +
        name + " 6 0 R >> /Encoding << /Type /Encoding /Differences [97 /a /" + name +
        "] >> /FirstChar 97 /LastChar 98 /Widths [1000 1000] /Resources << >> >>";
    const struct {
      const char* shown;
      const char* words;  // the words joined by blanks
      size_t pictures;
      bool whole;  // one picture of the whole object
    } cases[] = {
        {"aabba", "aa a", 1, false},
        {"baab", "aa", 2, false},
        {"abababababababababababababababababa", "", 1, true},
    };
    for (const auto& c : cases) {
      auto doc = CaptureContent(std::string("BT /F1 10 Tf 100 100 Td (") + c.shown + ") Tj ET", {},
                                "<< /Font << /F1 5 0 R >> >>", {font, kType3Glyph});
      ASSERT_TRUE(doc->IsOpen()) << c.shown;
      CLayoutPage& layout = *doc->GetLayout();
      std::string words;
      for (const TextBox& word : CapturedWords(layout)) words += (words.empty() ? "" : " ") + word.text;
      EXPECT_EQ(words, c.whole ? "" : c.words) << c.shown;
      ASSERT_EQ(layout.pictureElements.size(), c.pictures) << c.shown;
      EXPECT_EQ(layout.pictureElements[0]->GetSource() != nullptr, c.whole) << c.shown;
      if (std::string(c.shown) == "aabba") {
        // The two b glyphs: 10 points each from x 120, up to the glyph's top.
        const CPdfiumRect& r = layout.pictureElements[0]->rect;
        EXPECT_NEAR(r.left, 120.0f, 0.01f);
        EXPECT_NEAR(r.right, 140.0f, 0.01f);
        EXPECT_NEAR(r.bottom, 100.0f, 0.01f);
        EXPECT_NEAR(r.top, 110.0f, 0.01f);
      }

      // The render keeps the glyphs without text only, through a copy.
      CPageRenderRecord record;
      const std::vector<CPdfiumPageObject*> left = RenderedWithoutText(layout, &record);
      ASSERT_EQ(left.size(), 1u) << c.shown;
      ASSERT_TRUE(left[0] && left[0]->IsText());
      const CPdfiumTextObject* drawn = left[0]->AsText();
      const CPdfiumTextObject* source = PageObjects(layout)[0]->AsText();
      if (c.whole) {
        EXPECT_EQ(drawn, source);
        continue;
      }
      EXPECT_NE(drawn, source);
      EXPECT_EQ(record.ownObjects.size(), 1u);
      ASSERT_EQ(drawn->CountChars(), 2u) << c.shown;
      for (uint32_t code : drawn->GetCharCodes()) EXPECT_EQ(code, uint32_t{'b'});
      // Each b where the source draws it.
      CTextObjectRef sourceRef(const_cast<CPdfiumTextObject*>(source));
      CTextObjectRef drawnRef(const_cast<CPdfiumTextObject*>(drawn));
      std::vector<float> sourceX, drawnX;
      for (size_t i = 0; i < source->CountItems(); ++i)
        if (source->GetCharCodes()[i] == 'b')
          sourceX.push_back(sourceRef.GetItemOriginOnPage(static_cast<int>(i), source->GetTextMatrix()).x);
      for (size_t i = 0; i < drawn->CountItems(); ++i)
        drawnX.push_back(drawnRef.GetItemOriginOnPage(static_cast<int>(i), drawn->GetTextMatrix()).x);
      ASSERT_EQ(drawnX.size(), sourceX.size());
      for (size_t i = 0; i < drawnX.size(); ++i) EXPECT_NEAR(drawnX[i], sourceX[i], 0.01f) << c.shown;
    }
  }
}

// A 16 x 16 image mask (1 paints, Decode [1 0]) of the pixels within
// `outer` of the centre and not within `inner`, as a glyph procedure
// drawing it over the glyph space square [left, left + size] from `bottom`.
std::string MaskGlyph(float outer, float inner, int left, int bottom, int size) {
  std::string bits(32, '\0');
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const float d = std::hypot(static_cast<float>(x) - 7.5f, static_cast<float>(y) - 7.5f);
      if (d <= outer && d >= inner) bits[y * 2 + x / 8] = static_cast<char>(bits[y * 2 + x / 8] | (0x80 >> (x % 8)));
    }
  }
  const std::string box = std::to_string(left) + " " + std::to_string(bottom) + " " + std::to_string(left + size) +
                          " " + std::to_string(bottom + size);
  return "1000 0 " + box + " d1 q " + std::to_string(size) + " 0 0 " + std::to_string(size) + " " +
         std::to_string(left) + " " + std::to_string(bottom) + " cm BI /W 16 /H 16 /IM true /BPC 1 /D [1 0] ID " +
         bits + " EI Q";
}

// A glyph procedure filling a circle of radius r around (x, y) drawn with
// four curves.
std::string DiscGlyph(float x, float y, float r) {
  const float k = 0.5523f * r;
  std::ostringstream out;
  out << "1000 0 " << x - r << " " << y - r << " " << x + r << " " << y + r << " d1 " << x + r << " " << y << " m "
      << x + r << " " << y + k << " " << x + k << " " << y + r << " " << x << " " << y + r << " c " << x - k << " "
      << y + r << " " << x - r << " " << y + k << " " << x - r << " " << y << " c " << x - r << " " << y - k << " "
      << x - k << " " << y - r << " " << x << " " << y - r << " c " << x + k << " " << y - r << " " << x + r << " "
      << y - k << " " << x + r << " " << y << " c f";
  return out.str();
}

// A Type 3 glyph without text (named a136, read as the control character
// U+0088) that draws a small filled disc or square around the middle of the
// x-height is a bullet, written as U+2022; other shapes, and bullet shapes
// on the baseline or as large as a letter, stay pictures.
TEST(PageCapture, Type3BulletShapesWithoutTextAreBullets) {
  const struct {
    const char* label;
    std::string glyph;
    bool bullet;
  } cases[] = {
      {"disc path", DiscGlyph(250, 250, 170), true},
      {"square path", "1000 0 100 100 400 400 d1 100 100 300 300 re f", true},
      {"disc mask", MaskGlyph(7.6f, -1, 60, 60, 380), true},
      {"square mask", MaskGlyph(99, -1, 60, 60, 380), true},
      {"ring mask", MaskGlyph(7.6f, 5, 60, 60, 380), false},
      {"disc on the baseline", DiscGlyph(250, 170, 170), false},
      {"disc as large as a letter", DiscGlyph(400, 400, 380), false},
      {"two squares", "1000 0 100 100 400 400 d1 100 100 100 100 re 300 300 100 100 re f", false},
      {"stroked circle", "1000 0 100 100 400 400 d1 100 100 300 300 re S", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string font =
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
        "/CharProcs << /a136 6 0 R >> /Encoding << /Type /Encoding /Differences [97 /a136] >> /FirstChar 97 "
        "/LastChar 97 /Widths [1000] /Resources << >> >>";
    const std::string glyph =
        "<< /Length " + std::to_string(c.glyph.size()) + " >>\nstream\n" + c.glyph + "\nendstream";
    auto doc = CaptureContent("BT /F2 10 Tf 100 100 Td (a) Tj /F1 10 Tf 15 0 Td (item) Tj ET", {},
                              "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> /F2 5 0 R >> >>",
                              {font, glyph});
    ASSERT_TRUE(doc->IsOpen());
    CLayoutPage& layout = *doc->GetLayout();
    std::vector<std::string> words;
    for (const TextBox& word : CapturedWords(layout)) words.push_back(word.text);
    if (c.bullet) {
      EXPECT_EQ(words, (std::vector<std::string>{"\u2022", "item"}));
      EXPECT_TRUE(layout.pictureElements.empty());
    } else {
      EXPECT_EQ(words, (std::vector<std::string>{"item"}));
      EXPECT_EQ(layout.pictureElements.size(), 1u);
    }
    // The page render keeps the glyph only where it stays a picture.
    CPageRenderRecord record;
    EXPECT_EQ(RenderedWithoutText(layout, &record).size(), c.bullet ? 0u : 1u);
  }
}

TEST(PageCapture, IsRasterTextTests) {
  for (const auto& [name, raster] : {std::pair<std::string, bool>{"a", false},
                                     {"zzglyph", true},
                                     {"a136", true},
                                     {"a126", false},
                                     {"a160", false},
                                     {"a9", false}}) {
    auto doc = CaptureContent("BT /F1 10 Tf 100 100 Td (aaa) Tj ET", {}, "<< /Font << /F1 5 0 R >> >>",
                              {Type3FontNaming(name), kType3Glyph});
    ASSERT_TRUE(doc->IsOpen());
    CPdfiumTextObject* text = nullptr;
    for (CPdfiumPageObject* object : PageObjects(*doc->GetLayout()))
      if (object && object->IsText()) text = object->AsText();
    ASSERT_TRUE(text);
    EXPECT_EQ(IsRasterText(text), raster) << name;
  }
  EXPECT_FALSE(IsRasterText(nullptr));
}

// A Type 3 font's own glyph space sets its words' size: letters drawn at
// size 58 through a font matrix of 0.0042 are as wide as Helvetica's at
// about 14.6 points; a thousandth-unit font keeps the size shown.
TEST(PageCapture, Type3WordsTakeTheSizeOfTheirLettersWidths) {
  const struct {
    const char* matrix;
    const char* widths;
    double size;
  } cases[] = {
      {"0.0042", "[30 30 30 30 30 30]", 58.0 * 6 * 126 / 3002},
      {"0.001", "[500 500 500 500 500 500]", 58.0},
  };
  for (const auto& c : cases) {
    const std::string font = std::string("<< /Type /Font /Subtype /Type3 /FontBBox [0 0 100 100] /FontMatrix [") +
                             c.matrix + " 0 0 " + c.matrix + " 0 0] /CharProcs << /a 6 0 R /b 6 0 R /c 6 0 R " +
                             "/d 6 0 R /e 6 0 R /f 6 0 R >> /Encoding << /Type /Encoding /Differences " +
                             "[97 /a /b /c /d /e /f] >> /FirstChar 97 /LastChar 102 /Widths " + c.widths +
                             " /Resources << >> >>";
    auto doc = CaptureContent("BT /F1 58 Tf 100 100 Td (abcdef) Tj ET", {}, "<< /Font << /F1 5 0 R >> >>",
                              {font, kType3Glyph});
    ASSERT_TRUE(doc->IsOpen()) << c.matrix;
    const CLayoutPage& layout = *doc->GetLayout();
    ASSERT_EQ(layout.items.size(), 1u) << c.matrix;
    ASSERT_FALSE(layout.items[0]->rawLines.empty());
    ASSERT_FALSE(layout.items[0]->rawLines.front()->words.empty());
    EXPECT_NEAR(layout.items[0]->rawLines.front()->words.front()->fontSize, c.size, 0.05) << c.matrix;
  }
}

TEST(PageCapture, ObjectsTouchingThePageBoxAreWalkedAndFormsNest) {
  // A path whose box ends on the page's left edge; a form inside a form,
  // moved by 100 and by 10.
  const std::string inner = "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Length 14 >>\nstream\n0 0 20 20 re f\nendstream";
  const std::string outer =
      "<< /Type /XObject /Subtype /Form /BBox [0 0 200 200] /Matrix [1 0 0 1 10 0] /Resources << /XObject << /I 6 0 R >> >> "
      "/Length 7 >>\nstream\n/I Do \nendstream";
  auto doc = CaptureContent("-30 300 30 40 re f q 1 0 0 1 100 0 cm /O Do Q", {},
                            "<< /XObject << /O 5 0 R >> >>", {outer, inner});
  ASSERT_TRUE(doc->IsOpen());
  const auto& paths = doc->GetLayout()->pathElements;
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0]->rect.right, 0);
  EXPECT_EQ(paths[1]->rect, CPdfiumRect::FromLRBT(110, 130, 0, 20));
  EXPECT_EQ(paths[1]->GetMatrix(), CPdfiumMatrix(1, 0, 0, 1, 110, 0));
  // Order numbers follow the drawing order.
  EXPECT_LT(paths[0]->orderNumber, paths[1]->orderNumber);
}

TEST(PageCapture, GridsWithMoreThan64EdgesAreNoTables) {
  auto doc = CaptureContent("0 0 10 10 re f");
  ASSERT_TRUE(doc->IsOpen());
  CLayoutPage& layout = *doc->GetLayout();
  const CPdfiumMatrix identity;
  CPageGridAnalyzer analyzer(doc->GetDocument(), layout.GetEnginePage()->GetPlatformPage(), &identity, 0);
  for (size_t rows : {64u, 65u}) {
    auto grid = std::make_unique<CPageGrid>(0, CGridTolerances());
    auto edge = [](float position) {
      CGridEdge e;
      e.position = position;
      return e;
    };
    for (size_t i = 0; i < rows; ++i) grid->rowEdges.push_back(edge(static_cast<float>(10 * i)));
    for (float x : {0.0f, 100.0f}) grid->columnEdges.push_back(edge(x));
    grid->BuildCells();
    analyzer.grids.push_back(std::move(grid));
  }
  layout.tables.clear();
  TakeTableGrids(analyzer, layout);
  ASSERT_EQ(layout.tables.size(), 1u);
  EXPECT_EQ(layout.tables[0]->grid, analyzer.grids[0].get());
}

TEST(PageCapture, TheDocumentNeverChanges) {
  // A clipped rectangle becomes a simplified path of the layout page's own
  // holder; the page keeps its lists as they were.
  auto doc = CaptureContent("BT /F1 10 Tf 100 100 Td (text) Tj ET -100 -100 812 992 re W n -50 100 100 100 re f");
  ASSERT_TRUE(doc->IsOpen());
  CLayoutPage& layout = *doc->GetLayout();
  const std::vector<CPdfiumPageObject*> objects = PageObjects(layout);
  EXPECT_EQ(objects.size(), 2u);
  ASSERT_TRUE(layout.GetObjectHolder());
  EXPECT_EQ(layout.GetObjectHolder()->GetCount(), 1u);
  ASSERT_TRUE(layout.runLayers);
  EXPECT_EQ(layout.runLayers->GetLayer(0)->objectHolder->GetCount(), 2u);
  EXPECT_FALSE(layout.runLayers->GetLayer(0)->objectHolder->OwnsObjects());
}

TEST(CaptureDevice, PathsDrawnOnItGoToTheLayoutPagesHolder) {
  auto doc = CaptureContent("1 0 0 RG 2 w 10 10 m 100 100 l S 0 0 1 rg 200 200 50 50 re f");
  ASSERT_TRUE(doc->IsOpen());
  CLayoutPage& layout = *doc->GetLayout();
  CPdfiumPage* page = layout.GetEnginePage()->GetPlatformPage();
  const size_t before = page->GetCount();
  CCaptureDevice driver(&layout);
  CPdfiumRenderDevice device;
  device.AttachDriver(&driver);
  CPdfiumRenderContext context(page);
  const CPdfiumMatrix toDevice(2, 0, 0, -2, 0, 1584);
  context.AppendLayer(page, toDevice);
  device.StartRendering();
  context.Render(&device, nullptr);
  device.EndRendering();
  EXPECT_EQ(page->GetCount(), before);
  CPdfiumPageObjects* holder = layout.GetObjectHolder();
  ASSERT_TRUE(holder);
  ASSERT_EQ(holder->GetCount(), 2u);
  // Inserted at the front: the rectangle drawn last comes first.
  const CPdfiumPathObject* rect = CPdfiumPageObjects::GetObjectAt(holder->GetHeadPosition())->AsPath();
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->matrix, toDevice);
  EXPECT_TRUE(rect->stroke);
  EXPECT_EQ(rect->fillMode, PdfiumFillMode::kWinding);
  EXPECT_EQ(rect->colorState.GetFillColor()->GetRGBValue() & 0xFFFFFF, 0xFF0000u);  // 0x00BBGGRR: blue
  // The box through the matrix, widened by the stroke of width 1 (2 on the
  // device).
  EXPECT_EQ(rect->GetBBox(), CPdfiumRect::FromLRBT(399, 501, 1083, 1185));
  EXPECT_FALSE(CCaptureDevice(nullptr).DrawPath(&rect->path.GetObject()[0], nullptr, nullptr, 0, 0, 1, 0, nullptr,
                                                PdfiumBlendMode::kNormal));
  EXPECT_EQ(driver.GetDeviceCaps(), 0u);
}

TEST(RenderListHelpers, RemovalsEditTheContextsCopiesOnly) {
  const std::string form =
      "<< /Type /XObject /Subtype /Form /BBox [0 0 300 300] /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 "
      "/BaseFont /Helvetica >> >> >> /Length 44 >>\nstream\nBT /F1 9 Tf 0 0 Td (in form) Tj ET 0 0 5 5 re f\nendstream";
  auto doc = CaptureContent("BT /F1 10 Tf 100 100 Td (kept) Tj ET BT /F1 10 Tf 100 200 Td (gone) Tj ET /X Do", {},
                            "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> /XObject << /X 5 0 R >> >>",
                            {form});
  ASSERT_TRUE(doc->IsOpen());
  CLayoutPage& layout = *doc->GetLayout();
  const std::vector<CPdfiumPageObject*> before = PageObjects(layout);
  ASSERT_EQ(before.size(), 5u);
  CPageRenderRecord record;
  CPdfiumPage* page = layout.GetEnginePage()->GetPlatformPage();
  record.context = std::make_unique<CPdfiumRenderContext>(page);
  record.context->AppendLayer(page, CPdfiumMatrix());
  record.context->GetKeepList().push_back(before[0]);
  RemoveExtractedText(record);
  std::vector<CPdfiumPageObject*> left;
  Collect(record.context->GetLayer(0)->objectHolder, &left);
  // The kept text, the form (copied) and its path stay.
  EXPECT_EQ(left.size(), 3u);
  EXPECT_EQ(left[0], before[0]);
  EXPECT_EQ(PageObjects(layout), before);

  RemoveObjects(record, {before[4]});
  left.clear();
  Collect(record.context->GetLayer(0)->objectHolder, &left);
  EXPECT_EQ(left.size(), 2u);
  EXPECT_EQ(PageObjects(layout), before);
  // The document's own lists own their objects and are left alone.
  EXPECT_FALSE(FindElementInTree(page, before[1]));
  EXPECT_EQ(PageObjects(layout), before);
}

// Corpus pages.

TEST(PageCaptureCorpus, Type3TextWithUnicodeBecomesWords) {
  auto doc = CapturedDocument::FromCorpus("tex-article-type3.pdf");
  ASSERT_TRUE(doc->IsOpen());
  CLayoutPage& layout = *doc->Capture(0);
  std::set<const CPdfiumPageObject*> pictured;
  for (const auto& element : layout.pictureElements) {
    if (element->GetSource() && element->GetSource()->IsText()) pictured.insert(element->GetSource());
  }
  // The bitmap fonts' glyph names give every text object its characters
  // but the two list bullets (a136, read as the control character U+0088),
  // whose glyphs draw filled discs: they are bullets, so no text object is
  // pictured whole, and the words hold the article's prose.
  size_t type3 = 0, bullets = 0;
  for (CPdfiumPageObject* object : PageObjects(layout)) {
    if (!object || !object->IsText() || !object->AsText()->GetFont() || !object->AsText()->GetFont()->IsType3Font())
      continue;
    ++type3;
    const CPdfiumTextObject* text = object->AsText();
    const bool bullet =
        text->CountChars() == 1 && text->GetFont()->UnicodeFromCharCode(text->GetCharCodes()[0]) == L"\u0088";
    bullets += bullet ? 1 : 0;
    EXPECT_EQ(pictured.count(object), 0u);
  }
  EXPECT_GT(type3, 20u);
  EXPECT_EQ(bullets, 2u);
  std::multiset<std::string> words;
  for (const TextBox& word : CapturedWords(layout)) words.insert(word.text);
  for (const char* expected : {"Layout", "Reconstruction", "paragraphs,", "Precision"})
    EXPECT_TRUE(words.count(expected)) << expected;
  EXPECT_EQ(words.count("\u2022"), 2u);
}

TEST(PageCaptureCorpus, ImagesHaveTheirPixelSizesAndBoxes) {
  const std::string path = vantrel::testing::CorpusPath("rl-images.pdf");
  // pdfimages -list: the sizes of the images (soft masks aside).
  std::vector<std::pair<uint64_t, uint64_t>> sizes;
  std::istringstream list(vantrel::testing::RunTool({"pdfimages", "-list", path}).output);
  for (std::string line; std::getline(list, line);) {
    std::istringstream fields(line);
    int pageNumber, num;
    std::string type;
    uint64_t width, height;
    if (fields >> pageNumber >> num >> type >> width >> height && type == "image") sizes.emplace_back(width, height);
  }
  // mutool convert -F stext -O preserve-images: their boxes (device space).
  const std::string stext = vantrel::testing::ScratchDir() + "/images.stext";
  vantrel::testing::RunToolUncached({"mutool", "convert", "-F", "stext", "-O", "preserve-images", "-o", stext, path});
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(stext);
  const std::string xml(bytes.begin(), bytes.end());
  std::vector<CPdfiumRect> boxes;
  static const std::regex image("<image bbox=\"([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+)\"");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), image); it != std::sregex_iterator(); ++it)
    boxes.push_back(CPdfiumRect::FromLRBT(std::stof((*it)[1]), std::stof((*it)[3]), std::stof((*it)[2]),
                                          std::stof((*it)[4])));
  ASSERT_EQ(sizes.size(), 4u);
  ASSERT_EQ(boxes.size(), 4u);

  auto doc = CapturedDocument::FromCorpus("rl-images.pdf");
  CLayoutPage& layout = *doc->Capture(0);
  std::vector<std::pair<uint64_t, uint64_t>> ours;
  std::vector<CPdfiumRect> ourBoxes;
  for (const auto& element : layout.pictureElements) {
    ASSERT_EQ(element->GetTypeCode(), PageElementType::kImage);
    ours.emplace_back(element->GetWidth(), element->GetHeight());
    ourBoxes.push_back(layout.PageToDeviceRect(element->rect));
  }
  EXPECT_EQ(ours, sizes);
  ASSERT_EQ(ourBoxes.size(), boxes.size());
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_NEAR(ourBoxes[i].left, boxes[i].left, 0.5) << i;
    EXPECT_NEAR(ourBoxes[i].right, boxes[i].right, 0.5) << i;
    EXPECT_NEAR(ourBoxes[i].bottom, boxes[i].bottom, 0.5) << i;
    EXPECT_NEAR(ourBoxes[i].top, boxes[i].top, 0.5) << i;
  }
}

TEST(PageCaptureCorpus, ShadingsBecomeRectanglesAtTheirClipBoxes) {
  // mutool trace: the clip path in force at each shading fill (page space).
  const std::string trace = vantrel::testing::RunTool(
                                {"mutool", "trace", vantrel::testing::CorpusPath("rl-graphics.pdf")})
                                .output;
  std::vector<CPdfiumRect> clips;
  std::vector<CPdfiumRect> stack;
  CPdfiumRect current;
  bool inClip = false, any = false;
  static const std::regex point("x[0-9]?=\"([-0-9.]+)\" y[0-9]?=\"([-0-9.]+)\"");
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("<clip_path") != std::string::npos) {
      inClip = true;
      any = false;
    } else if (line.find("</clip_path>") != std::string::npos) {
      inClip = false;
      stack.push_back(current);
    } else if (line.find("<pop_clip") != std::string::npos) {
      if (!stack.empty()) stack.pop_back();
    } else if (inClip) {
      for (auto it = std::sregex_iterator(line.begin(), line.end(), point); it != std::sregex_iterator(); ++it) {
        const float x = std::stof((*it)[1]), y = std::stof((*it)[2]);
        const CPdfiumRect p = CPdfiumRect::FromLRBT(x, x, y, y);
        if (!any) current = p;
        else current.Union(p);
        any = true;
      }
    } else if (line.find("<fill_shade") != std::string::npos && !stack.empty()) {
      clips.push_back(stack.back());
    }
  }
  ASSERT_FALSE(clips.empty());
  auto doc = CapturedDocument::FromCorpus("rl-graphics.pdf");
  CLayoutPage& layout = *doc->Capture(0);
  std::vector<CPdfiumRect> ours;
  for (const auto& element : layout.pictureElements) {
    if (element->GetSource() && element->GetSource()->IsShading()) {
      EXPECT_EQ(element->GetTypeCode(), PageElementType::kRaster);
      ours.push_back(element->rect);
    }
  }
  for (const CPdfiumRect& clip : clips) {
    const bool found = std::any_of(ours.begin(), ours.end(), [&](const CPdfiumRect& r) {
      return std::fabs(r.left - clip.left) < 0.5 && std::fabs(r.right - clip.right) < 0.5 &&
             std::fabs(r.bottom - clip.bottom) < 0.5 && std::fabs(r.top - clip.top) < 0.5;
    });
    EXPECT_TRUE(found) << clip.left << " " << clip.right << " " << clip.bottom << " " << clip.top;
  }
}

// The bytes with the second string of the trailer's ID blanked.
std::string WithoutNewIdentifier(const std::vector<uint8_t>& bytes) {
  std::string text(bytes.begin(), bytes.end());
  static const std::regex id("(/ID\\s*\\[\\s*<[0-9A-Fa-f]*>\\s*<)[0-9A-Fa-f]*>");
  return std::regex_replace(text, id, "$1>");
}

std::vector<uint8_t> FullSave(CEngineDocument& document) {
  CPdfiumMemoryFileWrite writer;
  EXPECT_NE(document.Save(&writer, nullptr, nullptr, false, true, false, nullptr), 0);
  return writer.TakeBytes();
}

TEST(PageCaptureCorpus, AnnotationsAreCapturedOnceInTheirRectsAndTheDocumentSavesUnchanged) {
  auto plain = CapturedDocument::FromCorpus("mu-annots.pdf");
  auto captured = CapturedDocument::FromCorpus("mu-annots.pdf");
  ASSERT_TRUE(plain->IsOpen());
  CLayoutPage& layout = *captured->Capture(0);

  std::set<const CPdfiumPageObject*> own;
  for (CPdfiumPageObject* object : PageObjects(layout)) own.insert(object);
  std::vector<CPdfiumRect> rects;
  CPdfiumAnnotList* annotations = layout.GetEnginePage()->GetAnnotRenderList();
  ASSERT_TRUE(annotations);
  for (size_t i = 0; i < annotations->Count(); ++i) {
    CPdfiumRect rect = annotations->GetAt(i)->GetRect();
    rect.Normalize();
    rects.push_back(rect);
  }
  ASSERT_GE(rects.size(), 15u);
  std::map<const CPdfiumPageObject*, int> sources;
  size_t fromAnnotations = 0;
  auto check = [&](const CPageElement& element) {
    const CPdfiumPageObject* source = element.GetSource();
    if (!source || own.count(source)) return;
    ++fromAnnotations;
    ++sources[source];
    const bool inside = std::any_of(rects.begin(), rects.end(), [&](const CPdfiumRect& r) {
      return element.rect.left >= r.left - 1 && element.rect.right <= r.right + 1 &&
             element.rect.bottom >= r.bottom - 1 && element.rect.top <= r.top + 1;
    });
    EXPECT_TRUE(inside) << element.rect.left << " " << element.rect.bottom;
  };
  for (const auto& element : layout.pathElements) check(*element);
  for (const auto& element : layout.pictureElements) check(*element);
  EXPECT_GT(fromAnnotations, 10u);
  for (const auto& [source, count] : sources) EXPECT_EQ(count, 1);
  EXPECT_FALSE(layout.GetObjectHolder() && layout.GetObjectHolder()->GetCount() > 0);

  // The page's and the annotations' text once, as mutool reads it: the
  // same characters, as many times each.
  std::map<std::string, int> theirs, ours;
  for (const TextBox& line : StextLines(vantrel::testing::CorpusPath("mu-annots.pdf"), 0)) {
    for (const TextBox& c : NormalizedWords({line})) {
      for (char ch : c.text) ++theirs[std::string(1, ch)];
    }
  }
  for (const TextBox& word : NormalizedWords(CapturedWords(layout))) {
    for (char ch : word.text) ++ours[std::string(1, ch)];
  }
  EXPECT_EQ(ours, theirs);

  // Saved in full, the two documents differ only in the new half of the
  // file identifier, which every save draws afresh.
  EXPECT_EQ(WithoutNewIdentifier(FullSave(*captured->GetDocument())),
            WithoutNewIdentifier(FullSave(*plain->GetDocument())));
}

}  // namespace
