/*
 * Converts text attribute records between the host's layout and the engine's, field by field under
 * a mask. Both directions first cut the mask to the known bits and then fill just the fields whose
 * bit is set, so the others keep their defaults. Colours and fonts need more than a copy: on the
 * way in the host object is resolved to an engine pointer, and a colour made for the call is
 * handed to the caller's holders; on the way out new host objects are created. Render modes pass
 * through two mappings that the text attributes object shares.
 */
#include "hostapi/text/text_attribute_conversion.h"

#include <memory>

#include "api/last_error.h"
#include "hostapi/base/engine_font.h"
#include "hostapi/pageobjects/pdf_font_object.h"
#include "hostapi/pageobjects/pdf_page_object_color.h"
#include "platform/pdf/page/pdfium_color.h"
#include "textedit/layout/base/text_attribute_record.h"
#include "hostapi/text/text_objects.h"

namespace {

// Bits that carry a field; the rest are dropped at the boundary.
constexpr uint32_t kKnownBits = 0x7FFF;

// Moves the ownership out of `color` into a type-erased pointer that still deletes a CPdfiumColor.
// Null means the colour is borrowed, so there is nothing to keep alive.
std::shared_ptr<void> KeepOwned(EngineColor* color) {
  if (!color->owned) return nullptr;
  return std::shared_ptr<CPdfiumColor>(color->owned.release());
}

}  // namespace

uint32_t ToEngineRenderMode(uint32_t mode) {
  switch (mode) {
    case kPdfTextRenderInvisible:
      return 3;
    case kPdfTextRenderFill:
      return 0;
    case kPdfTextRenderStroke:
      return 1;
    case kPdfTextRenderFillStroke:
      return 2;
    default:
      return 0;
  }
}

uint32_t FromEngineRenderMode(uint32_t mode) {
  // In PDF the modes 4 to 7 are 0 to 3 with clipping added, and the clipping is lost here: 6 gives
  // 3 (fill and stroke), which ToEngineRenderMode turns back into 2, not 6.
  static constexpr uint32_t kTable[8] = {1, 2, 3, 0, 1, 2, 3, 0};
  return mode < 8 ? kTable[mode] : 1u;
}

bool ToEngineAttributes(const PdfTextAttributes* in, textedit::CTextAttributeRecord* out,
                        CEngineColorHolders* holders) {
  if (!out) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  *out = textedit::CTextAttributeRecord();
  // No record names no attribute: the operation goes on with the text's
  // own attributes.
  if (!in) return true;
  const uint32_t mask = in->mask & kKnownBits;
  out->definedMask = mask;
  if (mask & kPdfTextAttrCharSpacing) out->charSpacing = in->charSpacing;
  if (mask & kPdfTextAttrWordSpacing) out->wordSpacing = in->wordSpacing;
  if (mask & kPdfTextAttrFillColor) {
    EngineColor color = GetEngineColor(in->fillColor);
    out->fillColor = color.color;
    std::shared_ptr<void> kept = KeepOwned(&color);
    // Assigned even when `kept` is null, so a colour the holders still had from an earlier call is
    // dropped. The holders must outlive the use of `out`, whose pointer does not own the colour.
    if (holders) holders->fill = std::move(kept);
    else if (kept) out->fillColor = nullptr;  // nobody would keep it alive
  }
  if (mask & kPdfTextAttrStrokeColor) {
    EngineColor color = GetEngineColor(in->strokeColor);
    out->strokeColor = color.color;
    std::shared_ptr<void> kept = KeepOwned(&color);
    if (holders) holders->stroke = std::move(kept);
    else if (kept) out->strokeColor = nullptr;
  }
  // The bit stays in definedMask when the font comes out null, so the record then defines the font
  // attribute with no font in it.
  if (mask & kPdfTextAttrFont) out->font = in->font ? GetEngineFont(in->font) : nullptr;
  if (mask & kPdfTextAttrFontSize) out->fontSize = in->fontSize;
  if (mask & kPdfTextAttrRenderMode) out->renderMode = ToEngineRenderMode(in->renderMode);
  if (mask & kPdfTextAttrScript) out->scriptPosition = in->script;
  if (mask & kPdfTextAttrStyle) out->style = in->style;
  if (mask & kPdfTextAttrAlignment) out->layoutKind = in->alignment;
  if (mask & kPdfTextAttrDirection) out->readingDirection = CPdfiumPoint{in->direction.x, in->direction.y};
  if (mask & kPdfTextAttrDecoration) out->decoration = in->decoration;
  if (mask & kPdfTextAttrFirstLineIndent) out->firstLineIndent = in->firstLineIndent;
  if (mask & kPdfTextAttrLeftIndent) out->leftIndent = in->leftIndent;
  if (mask & kPdfTextAttrRightIndent) out->rightIndent = in->rightIndent;
  return true;
}

PdfTextAttributes FromEngineAttributes(const textedit::CTextAttributeRecord& in, CEngineDocument* document) {
  PdfTextAttributes out{};
  const uint32_t mask = in.definedMask & kKnownBits;
  out.mask = mask;
  if (mask & kPdfTextAttrCharSpacing) out.charSpacing = in.charSpacing;
  if (mask & kPdfTextAttrWordSpacing) out.wordSpacing = in.wordSpacing;
  // A null engine colour or font leaves its bit set in out.mask, so a set bit does not promise a
  // non-null pointer.
  if ((mask & kPdfTextAttrFillColor) && in.fillColor) out.fillColor = CreatePageObjectColor(in.fillColor, false);
  if ((mask & kPdfTextAttrStrokeColor) && in.strokeColor)
    out.strokeColor = CreatePageObjectColor(in.strokeColor, false);
  if ((mask & kPdfTextAttrFont) && in.font) out.font = CreateFontObject(document, in.font, false);
  if (mask & kPdfTextAttrFontSize) out.fontSize = in.fontSize;
  if (mask & kPdfTextAttrRenderMode) out.renderMode = FromEngineRenderMode(in.renderMode);
  if (mask & kPdfTextAttrScript) out.script = in.scriptPosition;
  if (mask & kPdfTextAttrStyle) out.style = in.style;
  if (mask & kPdfTextAttrAlignment) out.alignment = in.layoutKind;
  if (mask & kPdfTextAttrDirection) out.direction = PdfPoint{in.readingDirection.x, in.readingDirection.y};
  if (mask & kPdfTextAttrDecoration) out.decoration = in.decoration;
  if (mask & kPdfTextAttrFirstLineIndent) out.firstLineIndent = in.firstLineIndent;
  if (mask & kPdfTextAttrLeftIndent) out.leftIndent = in.leftIndent;
  if (mask & kPdfTextAttrRightIndent) out.rightIndent = in.rightIndent;
  return out;
}
