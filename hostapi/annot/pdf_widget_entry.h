#pragma once

// CPdfWidgetEntry: one form widget of a page, over its control object (one
// reference held). Before each operation but GetFieldType the control's
// record is brought up to date when the form model moved the widget.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_page_widgets.h"

class CFormModel;
class CPdfFieldControl;

class CPdfWidgetEntry final : public CPdfRefCounted<IPdfWidgetEntry> {
 public:
  // Adds a reference on `control` (may be null).
  CPdfWidgetEntry(CPdfFieldControl* control, CFormModel* model);

  bool QueryInterface(const PdfInterfaceId& id, void** out) override { return id == kPdfWidgetEntryId; }
  uint32_t GetObjectNumber() override;
  int32_t GetFieldType() override;
  IPdfFieldControl* GetControl() override;
  bool MoveToField(IPdfWideString* fullName) override;
  IPdfWideString* GetFieldName() override;
  IPdfWidgetEntry* Duplicate() override;
  IPdfBuffer* SaveToBuffer() override;

  CPdfFieldControl* Control() const { return control_; }
  // Holds `control` (a reference added) in place of the current one.
  void ReplaceControl(CPdfFieldControl* control);

 private:
  ~CPdfWidgetEntry() override;
  // Clears the last error; false with 0x80131509 without a control. With
  // `refresh`, follows a move of the widget to another record.
  bool Start(bool refresh);

  CPdfFieldControl* control_;
  CFormModel* model_;
};

// A new entry; null with 0x8007000e without memory.
IPdfWidgetEntry* NewWidgetEntry(CPdfFieldControl* control, CFormModel* model);
// The library's entry behind `object` (no reference added); null for
// anything else.
CPdfWidgetEntry* GetWidgetEntryImpl(IPdfUnknown* object);
