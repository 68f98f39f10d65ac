#include "pdf/annot/engine/widget_transfer.h"

#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/form_control_record.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/form_model.h"
#include "pdf/model/object_cloner.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/form/pdfium_form_control.h"
#include "platform/pdf/form/pdfium_form_field.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {

constexpr const char* kNameKey = "FIELD_NAME_PROXY";

// The widget keeps its own entries and takes in those of its field, so
// that a new field can be made of it; pages and parents stay behind.
CloneOptions TransferOptions() { return kArchiveCloneOptions; }

// Entries of a field that a widget joining an existing field must not
// carry, or it would stand as a field of its own.
constexpr const char* kFieldKeys[] = {"T", "TU", "TM", "FT", "Ff", "V", "DV", "Opt", "MaxLen", "I", "TI", "Kids",
                                      "Parent"};

}  // namespace

bool SaveWidgetToBuffer(const CFormControlRecord* control, std::vector<uint8_t>* buffer) {
  CPdfiumFormControl* platform = control ? control->GetPlatformControl() : nullptr;
  const CPdfiumDictionary* widget = platform ? control->GetWidget() : nullptr;
  if (!widget || !buffer) return false;
  // The name goes into a copy: the source widget is left as it was.
  std::unique_ptr<CPdfiumObject> copy = widget->Clone();
  CPdfiumDictionary* scratch = copy ? copy->AsDictionary() : nullptr;
  if (!scratch) return false;
  CPdfiumFormField* field = platform->GetField();
  annot_detail::WriteText(scratch, kNameKey, field ? field->GetFullName() : CPdfiumWideString());
  return CObjectCloner(scratch).SaveToBuffer(buffer, TransferOptions());
}

std::shared_ptr<CFormControlRecord> LoadWidgetFromBuffer(const std::vector<uint8_t>& buffer, CFormModel* model) {
  CPdfiumDocument* document = model ? model->GetPdfDocument() : nullptr;
  if (!document || buffer.empty() || buffer.size() > kMaxWidgetBufferBytes) return nullptr;
  PdfObjectPtr copy;
  if (!CObjectCloner::LoadFromBuffer(&copy, document, buffer, TransferOptions()) || !copy || !copy->IsDictionary())
    return nullptr;
  CPdfiumDictionary* widget = copy->AsDictionary();
  const CPdfiumWideString name = widget->GetUnicodeTextFor(kNameKey);
  if (name.IsEmpty()) return nullptr;
  widget->RemoveFor(kNameKey);
  const auto fields = model->FindFieldsByName(name);
  if (fields.size() > 1) return nullptr;
  if (widget->IsDirect()) {
    if (!document->AddIndirectObject(widget)) return nullptr;
    copy.release();
    widget->MarkModified();
  }
  if (fields.empty()) {
    widget->RemoveFor("Parent");
    widget->RemoveFor("Kids");
    std::shared_ptr<CFormFieldRecord> made = model->AddFieldByDict(widget, name);
    if (!made || made->GetFieldControls().empty()) return nullptr;
    return made->GetFieldControls().front();
  }
  for (const char* key : kFieldKeys) widget->RemoveFor(key);
  return model->AddWidgetToField(fields.front(), widget);
}
