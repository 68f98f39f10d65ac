#pragma once

// CPdfWidgetProperties: the property object of a widget, one kind per
// field type (15 text, 16 check box, 17 radio button, 18 combo box, 19 list
// box, 20 push button, 21 signature), over the widget's handle and the
// form model's record of its field (shared while the object lives).

#include <memory>

#include "api/public/pdf_annotation_properties.h"
#include "pdf/annot/api/pdf_annotation_properties.h"

class CFormFieldRecord;

class CPdfWidgetProperties final : public CPdfPropertiesBase<IPdfWidgetProperties> {
 public:
  CPdfWidgetProperties(CEngineDocument* document, CAnnotHandle* handle, int32_t kind,
                       std::shared_ptr<CFormFieldRecord> field);

  IPdfColor* GetBackgroundColor() override;
  bool SetBackgroundColor(IPdfColor* color) override;
  IPdfColor* GetBorderColor() override;
  bool SetBorderColor(IPdfColor* color) override;
  IPdfBorderStyle* GetBorderStyle() override;
  bool SetBorderStyle(IPdfBorderStyle* style) override;
  IPdfWideString* GetDefaultStyle() override;
  bool SetDefaultStyle(IPdfWideString* style) override;
  IPdfDefaultAppearance* GetDefaultAppearance() override;
  bool SetDefaultAppearance(IPdfDefaultAppearance* appearance) override;
  IPdfUnknown* GetFont() override;
  bool SetFont(IPdfUnknown* font) override;

 private:
  ~CPdfWidgetProperties() override;
  bool Enter() const;
  IPdfColor* GetMKColor(bool background);
  bool SetMKColor(bool background, IPdfColor* color);

  std::shared_ptr<CFormFieldRecord> field_;
};

// The property object of a widget whose field the form model knows; null
// (0x80004001) for one it does not know, with 0x8007000e when it cannot be
// allocated.
IPdfAnnotationProperties* NewWidgetProperties(CEngineDocument* document, CAnnotHandle* handle);
