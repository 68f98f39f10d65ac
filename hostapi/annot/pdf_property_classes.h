#pragma once

// The property classes: one per PdfAnnotPropertiesKind. Pop-ups and the
// subtypes without a kind of their own get the plain class, which answers
// the common slots only.

#include "hostapi/annot/pdf_annotation_border.h"
#include "hostapi/annot/pdf_annotation_properties.h"
#include "hostapi/annot/pdf_free_text_format.h"
#include "hostapi/annot/property_slots.h"

template <class Interface>
class CPdfPlainProperties final : public CPdfPropertiesBase<Interface> {
 public:
  using CPdfPropertiesBase<Interface>::CPdfPropertiesBase;

 private:
  ~CPdfPlainProperties() override = default;
};

// Text, Stamp and FileAttachment: C and Name.
template <class Interface>
class CPdfIconProperties final : public CPdfPropertiesBase<Interface> {
 public:
  using CPdfPropertiesBase<Interface>::CPdfPropertiesBase;
  IPdfColor* GetColor() override { return property_slots::GetColor(this->Handle()); }
  bool SetColor(IPdfColor* color) override { return property_slots::SetColor(this->Handle(), color); }
  IPdfByteString* GetIconName() override { return property_slots::GetIconName(this->Handle()); }
  bool SetIconName(IPdfByteString* name) override { return property_slots::SetIconName(this->Handle(), name); }

 private:
  ~CPdfIconProperties() override = default;
};

class CPdfTextMarkupProperties final : public CPdfPropertiesBase<IPdfTextMarkupProperties> {
 public:
  using CPdfPropertiesBase::CPdfPropertiesBase;
  IPdfPointList* GetQuadPoints() override { return property_slots::GetQuadPoints(Handle()); }
  bool SetQuadPoints(IPdfPointList* points) override { return property_slots::SetQuadPoints(Handle(), points); }
  IPdfColor* GetColor() override { return property_slots::GetColor(Handle()); }
  bool SetColor(IPdfColor* color) override { return property_slots::SetColor(Handle(), color); }

 private:
  ~CPdfTextMarkupProperties() override = default;
};

class CPdfCaretProperties final : public CPdfPropertiesBase<IPdfCaretProperties> {
 public:
  using CPdfPropertiesBase::CPdfPropertiesBase;
  PdfRectDifferences GetRectDifferences() override { return property_slots::GetRectDifferences(Handle()); }
  bool SetRectDifferences(const PdfRectDifferences* values) override {
    return property_slots::SetRectDifferences(Handle(), values);
  }
  int32_t GetSymbol() override { return property_slots::GetSymbol(Handle()); }
  bool SetSymbol(int32_t symbol) override { return property_slots::SetSymbol(Handle(), symbol); }
  IPdfColor* GetColor() override { return property_slots::GetColor(Handle()); }
  bool SetColor(IPdfColor* color) override { return property_slots::SetColor(Handle(), color); }

 private:
  ~CPdfCaretProperties() override = default;
};

class CPdfSquareCircleProperties final : public CPdfPropertiesBase<IPdfSquareCircleProperties> {
 public:
  using CPdfPropertiesBase::CPdfPropertiesBase;
  IPdfAnnotationBorder* GetBorder() override { return NewAnnotationBorder(Document(), Handle()); }
  IPdfColor* GetInteriorColor() override { return property_slots::GetInteriorColor(Handle()); }
  bool SetInteriorColor(IPdfColor* color) override { return property_slots::SetInteriorColor(Handle(), color); }
  PdfRectDifferences GetRectDifferences() override { return property_slots::GetRectDifferences(Handle()); }
  bool SetRectDifferences(const PdfRectDifferences* values) override {
    return property_slots::SetRectDifferences(Handle(), values);
  }

 private:
  ~CPdfSquareCircleProperties() override = default;
};

