/*
 * Gives callers a document's interactive form as a counted object, with the work itself done by
 * the CFormModel behind model_. NewPdfForm makes the object only for a model that has a document,
 * which FontObject and Entry rely on. A typical method calls Enter, rejects null arguments, turns
 * strings, fonts or field lists into engine values, calls the model and wraps the result.
 * RecordsOf and MakeFieldList convert field lists in and out. The value listing, XFDF and
 * annotation export methods check model_ themselves and report other codes than Enter does.
 */
#include "hostapi/annot/pdf_form.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_font_object.h"
#include "api/utf8_conversion.h"
#include "hostapi/annot/pdf_default_appearance.h"
#include "hostapi/annot/pdf_fdf_document.h"
#include "hostapi/annot/pdf_field.h"
#include "hostapi/annot/pdf_field_list.h"
#include "hostapi/annot/pdf_form_font.h"
#include "hostapi/annot/pdf_string_map.h"
#include "pdf/annot/engine/da_string.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/form_model.h"
#include "pdf/annot/xfdf/form_xfdf_exchange.h"
#include "hostapi/base/engine_font.h"
#include "hostapi/base/progress_adapter.h"
#include "hostapi/base/fail.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/form/pdfium_fdf_document.h"

namespace {

// A new list of field objects over the records (skipping null records and
// records of no public kind); null with 0x8007000e when any object cannot
// be made.
IPdfFieldList* MakeFieldList(CFormModel* model, const CFormModel::FieldList& records) {
  // Each pointer in fields carries one reference, which the list takes over; until then this
  // function has to release it. Records with the type codes 2, 0 and 7 and one null record give
  // two objects, since the skipped ones do not count as failures.
  std::vector<IPdfField*> fields;
  bool complete = true;
  for (const auto& record : records) {
    if (!record) continue;
    const int code = record->GetFieldType();
    if (code < 1 || code > 7) continue;
    IPdfField* field = WrapField(model, record);
    if (!field) complete = false;
    fields.push_back(field);
  }
  // The move happens only when the constructor runs. If the allocation gives null, fields still
  // holds its objects and the loop below can release them.
  auto* list = complete ? new (std::nothrow) CPdfFieldList(std::move(fields)) : nullptr;
  if (!list) {
    for (IPdfField* field : fields)
      if (field) field->Release();
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return list;
}

// The engine records of a list's field objects, in the list's order;
// elements that are no field of the library are skipped.
CFormModel::FieldList RecordsOf(IPdfFieldList* list) {
  CFormModel::FieldList records;
  // A null list counts as an empty one, which is why the callers below pass their list argument on
  // without a null check.
  IPdfFieldEnumerator* enumerator = list ? list->CreateEnumerator() : nullptr;
  if (!enumerator) return records;
  while (enumerator->MoveNext()) {
    // GetCurrent hands out a reference of its own, so an object that is not null is released at
    // the end of the turn, also when its type code was out of range. The engine record is taken
    // before that.
    IPdfField* field = enumerator->GetCurrent();
    if (!field) continue;
    const int32_t code = field->GetFieldType();
    if (code >= 1 && code <= 7) {
      if (auto record = EngineFieldOf(field)) records.push_back(std::move(record));
    }
    field->Release();
  }
  enumerator->Release();
  return records;
}

// The export's result as a public object, which holds no document when
// the export made none.
IPdfFdfDocument* WrapExport(std::unique_ptr<CPdfiumFdfDocument> document) {
  auto* made = new (std::nothrow) CPdfFdfDocument(std::move(document));
  if (!made) return Fail<IPdfFdfDocument*>(PdfErrorCode::kOutOfMemory, nullptr);
  SetPdfLastError(PdfErrorCode::kSuccess);
  return made;
}

}  // namespace

// Has to return true before model_ is used, and before FontObject or Entry is called, as these
// read it unchecked. A pass leaves a clean last error, which later steps may overwrite.
bool CPdfForm::Enter() const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (model_) return true;
  SetPdfLastError(PdfErrorCode::kNullOutPointer);
  return false;
}

IPdfFontObject* CPdfForm::FontObject(CPdfiumFont* font) const {
  return NewFormFontObject(model_->GetDocument(), font);
}

