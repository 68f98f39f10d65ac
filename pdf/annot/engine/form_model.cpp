/*
 * Ties engine records of form fields to the platform's interactive form and to the AcroForm
 * dictionary behind both. Loading repairs the dictionary tree, builds the platform form over it
 * and then makes records from the platform's fields, in that order. Lookups usually ask the
 * platform first and map its answer back to a record through the field or widget dictionary,
 * because platform objects can be replaced while dictionaries stay. Form-level settings are mostly
 * read and written straight in the AcroForm, while fonts, name checks and resets go to the
 * platform form.
 */
#include "pdf/annot/engine/form_model.h"

#include <algorithm>
#include <new>
#include <utility>
#include <set>

#include "pdf/annot/engine/da_string.h"
#include "pdf/annot/engine/form_control_record.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/form_limits.h"
#include "pdf/annot/engine/form_normalization.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/form/pdfium_form_control.h"
#include "platform/pdf/form/pdfium_form_field.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_string.h"

// Construct has to run before LoadFormFields, which returns at once while there is no platform
// form. A document without catalog therefore still gets a model, just one without fields; null
// means the allocation failed. The caller owns the returned pointer.
CFormModel* NewFormModel(CEngineDocument* document) {
  auto* model = new (std::nothrow) CFormModel(document);
  if (!model) return nullptr;
  model->Construct();
  model->LoadFormFields();
  return model;
}

CFormModel::CFormModel(CEngineDocument* document) : m_document(document) {}

CFormModel::~CFormModel() {
  // Members are destroyed in reverse order of declaration, which would leave the platform form,
  // declared first, until last. Resetting it here makes it go while the records still exist.
  m_platformForm.reset();
  m_nameCounters.clear();
  m_movedControls.clear();
  m_widgetFieldNames.clear();
  m_removedFields.clear();
  m_fields.clear();
}

void CFormModel::Construct() {
  CPdfiumDocument* document = GetPdfDocument();
  if (!document || !document->GetRoot()) return;
  // The repair comes first so that the platform form is built from the normalised field tree and
  // not from the tree as it was stored.
  NormalizeFormOnLoad(document);
  m_platformForm = std::make_unique<CPdfiumInterForm>(document, false);
}

// Pairs each bound record with its dictionary, runs the operation, then looks up the field that
// now belongs to that dictionary. Removed fields take part too if they still have a platform
// field; records without one are left alone. The caller must have checked that the platform form
// exists, and the dictionaries must outlive the operation, since they are the only link between
// old and new fields.
void CFormModel::KeepingRecordsBound(const std::function<void()>& operation) {
  // The dictionaries are taken first: the old platform fields may be gone
  // once the operation returns.
  std::vector<std::pair<std::shared_ptr<CFormFieldRecord>, CPdfiumDictionary*>> bound;
  for (FieldList* list : {&m_fields, &m_removedFields}) {
    for (const auto& record : *list) {
      if (record && record->GetPlatformField()) bound.emplace_back(record, record->GetFieldDict());
    }
  }
  operation();
  // The lookup goes by dictionary because the record's old field pointer may already dangle at
  // this point.
  for (auto& [record, dict] : bound) record->ResetPlatformField(m_platformForm->GetFieldByDict(dict));
}

CPdfiumDocument* CFormModel::GetPdfDocument() const { return m_document ? m_document->GetPdfDocument() : nullptr; }

void CFormModel::LoadFormFields() {
  if (!m_platformForm) return;
  // Every platform field once, in the platform's order.
  for (size_t i = 0; i < m_platformForm->CountFields(); ++i) {
    CPdfiumFormField* field = m_platformForm->GetField(i);
    if (!field) continue;
    std::shared_ptr<CFormFieldRecord> record = AddFieldRecord(field);
    if (!record) continue;
    // A widget without Rect gets no control record; the document keeps it.
    auto& controls = record->GetFieldControls();
    // Walking from the back keeps the remaining indices valid across erase. With three controls
    // and the middle one lacking Rect, index 2 is checked first, then erasing index 1 shifts only
    // that checked entry, and index 0 is still to come.
    for (size_t k = controls.size(); k-- > 0;) {
      const CPdfiumDictionary* widget = controls[k] ? controls[k]->GetWidget() : nullptr;
      if (!widget || !widget->KeyExist("Rect")) controls.erase(controls.begin() + static_cast<std::ptrdiff_t>(k));
    }
  }
}

