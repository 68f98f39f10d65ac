// Annotation display on hand-made pages: which annotations show for the
// screen and for printing, state appearances, the order of ordinary
// annotations and widgets, optional content, and the fitting of BBox and
// Matrix onto Rect.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/render/pdfium_annot_display.h"
#include "platform/pdf/render/pdfium_oc_context.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "platform/pdf/render/pdfium_render_options.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/platform/pdf/render/render_fixture.h"

namespace {

std::string Stream(const std::string& dict, const std::string& content) {
  return "<< " + dict + " /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream";
}

class AnnotDisplayTest : public ::testing::Test {
 protected:
  // A 100 x 20 page whose Annots are `annots` (objects from 6 on); object
  // 4 paints its BBox red, object 5 blue; object 3 is an OCG that is off.
  void Open(const std::vector<std::string>& annots) {
    std::string refs;
    for (size_t i = 0; i < annots.size(); ++i) refs += std::to_string(6 + i) + " 0 R ";
    std::vector<std::string> bodies = {
        "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [3 0 R] /D << /OFF [3 0 R] >> >> >>",
        "<< /Type /Pages /Kids [" + std::to_string(6 + annots.size()) + " 0 R] /Count 1 >>",
        "<< /Type /OCG /Name (Off) >>",
        Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "1 0 0 rg 0 0 10 10 re f"),
        Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 0 1 rg 0 0 10 10 re f"),
    };
    for (const std::string& a : annots) bodies.push_back(a);
    bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 20] /Annots [" + refs + "] >>");
    opened_ = rendertest::OpenBytes(parser_test::BuildPdf(bodies).bytes);
    ASSERT_NE(opened_->document, nullptr);
    page_ = std::make_unique<rendertest::ParsedPage>(opened_->document, 0);
  }

  // The colour at x (device pixels, 1 per point) in the middle row.
  uint32_t ColorAt(const CPdfiumBitmap& bitmap, int x) { return bitmap.GetPixelARGB(x, 10) & 0xFFFFFF; }

  std::unique_ptr<CPdfiumBitmap> Render(bool printing, uint32_t showFlags, const CPdfiumRenderOptions* options) {
    auto bitmap = CPdfiumBitmap::Create(100, 20, 0x020);
    bitmap->Clear(0xFFFFFFFF);
    CPdfiumRenderDevice device;
    EXPECT_TRUE(device.AttachBitmap(bitmap.get()));
    CPdfiumRenderContext context(page_.get());
    CPdfiumAnnotDisplay display(opened_->document, page_->GetDict());
    display.DisplayAnnots(page_.get(), &context, printing, page_->DisplayMatrix(100, 20), showFlags, options);
    context.Render(&device, options);
    device.EndRendering();
    return bitmap;
  }

  std::unique_ptr<rendertest::OpenedDocument> opened_;
  std::unique_ptr<rendertest::ParsedPage> page_;
};


std::string Annot(const std::string& subtype, int left, const std::string& extra) {
  return "<< /Type /Annot /Subtype /" + subtype + " /Rect [" + std::to_string(left) + " 0 " +
         std::to_string(left + 10) + " 20] " + extra + " >>";
}

TEST_F(AnnotDisplayTest, FlagsDecideWhatShowsOnScreenAndInPrint) {
  Open({
      Annot("Square", 0, "/AP << /N 4 0 R >>"),                 // no flags: screen only
      Annot("Square", 10, "/F 4 /AP << /N 4 0 R >>"),           // Print
      Annot("Square", 20, "/F 6 /AP << /N 4 0 R >>"),           // Hidden + Print
      Annot("Square", 30, "/F 36 /AP << /N 4 0 R >>"),          // NoView + Print
      Annot("Square", 40, "/F 5 /AP << /N 4 0 R >>"),           // Invisible
      Annot("Popup", 50, "/F 4 /AP << /N 4 0 R >>"),            // popups never
      Annot("Square", 60, "/F 4 /OC 3 0 R /AP << /N 4 0 R >>"), // optional content off
  });
  CPdfiumRenderOptions options;
  options.ocContext = std::make_shared<CPdfiumOcContext>(opened_->document);
  const struct {
    bool printing;
    std::vector<bool> shown;  // per annotation
  } cases[] = {
      {false, {true, true, false, false, false, false, false}},
      {true, {false, true, false, true, false, false, false}},
  };
  for (const auto& c : cases) {
    auto bitmap = Render(c.printing, 3, &options);
    for (size_t i = 0; i < c.shown.size(); ++i) {
      EXPECT_EQ(ColorAt(*bitmap, static_cast<int>(i) * 10 + 5), c.shown[i] ? 0xFF0000u : 0xFFFFFFu)
          << (c.printing ? "print" : "screen") << " annotation " << i;
    }
  }
  // Without an optional-content state the last one shows.
  auto bitmap = Render(true, 3, nullptr);
  EXPECT_EQ(ColorAt(*bitmap, 65), 0xFF0000u);
}