// Makes an object for whatever entry the model gave, even one without a font, so a lookup that
// finds nothing is not turned into null here. On an entry with a null font, GetFont gives null
// with the last error clear.
IPdfFormFont* CPdfForm::Entry(const FormFontEntry& entry) const { return NewFormFont(model_->GetDocument(), entry); }

// The setting is read and written through static functions of CFormModel, so it does not belong to
// this form's model. A form model is still required, because Enter comes first.
bool CPdfForm::IsAppearanceUpdateEnabled() {
  if (!Enter()) return false;
  return CFormModel::IsAppearanceUpdateEnabled();
}

bool CPdfForm::EnableAppearanceUpdate(bool enabled) {
  if (!Enter()) return false;
  CFormModel::EnableAppearanceUpdate(enabled);
  return true;
}

bool CPdfForm::GetNeedAppearances() { return Enter() && model_->GetNeedAppearances(); }

bool CPdfForm::SetNeedAppearances(bool need) {
  if (!Enter()) return false;
  model_->SetNeedAppearances(need);
  return true;
}

IPdfUnknown* CPdfForm::GetNativeFontName(int32_t, void* description) {
  if (!Enter()) return nullptr;
  if (!description) return Fail<IPdfUnknown*>(PdfErrorCode::kNullOutPointer, nullptr);
  return Fail<IPdfUnknown*>(PdfErrorCode::kNotSupported, nullptr);
}

int32_t CPdfForm::GetNativeCharset() { return Enter() ? model_->GetNativeCharset() : 0; }

// The platform offers no system or native fonts of its own: these give no
// font, which the host sees as a null font object without error.
IPdfFontObject* CPdfForm::AddSystemDefaultFont() {
  if (!Enter()) return nullptr;
  return FontObject(model_->AddDefaultSystemFont());
}

IPdfFontObject* CPdfForm::AddSystemFont(IPdfWideString* name, int32_t charset) {
  if (!Enter()) return nullptr;
  if (!name) return Fail<IPdfFontObject*>(PdfErrorCode::kNullOutPointer, nullptr);
  // Only the low byte of the charset is kept, here and in the other methods that pass one on: 390
  // (0x186) becomes 134 (0x86), and -1 becomes 255.
  return FontObject(model_->AddSystemFontByName(CPdfiumWideString(ReadWideArgument(name)),
                                                static_cast<uint8_t>(charset & 0xFF)));
}

IPdfFontObject* CPdfForm::AddSystemFontA(IPdfByteString* name, int32_t charset) {
  if (!Enter()) return nullptr;
  if (!name) return Fail<IPdfFontObject*>(PdfErrorCode::kNullOutPointer, nullptr);
  return FontObject(model_->AddSystemFontByName(CPdfiumByteString(ReadByteArgument(name)),
                                                static_cast<uint8_t>(charset & 0xFF)));
}

IPdfFontObject* CPdfForm::AddStandardFont(IPdfByteString* name) {
  if (!Enter()) return nullptr;
  if (!name) return Fail<IPdfFontObject*>(PdfErrorCode::kNullOutPointer, nullptr);
  return FontObject(model_->AddStandardFormFont(CPdfiumByteString(ReadByteArgument(name))));
}

IPdfFontObject* CPdfForm::AddNativeFont(int32_t charset) {
  if (!Enter()) return nullptr;
  return FontObject(model_->AddNativeFontForCharset(static_cast<uint8_t>(charset & 0xFF)));
}

IPdfFormFont* CPdfForm::AddFormFont(IPdfUnknown* font) {
  if (!Enter()) return nullptr;
  if (!font) return Fail<IPdfFormFont*>(PdfErrorCode::kNullOutPointer, nullptr);
  FormFontEntry entry;
  entry.font = GetEngineFont(font);
  entry.tag = model_->AddFormFont(entry.font);
  return Entry(entry);
}

IPdfFormFontList* CPdfForm::GetFormFonts() {
  if (!Enter()) return nullptr;
  std::vector<FormFontEntry> entries;
  model_->GetFormFonts(&entries);
  return NewFormFontList(model_->GetDocument(), entries);
}