CPdfiumDictionary* CFormModel::GetAcroForm() const {
  CPdfiumDocument* document = GetPdfDocument();
  CPdfiumDictionary* catalog = document ? document->GetRoot() : nullptr;
  return catalog ? catalog->GetDictFor("AcroForm") : nullptr;
}

// Used by setters alone, so that reading a setting leaves a document without AcroForm as it is. A
// new AcroForm is an indirect dictionary that starts with an empty Fields array. Null means there
// is no catalog to hang it on or the dictionary could not be made.
CPdfiumDictionary* CFormModel::GetOrCreateAcroForm() {
  if (CPdfiumDictionary* form = GetAcroForm()) return form;
  CPdfiumDocument* document = GetPdfDocument();
  CPdfiumDictionary* catalog = document ? document->GetRoot() : nullptr;
  if (!catalog) return nullptr;
  CPdfiumDictionary* made = document->NewIndirect<CPdfiumDictionary>();
  if (!made) return nullptr;
  made->SetNewFor<CPdfiumArray>("Fields");
  catalog->SetFor("AcroForm", made, document);
  // Reads the entry back through the catalog, so the caller gets the dictionary that later
  // GetAcroForm calls will find.
  return catalog->GetDictFor("AcroForm");
}

// ---------------------------------------------------------------------------
// Fonts

CPdfiumFont* CFormModel::AddDefaultSystemFont() { return nullptr; }
CPdfiumFont* CFormModel::AddSystemFontByName(const CPdfiumWideString&, uint8_t) { return nullptr; }
CPdfiumFont* CFormModel::AddSystemFontByName(const CPdfiumByteString&, uint8_t) { return nullptr; }
CPdfiumFont* CFormModel::AddNativeFontForCharset(uint8_t) { return nullptr; }

CPdfiumFont* CFormModel::AddStandardFormFont(const CPdfiumByteString& name) {
  CPdfiumDocument* document = GetPdfDocument();
  if (!document || name.IsEmpty()) return nullptr;
  return CPdfiumInterForm::AddStandardFont(document, name);
}

// ---------------------------------------------------------------------------
// Form-level settings

bool CFormModel::IsAppearanceUpdateEnabled() { return CPdfiumInterForm::IsUpdateAPEnabled(); }
void CFormModel::EnableAppearanceUpdate(bool enabled) { CPdfiumInterForm::SetUpdateAP(enabled); }

bool CFormModel::GetNeedAppearances() const {
  const CPdfiumDictionary* form = m_platformForm ? GetAcroForm() : nullptr;
  return form && form->GetBooleanFor("NeedAppearances");
}

// Writing false also creates a missing AcroForm, although a missing one already reads as false.
void CFormModel::SetNeedAppearances(bool need) {
  CPdfiumDictionary* form = m_platformForm ? GetOrCreateAcroForm() : nullptr;
  if (form) form->SetNewFor<CPdfiumBoolean>("NeedAppearances", need);
}

// Tests for the key alone; the kind and content of the XFA entry play no part.
bool CFormModel::HasXfaForm() const {
  const CPdfiumDictionary* form = m_platformForm ? GetAcroForm() : nullptr;
  return form && form->KeyExist("XFA");
}

int CFormModel::GetFormAlignment() const {
  const CPdfiumDictionary* form = m_platformForm ? GetAcroForm() : nullptr;
  // 0 is left-justified, the PDF default for Q, so a missing form or entry reads as left.
  return form ? form->GetIntegerFor("Q") : 0;
}

void CFormModel::SetFormAlignment(int alignment) {
  CPdfiumDictionary* form = m_platformForm ? GetOrCreateAcroForm() : nullptr;
  if (form) form->SetNewFor<CPdfiumNumber>("Q", alignment);
}

CPdfiumFont* CFormModel::GetDefaultFormFont() const {
  return m_platformForm ? m_platformForm->GetDefaultFormFont() : nullptr;
}

