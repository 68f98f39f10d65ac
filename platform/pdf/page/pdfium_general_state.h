#pragma once

// CPdfiumGeneralState: the shared general graphics state of page objects:
// blend mode, soft mask, alphas, alpha source, text knockout, stroke
// adjustment, the matrix in force when the state was set, rendering
// intent, flatness, smoothness, overprint and the device objects (transfer
// function, black generation, undercolour removal, halftone). Objects held
// here belong to the document (they are not owned).

#include <cstdint>
#include <string_view>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/page/pdfium_shared_state.h"

class CPdfiumObject;

// Blend modes with the platform's numbers; other numbers mean Normal.
enum class PdfiumBlendMode : int {
  kNormal = 0,
  kMultiply = 1,
  kScreen = 2,
  kOverlay = 3,
  kDarken = 4,
  kLighten = 5,
  kColorDodge = 6,
  kColorBurn = 7,
  kHardLight = 8,
  kSoftLight = 9,
  kDifference = 10,
  kExclusion = 11,
  kHue = 21,
  kSaturation = 22,
  kColor = 23,
  kLuminosity = 24,
};

// The blend mode of a name ("Compatible" and unknown names are Normal).
PdfiumBlendMode PdfiumBlendModeFromName(std::string_view name);
// The name of a blend mode number; "Normal" for numbers without one.
const char* PdfiumBlendModeName(int mode);

// Rendering intents, with the platform's numbers.
enum class PdfiumRenderingIntent : int {
  kRelativeColorimetric = 0,
  kAbsoluteColorimetric = 1,
  kSaturation = 2,
  kPerceptual = 3,
};
// The intent of a name; Relative colorimetric for unknown names.
PdfiumRenderingIntent PdfiumRenderingIntentFromName(std::string_view name);
const char* PdfiumRenderingIntentName(PdfiumRenderingIntent intent);

struct CPdfiumGeneralStateData {
  CPdfiumByteString blendModeName = "Normal";
  PdfiumBlendMode blendType = PdfiumBlendMode::kNormal;
  // The SMask dictionary (null for None) and the matrix in force when it
  // was set.
  CPdfiumObject* softMask = nullptr;
  CPdfiumMatrix softMaskMatrix;
  float strokeAlpha = 1.0f;
  float fillAlpha = 1.0f;
  bool alphaSource = false;
  bool textKnockout = false;
  bool strokeAdjust = false;
  CPdfiumMatrix matrix;
  PdfiumRenderingIntent renderingIntent = PdfiumRenderingIntent::kRelativeColorimetric;
  float flatness = 1.0f;
  float smoothness = 0.0f;
  bool strokeOverprint = false;
  bool fillOverprint = false;
  int overprintMode = 0;
  CPdfiumObject* transferFunction = nullptr;
  CPdfiumObject* blackGeneration = nullptr;
  CPdfiumObject* undercolorRemoval = nullptr;
  CPdfiumObject* halftone = nullptr;

  // Sets the blend mode by name, the number following from it.
  void SetBlendMode(std::string_view name);
};

class CPdfiumGeneralState : public CPdfiumSharedState<CPdfiumGeneralStateData> {
 public:
  PdfiumBlendMode GetBlendType() const { return HasRef() ? GetObject()->blendType : PdfiumBlendMode::kNormal; }
  void SetBlendMode(std::string_view name) { GetWritable()->SetBlendMode(name); }
  float GetFillAlpha() const { return HasRef() ? GetObject()->fillAlpha : 1.0f; }
  void SetFillAlpha(float alpha) { GetWritable()->fillAlpha = alpha; }
  float GetStrokeAlpha() const { return HasRef() ? GetObject()->strokeAlpha : 1.0f; }
  void SetStrokeAlpha(float alpha) { GetWritable()->strokeAlpha = alpha; }
  CPdfiumObject* GetSoftMask() const { return HasRef() ? GetObject()->softMask : nullptr; }
  CPdfiumMatrix GetMatrix() const { return HasRef() ? GetObject()->matrix : CPdfiumMatrix(); }
  void SetMatrix(const CPdfiumMatrix& matrix) { GetWritable()->matrix = matrix; }
  PdfiumRenderingIntent GetRenderingIntent() const {
    return HasRef() ? GetObject()->renderingIntent : PdfiumRenderingIntent::kRelativeColorimetric;
  }
  float GetFlatness() const { return HasRef() ? GetObject()->flatness : 1.0f; }
};