IPdfFormFont* CPdfForm::GetFormFontByNameTag(IPdfByteString* tag) {
  if (!Enter()) return nullptr;
  if (!tag) return Fail<IPdfFormFont*>(PdfErrorCode::kNullOutPointer, nullptr);
  return Entry(model_->GetFormFontByTag(CPdfiumByteString(ReadByteArgument(tag))));
}

IPdfFormFont* CPdfForm::GetFormFontByFontName(IPdfByteString* fontName) {
  if (!Enter()) return nullptr;
  if (!fontName) return Fail<IPdfFormFont*>(PdfErrorCode::kNullOutPointer, nullptr);
  return Entry(model_->GetFormFontByName(CPdfiumByteString(ReadByteArgument(fontName))));
}

IPdfFormFont* CPdfForm::GetNativeFormFont() {
  if (!Enter()) return nullptr;
  return Entry(model_->GetNativeFormFont());
}

IPdfFormFont* CPdfForm::GetNativeFormFontByCharset(int32_t charset) {
  if (!Enter()) return nullptr;
  return Entry(model_->GetNativeFormFontForCharset(static_cast<uint8_t>(charset & 0xFF)));
}

IPdfFormFont* CPdfForm::FindFormFont(IPdfUnknown* font) {
  if (!Enter()) return nullptr;
  if (!font) return Fail<IPdfFormFont*>(PdfErrorCode::kNullOutPointer, nullptr);
  return Entry(model_->FindFormFontTag(GetEngineFont(font)));
}

IPdfFormFont* CPdfForm::AddNativeFormFontByCharset(int32_t charset) {
  if (!Enter()) return nullptr;
  return Entry(model_->AddNativeFormFontForCharset(static_cast<uint8_t>(charset & 0xFF)));
}

IPdfFormFont* CPdfForm::AddNativeFormFont() {
  if (!Enter()) return nullptr;
  return Entry(model_->AddNativeFormFont());
}

