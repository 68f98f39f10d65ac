/*
 * Gives text objects bold and italic, by switching to a real font variant or by imitating the
 * style. Synthetic bold lives in the render mode, stroke colour and line width, synthetic italic
 * in the text matrix, so either can be put on or taken off without touching the font.
 * StyleNewTextObject keeps apart what the font provides and what is imitated, asks
 * FindStyledFontVariant for the exact style first and then combines partial variants with the
 * synthetic forms. Synthetic styling has to come off when a real variant takes its place, or the
 * style would show twice.
 */
#include "textedit/layout/engine/synthetic_style.h"

#include <cmath>
#include <string>
#include <vector>

#include "fonts/font_substitution.h"
#include "fonts/pdf_font.h"
#include "pdf/model/text_object_font.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/engine/font_candidates.h"

namespace textedit {

namespace {

constexpr double kHalfPi = 1.5707963267948966;

CPdfiumTextObject* TextOf(CPdfiumPageObject* object) {
  return object && object->IsText() ? object->AsText() : nullptr;
}

// |(a, b)|: |a| when b is 0, |b| when a is 0.
float AxisLength(float a, float b) {
  if (b == 0.0f) return std::fabs(a);
  if (a == 0.0f) return std::fabs(b);
  return std::sqrt(a * a + b * b);
}

// Applies `shear` in the object's text space: M^-1, then the shear, then
// M, so that the new text matrix applies the shear first.
void ShearInTextSpace(CPdfiumTextObject* text, float angle) {
  const CPdfiumMatrix m = text->GetTextMatrix();
  CPdfiumMatrix shear;
  // Horizontal text moves x in proportion to y, vertical text moves y in proportion to x. With a
  // tangent of 0.2176, a point 10 units above the base line goes 2.176 to the right.
  if (IsVerticalTextObject(text)) {
    shear = CPdfiumMatrix(1.0f, std::tan(-angle), 0.0f, 1.0f, 0.0f, 0.0f);
  } else {
    shear = CPdfiumMatrix(1.0f, 0.0f, std::tan(angle), 1.0f, 0.0f, 0.0f);
  }
  // The transform is appended to the present matrix, and M * M^-1 * shear * M leaves shear * M.
  const CPdfiumMatrix t = m.GetInverse() * shear * m;
  text->Transform(t);
}

// Drops the clip and switches the object to `font` with its characters
// re-encoded; positions are recomputed. False when no reference can be
// taken on the font.
bool SwitchFont(CPdfiumTextObject* text, const std::shared_ptr<CPdfFont>& font) {
  CPdfiumFont* platform = font ? font->GetPlatformFont() : nullptr;
  CPdfiumFont* acquired = AcquireFont(platform);
  // Tested before the clip and the text are touched, so a failure leaves the object as it was.
  if (!acquired) return false;
  text->clipPath.SetNull();
  CTextObjectRef(text).ChangeFont(acquired);
  // Has to follow the font change, since character positions depend on the advances of the new
  // font.
  text->RecalcPositions();
  return true;
}

}  // namespace

void ApplySyntheticBold(CPdfiumPageObject* textObject) {
  CPdfiumTextObject* text = TextOf(textObject);
  if (!text) return;
  CPdfiumTextStateData* state = text->textState.GetWritable();
  // Modes other than the two plain fill modes are kept, so text that is already stroked stays in
  // its mode.
  if (state->renderMode == PdfiumTextRenderMode::kFill) {
    state->renderMode = PdfiumTextRenderMode::kFillStroke;
  } else if (state->renderMode == PdfiumTextRenderMode::kFillClip) {
    state->renderMode = PdfiumTextRenderMode::kFillStrokeClip;
  }
  if (text->colorState.HasRef() && text->colorState.GetFillColor()) {
    const CPdfiumColor fill = *text->colorState.GetFillColor();
    text->colorState.SetStrokeColor(fill);
  }
  const CPdfiumMatrix m = text->textState.GetMatrix();
  // The scale is the mean length of the two matrix axes. An effective size of 24 under a scale of
  // 2 gives 24 * 0.028575 / 2 = 0.3429. A scale of 0 leaves the width undivided and so avoids a
  // division by zero.
  const float scale = (AxisLength(m.a, m.b) + AxisLength(m.c, m.d)) / 2.0f;
  const double size = CTextObjectRef(text).GetEffectiveFontSize();
  const double width = scale > 0.0f ? size * kSyntheticBoldWidthFactor / scale : size * kSyntheticBoldWidthFactor;
  text->graphState.SetLineWidth(static_cast<float>(width));
}

void RemoveSyntheticBold(CPdfiumPageObject* textObject) {
  CPdfiumTextObject* text = TextOf(textObject);
  if (!text) return;
  const PdfiumTextRenderMode mode = text->textState.GetRenderMode();
  if (mode == PdfiumTextRenderMode::kFillStrokeClip) {
    text->textState.GetWritable()->renderMode = PdfiumTextRenderMode::kFillClip;
  } else if (mode == PdfiumTextRenderMode::kFillStroke) {
    text->textState.GetWritable()->renderMode = PdfiumTextRenderMode::kFill;
  }
}

void ApplySyntheticItalic(CPdfiumPageObject* textObject) {
  CPdfiumTextObject* text = TextOf(textObject);
  if (!text) return;
  // The reference pair goes from page space into text space, so the shear found there yields the
  // same slant on the page. An upright matrix gives 90 - 77.725 = 12.275 degrees. With the width
  // halved, the tangent in text space doubles from 0.2176 to 0.4352, and the matrix halves it
  // again.
  const CPdfiumMatrix inverse = text->GetTextMatrix().GetInverse();
  const CPdfiumPoint u = inverse.TransformVector({kItalicReferenceU[0], kItalicReferenceU[1]});
  const CPdfiumPoint v = inverse.TransformVector({kItalicReferenceV[0], kItalicReferenceV[1]});
  const float dot = u.x * v.x + u.y * v.y;
  const float norms = std::sqrt((u.x * u.x + u.y * u.y) * (v.x * v.x + v.y * v.y));
  // A matrix that collapses the pair leaves no angle to measure; the negated test catches NaN as
  // well.
  if (!(norms > 0.0f)) return;
  // Rounding can push the quotient just past 1, where acos would return NaN.
  const float cosine = std::fmax(-1.0f, std::fmin(1.0f, dot / norms));
  const float angle = static_cast<float>(kHalfPi - static_cast<double>(std::acos(cosine)));
  ShearInTextSpace(text, angle);
}

void RemoveSyntheticItalic(CPdfiumPageObject* textObject) {
  CPdfiumTextObject* text = TextOf(textObject);
  if (!text) return;
  // Uses the measured slant and not the fixed italic angle, so a slant of another size is
  // straightened too.
  ShearInTextSpace(text, -CTextObjectRef(text).GetSkewRadians());
}

std::shared_ptr<CPdfFont> FindStyledFontVariant(CPdfiumFont* font, bool bold, bool italic,
                                                CPdfiumPageObject* textObject, bool nameMatching,
                                                CTextEditPage* model, CFontSubstitution* substitution) {
  if (!substitution) return nullptr;
  const std::shared_ptr<CPdfFont> wrapped = WrapDocumentFont(font, model);
  if (!wrapped) return nullptr;
  CPdfiumWideString text;
  CTextObjectRef(textObject).GetText(&text, 0, -1);
  const uint32_t options = substitution->GetOptions();
  // The name-matching bit is set or cleared for this one search, and the caller's options are put
  // back before any of the later returns.
  substitution->SetOptions(nameMatching ? (options | kCandidateNameMatchBit) : (options & ~kCandidateNameMatchBit));
  std::vector<FontMatchRun> runs = substitution->FindStyledMatches(text.ToStdWString(), wrapped, bold, italic);
  substitution->SetOptions(options);
  // Goes from the last match to the first and passes over matches that yield no candidate; the
  // first usable one decides the result.
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
    CFontCandidate candidate;
    if (!MakeCandidateFromRun(*it, model, &candidate)) continue;
    // Only a real variant counts: the object's own font is no answer.
    if (candidate.font->GetPlatformFont() == font) return nullptr;
    // The whole object switches to the variant, so its whole text goes
    // into the variant's embedded subset where one can be made.
    candidate.text = text;
    EmbedNewFont(font, model, &candidate);
    return candidate.font;
  }
  return nullptr;
}