void CFormModel::SetDefaultFormFont(CPdfiumFont* font) {
  if (!m_platformForm || !font) return;
  m_platformForm->SetDefaultFormFont(font);
  // The font is set through the platform form, which is then marked as modified; the setters that
  // write the AcroForm directly do not set this mark.
  m_platformForm->SetModified(true);
}

CDAString* CFormModel::GetDefaultAppearance() const {
  if (!m_platformForm) return nullptr;
  const CPdfiumDictionary* form = GetAcroForm();
  return NewDAString(form ? form->GetStringFor("DA") : CPdfiumByteString());
}

void CFormModel::SetDefaultAppearance(const CDAString* record) {
  if (!m_platformForm || !record) return;
  if (CPdfiumDictionary* form = GetOrCreateAcroForm()) form->SetNewFor<CPdfiumString>("DA", GetDAText(record));
}

uint32_t CFormModel::GetSigFlags() const {
  const CPdfiumDictionary* form = m_platformForm ? GetAcroForm() : nullptr;
  return form ? static_cast<uint32_t>(form->GetIntegerFor("SigFlags")) : 0;
}

void CFormModel::SetSigFlags(uint32_t flags) {
  CPdfiumDictionary* form = m_platformForm ? GetAcroForm() : nullptr;
  // The dictionary stores a signed number, and GetSigFlags casts it back, so the bit pattern
  // survives the round trip: 0x80000000 is stored as -2147483648 and read as 0x80000000 again.
  if (form) form->SetNewFor<CPdfiumNumber>("SigFlags", static_cast<int32_t>(flags));
}

// ---------------------------------------------------------------------------
// Lookups

namespace {

// 0 stands for a null field, a field without dictionary and a direct dictionary, which has no
// object number.
uint32_t ObjNumOf(const CPdfiumFormField* field) {
  const CPdfiumDictionary* dict = field ? field->GetFieldDict() : nullptr;
  return dict ? dict->GetObjNum() : 0;
}

// The common step from a platform field to its record; the first match in list order wins, and
// null or a field without dictionary gives null.
std::shared_ptr<CFormFieldRecord> FindByObjNum(const CFormModel::FieldList& list, const CPdfiumFormField* field) {
  if (!field || !field->GetFieldDict()) return nullptr;
  const uint32_t number = ObjNumOf(field);
  for (const auto& record : list) {
    if (!record) continue;
    // Direct dictionaries share the number 0, so comparing numbers would make two different ones
    // equal. They are compared by address instead, while indirect ones match by number even if the
    // platform field object is a new one.
    if (number ? record->GetFieldObjNum() == number : record->GetFieldDict() == field->GetFieldDict()) return record;
  }
  return nullptr;
}

}  // namespace

// The result follows the platform's order, not that of m_fields, and leaves out platform fields
// that have no record.
CFormModel::FieldList CFormModel::FindFieldsByName(const CPdfiumWideString& name) const {
  FieldList found;
  if (!m_platformForm) return found;
  for (size_t i = 0; i < m_platformForm->CountFields(name); ++i) {
    if (auto record = FindByObjNum(m_fields, m_platformForm->GetField(i, name))) found.push_back(record);
  }
  return found;
}

// Appends to the list without clearing it, as the other lookups with an out list do.
void CFormModel::GetAllFields(FieldList* out) const {
  if (!out) return;
  for (const auto& record : m_fields) {
    if (record) out->push_back(record);
  }
}

std::vector<CPdfiumWideString> CFormModel::GetAllFieldNames() const {
  return m_platformForm ? m_platformForm->GetAllFieldNames() : std::vector<CPdfiumWideString>();
}

// The dictionary serves to work out the full name; the search then goes by that name. Of several
// fields with the same full name the first is taken, whichever dictionary was passed in.
std::shared_ptr<CFormFieldRecord> CFormModel::FindFieldByDict(const CPdfiumDictionary* dict) const {
  if (!m_platformForm || !dict) return nullptr;
  const CPdfiumWideString name = CPdfiumFormField::GetFullNameOf(dict);
  for (size_t i = 0; i < m_platformForm->CountFields(name); ++i) {
    CPdfiumFormField* field = m_platformForm->GetField(i, name);
    // The platform may list fields for a name that are not exactly of that name, hence the
    // comparison. The first exact match ends the search, even if it has no record and the answer
    // is null.
    if (field && field->GetFullName() == name) return FindByObjNum(m_fields, field);
  }
  return nullptr;
}

