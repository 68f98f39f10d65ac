#pragma once

// CPdfFieldControl: the public object of one field control, over the form
// model's control record (shared) and the form model (not owned).

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_field_control.h"

class CFormControlRecord;
class CFormModel;

class CPdfFieldControl final : public CPdfRefCounted<IPdfFieldControl> {
 public:
  CPdfFieldControl(std::shared_ptr<CFormControlRecord> control, CFormModel* model)
      : control_(std::move(control)), model_(model) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  uint32_t GetObjectNumber() override;
  IPdfField* GetField() override;
  IPdfWidgetAnnotation* GetAnnotation() override;
  int32_t GetFieldType() override;
  IPdfWideString* GetExportValue() override;
  IPdfByteString* GetCheckedStateName() override;
  bool IsChecked() override;
  bool IsDefaultChecked() override;
  IPdfFieldControl* Duplicate() override;
  bool IsVisible() override;
  bool SetVisible(bool visible) override;
  bool IsLocked() override;
  bool SetLocked(bool locked) override;
  bool IsPrintable() override;
  bool SetPrintable(bool printable) override;
  bool UpdateAppearance() override;

  const std::shared_ptr<CFormControlRecord>& Record() const { return control_; }
  void SetRecord(std::shared_ptr<CFormControlRecord> control) { control_ = std::move(control); }
  CFormModel* Model() const { return model_; }

 private:
  ~CPdfFieldControl() override = default;

  // Clears the last error; false with 0x80004003 without a record.
  bool Start() const;

  std::shared_ptr<CFormControlRecord> control_;
  CFormModel* model_;
};

// A new control object (count 1); null with 0x8007000e without memory.
IPdfFieldControl* NewFieldControl(std::shared_ptr<CFormControlRecord> control, CFormModel* model);
// The same pointer with a reference added when `object` is one of the
// library's controls; null otherwise.
IPdfFieldControl* AsFieldControl(IPdfUnknown* object);
// The library's control behind `object` (no reference added); null for
// anything else.
CPdfFieldControl* GetFieldControlImpl(IPdfUnknown* object);
