// The image treatment on small images: the interior colour painted into
// the samples (black without one), soft masks made opaque where painted,
// gray images kept gray, stencil masks painted where they cover, images
// drawn at 45 degrees painted through the path route, tiny areas skipped,
// and the old image gone from the saved file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/public/pdf_image_object.h"
#include "api/public/pdf_image_xobject.h"
#include "tests/hostapi/redaction/redaction_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"

namespace {

using namespace redaction_test;
using namespace pageobj_test;
using vantrel::testing::RgbImage;

std::string Samples(int count, const std::string& pixel) {
  std::string data;
  for (int i = 0; i < count; ++i) data += pixel;
  return data;
}

// Takes /Length from the data itself, so a stream too short for its image is still well formed.
// /Marker sits in the dictionary: finding OldImage in a saved file means that the original object
// is still there.
std::string ImageObject(const std::string& dict, const std::string& data) {
  return "<< /Type /XObject /Subtype /Image /Marker (OldImage) " + dict + " /Length " + std::to_string(data.size()) +
         " >>\nstream\n" + data + "\nendstream";
}

const std::string kGreen = ImageObject("/Width 8 /Height 8 /ColorSpace /DeviceRGB /BitsPerComponent 8",
                                       Samples(64, std::string("\x00\xff\x00", 3)));

struct Pixel {
  int r, g, b;
};

// Takes y upward from the bottom, as page coordinates run, while rows are stored from the top. At
// 72 dpi a pixel is one unit, so in a 400 high image y 200 reads row 199.
Pixel At(const RgbImage& image, int x, int y) {
  const uint8_t* p = &image.rgb[(static_cast<size_t>(image.height - 1 - y) * image.width + x) * 3];
  return {p[0], p[1], p[2]};
}

// Applies one area with an overlay that draws nothing, saves, and renders
// at 72 dpi.
RgbImage Redacted(const std::string& content, const std::vector<std::string>& objects, const PdfRect& area,
                  const std::string& interior, std::string* saved, int* result = nullptr, bool render = true) {
  Redact redact;
  redact.rect = area;
  redact.interior = interior;
  // The resources name object 5 as /Im1, so the first entry of objects has to be the image; a
  // second entry becomes object 6, which the soft mask test refers to.
  Loaded doc = LoadBytes(PageWithRedactions(content, {redact}, "/XObject << /Im1 5 0 R >>", objects));
  PdfRef<IPdfRedactionApplier> applier = NewApplier(doc.document.Get());
  const int applied = ApplyPage(applier.Get(), doc.pages.Get(), 0);
  // Without a result pointer the run has to succeed; a caller that accepts failure passes one and
  // judges the code itself.
  if (result) {
    *result = applied;
  } else {
    EXPECT_EQ(applied, 0);
  }
  *saved = SaveToScratch(doc.document.Get(), "image.pdf");
  return render ? vantrel::testing::PdftoppmPage(*saved, 1, 72) : RgbImage();
}

TEST(ImageRedaction, InteriorColourIsPaintedIntoTheSamples) {
  struct Case {
    const char* interior;
    Pixel inside;
  };
  // The number of components picks the colour space: none gives black, one gray, three RGB and
  // four CMYK, where 0 0 1 0 is yellow. Gray 0.5 is 127.5 of 255, and the tolerance of 2 lets it
  // round either way.
  const Case cases[] = {{"1 0 0", {255, 0, 0}}, {"", {0, 0, 0}}, {"0 0 1 0", {255, 255, 0}}, {"0.5", {127, 127, 127}}};
  for (const Case& c : cases) {
    std::string saved;
    const RgbImage image =
        Redacted("q 200 0 0 200 100 100 cm /Im1 Do Q", {kGreen}, {100, 200, 100, 300}, c.interior, &saved);
    ASSERT_EQ(image.width, 400) << c.interior;
    // The image covers 100 to 300 both ways and the area its left half, so x 150 is painted and x
    // 250 must keep the green.
    const Pixel inside = At(image, 150, 200), outside = At(image, 250, 200);
    EXPECT_NEAR(inside.r, c.inside.r, 2) << c.interior;
    EXPECT_NEAR(inside.g, c.inside.g, 2) << c.interior;
    EXPECT_NEAR(inside.b, c.inside.b, 2) << c.interior;
    EXPECT_EQ(outside.g, 255) << c.interior;
    EXPECT_EQ(outside.r, 0) << c.interior;
    EXPECT_EQ(QdfText(saved).find("OldImage"), std::string::npos) << c.interior;
  }
}

TEST(ImageRedaction, SoftMaskComesBackOpaqueWhereThePixelsWerePainted) {
  const std::string masked = ImageObject(
      "/Width 8 /Height 8 /ColorSpace /DeviceRGB /BitsPerComponent 8 /SMask 6 0 R", Samples(64, std::string("\x00\xff\x00", 3)));
  const std::string soft = "<< /Type /XObject /Subtype /Image /Width 8 /Height 8 /ColorSpace /DeviceGray "
                           "/BitsPerComponent 8 /Length 64 >>\nstream\n" +
                           Samples(64, "\x00") + "\nendstream";
  std::string saved;
  const RgbImage image =
      Redacted("q 200 0 0 200 100 100 cm /Im1 Do Q", {masked, soft}, {100, 200, 100, 300}, "1 0 0", &saved);
  const Pixel inside = At(image, 150, 200), outside = At(image, 250, 200);
  EXPECT_EQ(inside.r, 255);
  EXPECT_EQ(inside.g, 0);
  // Outside the area the image stays fully transparent.
  EXPECT_EQ(outside.r, 255);
  EXPECT_EQ(outside.g, 255);
  const std::string list = vantrel::testing::RunToolUncached({"pdfimages", "-list", saved}).output;
  EXPECT_NE(list.find("smask"), std::string::npos) << list;
}

TEST(ImageRedaction, GrayImagesStayGray) {
  const std::string gray =
      ImageObject("/Width 8 /Height 8 /ColorSpace /DeviceGray /BitsPerComponent 8", Samples(64, "\x80"));
  std::string saved;
  const RgbImage image = Redacted("q 200 0 0 200 100 100 cm /Im1 Do Q", {gray}, {100, 200, 100, 300}, "", &saved);
  EXPECT_EQ(At(image, 150, 200).r, 0);
  // Compared exactly: 0x80 is 128, so a sample outside the area has to pass through unchanged.
  EXPECT_EQ(At(image, 250, 200).r, 128);
  const std::string list = vantrel::testing::RunToolUncached({"pdfimages", "-list", saved}).output;
  EXPECT_NE(list.find(" gray "), std::string::npos) << list;
  EXPECT_EQ(list.find(" rgb "), std::string::npos) << list;
}

TEST(ImageRedaction, StencilMaskIsPaintedWhereItCovers) {
  // All samples 1: without Decode the stencil paints nothing at first.
  const std::string stencil = ImageObject("/Width 8 /Height 8 /ImageMask true", Samples(8, "\xff"));
  std::string saved;
  const RgbImage image =
      Redacted("q 1 0 0 rg 200 0 0 200 100 100 cm /Im1 Do Q", {stencil}, {100, 200, 100, 300}, "", &saved);
  const Pixel inside = At(image, 150, 200), outside = At(image, 250, 200);
  // The red is the page's fill colour, not the annotation's, whose interior is empty: a stencil
  // has no colours of its own, so covering it lets the current fill colour through.
  EXPECT_EQ(inside.r, 255);
  EXPECT_EQ(inside.g, 0);
  EXPECT_EQ(outside.g, 255);
  EXPECT_NE(QdfText(saved).find("/ImageMask true"), std::string::npos);
}

TEST(ImageRedaction, ImageAt45DegreesIsPaintedThroughThePathRoute) {
  // The unit square turned by 45 degrees and scaled by 200: a diamond
  // around (200, 241.4).
  std::string saved;
  // 141.421 is 200 times the sine of 45 degrees; the corners land at (200, 100), (341.4, 241.4),
  // (200, 382.8) and (58.6, 241.4), and the area lies inside them.
  const RgbImage image = Redacted("q 141.421 141.421 -141.421 141.421 200 100 cm /Im1 Do Q", {kGreen},
                                  {180, 220, 221, 261}, "1 0 0", &saved);
  EXPECT_EQ(At(image, 200, 241).r, 255);
  EXPECT_EQ(At(image, 200, 241).g, 0);
  // Still inside the diamond but above the area's top of 261, so it stays green.
  EXPECT_EQ(At(image, 200, 300).g, 255);
  EXPECT_EQ(At(image, 200, 300).r, 0);
  EXPECT_EQ(QdfText(saved).find("OldImage"), std::string::npos);
}

TEST(ImageRedaction, AreasBelowHalfAUnitAreSkipped) {
  std::string saved;
  // The area is 0.3 by 0.3 units. No result pointer is passed, so the helper expects 0: skipping
  // counts as success, and the original image object stays in the file.
  Redacted("q 200 0 0 200 100 100 cm /Im1 Do Q", {kGreen}, {150, 150.3f, 150, 150.3f}, "1 0 0", &saved);
  EXPECT_NE(QdfText(saved).find("OldImage"), std::string::npos);
}

TEST(ImageRedactionDamage, ShortImageDataAndSingularMatricesEndCleanly) {
  struct Case {
    const char* name;
    std::string content;
    std::string image;
  };
  // The short image has 3 bytes where 192 are needed, the two flat matrices have determinant 0 and
  // so no inverse, and the huge image would take 3 * 10^12 bytes, beyond 32 bits.
  const Case cases[] = {
      {"short data", "q 200 0 0 200 100 100 cm /Im1 Do Q",
       ImageObject("/Width 8 /Height 8 /ColorSpace /DeviceRGB /BitsPerComponent 8", "\x01\x02\x03")},
      {"singular matrix", "q 200 0 0 0 100 100 cm /Im1 Do Q", kGreen},
      {"all zero matrix", "q 0 0 0 0 150 150 cm /Im1 Do Q", kGreen},
      {"huge size", "q 200 0 0 200 100 100 cm /Im1 Do Q",
       ImageObject("/Width 1000000 /Height 1000000 /ColorSpace /DeviceRGB /BitsPerComponent 8", "\x01")},
  };
  for (const Case& c : cases) {
    std::string saved;
    int result = 0;
    Redacted(c.content, {c.image}, {100, 200, 100, 300}, "", &saved, &result, false);
    // Either answer will do for damaged input; what counts is that the call returns and that qpdf
    // accepts the saved file.
    EXPECT_TRUE(result == 0 || result == -1) << c.name;
    EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", saved}).exitCode, 0) << c.name;
  }
}

}  // namespace
