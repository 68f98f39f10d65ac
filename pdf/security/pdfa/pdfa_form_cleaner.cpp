#include "pdf/security/pdfa/pdfa_form_cleaner.h"

#include <map>
#include <string>

#include "pdf/model/engine_document.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/form/pdfium_form_field.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"

bool CPdfAFormCleaner::Run() {
  CEngineDocument* document = converter_ ? converter_->GetDocument() : nullptr;
  CPdfiumDocument* pdf = document ? document->GetPdfDocument() : nullptr;
  CPdfiumDictionary* catalog = pdf ? pdf->GetRoot() : nullptr;
  if (!catalog) return false;
  catalog->RemoveFor("NeedsRendering");
  CPdfiumDictionary* form = catalog->GetDictFor("AcroForm");
  if (!form) return true;
  form->SetNewFor<CPdfiumBoolean>("NeedAppearances", false);
  form->RemoveFor("XFA");
  const CPdfiumInterForm fields(pdf, false);
  // Fields by full name; a name that several fields share is passed over.
  std::map<std::wstring, size_t> counts;
  for (const CPdfiumWideString& name : fields.GetAllFieldNames()) ++counts[std::wstring(name.AsView())];
  for (size_t i = 0; i < fields.CountFields(); ++i) {
    CPdfiumFormField* field = fields.GetField(i);
    if (!field || field->GetType() != PdfiumFieldType::kSignature) continue;
    if (counts[std::wstring(field->GetFullName().AsView())] != 1) continue;
    if (CPdfiumDictionary* dict = field->GetFieldDict()) {
      dict->RemoveFor("V");
      dict->RemoveFor("Lock");
    }
  }
  return true;
}