std::shared_ptr<CFormFieldRecord> CFormModel::FindFieldOfPlatformField(const CPdfiumFormField* field) const {
  return FindByObjNum(m_fields, field);
}

// Takes a platform field, and matches by that field's dictionary among the removed records.
std::shared_ptr<CFormFieldRecord> CFormModel::FindRemovedFieldByDict(const CPdfiumFormField* field) const {
  return FindByObjNum(m_removedFields, field);
}

std::shared_ptr<CFormFieldRecord> CFormModel::FindFieldByWidget(const CPdfiumDictionary* widget) const {
  if (!widget) return nullptr;
  for (const auto& record : m_fields) {
    if (record && record->FindControlOfWidget(widget)) return record;
  }
  return nullptr;
}

// Detached controls are searched through the whole list before ordinary ones. If the first record
// still holds the widget as a control and the second has it as a detached one, the second is
// returned; a single loop testing both would return the first.
std::shared_ptr<CFormFieldRecord> CFormModel::FindRemovedFieldByWidget(const CPdfiumDictionary* widget) const {
  if (!widget) return nullptr;
  for (const auto& record : m_removedFields) {
    if (record && record->FindDetachedControl(widget)) return record;
  }
  for (const auto& record : m_removedFields) {
    if (record && record->FindControlOfWidget(widget)) return record;
  }
  return nullptr;
}

// Goes by the widget dictionary and not by the platform control's address. Removed fields are not
// searched, so a control that lives only there gives null.
std::shared_ptr<CFormControlRecord> CFormModel::FindControlForPlatformControl(
    const CPdfiumFormControl* control) const {
  const CPdfiumDictionary* widget = control ? control->GetWidget() : nullptr;
  if (!widget) return nullptr;
  for (const auto& record : m_fields) {
    if (!record) continue;
    if (auto found = record->FindControlOfWidget(widget)) return found;
  }
  return nullptr;
}

void CFormModel::FindControlsByName(const CPdfiumWideString& name, ControlList* out) const {
  if (!m_platformForm || !out) return;
  for (size_t i = 0; i < m_platformForm->CountFields(name); ++i) {
    CPdfiumFormField* field = m_platformForm->GetField(i, name);
    // The null test sits in the loop condition, so a missing field simply contributes no controls.
    // Controls without record, such as widgets dropped at load for lack of Rect, are left out.
    for (size_t k = 0; field && k < field->CountControls(); ++k) {
      if (auto record = FindControlForPlatformControl(field->GetControl(k))) out->push_back(record);
    }
  }
}

void CFormModel::FindControlsOnPage(CEnginePage* page, ControlList* out) const {
  if (!m_platformForm || !page || !out || !page->GetPageDict()) return;
  for (CPdfiumFormControl* control : m_platformForm->GetControlsOfPage(page->GetPageDict())) {
    if (auto record = FindControlForPlatformControl(control)) out->push_back(record);
  }
}

std::shared_ptr<CFormControlRecord> CFormModel::FindControlAtPoint(CEnginePage* page, float x, float y) const {
  if (!m_platformForm || !page || !page->GetPageDict()) return nullptr;
  // The point is handed on unchanged, and a miss comes back as null because the inner lookup
  // accepts a null control.
  return FindControlForPlatformControl(m_platformForm->GetControlAtPoint(page->GetPageDict(), CPdfiumPoint{x, y}));
}

// ---------------------------------------------------------------------------
// Names, calculation order, fonts, reset

bool CFormModel::ValidateNewFieldName(int type, const CPdfiumWideString& name) const {
  if (!m_platformForm) return false;
  const CPdfiumWideString copy = name;
  // The type number is taken as the platform's field code without conversion or range check.
  return m_platformForm->ValidateFieldName(copy, static_cast<PdfiumFieldCode>(type));
}

