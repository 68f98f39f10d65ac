// Colour spaces of every family, their RGB, stock spaces, colour equality
// and the cached RGB of colour states.

#include <gtest/gtest.h>

#include <lcms2.h>

#include <cmath>

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_color_state.h"
#include "platform/pdf/page/pdfium_icc_color_space.h"
#include "platform/pdf/page/pdfium_indexed_color_space.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "tests/platform/pdf/page/page_test_support.h"
#include "tests/support/test_paths.h"

namespace {

struct Rgb {
  float r = -1, g = -1, b = -1;
};

Rgb ToRgb(const CPdfiumColorSpace& space, std::vector<float> values) {
  Rgb rgb;
  EXPECT_TRUE(space.GetRGB(values, &rgb.r, &rgb.g, &rgb.b));
  return rgb;
}

void ExpectRgb(const Rgb& rgb, float r, float g, float b, float tolerance = 0.004f) {
  EXPECT_NEAR(rgb.r, r, tolerance);
  EXPECT_NEAR(rgb.g, g, tolerance);
  EXPECT_NEAR(rgb.b, b, tolerance);
}

std::shared_ptr<CPdfiumColorSpace> Load(CPdfiumDocument* document, std::string_view text) {
  std::unique_ptr<CPdfiumObject> object = pagetest::ParseObject(text, document);
  if (!object) return nullptr;
  // The document keeps the array so that the space may point into it.
  uint32_t number = document->AddIndirectObject(std::move(object));
  return CPdfiumPageDataCache::Get(document)->GetColorSpace(document->GetIndirectObject(number));
}

class ColorSpaces : public ::testing::Test {
 protected:
  CPdfiumDocument document_{nullptr};
};

TEST_F(ColorSpaces, DeviceSpaces) {
  auto gray = CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceGray);
  auto rgb = CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceRGB);
  auto cmyk = CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceCMYK);
  ExpectRgb(ToRgb(*gray, {0.25f}), 0.25f, 0.25f, 0.25f);
  ExpectRgb(ToRgb(*rgb, {0.1f, 0.2f, 0.3f}), 0.1f, 0.2f, 0.3f);
  // r = (1 - c)(1 - k) and so on.
  ExpectRgb(ToRgb(*cmyk, {0.2f, 0.4f, 0.6f, 0.5f}), 0.4f, 0.3f, 0.2f);
  // Out-of-range values are clamped.
  ExpectRgb(ToRgb(*rgb, {-1.0f, 2.0f, 0.5f}), 0.0f, 1.0f, 0.5f);
  float initial[4];
  cmyk->GetDefaultColor(initial);
  EXPECT_EQ(initial[3], 1.0f);
}

TEST_F(ColorSpaces, StockSpaceForEveryFamily) {
  for (int family = 1; family <= 11; ++family) {
    auto space = CPdfiumColorSpace::GetStockCS(static_cast<PdfiumColorSpaceFamily>(family));
    ASSERT_NE(space, nullptr) << family;
    EXPECT_EQ(static_cast<int>(space->GetFamily()), family);
    EXPECT_EQ(space, CPdfiumColorSpace::GetStockCS(static_cast<PdfiumColorSpaceFamily>(family)));
    EXPECT_EQ(space->GetArray(), nullptr);
  }
  EXPECT_EQ(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kUnknown), nullptr);
  // The stock ICC space is sRGB, whose colours are their own RGB.
  ExpectRgb(ToRgb(*CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kICCBased), {0.2f, 0.5f, 0.8f}), 0.2f, 0.5f,
            0.8f, 0.01f);
}

TEST_F(ColorSpaces, CieSpacesWithD65AreSrgbLike) {
  auto calRgb = Load(&document_, "[/CalRGB << /WhitePoint [0.9505 1 1.089] /Gamma [2.2 2.2 2.2] >>]");
  ASSERT_NE(calRgb, nullptr);
  EXPECT_EQ(calRgb->GetFamily(), PdfiumColorSpaceFamily::kCalRGB);
  ExpectRgb(ToRgb(*calRgb, {1, 1, 1}), 1, 1, 1, 0.01f);
  ExpectRgb(ToRgb(*calRgb, {0, 0, 0}), 0, 0, 0, 0.01f);
  auto calGray = Load(&document_, "[/CalGray << /WhitePoint [0.9505 1 1.089] >>]");
  ASSERT_NE(calGray, nullptr);
  ExpectRgb(ToRgb(*calGray, {1}), 1, 1, 1, 0.01f);
  auto lab = Load(&document_, "[/Lab << /WhitePoint [0.9505 1 1.089] /Range [-128 127 -128 127] >>]");
  ASSERT_NE(lab, nullptr);
  ExpectRgb(ToRgb(*lab, {100, 0, 0}), 1, 1, 1, 0.01f);
  ExpectRgb(ToRgb(*lab, {0, 0, 0}), 0, 0, 0, 0.01f);
  Rgb red = ToRgb(*lab, {53.24f, 80.09f, 67.2f});
  ExpectRgb(red, 1, 0, 0, 0.02f);
  float value, min, max;
  lab->GetDefaultValue(1, &value, &min, &max);
  EXPECT_EQ(min, -128);
  EXPECT_EQ(max, 127);
}