bool CPdfForm::RemoveFormFont(IPdfFormFont* font) {
  if (!Enter()) return false;
  if (!font) return Fail(PdfErrorCode::kNullOutPointer, false);
  // The entry is read through its interface, as a host's own entry would be.
  FormFontEntry entry;
  // GetFont and GetNameTag return references that must be released once their content is in entry.
  // A null from either is not an error: that part of entry keeps its initial value and the model
  // is still called.
  if (IPdfFontObject* object = font->GetFont()) {
    entry.font = GetEngineFont(object);
    object->Release();
  }
  if (IPdfByteString* tag = font->GetNameTag()) {
    entry.tag = CPdfiumByteString(ReadByteArgument(tag));
    tag->Release();
  }
  model_->RemoveFormFont(entry);
  // The two getters can set the last error themselves, as CPdfFormFont does with kOutOfMemory when
  // a font object cannot be made, so it is cleared once more before reporting success.
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

bool CPdfForm::ValidateFieldName(IPdfWideString* name, int32_t fieldType) {
  if (!Enter()) return false;
  if (!name) return Fail(PdfErrorCode::kNullOutPointer, false);
  // The model takes the type before the name, the reverse of this method. For a name it turns
  // down, this method returns false without recording an error of its own, unlike for a null name.
  return model_->ValidateNewFieldName(fieldType, CPdfiumWideString(ReadWideArgument(name)));
}

IPdfFieldList* CPdfForm::GetFields() {
  if (!Enter()) return nullptr;
  return MakeFieldList(model_, model_->GetFields());
}

IPdfFieldList* CPdfForm::GetFieldsByName(IPdfWideString* fullName) {
  if (!Enter()) return nullptr;
  if (!fullName) return Fail<IPdfFieldList*>(PdfErrorCode::kNullOutPointer, nullptr);
  return MakeFieldList(model_, model_->FindFieldsByName(CPdfiumWideString(ReadWideArgument(fullName))));
}

IPdfFieldList* CPdfForm::GetCalculationOrder() {
  if (!Enter()) return nullptr;
  CFormModel::FieldList records;
  model_->GetCalculationOrder(&records);
  return MakeFieldList(model_, records);
}

bool CPdfForm::SetCalculationOrder(IPdfFieldList* fields) {
  if (!Enter()) return false;
  // The model gets the engine records in the order of the list. A null list, or one with no field
  // of this library, passes an empty order on.
  model_->SetCalculationOrder(RecordsOf(fields));
  return true;
}

bool CPdfForm::HasXfaForm() { return Enter() && model_->HasXfaForm(); }

int32_t CPdfForm::GetFormAlignment() { return Enter() ? model_->GetFormAlignment() : 0; }

bool CPdfForm::SetFormAlignment(uint32_t quadding) {
  if (!Enter()) return false;
  // Alignments 0, 1 and 2 pass; from 3 on the call fails before the model is changed. The
  // parameter is unsigned, so a -1 from a caller arrives as 4294967295 and fails too.
  if (quadding >= 3) return Fail(PdfErrorCode::kNullOutPointer, false);
  model_->SetFormAlignment(static_cast<int>(quadding));
  return true;
}

IPdfFontObject* CPdfForm::GetDefaultFormFont() {
  if (!Enter()) return nullptr;
  return FontObject(model_->GetDefaultFormFont());
}

bool CPdfForm::SetDefaultFormFont(IPdfUnknown* font) {
  if (!Enter()) return false;
  if (!font) return Fail(PdfErrorCode::kNullOutPointer, false);
  model_->SetDefaultFormFont(GetEngineFont(font));
  return true;
}

IPdfFdfDocument* CPdfForm::ExportToFdf(IPdfWideString* sourcePath, bool simpleFileSpec) {
  if (!Enter()) return nullptr;
  if (!sourcePath) return Fail<IPdfFdfDocument*>(PdfErrorCode::kNullOutPointer, nullptr);
  return WrapExport(model_->ExportFdf(CPdfiumWideString(ReadWideArgument(sourcePath)), simpleFileSpec));
}

IPdfFdfDocument* CPdfForm::ExportFieldsToFdf(IPdfWideString* sourcePath, bool simpleFileSpec, IPdfFieldList* fields,
                                             bool include) {
  if (!Enter()) return nullptr;
  if (!sourcePath) return Fail<IPdfFdfDocument*>(PdfErrorCode::kNullOutPointer, nullptr);
  // The model takes include before simpleFileSpec, the other way round from this method. Both are
  // bool here, so a swap would still compile.
  return WrapExport(model_->ExportFdfFields(CPdfiumWideString(ReadWideArgument(sourcePath)), RecordsOf(fields),
                                            include, simpleFileSpec));
}

bool CPdfForm::ImportFromFdf(IPdfFdfDocument* fdf) {
  if (!Enter()) return false;
  if (!fdf) return Fail(PdfErrorCode::kNullOutPointer, false);
  bool known = false;
  // The lookup reports in known whether it recognised the object, and the document may be null
  // even then, as with an export that made none. Clearing the last error afterwards drops whatever
  // the lookup recorded. An unknown object, a missing document and a failed import all end as
  // kLoadFailed.
  const CPdfiumFdfDocument* document = FdfDocumentOf(fdf, &known);
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!known || !document || !model_->ImportFdf(document)) return Fail(PdfErrorCode::kLoadFailed, false);
  return true;
}

bool CPdfForm::ResetForm() {
  if (!Enter()) return false;
  return model_->ResetForm() || Fail(PdfErrorCode::kLoadFailed, false);
}

bool CPdfForm::ResetFields(IPdfFieldList* fields, bool include) {
  if (!Enter()) return false;
  return model_->ResetFields(RecordsOf(fields), include) || Fail(PdfErrorCode::kLoadFailed, false);
}

IPdfDefaultAppearance* CPdfForm::GetDefaultAppearance() {
  if (!Enter()) return nullptr;
  CDAString* record = model_->GetDefaultAppearance();
  if (!record) return Fail<IPdfDefaultAppearance*>(PdfErrorCode::kOutOfMemory, nullptr);
  return WrapDefaultAppearance(record);
}

bool CPdfForm::SetDefaultAppearance(IPdfDefaultAppearance* appearance) {
  if (!Enter()) return false;
  const CDAString* record = UnwrapDefaultAppearance(appearance);
  if (!record) return Fail(PdfErrorCode::kNullOutPointer, false);
  model_->SetDefaultAppearance(record);
  return true;
}

uint32_t CPdfForm::GetSigFlags() { return Enter() ? model_->GetSigFlags() : 0; }

