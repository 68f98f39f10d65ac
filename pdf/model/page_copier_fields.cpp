// CPageCopier: the form-field side of page copies: widgets rebuilt as
// controls of the destination form, signature and name-conflict helpers,
// and the deletion of a page's controls.

#include <algorithm>
#include <memory>

#include "pdf/model/document_form_access.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/field_copier.h"
#include "pdf/model/page_copier.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_null.h"

CPdfiumInterForm* CPageCopier::GetSourceForm() {
  if (sourceForm_ || !source_) return sourceForm_;
  // Within one document the two forms are one.
  if (source_ == destination_ && destinationForm_) {
    sourceForm_ = destinationForm_;
  } else {
    sourceFormAccess_ = std::make_unique<CDocumentFormAccess>(source_);
    sourceForm_ = sourceFormAccess_->Get();
  }
  return sourceForm_;
}

void CPageCopier::CopyPageFields(CPdfiumInterForm* destinationForm, int destinationIndex, CPdfiumInterForm* sourceForm,
                                 int sourceIndex) {
  CPdfiumDocument* destination = destination_ ? destination_->GetPdfDocument() : nullptr;
  CPdfiumDocument* source = source_ ? source_->GetPdfDocument() : nullptr;
  if (!destinationForm || !sourceForm || !destination || !source) return;
  CPdfiumDictionary* destinationPage = destination->GetPageDictionary(destinationIndex);
  CPdfiumDictionary* sourcePage = source->GetPageDictionary(sourceIndex);
  if (!destinationPage || !sourcePage) return;
  sourceForm->FixPageFields(sourcePage);
  const CPdfiumArray* sourceAnnots = sourcePage->GetArrayFor("Annots");
  if (!sourceAnnots) return;
  CPdfiumArray* annots = destinationPage->GetArrayFor("Annots");
  if (!annots) annots = destinationPage->SetNewFor<CPdfiumArray>("Annots");

  CFieldCopier fields(destination, source, destinationForm, &objectMap_);
  for (size_t i = 0; i < sourceAnnots->GetCount() && i < annots->GetCount(); ++i) {
    CPdfiumDictionary* widget = sourceAnnots->GetDictAt(i);
    if (!widget || widget->GetNameFor("Subtype") != "Widget") continue;
    CPdfiumFormControl* control = sourceForm->GetControlByDict(widget);
    if (!control) {
      CPdfiumDictionary* fieldDict = FindFieldDictionary(widget);
      if (!fieldDict) continue;  // the plain copy stays
      control = RegisterFieldWidget(sourceForm, fieldDict, widget);
      if (!control) {
        annots->SetAt(i, std::make_unique<CPdfiumNull>());
        continue;
      }
    }
    // A signature field of a name the destination has already stays out.
    if (control->GetField()->GetFieldCode() == PdfiumFieldCode::kSignature &&
        destinationForm->CountFields(control->GetField()->GetFullName()) > 0) {
      annots->SetAt(i, std::make_unique<CPdfiumNull>());
      continue;
    }
    CPdfiumFormControl* copy = fields.CopyControl(control);
    CPdfiumDictionary* copiedWidget = copy ? copy->GetWidget() : nullptr;
    if (copiedWidget && copiedWidget->IsDirect() && !copiedWidget->GetParent()) {
      destination->AddIndirectObject(copiedWidget);
    }
    if (!copiedWidget || copiedWidget->IsDirect()) {
      annots->SetAt(i, std::make_unique<CPdfiumNull>());
      continue;
    }
    annots->SetAt(i, copiedWidget, destination);
    copiedWidget->SetFor("P", destinationPage, destination);
  }
  destinationForm->FixPageFields(destinationPage);
}

void CPageCopier::DeletePageControls(int index) {
  CPdfiumDocument* destination = destination_ ? destination_->GetPdfDocument() : nullptr;
  CPdfiumDictionary* page = destination ? destination->GetPageDictionary(index) : nullptr;
  if (!destinationForm_ || !page) return;
  std::vector<CPdfiumFormControl*> controls = destinationForm_->GetControlsOfPage(page);
  for (size_t i = controls.size(); i-- > 0;) destinationForm_->DeleteControl(controls[i]);
}

bool CPageCopier::IsSignedSignatureWidget(const CPdfiumDictionary* dict) {
  if (!signaturesLocked_ || !dict) return false;
  if (IsSignatureDictionary(dict)) return true;
  CPdfiumInterForm* form = GetSourceForm();
  const CPdfiumFormControl* control = form ? form->GetControlByDict(dict) : nullptr;
  if (!control || control->GetField()->GetFieldCode() != PdfiumFieldCode::kSignature) return false;
  const CPdfiumObject* value = control->GetField()->GetFieldAttr("V");
  const CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
  return direct && IsSignatureDictionary(direct->AsDictionary());
}

bool CPageCopier::CollectConflictingFields(CEngineDocument* source) {
  if (source && !source_) source_ = source;
  CPdfiumInterForm* sourceForm = GetSourceForm();
  conflictingFields_.clear();
  if (destinationForm_ && sourceForm && sourceForm != destinationForm_) {
    for (size_t i = 0; i < sourceForm->CountFields(); ++i) {
      CPdfiumFormField* field = sourceForm->GetField(i);
      const CPdfiumWideString name = field->GetFullName();
      if (destinationForm_->CountFields(name) > 0 &&
          !destinationForm_->ValidateFieldName(name, field->GetFieldCode())) {
        conflictingFields_.push_back(field);
      }
    }
  }
  hasConflicts_ = conflictingFields_.empty() ? 0 : 1;
  return hasConflicts_ != 0;
}

void CPageCopier::CollectConflictingControls(CPdfiumDictionary* sourcePage, uint64_t pageValue) {
  if (!hasConflicts_) return;
  conflictingControls_.clear();
  CPdfiumInterForm* form = GetSourceForm();
  if (form && sourcePage) {
    form->FixPageFields(sourcePage);
    for (CPdfiumFormControl* control : form->GetControlsOfPage(sourcePage)) {
      if (std::find(conflictingFields_.begin(), conflictingFields_.end(), control->GetField()) !=
          conflictingFields_.end()) {
        conflictingControls_.push_back(control);
      }
    }
  }
  controlListPage_ = pageValue;
}

void CPageCopier::DetachConflictingWidget(CPdfiumDictionary* widgetCopy, const CPdfiumDictionary* sourceWidget) {
  if (!hasConflicts_ || !widgetCopy || !IsWidgetAnnotation(sourceWidget) || !sourceWidget->KeyExist("Parent")) return;
  CPdfiumInterForm* form = GetSourceForm();
  const CPdfiumFormControl* control = form ? form->GetControlByDict(sourceWidget) : nullptr;
  if (control && std::find(conflictingFields_.begin(), conflictingFields_.end(), control->GetField()) !=
                     conflictingFields_.end()) {
    widgetCopy->RemoveFor("Parent");
  }
}