TEST_F(ColorSpaces, IndexedLooksUpItsBase) {
  auto indexed = Load(&document_, "[/Indexed /DeviceRGB 1 <FF000000FF00>]");
  ASSERT_NE(indexed, nullptr);
  EXPECT_EQ(indexed->GetFamily(), PdfiumColorSpaceFamily::kIndexed);
  ExpectRgb(ToRgb(*indexed, {0}), 1, 0, 0);
  ExpectRgb(ToRgb(*indexed, {1}), 0, 1, 0);
  ExpectRgb(ToRgb(*indexed, {7}), 0, 1, 0);  // clamped to hival
  // A short table is padded with zeros.
  auto shortTable = Load(&document_, "[/Indexed /DeviceRGB 2 <FFFFFF>]");
  ASSERT_NE(shortTable, nullptr);
  ExpectRgb(ToRgb(*shortTable, {2}), 0, 0, 0);
  EXPECT_EQ(Load(&document_, "[/Indexed /DeviceRGB 300 <00>]"), nullptr);
  EXPECT_EQ(Load(&document_, "[/Indexed /Pattern 1 <00>]"), nullptr);
}

TEST_F(ColorSpaces, SeparationAndDeviceNRunTheirTintTransform) {
  auto separation = Load(&document_,
                         "[/Separation /Spot /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
                         "/C1 [0 1 1 0] /N 1 >>]");
  ASSERT_NE(separation, nullptr);
  ExpectRgb(ToRgb(*separation, {1}), 1, 0, 0);
  ExpectRgb(ToRgb(*separation, {0}), 1, 1, 1);
  float value, min, max;
  separation->GetDefaultValue(0, &value, &min, &max);
  EXPECT_EQ(value, 1.0f);
  auto none = Load(&document_, "[/Separation /None /DeviceGray << /FunctionType 2 /Domain [0 1] /N 1 >>]");
  ASSERT_NE(none, nullptr);
  float r, g, b;
  EXPECT_FALSE(none->GetRGB(std::vector<float>{1}, &r, &g, &b));

  auto deviceN = Load(&document_,
                      "[/DeviceN [/A /B] /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>]");
  ASSERT_NE(deviceN, nullptr);
  EXPECT_EQ(deviceN->CountComponents(), 2u);
  ExpectRgb(ToRgb(*deviceN, {0.25f, 0.0f}), 0.75f, 0.75f, 0.75f);
  // More colorants than a colour may have, and a pattern alternate, are
  // refused.
  std::string many = "[/DeviceN [";
  for (int i = 0; i < 33; ++i) many += "/C" + std::to_string(i) + " ";
  many += "] /DeviceGray << /FunctionType 2 /Domain [0 1] /N 1 >>]";
  EXPECT_EQ(Load(&document_, many), nullptr);
  EXPECT_EQ(Load(&document_, "[/Separation /S /Pattern << /FunctionType 2 /Domain [0 1] /N 1 >>]"), nullptr);
}

// The bytes of an ICC profile lcms2 makes: sRGB, or a gray profile of
// gamma 2.2 with a D65 white.
std::vector<uint8_t> ProfileBytes(bool gray) {
  cmsHPROFILE profile;
  if (gray) {
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
    profile = cmsCreateGrayProfile(cmsD50_xyY(), curve);
    cmsFreeToneCurve(curve);
  } else {
    profile = cmsCreate_sRGBProfile();
  }
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(profile, nullptr, &size);
  std::vector<uint8_t> bytes(size);
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsCloseProfile(profile);
  return bytes;
}

// [/ICCBased stream] with the profile bytes, N and an alternate space.
std::shared_ptr<CPdfiumColorSpace> IccSpace(CPdfiumDocument* document, std::vector<uint8_t> profile, int n,
                                            const char* alternate) {
  auto stream = std::make_unique<CPdfiumStream>();
  stream->SetData(std::move(profile), false);
  stream->GetDict()->SetNewFor<CPdfiumNumber>("N", n);
  if (alternate) stream->GetDict()->SetNewFor<CPdfiumName>("Alternate", alternate);
  CPdfiumStream* raw = stream.get();
  document->AddIndirectObject(std::move(stream));
  auto array = std::make_unique<CPdfiumArray>();
  array->AppendNew<CPdfiumName>("ICCBased");
  array->Append(raw, document);
  uint32_t number = document->AddIndirectObject(std::move(array));
  return CPdfiumPageDataCache::Get(document)->GetColorSpace(document->GetIndirectObject(number));
}