TEST_F(AnnotDisplayTest, StatesOrderAndShowFlags) {
  Open({
      // A widget first in Annots, over an ordinary annotation: ordinary
      // ones are drawn first, so the widget (blue) ends on top.
      Annot("Widget", 0, "/AP << /N 5 0 R >>"),
      Annot("Square", 0, "/AP << /N 4 0 R >>"),
      // A check box: /AS picks the state's appearance; without /AS nothing.
      Annot("Widget", 20, "/AS /On /AP << /N << /On 4 0 R /Off 5 0 R >> >>"),
      Annot("Widget", 40, "/AP << /N << /On 4 0 R >> >>"),
      Annot("Widget", 60, "/AS /Missing /AP << /N << /On 4 0 R >> >>"),
  });
  auto both = Render(false, 3, nullptr);
  EXPECT_EQ(ColorAt(*both, 5), 0x0000FFu);
  EXPECT_EQ(ColorAt(*both, 25), 0xFF0000u);
  EXPECT_EQ(ColorAt(*both, 45), 0xFFFFFFu);
  EXPECT_EQ(ColorAt(*both, 65), 0xFFFFFFu);
  auto ordinary = Render(false, pdfium_annot_show::kOrdinary, nullptr);
  EXPECT_EQ(ColorAt(*ordinary, 5), 0xFF0000u);
  EXPECT_EQ(ColorAt(*ordinary, 25), 0xFFFFFFu);
  auto widgets = Render(false, pdfium_annot_show::kWidgets, nullptr);
  EXPECT_EQ(ColorAt(*widgets, 5), 0x0000FFu);
  EXPECT_EQ(ColorAt(*widgets, 25), 0xFF0000u);
}

TEST_F(AnnotDisplayTest, BBoxThroughMatrixIsFittedOntoRect) {
  // A 10 x 10 box turned by a quarter (Matrix [0 1 -1 0 0 0] maps it to
  // [-10 0 0 10]) and stretched onto a 30 x 20 Rect at x 50.
  Open({"<< /Type /Annot /Subtype /Stamp /Rect [50 0 80 20] /AP << /N 8 0 R >> >>", "null",
        Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Matrix [0 1 -1 0 0 0]",
               "1 0 0 rg 0 0 5 10 re f 0 0 1 rg 5 0 5 10 re f")});
  CPdfiumAnnotDisplay display(opened_->document, page_->GetDict());
  CPdfiumMatrix fitting;
  ASSERT_NE(display.GetAppearanceForm(opened_->document->GetOrParseIndirectObject(6)->AsDictionary(), &fitting),
            nullptr);
  const CPdfiumRect mapped = fitting.TransformRect(CPdfiumRect::FromPdfArray(0, 0, 10, 10));
  EXPECT_NEAR(mapped.left, 50, 1e-4);
  EXPECT_NEAR(mapped.right, 80, 1e-4);
  EXPECT_NEAR(mapped.bottom, 0, 1e-4);
  EXPECT_NEAR(mapped.top, 20, 1e-4);
  // The form's x halves became the annotation's lower and upper halves.
  auto bitmap = Render(false, 3, nullptr);
  EXPECT_EQ(bitmap->GetPixelARGB(65, 15) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(bitmap->GetPixelARGB(65, 5) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(bitmap->GetPixelARGB(45, 10) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