class CPdfFreeTextProperties final : public CPdfPropertiesBase<IPdfFreeTextProperties> {
 public:
  using CPdfPropertiesBase::CPdfPropertiesBase;
  IPdfFreeTextFormat* GetFormat() override { return NewFreeTextFormat(Handle()); }
  IPdfAnnotationBorder* GetBorder() override { return NewAnnotationBorder(Document(), Handle()); }

 private:
  ~CPdfFreeTextProperties() override = default;
};

class CPdfFreeTextCalloutProperties final : public CPdfPropertiesBase<IPdfFreeTextCalloutProperties> {
 public:
  using CPdfPropertiesBase::CPdfPropertiesBase;
  PdfCalloutPoints GetCalloutLine() override { return property_slots::GetCalloutLine(Handle()); }
  bool SetCalloutLine(const PdfCalloutPoints* points) override {
    return property_slots::SetCalloutLine(Handle(), points);
  }
  int32_t GetCalloutLineEnding() override { return property_slots::GetCalloutLineEnding(Handle()); }
  bool SetCalloutLineEnding(int32_t ending) override { return property_slots::SetCalloutLineEnding(Handle(), ending); }
  PdfRectDifferences GetRectDifferences() override { return property_slots::GetRectDifferences(Handle()); }
  bool SetRectDifferences(const PdfRectDifferences* values) override {
    return property_slots::SetRectDifferences(Handle(), values);
  }
  IPdfFreeTextFormat* GetFormat() override { return NewFreeTextFormat(Handle()); }
  IPdfAnnotationBorder* GetBorder() override { return NewAnnotationBorder(Document(), Handle()); }

 private:
  ~CPdfFreeTextCalloutProperties() override = default;
};

class CPdfFreeTextTypewriterProperties final : public CPdfPropertiesBase<IPdfFreeTextTypewriterProperties> {
 public:
  using CPdfPropertiesBase::CPdfPropertiesBase;
  IPdfFreeTextFormat* GetFormat() override { return NewFreeTextFormat(Handle()); }

 private:
  ~CPdfFreeTextTypewriterProperties() override = default;
};

class CPdfLinkProperties final : public CPdfPropertiesBase<IPdfLinkProperties> {
 public:
  using CPdfPropertiesBase::CPdfPropertiesBase;
  int32_t GetHighlightMode() override { return property_slots::GetHighlightMode(Handle()); }
  bool SetHighlightMode(int32_t mode) override { return property_slots::SetHighlightMode(Handle(), mode); }
  IPdfPointList* GetQuadPoints() override { return property_slots::GetQuadPoints(Handle()); }
  bool SetQuadPoints(IPdfPointList* points) override { return property_slots::SetLinkQuadPoints(Handle(), points); }
  IPdfAnnotationBorder* GetBorder() override { return NewAnnotationBorder(Document(), Handle()); }

 private:
  ~CPdfLinkProperties() override = default;
};

