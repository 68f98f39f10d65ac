/*
 * Keeps the values that describe one text watermark, each reached through a setter and getter of
 * the public interface, and gives code that knows the concrete class direct access to two stored
 * colours. CPageArtifactElement::MakeTextSource creates an instance, fills it through the setters
 * and passes it on as an IPdfWatermarkSource. The reference count governs how long it lives.
 */
#pragma once

// CWatermarkTextSource: a text drawn in a font, with its alignment, style,
// size, underline, outline and colours. Colours are kept as copies;
// pieces, font, dash lists and font name are shared by reference.

#include <cstdint>
#include <optional>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_watermark_source.h"
#include "hostapi/watermark/options/option_collections.h"
#include "platform/pdf/page/pdfium_color.h"

class CWatermarkTextSource final : public CPdfRefCounted<IPdfWatermarkTextSource> {
 public:
  uint32_t GetSourceType() override;
  IPdfWatermarkSource* Clone() override;
  bool IsEqual(IPdfWatermarkSource* other) override;
  bool SetAlign(uint32_t align) override;
  uint32_t GetAlign() override;
  bool SetText(IPdfTextPiece* text) override;
  IPdfTextPiece* GetText() override;
  bool SetFont(IPdfFontObject* font) override;
  IPdfFontObject* GetFont() override;
  bool SetFontStyle(uint32_t style) override;
  uint32_t GetFontStyle() override;
  bool SetFontSize(float size) override;
  float GetFontSize() override;
  bool SetUnderlineDashes(IPdfList* dashes) override;
  IPdfList* GetUnderlineDashes() override;
  bool SetUnderlineWidth(uint32_t width) override;
  uint32_t GetUnderlineWidth() override;
  bool SetColor(IPdfColor* color) override;
  IPdfColor* GetColor() override;
  bool SetBorderDashes(IPdfList* dashes) override;
  IPdfList* GetBorderDashes() override;
  bool SetBorderWidth(uint32_t width) override;
  uint32_t GetBorderWidth() override;
  bool SetBorderColor(IPdfColor* color) override;
  IPdfColor* GetBorderColor() override;
  bool SetFillColor(IPdfColor* color) override;
  IPdfColor* GetFillColor() override;
  IPdfWideString* GetFontName() override;
  bool SetFontName(IPdfWideString* name) override;

  // The stored colours, for comparison with another library text source.
  const std::optional<CPdfiumColor>& BorderColor() const { return borderColor_; }
  // The reference is to the member itself, so it must not outlive the source, and it shows a
  // colour stored later.
  const std::optional<CPdfiumColor>& FillColor() const { return fillColor_; }

 private:
  // Private, so outside code can neither put an instance on the stack nor delete it; it goes away
  // through its reference count.
  ~CWatermarkTextSource() override = default;
  bool SetDashes(IPdfList* dashes, PdfRef<CIntegerList>* target);
  bool SetStoredColor(IPdfColor* color, std::optional<CPdfiumColor>* target);

  // Starts at 1, unlike the other plain numbers here, which start at 0.
  uint32_t align_ = 1;
  PdfRef<IPdfTextPiece> text_;
  PdfRef<IPdfFontObject> font_;
  uint32_t fontStyle_ = 0;
  float fontSize_ = 0.0f;
  PdfRef<CIntegerList> underlineDashes_;
  uint32_t underlineWidth_ = 0;
  // An empty optional means no colour is stored, which keeps that state apart from a stored black.
  std::optional<CPdfiumColor> color_;
  PdfRef<CIntegerList> borderDashes_;
  uint32_t borderWidth_ = 0;
  std::optional<CPdfiumColor> borderColor_;
  std::optional<CPdfiumColor> fillColor_;
  PdfRef<IPdfWideString> fontName_;
};