bool StyleNewTextObject(CPdfiumPageObject* textObject, bool bold, bool italic, bool nameMatching,
                        CTextEditPage* model, CFontSubstitution* substitution) {
  CPdfiumTextObject* text = TextOf(textObject);
  if (!text) return false;
  CTextObjectRef ref(text);
  // The synthetic and the font's own styles are kept apart because they are undone differently:
  // the first by mode or matrix, the second by another font.
  const bool boldSynthetic = ref.CheckSizeRatio(kSyntheticBoldRatio);
  const bool italicSynthetic = ref.IsSkewedBeyond(kItalicSkewDegrees);
  const bool boldFont = ref.IsBold();
  const bool italicFont = ref.IsItalic();
  const bool isBold = boldSynthetic || boldFont;
  const bool isItalic = italicSynthetic || italicFont;
  if (isBold == bold && isItalic == italic) return false;
  auto variant = [&](bool b, bool i) {
    return FindStyledFontVariant(text->GetFont(), b, i, text, nameMatching, model, substitution);
  };

  // A real variant for the whole style wins. Stroke and shear come off first, since they would add
  // to the weight and slant of the new font.
  if (std::shared_ptr<CPdfFont> exact = variant(bold, italic)) {
    if (boldSynthetic) RemoveSyntheticBold(text);
    if (italicSynthetic) RemoveSyntheticItalic(text);
    SwitchFont(text, exact);
    return true;
  }
  if (bold && italic) {
    // Without a bold italic font, one half stays real where possible. The order is: the present
    // italic font, an italic variant, the present bold font, a bold variant, and last both halves
    // imitated.
    if (isItalic && !italicSynthetic) {
      if (!boldSynthetic) ApplySyntheticBold(text);
      return true;
    }
    if (std::shared_ptr<CPdfFont> italicOnly = variant(false, true)) {
      if (italicSynthetic) RemoveSyntheticItalic(text);
      SwitchFont(text, italicOnly);
      if (!boldSynthetic) ApplySyntheticBold(text);
      return true;
    }
    if (isBold && !boldSynthetic) {
      if (!italicSynthetic) ApplySyntheticItalic(text);
      return true;
    }
    if (std::shared_ptr<CPdfFont> boldOnly = variant(true, false)) {
      if (boldSynthetic) RemoveSyntheticBold(text);
      SwitchFont(text, boldOnly);
      if (!italicSynthetic) ApplySyntheticItalic(text);
      return true;
    }
    // A style present at this point can only be synthetic, as the branches above return for a bold
    // or italic font; so just the missing half is added.
    if (!isBold) ApplySyntheticBold(text);
    if (!isItalic) ApplySyntheticItalic(text);
    return true;
  }

  bool nowItalic = isItalic;
  if (isBold && !bold) {
    if (boldSynthetic) {
      RemoveSyntheticBold(text);
    } else {
      // With neither style wanted, the plain variant is what the exact search above has already
      // failed to find.
      if (!italic) return false;
      std::shared_ptr<CPdfFont> plain = variant(false, false);
      if (!plain) return false;
      SwitchFont(text, plain);
      // The plain font has lost any italic of its own, so only a shear still counts. A bold italic
      // font that should be just italic ends up as the plain font plus the shear added at the end.
      nowItalic = italicSynthetic;
    }
  }
  if (bold && !isBold) ApplySyntheticBold(text);
  if (!italic && nowItalic) {
    if (italicSynthetic) {
      RemoveSyntheticItalic(text);
    } else {
      if (!bold) return false;
      std::shared_ptr<CPdfFont> plain = variant(false, false);
      if (!plain) return false;
      SwitchFont(text, plain);
      // The plain font brings no weight, so bold has to come from the stroke. If it was stroked a
      // few lines above, the second call finds the mode already set and writes the same colour and
      // width again.
      if (!boldSynthetic) ApplySyntheticBold(text);
    }
  }
  if (italic && !nowItalic) ApplySyntheticItalic(text);
  return true;
}

}  // namespace textedit
