#include "platform/pdf/page/pdfium_general_state.h"

#include <iterator>

namespace {

struct BlendName {
  const char* name;
  PdfiumBlendMode mode;
};

constexpr BlendName kBlendNames[] = {
    {"Normal", PdfiumBlendMode::kNormal},         {"Multiply", PdfiumBlendMode::kMultiply},
    {"Screen", PdfiumBlendMode::kScreen},         {"Overlay", PdfiumBlendMode::kOverlay},
    {"Darken", PdfiumBlendMode::kDarken},         {"Lighten", PdfiumBlendMode::kLighten},
    {"ColorDodge", PdfiumBlendMode::kColorDodge}, {"ColorBurn", PdfiumBlendMode::kColorBurn},
    {"HardLight", PdfiumBlendMode::kHardLight},   {"SoftLight", PdfiumBlendMode::kSoftLight},
    {"Difference", PdfiumBlendMode::kDifference}, {"Exclusion", PdfiumBlendMode::kExclusion},
    {"Hue", PdfiumBlendMode::kHue},               {"Saturation", PdfiumBlendMode::kSaturation},
    {"Color", PdfiumBlendMode::kColor},           {"Luminosity", PdfiumBlendMode::kLuminosity},
};

constexpr const char* kIntentNames[] = {"RelativeColorimetric", "AbsoluteColorimetric", "Saturation",
                                        "Perceptual"};

}  // namespace

PdfiumBlendMode PdfiumBlendModeFromName(std::string_view name) {
  for (const BlendName& entry : kBlendNames) {
    if (name == entry.name) return entry.mode;
  }
  return PdfiumBlendMode::kNormal;
}

const char* PdfiumBlendModeName(int mode) {
  for (const BlendName& entry : kBlendNames) {
    if (static_cast<int>(entry.mode) == mode) return entry.name;
  }
  return "Normal";
}

PdfiumRenderingIntent PdfiumRenderingIntentFromName(std::string_view name) {
  for (size_t i = 0; i < std::size(kIntentNames); ++i) {
    if (name == kIntentNames[i]) return static_cast<PdfiumRenderingIntent>(i);
  }
  return PdfiumRenderingIntent::kRelativeColorimetric;
}

const char* PdfiumRenderingIntentName(PdfiumRenderingIntent intent) {
  int index = static_cast<int>(intent);
  return index >= 0 && index < static_cast<int>(std::size(kIntentNames)) ? kIntentNames[index] : kIntentNames[0];
}

void CPdfiumGeneralStateData::SetBlendMode(std::string_view name) {
  blendModeName = CPdfiumByteString(name);
  blendType = PdfiumBlendModeFromName(name);
}
