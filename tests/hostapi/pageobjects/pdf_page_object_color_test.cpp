// Page-object colours and colour spaces: components by family, the
// conversions, host colours read through their slots (and refused when
// they claim more components than their space), and every path of
// rl-graphics filled red as pdftoppm sees it.

#include "hostapi/pageobjects/pdf_page_object_color.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/pdf_ref_counted.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/pageobjects/pdf_color_space.h"
#include "platform/pdf/page/pdfium_color.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"

namespace {

using namespace pageobj_test;

// A host's colour space: only its family matters to the library.
class HostSpace final : public CPdfRefCounted<IPdfColorSpace> {
 public:
  // Both conversions of this space refuse, so a conversion that succeeds with it must have been
  // worked out by the library from the family.
  explicit HostSpace(uint32_t family) : family_(family) {}
  uint32_t GetFamily() override { return family_; }
  // Says 3 whatever the family is, even for a family that does not exist.
  int32_t GetComponentCount() override { return 3; }
  bool ConvertFrom(IPdfColorSpace*, const float*, float*) override { return false; }
  bool ConvertTo(const float*, IPdfColorSpace*, float*) override { return false; }

 private:
  uint32_t family_;
};

// A host's colour of `count` components, all `value`.
class HostColor final : public CPdfRefCounted<IPdfColor> {
 public:
  // The number of values is not tied to the family, so a test can build a colour that contradicts
  // its own space.
  HostColor(uint32_t family, std::vector<float> values) : family_(family), values_(std::move(values)) {}
  IPdfColorSpace* GetColorSpace() override { return new HostSpace(family_); }
  IPdfColor* Clone() override { return nullptr; }
  int32_t GetComponentCount() override { return static_cast<int32_t>(values_.size()); }
  // Writes as many floats as there are values and knows nothing of the size of out. A reader must
  // ask GetComponentCount first and refuse a count its buffer cannot take.
  bool GetComponents(float* out) override {
    for (size_t i = 0; i < values_.size(); ++i) out[i] = values_[i];
    return true;
  }

 private:
  uint32_t family_;
  std::vector<float> values_;
};

TEST(PdfPageObjectColor, ComponentsFollowTheSpace) {
  for (const auto& [family, count] : std::vector<std::pair<PdfiumColorSpaceFamily, int>>{
           {PdfiumColorSpaceFamily::kDeviceGray, 1},
           {PdfiumColorSpaceFamily::kDeviceRGB, 3},
           {PdfiumColorSpaceFamily::kDeviceCMYK, 4}}) {
    CPdfiumColor color(CPdfiumColorSpace::GetStockCS(family));
    PdfRef<IPdfColor> object(CreatePageObjectColor(&color, false));
    EXPECT_EQ(object->GetComponentCount(), count);
    // Larger than any of the three families needs and filled with -1, so the entry just after the
    // last component shows whether too much was written: for CMYK that is index 4.
    std::vector<float> out(8, -1.0f);
    EXPECT_TRUE(object->GetComponents(out.data()));
    EXPECT_EQ(out[static_cast<size_t>(count)], -1.0f);
    PdfRef<IPdfColorSpace> space(object->GetColorSpace());
    EXPECT_EQ(space->GetFamily(), static_cast<uint32_t>(family));
    PdfRef<IPdfColor> clone(object->Clone());
    EXPECT_EQ(clone->GetComponentCount(), count);
  }
  CPdfiumColor gray(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceGray));
  PdfRef<IPdfColor> object(CreatePageObjectColor(&gray, false));
  EXPECT_FALSE(object->GetComponents(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
}

TEST(PdfPageObjectColor, ConversionsThroughRgbAndCmyk) {
  PdfRef<IPdfColorSpace> gray(CreateStockColorSpace(kPdfColorSpaceDeviceGray));
  PdfRef<IPdfColorSpace> rgb(CreateStockColorSpace(kPdfColorSpaceDeviceRgb));
  PdfRef<IPdfColorSpace> cmyk(CreateStockColorSpace(kPdfColorSpaceDeviceCmyk));
  const float half[] = {0.5f};
  float out[4] = {-1, -1, -1, -1};
  ASSERT_TRUE(gray->ConvertTo(half, rgb.Get(), out));
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[1], 0.5f);
  EXPECT_FLOAT_EQ(out[2], 0.5f);
  // RGB has three components, so the fourth entry must keep its starting value.
  EXPECT_EQ(out[3], -1);
  ASSERT_TRUE(gray->ConvertTo(half, cmyk.Get(), out));
  // Gray 0.5 becomes black 0.5 with no cyan: the darkness goes into the black component.
  EXPECT_NEAR(out[3], 0.5f, 1e-6);
  EXPECT_NEAR(out[0], 0.0f, 1e-6);
  // A host's space is read by its family.
  PdfRef<HostSpace> hostRgb(new HostSpace(kPdfColorSpaceDeviceRgb));
  const float red[] = {1, 0, 0};
  // Red (1, 0, 0) turns into its complement: cyan 0, magenta 1, yellow 1.
  ASSERT_TRUE(cmyk->ConvertFrom(hostRgb.Get(), red, out));
  EXPECT_NEAR(out[0], 0.0f, 1e-6);
  EXPECT_NEAR(out[1], 1.0f, 1e-6);
  EXPECT_NEAR(out[2], 1.0f, 1e-6);
  // A missing source space counts as not supported, while a missing target space below is an
  // invalid argument.
  EXPECT_FALSE(rgb->ConvertFrom(nullptr, red, out));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);
  EXPECT_FALSE(rgb->ConvertTo(red, nullptr, out));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
}

