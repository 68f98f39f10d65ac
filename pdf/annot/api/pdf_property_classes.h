#pragma once

// The property classes: one per PdfAnnotPropertiesKind. Kinds whose own
// operations are not part of this build answer the common slots only.

#include "pdf/annot/api/pdf_annotation_border.h"
#include "pdf/annot/api/pdf_annotation_properties.h"
#include "pdf/annot/api/pdf_free_text_format.h"
#include "pdf/annot/api/property_slots.h"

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

using CPdfAnnotationProperties = CPdfPlainProperties<IPdfAnnotationProperties>;