bool CPdfForm::SetSigFlags(uint32_t flags) {
  if (!Enter()) return false;
  model_->SetSigFlags(flags);
  return true;
}

// Collects names and values as engine entries first and then copies them into a new string map as
// UTF-8 byte strings. A missing model is kInvalidArgument here, where Enter would report
// kNullOutPointer.
IPdfStringMap* CPdfForm::GetFieldValues(uint32_t mode, IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!model_) return Fail<IPdfStringMap*>(PdfErrorCode::kInvalidArgument, nullptr);
  CProgressAdapter adapter(progress);
  std::vector<CFormModel::FieldValueEntry> entries;
  // Modes above the int range collect nothing, as any other unknown mode.
  const int walk = mode <= 1 ? static_cast<int>(mode) : 2;
  if (!model_->ListFieldValues(walk, &entries, &adapter))
    return Fail<IPdfStringMap*>(PdfErrorCode::kInvalidArgument, nullptr);
  auto* map = new (std::nothrow) CPdfStringMap();
  if (!map) return Fail<IPdfStringMap*>(PdfErrorCode::kOutOfMemory, nullptr);
  for (const auto& entry : entries) {
    IPdfByteString* key = NewByteStringFromCString(entry.name.ToUTF8().AsView());
    IPdfByteString* value = NewByteStringFromCString(entry.value.ToUTF8().AsView());
    if (!key || !value || !map->Append(key, value, kPdfStringMapByteString)) {
      // A missing key or value stops the test before Append, so the one string that was made is
      // still owned here. Releasing the map then gives up the partly filled result.
      if (!key && value) value->Release();
      if (key && !value) key->Release();
      map->Release();
      return Fail<IPdfStringMap*>(PdfErrorCode::kOutOfMemory, nullptr);
    }
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return map;
}

bool CPdfForm::SetExportAnnotationsToFdf(bool exportAnnotations) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!model_) return Fail(PdfErrorCode::kInvalidOperation, false);
  model_->SetExportAnnotsToFdf(exportAnnotations);
  return true;
}

bool CPdfForm::GetExportAnnotationsToFdf() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!model_) return Fail(PdfErrorCode::kInvalidOperation, false);
  // False is a valid setting as well as the failure value above; the last error separates the two.
  return model_->GetExportAnnotsToFdf();
}

bool CPdfForm::ExportXfdf(IPdfWideString* outputPath, IPdfWideString* sourcePath, uint32_t exportOption,
                          IPdfFieldList* fields, uint32_t listedOnly, uint8_t includeAnnotations) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!model_) return Fail(PdfErrorCode::kInvalidOperation, false);
  // The leading :: picks the global function, as the bare name would find this method. The integer
  // flags count as true for any value but 0, and their order changes on the way:
  // includeAnnotations comes before the fields and exportOption last.
  return ::ExportXfdf(model_, ReadWideArgument(outputPath), ReadWideArgument(sourcePath), includeAnnotations != 0,
                      RecordsOf(fields), listedOnly != 0, exportOption != 0);
}

bool CPdfForm::ImportXfdf(IPdfWideString* path) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!model_) return Fail(PdfErrorCode::kInvalidOperation, false);
  return ::ImportXfdf(model_, ReadWideArgument(path));
}

IPdfWideString* CPdfForm::GetImportProblem() {
  if (!Enter()) return nullptr;
  std::wstring text;
  Utf8ToWide(model_->GetImportProblem().data(), model_->GetImportProblem().size(), &text);
  return NewWideStringFromCString(text);
}

IPdfForm* NewPdfForm(CEngineDocument* document) {
  // GetFormModel is asked only when the engine document has its PDF document. The test below also
  // refuses a model without a document of its own, since the form later passes that pointer on
  // unchecked.
  CFormModel* model = document && document->GetPdfDocument() ? document->GetFormModel() : nullptr;
  if (!model || !model->GetDocument()) return Fail<IPdfForm*>(PdfErrorCode::kInvalidOperation, nullptr);
  auto* form = new (std::nothrow) CPdfForm(model);
  if (!form) return Fail<IPdfForm*>(PdfErrorCode::kOutOfMemory, nullptr);
  SetPdfLastError(PdfErrorCode::kSuccess);
  return form;
}