TEST_F(ColorSpaces, IccBasedThroughTheProfileElseTheAlternate) {
  for (bool gray : {false, true}) {
    auto icc = IccSpace(&document_, ProfileBytes(gray), gray ? 1 : 3, nullptr);
    ASSERT_NE(icc, nullptr);
    EXPECT_EQ(icc->GetFamily(), PdfiumColorSpaceFamily::kICCBased);
    EXPECT_NE(static_cast<const CPdfiumIccColorSpace*>(icc.get())->GetProfile(), nullptr);
    if (gray) {
      // Black and white stay black and white, mid gray stays gray.
      ExpectRgb(ToRgb(*icc, {0}), 0, 0, 0, 0.02f);
      ExpectRgb(ToRgb(*icc, {1}), 1, 1, 1, 0.02f);
      Rgb mid = ToRgb(*icc, {0.5f});
      EXPECT_NEAR(mid.r, mid.g, 0.01f);
      EXPECT_NEAR(mid.g, mid.b, 0.01f);
    } else {
      ExpectRgb(ToRgb(*icc, {0.2f, 0.5f, 0.8f}), 0.2f, 0.5f, 0.8f, 0.01f);
    }
  }

  // A profile that does not open falls back to the Alternate space.
  auto bad = IccSpace(&document_, {'a', 'b', 'c'}, 4, "DeviceCMYK");
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(static_cast<const CPdfiumIccColorSpace*>(bad.get())->GetProfile(), nullptr);
  ExpectRgb(ToRgb(*bad, {0, 0, 0, 1}), 0, 0, 0);
  // A profile of another component count does not open either.
  auto mismatch = IccSpace(&document_, ProfileBytes(false), 1, "DeviceGray");
  ASSERT_NE(mismatch, nullptr);
  EXPECT_EQ(static_cast<const CPdfiumIccColorSpace*>(mismatch.get())->GetProfile(), nullptr);
  EXPECT_EQ(IccSpace(&document_, ProfileBytes(false), 7, nullptr), nullptr);
}

TEST_F(ColorSpaces, PatternSpacesHaveNoRgb) {
  auto pattern = Load(&document_, "[/Pattern /DeviceRGB]");
  ASSERT_NE(pattern, nullptr);
  EXPECT_EQ(pattern->CountComponents(), 3u);
  CPdfiumColor color(pattern);
  EXPECT_EQ(color.GetRGBValue(), CPdfiumColor::kNoRGB);
  CPdfiumColorState state = CPdfiumColorState::MakeDefault();
  EXPECT_EQ(state.SetFillPattern(nullptr, std::vector<float>{1, 0, 0}), 0xFFFFFFFFu);
}

TEST_F(ColorSpaces, NestingAndCyclesEndAtTheDepthLimit) {
  // An Indexed space whose base is itself.
  auto array = std::make_unique<CPdfiumArray>();
  CPdfiumArray* raw = array.get();
  uint32_t number = document_.AddIndirectObject(std::move(array));
  raw->AppendNew<CPdfiumName>("Indexed");
  raw->Append(raw, &document_);
  raw->AppendNew<CPdfiumNumber>(1);
  raw->AppendNew<CPdfiumString>(CPdfiumByteString("\x01\x02"));
  EXPECT_EQ(CPdfiumPageDataCache::Get(&document_)->GetColorSpace(document_.GetIndirectObject(number)), nullptr);
}

TEST(Color, EqualityNeedsTheSameSpaceObjectAndValues) {
  auto rgb = CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceRGB);
  CPdfiumColor a(rgb), b(rgb);
  a.SetValue(std::vector<float>{1, 0, 0});
  b.SetValue(std::vector<float>{1, 0, 0});
  EXPECT_TRUE(a == b);
  b.SetValue(std::vector<float>{1, 0, 0.001f});
  EXPECT_FALSE(a == b);
  CPdfiumColor c(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kICCBased));
  c.SetValue(std::vector<float>{1, 0, 0});
  EXPECT_FALSE(a == c);
  EXPECT_EQ(a.GetRGBValue(), 0x0000FFu);
  EXPECT_FALSE(CPdfiumColor().HasBuffer());
}

TEST(Color, StatesCacheRgbAsBgr) {
  CPdfiumColorState state = CPdfiumColorState::MakeDefault();
  EXPECT_EQ(state.GetFillRGB(), 0u);
  auto rgb = CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceRGB);
  EXPECT_EQ(state.SetFillColor(rgb, std::vector<float>{1, 0.5f, 0}), 0x0080FFu);
  EXPECT_EQ(state.GetFillRGB(), 0x0080FFu);
  EXPECT_EQ(state.GetStrokeRGB(), 0u);
}

}  // namespace