TEST(PdfPageObjectColor, HostColoursAreReadAndChecked) {
  PdfRef<HostColor> host(new HostColor(kPdfColorSpaceDeviceRgb, {0.25f, 0.5f, 0.75f}));
  EngineColor engine = GetEngineColor(host.Get());
  // The host's colour is no engine colour, so the result carries one made for it.
  ASSERT_TRUE(engine.owned);
  // These three values are exact in binary, so they can be compared without a tolerance.
  EXPECT_EQ(engine.color->GetBuffer(), (std::vector<float>{0.25f, 0.5f, 0.75f}));
  EXPECT_FALSE(GetEngineColor(nullptr).color);
}

TEST(PdfPageObjectColor, HostileHostColoursAreRefused) {
  // Forty values against an RGB space of three. The refusal has to come from the count, before the
  // values are copied into a small buffer.
  PdfRef<HostColor> tooMany(new HostColor(kPdfColorSpaceDeviceRgb, std::vector<float>(40, 1.0f)));
  EXPECT_FALSE(GetEngineColor(tooMany.Get()).color);
  // Three components would fit, so the unknown family is the reason for the refusal.
  PdfRef<HostColor> noFamily(new HostColor(99, {1, 0, 0}));
  EXPECT_FALSE(GetEngineColor(noFamily.Get()).color);
}

// Every path of rl-graphics filled red: what changes in pdftoppm's image
// is red, and something changes.
TEST(PdfPageObjectColor, EveryPathFilledRedRendersRed) {
  Loaded doc = LoadCorpus("rl-graphics.pdf");
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  PdfRef<HostColor> red(new HostColor(kPdfColorSpaceDeviceRgb, {1, 0, 0}));
  int paths = 0;
  for (const auto& object : Objects(list.Get())) {
    if (object->GetType() != kPdfPageObjectPath) continue;
    PdfRef<IPdfPageObject> common(object->GetPageObject());
    ASSERT_TRUE(common->SetFillColor(red.Get()));
    // Reads the colour back through the object to see that it was stored, before the rendering is
    // judged.
    PdfRef<IPdfColor> fill(common->GetFillColor());
    float values[4] = {};
    ASSERT_TRUE(fill->GetComponents(values));
    EXPECT_EQ(values[0], 1.0f);
    ++paths;
  }
  EXPECT_GT(paths, 5);
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  ASSERT_TRUE(page->GenerateContent());
  const std::string saved = pageobj_test::Saved(doc.document.Get());
  const std::string path = vantrel::testing::ScratchDir() + "/pageobj-red.pdf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, saved.data(), saved.size()));
  const auto before = vantrel::testing::PdftoppmPage(vantrel::testing::CorpusPath("rl-graphics.pdf"), 1, 72);
  const auto after = vantrel::testing::PdftoppmPage(path, 1, 72);
  // The loop below uses one index for both images, so their sizes must agree.
  ASSERT_EQ(before.rgb.size(), after.rgb.size());
  size_t changed = 0, reddish = 0;
  for (size_t i = 0; i + 2 < after.rgb.size(); i += 3) {
    int diff = 0;
    // The largest difference over the three channels decides whether a pixel changed.
    for (int c = 0; c < 3; ++c) diff = std::max(diff, std::abs(before.rgb[i + c] - after.rgb[i + c]));
    // Small differences, such as faint edge smoothing, are not counted.
    if (diff <= 40) continue;
    ++changed;
    // Blended edges count as well: (255, 128, 128) passes because red is at least as strong as
    // both other channels.
    if (after.rgb[i] >= after.rgb[i + 1] && after.rgb[i] >= after.rgb[i + 2]) ++reddish;
  }
  EXPECT_GT(changed, 1000u);
  // At least 98 percent in whole numbers: of 2000 changed pixels 1960 must be reddish.
  EXPECT_GE(reddish * 100, changed * 98) << reddish << " of " << changed;
}

}  // namespace