bool CFormModel::ValidateFieldRename(const std::shared_ptr<CFormFieldRecord>& field, CPdfiumWideString* name) const {
  if (!m_platformForm || !field || !field->GetPlatformField() || !name || name->IsEmpty()) return false;
  return m_platformForm->ValidateFieldName(*name, field->GetPlatformField()->GetFieldCode(), field->GetPlatformField());
}

bool CFormModel::ValidateControlRename(const std::shared_ptr<CFormControlRecord>& control,
                                       CPdfiumWideString* name) const {
  CPdfiumFormControl* platform = control ? control->GetPlatformControl() : nullptr;
  if (!m_platformForm || !platform || !platform->GetField() || !name || name->IsEmpty()) return false;
  return m_platformForm->ValidateFieldName(*name, platform->GetField()->GetFieldCode(), platform->GetField(),
                                           platform);
}

// Entries whose field has no record are dropped, so the list can be shorter than CO.
void CFormModel::GetCalculationOrder(FieldList* out) const {
  if (!m_platformForm || !out) return;
  for (int i = 0; i < m_platformForm->CountFieldsInCalculationOrder(); ++i) {
    if (auto record = FindByObjNum(m_fields, m_platformForm->GetFieldInCalculationOrder(i))) out->push_back(record);
  }
}

// Replaces the whole order and returns the number of entries written. Given a null record, a
// record with object number 0 and one with number 12, it writes a single reference to 12 and
// returns 1. An empty list writes an empty CO and returns 0, the same result as without a form.
int CFormModel::SetCalculationOrder(const FieldList& fields) {
  CPdfiumDictionary* form = m_platformForm ? GetOrCreateAcroForm() : nullptr;
  CPdfiumDocument* document = GetPdfDocument();
  if (!form || !document) return 0;
  form->RemoveFor("CO");
  auto order = std::make_unique<CPdfiumArray>();
  int written = 0;
  for (const auto& record : fields) {
    // CO holds references, and a dictionary without object number cannot be referred to.
    if (!record || !record->GetFieldObjNum()) continue;
    order->AppendNew<CPdfiumReference>(document, record->GetFieldObjNum());
    ++written;
  }
  form->SetFor("CO", std::move(order));
  return written;
}

void CFormModel::GetFormFonts(std::vector<FormFontEntry>* out) const {
  if (!m_platformForm || !out) return;
  for (size_t i = 0; i < m_platformForm->CountFormFonts(); ++i) {
    FormFontEntry entry;
    entry.font = m_platformForm->GetFormFont(i, &entry.tag);
    out->push_back(entry);
  }
}

// The tag asked for is returned even when no font has it, so callers must test the font to see
// whether it was found.
FormFontEntry CFormModel::GetFormFontByTag(const CPdfiumByteString& tag) const {
  FormFontEntry entry;
  if (!m_platformForm) return entry;
  entry.font = m_platformForm->GetFormFont(tag);
  entry.tag = tag;
  return entry;
}

FormFontEntry CFormModel::GetFormFontByName(const CPdfiumByteString& fontName) const {
  FormFontEntry entry;
  if (m_platformForm) entry.font = m_platformForm->GetFormFontByName(fontName, &entry.tag);
  return entry;
}

FormFontEntry CFormModel::FindFormFontByName(const CPdfiumWideString& fontName) const {
  return GetFormFontByName(fontName.ToUTF8());
}

FormFontEntry CFormModel::GetNativeFormFontForCharset(uint8_t charset) const {
  FormFontEntry entry;
  if (m_platformForm) entry.font = m_platformForm->GetNativeFormFont(charset, &entry.tag);
  return entry;
}

// The mirror case of the lookup by tag: the font is returned as given, and an empty tag tells that
// the form does not list it.
FormFontEntry CFormModel::FindFormFontTag(CPdfiumFont* font) const {
  FormFontEntry entry;
  if (!m_platformForm) return entry;
  entry.font = font;
  if (!m_platformForm->FindFormFont(font, &entry.tag)) entry.tag = CPdfiumByteString();
  return entry;
}

