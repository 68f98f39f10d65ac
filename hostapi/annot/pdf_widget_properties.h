#pragma once

// The property objects of widgets, one class per field type: 15 text,
// 16 check box, 17 radio button, 18 combo box, 19 list box, 20 push button
// (pdf_push_button_properties.h), 21 signature. CPdfWidgetPropertiesBase
// carries the look slots 14 to 25 over the widget's handle and the form
// model's record of its field (shared while the object lives); the
// classes add their field type's own slots from 26 on.

#include <cstdint>
#include <memory>
#include <utility>

#include "api/public/pdf_annotation_properties.h"
#include "hostapi/annot/pdf_annotation_properties.h"
#include "hostapi/annot/widget_slots.h"

class CFormControlRecord;
class CFormFieldRecord;

template <class Interface>
class CPdfWidgetPropertiesBase : public CPdfPropertiesBase<Interface> {
 public:
  CPdfWidgetPropertiesBase(CEngineDocument* document, CAnnotHandle* handle, int32_t kind,
                           std::shared_ptr<CFormFieldRecord> field)
      : CPdfPropertiesBase<Interface>(document, handle, kind), field_(std::move(field)) {}

  IPdfColor* GetBackgroundColor() override { return widget_slots::GetMKColor(this->Handle(), true); }
  bool SetBackgroundColor(IPdfColor* color) override {
    return widget_slots::SetMKColor(this->Document(), this->Handle(), true, color);
  }
  IPdfColor* GetBorderColor() override { return widget_slots::GetMKColor(this->Handle(), false); }
  bool SetBorderColor(IPdfColor* color) override {
    return widget_slots::SetMKColor(this->Document(), this->Handle(), false, color);
  }
  IPdfBorderStyle* GetBorderStyle() override { return widget_slots::GetBorderStyle(this->Document(), this->Handle()); }
  bool SetBorderStyle(IPdfBorderStyle* style) override {
    return widget_slots::SetBorderStyle(this->Document(), this->Handle(), style);
  }
  IPdfWideString* GetDefaultStyle() override { return widget_slots::GetDefaultStyle(this->Handle(), field_.get()); }
  bool SetDefaultStyle(IPdfWideString* style) override {
    return widget_slots::SetDefaultStyle(this->Handle(), field_.get(), style);
  }
  IPdfDefaultAppearance* GetDefaultAppearance() override {
    return widget_slots::GetDefaultAppearance(this->Handle());
  }
  bool SetDefaultAppearance(IPdfDefaultAppearance* appearance) override {
    return widget_slots::SetDefaultAppearance(this->Handle(), appearance);
  }
  IPdfFontObject* GetFont() override { return widget_slots::GetFont(this->Document(), this->Handle(), field_.get()); }
  bool SetFont(IPdfFontObject* font) override {
    return widget_slots::SetFont(this->Document(), this->Handle(), field_.get(), font);
  }

 protected:
  ~CPdfWidgetPropertiesBase() override = default;
  CFormFieldRecord* Field() const { return field_.get(); }
  std::shared_ptr<CFormControlRecord> Control() const {
    return widget_slots::FindWidgetControl(field_.get(), this->Handle());
  }

 private:
  std::shared_ptr<CFormFieldRecord> field_;
};

// Combo boxes, list boxes and signatures have no slots of their own.
class CPdfWidgetProperties final : public CPdfWidgetPropertiesBase<IPdfWidgetProperties> {
 public:
  using CPdfWidgetPropertiesBase::CPdfWidgetPropertiesBase;

 private:
  ~CPdfWidgetProperties() override = default;
};

class CPdfTextFieldWidgetProperties final : public CPdfWidgetPropertiesBase<IPdfTextFieldWidgetProperties> {
 public:
  using CPdfWidgetPropertiesBase::CPdfWidgetPropertiesBase;
  uint32_t GetQuadding() override;
  bool SetQuadding(uint32_t q) override;

 private:
  ~CPdfTextFieldWidgetProperties() override = default;
};

// Check boxes and radio buttons: the check style of MK CA.
template <class Interface>
class CPdfCheckStyleWidgetProperties final : public CPdfWidgetPropertiesBase<Interface> {
 public:
  using CPdfWidgetPropertiesBase<Interface>::CPdfWidgetPropertiesBase;
  uint32_t GetCheckStyle() override;
  bool SetCheckStyle(uint32_t style) override;

 private:
  ~CPdfCheckStyleWidgetProperties() override = default;
};

using CPdfCheckBoxWidgetProperties = CPdfCheckStyleWidgetProperties<IPdfCheckBoxWidgetProperties>;
using CPdfRadioButtonWidgetProperties = CPdfCheckStyleWidgetProperties<IPdfRadioButtonWidgetProperties>;

// The property object of a widget whose field the form model knows; null
// (0x80004001) for one it does not know, with 0x8007000e when it cannot be
// allocated.
IPdfAnnotationProperties* NewWidgetProperties(CEngineDocument* document, CAnnotHandle* handle);