class CPdfLineProperties final : public CPdfPropertiesBase<IPdfLineProperties> {
 public:
  using CPdfPropertiesBase::CPdfPropertiesBase;
  IPdfAnnotationBorder* GetBorder() override { return NewAnnotationBorder(Document(), Handle()); }
  IPdfColor* GetInteriorColor() override { return property_slots::GetInteriorColor(Handle()); }
  bool SetInteriorColor(IPdfColor* color) override { return property_slots::SetInteriorColor(Handle(), color); }
  PdfLinePoints GetLine() override { return property_slots::GetLine(Handle()); }
  bool SetLine(const PdfLinePoints* line) override { return property_slots::SetLine(Handle(), line); }
  PdfLineEndings GetLineEndings() override { return property_slots::GetLineEndings(Handle()); }
  bool SetLineEndings(const PdfLineEndings* endings) override {
    return property_slots::SetLineEndings(Handle(), endings);
  }
  float GetLeaderLineLength() override { return property_slots::GetLeaderLineLength(Handle()); }
  bool SetLeaderLineLength(float length) override { return property_slots::SetLeaderLineLength(Handle(), length); }
  float GetLeaderLineExtension() override { return property_slots::GetLeaderLineExtension(Handle()); }
  bool SetLeaderLineExtension(float extension) override {
    return property_slots::SetLeaderLineExtension(Handle(), extension);
  }
  bool GetShowCaption() override { return property_slots::GetShowCaption(Handle()); }
  bool SetShowCaption(bool show) override { return property_slots::SetShowCaption(Handle(), show); }
  float GetLeaderLineOffset() override { return property_slots::GetLeaderLineOffset(Handle()); }
  bool SetLeaderLineOffset(float offset) override { return property_slots::SetLeaderLineOffset(Handle(), offset); }
  int32_t GetCaptionPosition() override { return property_slots::GetCaptionPosition(Handle()); }
  bool SetCaptionPosition(int32_t position) override {
    return property_slots::SetCaptionPosition(Handle(), position);
  }
  IPdfMeasure* GetMeasure() override { return property_slots::GetMeasure(Handle()); }
  bool SetMeasure(IPdfMeasure* measure) override { return property_slots::SetMeasure(Handle(), measure); }
  PdfPoint GetCaptionOffset() override { return property_slots::GetCaptionOffset(Handle()); }
  bool SetCaptionOffset(const PdfPoint* offset) override { return property_slots::SetCaptionOffset(Handle(), offset); }

 private:
  ~CPdfLineProperties() override = default;
};

class CPdfPolygonProperties final : public CPdfPropertiesBase<IPdfPolygonProperties> {
 public:
  using CPdfPropertiesBase::CPdfPropertiesBase;
  IPdfColor* GetInteriorColor() override { return property_slots::GetInteriorColor(Handle()); }
  bool SetInteriorColor(IPdfColor* color) override { return property_slots::SetInteriorColor(Handle(), color); }
  IPdfPointList* GetVertices() override { return property_slots::GetVertices(Handle()); }
  bool SetVertices(IPdfPointList* vertices) override { return property_slots::SetVertices(Handle(), vertices); }
  IPdfAnnotationBorder* GetBorder() override { return NewAnnotationBorder(Document(), Handle()); }
  IPdfMeasure* GetMeasure() override { return property_slots::GetMeasure(Handle()); }
  bool SetMeasure(IPdfMeasure* measure) override { return property_slots::SetMeasure(Handle(), measure); }

 private:
  ~CPdfPolygonProperties() override = default;
};

class CPdfPolyLineProperties final : public CPdfPropertiesBase<IPdfPolyLineProperties> {
 public:
  using CPdfPropertiesBase::CPdfPropertiesBase;
  IPdfAnnotationBorder* GetBorder() override { return NewAnnotationBorder(Document(), Handle()); }
  IPdfPointList* GetVertices() override { return property_slots::GetVertices(Handle()); }
  bool SetVertices(IPdfPointList* vertices) override { return property_slots::SetVertices(Handle(), vertices); }
  IPdfColor* GetInteriorColor() override { return property_slots::GetInteriorColor(Handle()); }
  bool SetInteriorColor(IPdfColor* color) override { return property_slots::SetInteriorColor(Handle(), color); }
  PdfLineEndings GetLineEndings() override { return property_slots::GetLineEndings(Handle()); }
  bool SetLineEndings(const PdfLineEndings* endings) override {
    return property_slots::SetLineEndings(Handle(), endings);
  }
  IPdfMeasure* GetMeasure() override { return property_slots::GetMeasure(Handle()); }
  bool SetMeasure(IPdfMeasure* measure) override { return property_slots::SetMeasure(Handle(), measure); }

 private:
  ~CPdfPolyLineProperties() override = default;
};