CPdfiumByteString CFormModel::AddFormFont(CPdfiumFont* font) {
  if (!m_platformForm || !font) return CPdfiumByteString();
  CPdfiumByteString tag = m_platformForm->AddFormFont(font);
  m_platformForm->SetModified(true);
  return tag;
}

// The platform has no native fonts to add: the default resources' font of
// the charset, or an entry without font.
FormFontEntry CFormModel::AddNativeFormFontForCharset(uint8_t charset) { return GetNativeFormFontForCharset(charset); }

// Either half of the entry is enough. With both set, the tag is removed first and then the font.
void CFormModel::RemoveFormFont(const FormFontEntry& entry) {
  if (!m_platformForm) return;
  if (!entry.tag.IsEmpty()) m_platformForm->RemoveFormFont(entry.tag);
  if (entry.font) m_platformForm->RemoveFormFont(entry.font);
}

bool CFormModel::ResetForm() { return m_platformForm && m_platformForm->ResetForm(false); }

bool CFormModel::ResetFields(const FieldList& fields, bool include) {
  if (!m_platformForm) return false;
  std::vector<CPdfiumFormField*> platform;
  ToPlatformFieldArray(fields, &platform);
  return m_platformForm->ResetForm(platform, include, false);
}

void CFormModel::ReloadForm() {
  if (!m_platformForm) return;
  // Reloading may replace the platform's field objects, so the records must be bound again by
  // dictionary afterwards.
  KeepingRecordsBound([this] { m_platformForm->ReloadForm(); });
}

// Gives the record of the field the platform reports. Null can also mean that there is no platform
// form or that the reported field has no record, so it does not by itself prove that the check
// passed.
std::shared_ptr<CFormFieldRecord> CFormModel::CheckRequiredFields(const FieldList& fields, bool include) const {
  if (!m_platformForm) return nullptr;
  std::vector<CPdfiumFormField*> platform;
  ToPlatformFieldArray(fields, &platform);
  return FindByObjNum(m_fields, m_platformForm->CheckRequiredFields(platform, include));
}

// Records without platform field are skipped, so positions in the two lists need not correspond.
void CFormModel::ToPlatformFieldArray(const FieldList& fields, std::vector<CPdfiumFormField*>* out) const {
  if (!out) return;
  for (const auto& record : fields) {
    if (record && record->GetPlatformField()) out->push_back(record->GetPlatformField());
  }
}

bool CFormModel::IsFieldWidget(const CPdfiumDictionary* dict) {
  if (!dict || dict->GetNameFor("Subtype") != "Widget") return false;
  std::set<const CPdfiumDictionary*> seen;
  // The size is tested before the node is inserted, so the widget itself and up to 64 ancestors
  // are looked at, 65 nodes in total. An FT further up is not found.
  for (const CPdfiumDictionary* node = dict; node && seen.size() <= form_limits::kMaxParentChain;
       node = node->GetDictFor("Parent")) {
    // A node met twice means the Parent chain is a loop; as no node passed so far had FT, going
    // round again would find none.
    if (!seen.insert(node).second) return false;
    if (node->KeyExist("FT")) return true;
  }
  return false;
}

void CFormModel::FixPageFields(CEnginePage* page) {
  if (!page || !page->GetPlatformPage() || !m_platformForm || !page->GetPageDict()) return;
  // The platform has to register the page's widgets first; otherwise GetControlByDict below would
  // find no control for the new ones.
  m_platformForm->FixPageFields(page->GetPageDict());
  const CPdfiumArray* annots = page->GetPageDict()->GetArrayFor("Annots");
  for (size_t i = annots ? annots->GetCount() : 0; i-- > 0;) {
    const CPdfiumDictionary* widget = annots->GetDictAt(i);
    if (!IsFieldWidget(widget)) continue;
    CPdfiumFormControl* control = m_platformForm->GetControlByDict(widget);
    CPdfiumFormField* field = control ? control->GetField() : nullptr;
    // The lookup keeps a field with several widgets on the page, or one loaded earlier, from
    // getting a second record.
    if (field && !FindByObjNum(m_fields, field)) AddFieldRecord(field);
  }
}
