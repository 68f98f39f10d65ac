#pragma once

// CPdfiumTextState: the shared text state of text objects: font, size,
// character and word spacing, render mode, the 2x2 text matrix (stored a,
// c, b, d) and the text CTM (the linear part, a, b, c, d, of the
// transformation in force when the text was shown). Horizontal scaling
// and rise are folded into the matrix and the object's position.
//
// Each state holds one page-data reference on its font: copying a state
// takes one, destroying it gives it back, SetFont gives back the old
// font's and takes none for the new one (its caller hands over a
// reference it holds).

#include <cstdint>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/page/pdfium_shared_state.h"

class CPdfiumFont;

// Text render modes 0 to 7.
enum class PdfiumTextRenderMode : int {
  kFill = 0,
  kStroke = 1,
  kFillStroke = 2,
  kInvisible = 3,
  kFillClip = 4,
  kStrokeClip = 5,
  kFillStrokeClip = 6,
  kClip = 7,
};

// True for the modes that add the text to the clip (4 to 7).
inline bool PdfiumTextRenderModeClips(PdfiumTextRenderMode mode) { return static_cast<int>(mode) >= 4; }

struct CPdfiumTextStateData {
  CPdfiumTextStateData() = default;
  CPdfiumTextStateData(const CPdfiumTextStateData& other);
  CPdfiumTextStateData& operator=(const CPdfiumTextStateData& other);
  ~CPdfiumTextStateData();

  CPdfiumFont* GetFont() const { return font; }
  // Stores `newFont`, giving back the reference the old font held; no
  // reference is taken on the new one.
  void SetFont(CPdfiumFont* newFont);

  // The text matrix's linear part as a matrix (no translation).
  CPdfiumMatrix GetMatrix() const { return CPdfiumMatrix(matrix[0], matrix[2], matrix[1], matrix[3], 0, 0); }
  void SetMatrix(const CPdfiumMatrix& m);
  CPdfiumMatrix GetCTM() const { return CPdfiumMatrix(ctm[0], ctm[1], ctm[2], ctm[3], 0, 0); }
  void SetCTM(const CPdfiumMatrix& m);

  CPdfiumFont* font = nullptr;
  float fontSize = 1.0f;
  float charSpace = 0.0f;
  float wordSpace = 0.0f;
  PdfiumTextRenderMode renderMode = PdfiumTextRenderMode::kFill;
  // Storage order a, c, b, d.
  float matrix[4] = {1.0f, 0.0f, 0.0f, 1.0f};
  // a, b, c, d.
  float ctm[4] = {1.0f, 0.0f, 0.0f, 1.0f};
};

class CPdfiumTextState : public CPdfiumSharedState<CPdfiumTextStateData> {
 public:
  CPdfiumFont* GetFont() const { return HasRef() ? GetObject()->font : nullptr; }
  float GetFontSize() const { return HasRef() ? GetObject()->fontSize : 1.0f; }
  float GetCharSpace() const { return HasRef() ? GetObject()->charSpace : 0.0f; }
  float GetWordSpace() const { return HasRef() ? GetObject()->wordSpace : 0.0f; }
  PdfiumTextRenderMode GetRenderMode() const {
    return HasRef() ? GetObject()->renderMode : PdfiumTextRenderMode::kFill;
  }
  CPdfiumMatrix GetMatrix() const { return HasRef() ? GetObject()->GetMatrix() : CPdfiumMatrix(); }
  CPdfiumMatrix GetCTM() const { return HasRef() ? GetObject()->GetCTM() : CPdfiumMatrix(); }
};