class CPdfInkProperties final : public CPdfPropertiesBase<IPdfInkProperties> {
 public:
  using CPdfPropertiesBase::CPdfPropertiesBase;
  IPdfColor* GetColor() override { return property_slots::GetColor(Handle()); }
  bool SetColor(IPdfColor* color) override { return property_slots::SetColor(Handle(), color); }
  IPdfPointListList* GetInkList() override { return property_slots::GetInkList(Handle()); }
  bool SetInkList(IPdfPointListList* strokes) override { return property_slots::SetInkList(Handle(), strokes); }
  IPdfBorderStyle* GetBorderStyle() override {
    IPdfAnnotationBorder* border = NewAnnotationBorder(Document(), Handle());
    IPdfBorderStyle* style = border ? border->GetBorderStyle() : nullptr;
    if (border) border->Release();
    return style;
  }
  bool SetBorderStyle(IPdfBorderStyle* style) override {
    IPdfAnnotationBorder* border = NewAnnotationBorder(Document(), Handle());
    const bool set = border && border->SetBorderStyle(style);
    if (border) border->Release();
    return set;
  }

 private:
  ~CPdfInkProperties() override = default;
};

class CPdfWatermarkProperties final : public CPdfPropertiesBase<IPdfWatermarkProperties> {
 public:
  using CPdfPropertiesBase::CPdfPropertiesBase;
  IPdfFixedPrint* GetFixedPrint() override;
  bool SetFixedPrint(IPdfFixedPrint* fixedPrint) override;

 private:
  ~CPdfWatermarkProperties() override = default;
};

class CPdfRedactProperties final : public CPdfPropertiesBase<IPdfRedactProperties> {
 public:
  using CPdfPropertiesBase::CPdfPropertiesBase;
  IPdfPointList* GetQuadPoints() override { return property_slots::GetQuadPoints(Handle()); }
  bool SetQuadPoints(IPdfPointList* points) override { return property_slots::SetLinkQuadPoints(Handle(), points); }
  IPdfColor* GetFillColor() override { return property_slots::GetRedactColor(Handle(), true); }
  bool SetFillColor(IPdfColor* color) override { return property_slots::SetRedactColor(Handle(), true, color); }
  IPdfColor* GetOverlayColor() override { return property_slots::GetRedactColor(Handle(), false); }
  bool SetOverlayColor(IPdfColor* color) override { return property_slots::SetRedactColor(Handle(), false, color); }
  float GetOverlayOpacity() override { return property_slots::GetOverlayOpacity(Handle()); }
  bool SetOverlayOpacity(float opacity) override { return property_slots::SetOverlayOpacity(Handle(), opacity); }
  IPdfColor* GetInteriorColor() override { return property_slots::GetInteriorColor(Handle()); }
  bool SetInteriorColor(IPdfColor* color) override { return property_slots::SetInteriorColor(Handle(), color); }
  IPdfWideString* GetOverlayText() override { return property_slots::GetOverlayText(Handle()); }
  bool SetOverlayText(IPdfWideString* text) override { return property_slots::SetOverlayText(Handle(), text); }
  bool GetRepeat() override { return property_slots::GetRepeat(Handle()); }
  bool SetRepeat(bool repeat) override { return property_slots::SetRepeat(Handle(), repeat); }
  uint32_t GetQuadding() override { return property_slots::GetRedactQuadding(Handle()); }
  bool SetQuadding(uint32_t quadding) override { return property_slots::SetRedactQuadding(Handle(), quadding); }
  IPdfDefaultAppearance* GetDefaultAppearance() override { return property_slots::GetDefaultAppearance(Handle()); }
  bool SetDefaultAppearance(IPdfDefaultAppearance* appearance) override {
    return property_slots::SetDefaultAppearance(Handle(), appearance);
  }
  bool SetOverlayForm(IPdfUnknown* form) override { return property_slots::SetOverlayForm(Handle(), Document(), form); }
  IPdfFormXObject* GetOverlayForm() override { return property_slots::GetOverlayForm(Handle(), Document()); }
  IPdfFormXObject* GetNormalAppearanceForm() override {
    return property_slots::GetNormalAppearanceForm(Handle(), Document());
  }

 private:
  ~CPdfRedactProperties() override = default;
};

using CPdfAnnotationProperties = CPdfPlainProperties<IPdfAnnotationProperties>;
