#include "platform/pdf/form/pdfium_inter_form.h"

#include <algorithm>
#include <atomic>
#include <functional>

#include "platform/pdf/annot/pdfium_annot.h"
#include "platform/pdf/annot/pdfium_annot_list.h"
#include "platform/pdf/annot/pdfium_field_attr.h"
#include "platform/pdf/base/limits.h"
#include "platform/pdf/base/pdfium_code_page.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/document/pdfium_file_locator.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/form/pdfium_fdf_document.h"
#include "platform/pdf/form/pdfium_field_appearance.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/object/pdfium_text_string.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"

namespace {

std::atomic<bool> g_updateAP{true};

// The widget annotation's own keys: they move with a widget that leaves
// its field's dictionary, and come along when one is folded back in.
constexpr std::string_view kWidgetKeys[] = {
    "Type", "Subtype", "Rect", "F",  "AP", "AS", "MK", "BS", "Border", "BE", "P",
    "H",    "A",       "StructParent", "OC", "NM", "M",  "C",  "CA",     "Contents",
};
// Additional-action triggers of a widget annotation (the others are the
// field's).
constexpr std::string_view kWidgetActions[] = {"E", "X", "D", "U", "Fo", "Bl", "PO", "PC", "PV", "PI"};

bool IsWidgetKey(std::string_view key) {
  return std::find(std::begin(kWidgetKeys), std::end(kWidgetKeys), key) != std::end(kWidgetKeys);
}

bool IsWidgetAction(std::string_view key) {
  return std::find(std::begin(kWidgetActions), std::end(kWidgetActions), key) != std::end(kWidgetActions);
}

// Stores a copy of `value` under `key` of `target` (references stay
// references).
void CopyEntry(CPdfiumDictionary* target, std::string_view key, const CPdfiumObject* value) {
  if (!value) return;
  std::unique_ptr<CPdfiumObject> copy = value->Clone();
  if (copy) target->SetFor(key, std::move(copy));
}

bool HoldsDict(const CPdfiumObject* element, const CPdfiumDictionary* dict) {
  return element && element->GetDirect() == dict;
}

// The character set of a font: the CJK collections of CID fonts, 2 for
// symbolic fonts, 0 otherwise.
uint8_t FontCharset(const CPdfiumFont* font) {
  if (font->IsCIDFont()) {
    const CPdfiumArray* descendants = font->GetFontDict()->GetArrayFor("DescendantFonts");
    const CPdfiumDictionary* cid = descendants ? descendants->GetDictAt(0) : nullptr;
    const CPdfiumDictionary* info = cid ? cid->GetDictFor("CIDSystemInfo") : nullptr;
    CPdfiumByteString ordering = info ? info->GetStringFor("Ordering") : CPdfiumByteString();
    if (ordering == "GB1") return 134;
    if (ordering == "CNS1") return 136;
    if (ordering == "Japan1") return 128;
    if (ordering == "Korea1") return 129;
    return 0;
  }
  int number = font->GetStandardFontNumber();
  if (number == 12 || number == 13 || font->IsSymbolicFont()) return 2;
  return 0;
}

// The appearance generator the annotation list calls under
// NeedAppearances.
void GenerateForAnnotList(CPdfiumDocument* document, CPdfiumDictionary* widget) {
  if (CPdfiumInterForm::IsUpdateAPEnabled()) CPdfiumFieldAppearance::GenerateWidget(document, widget, false);
}

[[maybe_unused]] const bool g_generatorInstalled =
    (CPdfiumAnnotList::SetWidgetAppearanceGenerator(&GenerateForAnnotList), true);

}  // namespace

CPdfiumInterForm::CPdfiumInterForm(CPdfiumDocument* document, bool generateAppearances)
    : document_(document), generateAppearances_(generateAppearances) {
  LoadFields();
}

CPdfiumInterForm::~CPdfiumInterForm() {
  if (fonts_.empty()) return;
  CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(document_);
  for (const auto& [dict, font] : fonts_) {
    if (cache && font) cache->ReleaseFont(font);
  }
}

bool CPdfiumInterForm::IsUpdateAPEnabled() { return g_updateAP.load(); }

void CPdfiumInterForm::SetUpdateAP(bool enabled) { g_updateAP.store(enabled); }

bool CPdfiumInterForm::GeneratesAppearances() const { return generateAppearances_ && IsUpdateAPEnabled(); }

CPdfiumDictionary* CPdfiumInterForm::GetFormDict() const {
  CPdfiumDictionary* root = document_ ? document_->GetRoot() : nullptr;
  return root ? root->GetDictFor("AcroForm") : nullptr;
}

CPdfiumDictionary* CPdfiumInterForm::GetOrCreateFormDict() {
  if (CPdfiumDictionary* form = GetFormDict()) return form;
  return InitInterFormDict(document_);
}

bool CPdfiumInterForm::NeedAppearances() const { return PdfiumDictOrEmpty(GetFormDict()).GetBooleanFor("NeedAppearances"); }

int CPdfiumInterForm::GetFormAlignment() const { return PdfiumDictOrEmpty(GetFormDict()).GetIntegerFor("Q"); }

// ---------------------------------------------------------------------------
// Field tree

void CPdfiumInterForm::LoadFields() {
  fields_.clear();
  controlMap_.clear();
  controlCount_ = 0;
  FieldsChanged();
  const CPdfiumArray* fields = PdfiumDictOrEmpty(GetFormDict()).GetArrayFor("Fields");
  if (!fields) return;
  std::set<const CPdfiumDictionary*> visited;
  for (size_t i = 0; i < fields->GetCount(); ++i) LoadField(fields->GetDictAt(i), 0, &visited);
}

void CPdfiumInterForm::LoadField(CPdfiumDictionary* dict, int depth, std::set<const CPdfiumDictionary*>* visited) {
  if (!dict || depth > pdfium_limits::kMaxFieldInheritanceDepth || !visited->insert(dict).second) return;
  const CPdfiumArray* kids = dict->GetArrayFor("Kids");
  bool fieldKids = false;
  for (size_t i = 0; kids && i < kids->GetCount() && !fieldKids; ++i) {
    const CPdfiumDictionary* kid = kids->GetDictAt(i);
    fieldKids = kid && (kid->KeyExist("T") || kid->GetArrayFor("Kids"));
  }
  if (!fieldKids) {
    AddTerminalField(dict);
    return;
  }
  for (size_t i = 0; i < kids->GetCount(); ++i) LoadField(kids->GetDictAt(i), depth + 1, visited);
}

CPdfiumFormField* CPdfiumInterForm::AddTerminalField(CPdfiumDictionary* dict) {
  if (!dict || controlCount_ >= pdfium_limits::kMaxFormControls) return nullptr;
  if (CPdfiumFormField* existing = GetFieldByDict(dict)) return existing;
  fields_.push_back(std::make_unique<CPdfiumFormField>(this, dict));
  CPdfiumFormField* field = fields_.back().get();
  const CPdfiumArray* kids = dict->GetArrayFor("Kids");
  if (kids && !kids->IsEmpty()) {
    for (size_t i = 0; i < kids->GetCount(); ++i) AttachControl(field, kids->GetDictAt(i));
  } else if (dict->GetNameFor("Subtype") == "Widget" || dict->KeyExist("Rect")) {
    AttachControl(field, dict);
  }
  FieldsChanged();
  return field;
}

CPdfiumFormControl* CPdfiumInterForm::AttachControl(CPdfiumFormField* field, CPdfiumDictionary* widget) {
  if (!field || !widget || controlMap_.count(widget) || controlCount_ >= pdfium_limits::kMaxFormControls) {
    return nullptr;
  }
  CPdfiumFormControl* control = field->AddControl(std::make_unique<CPdfiumFormControl>(field, widget));
  controlMap_[widget] = control;
  ++controlCount_;
  return control;
}

const std::map<CPdfiumWideString, std::vector<size_t>>& CPdfiumInterForm::NameIndex() const {
  if (!indexValid_) {
    nameIndex_.clear();
    for (size_t i = 0; i < fields_.size(); ++i) nameIndex_[fields_[i]->GetFullName()].push_back(i);
    indexValid_ = true;
  }
  return nameIndex_;
}

std::vector<CPdfiumFormField*> CPdfiumInterForm::FieldsUnder(const CPdfiumWideString& name) const {
  std::vector<CPdfiumFormField*> result;
  if (name.IsEmpty()) {
    for (const auto& field : fields_) result.push_back(field.get());
    return result;
  }
  const auto& index = NameIndex();
  std::vector<size_t> positions;
  auto exact = index.find(name);
  if (exact != index.end()) positions = exact->second;
  CPdfiumWideString prefix = name;
  prefix += L".";
  for (auto it = index.lower_bound(prefix); it != index.end() && it->first.StartsWith(prefix.AsView()); ++it) {
    positions.insert(positions.end(), it->second.begin(), it->second.end());
  }
  std::sort(positions.begin(), positions.end());
  for (size_t position : positions) result.push_back(fields_[position].get());
  return result;
}

size_t CPdfiumInterForm::CountFields(const CPdfiumWideString& name) const {
  return name.IsEmpty() ? fields_.size() : FieldsUnder(name).size();
}

CPdfiumFormField* CPdfiumInterForm::GetField(size_t index, const CPdfiumWideString& name) const {
  if (name.IsEmpty()) return index < fields_.size() ? fields_[index].get() : nullptr;
  std::vector<CPdfiumFormField*> fields = FieldsUnder(name);
  return index < fields.size() ? fields[index] : nullptr;
}

std::vector<CPdfiumWideString> CPdfiumInterForm::GetAllFieldNames() const {
  std::vector<CPdfiumWideString> names;
  names.reserve(fields_.size());
  for (const auto& field : fields_) names.push_back(field->GetFullName());
  return names;
}

CPdfiumFormField* CPdfiumInterForm::GetFieldByDict(const CPdfiumDictionary* dict) const {
  if (!dict) return nullptr;
  for (const auto& field : fields_) {
    if (field->GetFieldDict() == dict) return field.get();
  }
  return nullptr;
}

CPdfiumFormControl* CPdfiumInterForm::GetControlByDict(const CPdfiumDictionary* widget) const {
  auto found = controlMap_.find(widget);
  return found == controlMap_.end() ? nullptr : found->second;
}

std::vector<CPdfiumFormControl*> CPdfiumInterForm::GetControlsOfPage(const CPdfiumDictionary* pageDict) const {
  std::vector<CPdfiumFormControl*> controls;
  const CPdfiumArray* annots = PdfiumDictOrEmpty(pageDict).GetArrayFor("Annots");
  for (size_t i = 0; annots && i < annots->GetCount(); ++i) {
    if (CPdfiumFormControl* control = GetControlByDict(annots->GetDictAt(i))) controls.push_back(control);
  }
  return controls;
}

CPdfiumFormControl* CPdfiumInterForm::GetControlAtPoint(const CPdfiumDictionary* pageDict, const CPdfiumPoint& point,
                                                        int* zOrder) const {
  CPdfiumFormControl* hit = nullptr;
  const CPdfiumArray* annots = PdfiumDictOrEmpty(pageDict).GetArrayFor("Annots");
  for (size_t i = 0; annots && i < annots->GetCount(); ++i) {
    CPdfiumDictionary* widget = annots->GetDictAt(i);
    CPdfiumFormControl* control = GetControlByDict(widget);
    if (!control || !CPdfiumAnnot(widget, document_).IsVisible(false)) continue;
    if (!control->GetRect().Contains(point)) continue;
    hit = control;
    if (zOrder) *zOrder = static_cast<int>(i);
  }
  return hit;
}

void CPdfiumInterForm::FixPageFields(const CPdfiumDictionary* pageDict) {
  const CPdfiumArray* annots = PdfiumDictOrEmpty(pageDict).GetArrayFor("Annots");
  for (size_t i = 0; annots && i < annots->GetCount(); ++i) {
    CPdfiumDictionary* widget = annots->GetDictAt(i);
    if (!widget || widget->GetNameFor("Subtype") != "Widget" || GetControlByDict(widget)) continue;
    if (!PdfiumGetFieldAttr(widget, "FT")) continue;
    CPdfiumDictionary* fieldDict = widget;
    if (!widget->KeyExist("T")) {
      if (CPdfiumDictionary* parent = widget->GetDictFor("Parent")) fieldDict = parent;
    }
    CPdfiumFormField* field = GetFieldByDict(fieldDict);
    if (!field) field = AddTerminalField(fieldDict);
    if (field && !GetControlByDict(widget)) AttachControl(field, widget);
  }
}

void CPdfiumInterForm::ReloadForm() { LoadFields(); }

// ---------------------------------------------------------------------------
// Calculation order

int CPdfiumInterForm::CountFieldsInCalculationOrder() const {
  const CPdfiumArray* order = PdfiumDictOrEmpty(GetFormDict()).GetArrayFor("CO");
  return order ? static_cast<int>(std::min(order->GetCount(), pdfium_limits::kMaxFormControls)) : 0;
}

CPdfiumFormField* CPdfiumInterForm::GetFieldInCalculationOrder(int index) const {
  if (index < 0 || index >= CountFieldsInCalculationOrder()) return nullptr;
  const CPdfiumArray* order = GetFormDict()->GetArrayFor("CO");
  const CPdfiumObject* element = order->GetDirectObjectAt(static_cast<size_t>(index));
  return element && element->IsDictionary() ? GetFieldByDict(element->AsDictionary()) : nullptr;
}

int CPdfiumInterForm::FindFieldInCalculationOrder(const CPdfiumFormField* field) const {
  int count = CountFieldsInCalculationOrder();
  for (int i = 0; field && i < count; ++i) {
    if (GetFieldInCalculationOrder(i) == field) return i;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Names and creation

bool CPdfiumInterForm::ValidateFieldName(const CPdfiumWideString& name, PdfiumFieldCode type,
                                         const CPdfiumFormField* excludedField,
                                         const CPdfiumFormControl* excludedControl) const {
  if (name.IsEmpty()) return false;
  const CPdfiumFormField* controlField = nullptr;
  if (excludedControl && excludedControl->GetField() && excludedControl->GetField()->CountControls() == 1) {
    controlField = excludedControl->GetField();
  }
  auto trimmed = [](std::wstring_view text) {
    while (!text.empty() && (text.back() == L'.' || text.back() == L' ')) text.remove_suffix(1);
    return text;
  };
  const std::wstring_view whole = trimmed(name.AsView());
  std::vector<std::pair<CPdfiumWideString, PdfiumFieldCode>> names;
  for (const auto& field : fields_) {
    if (field.get() == excludedField || field.get() == controlField) continue;
    names.emplace_back(field->GetFullName(), field->GetFieldCode());
  }
  const std::wstring_view text = name.AsView();
  size_t pos = 0;
  bool built = false;
  while (pos < text.size()) {
    while (pos < text.size() && (text[pos] == L'.' || text[pos] == L' ')) ++pos;
    if (pos >= text.size()) break;
    size_t end = text.find(L'.', pos);
    if (end == std::wstring_view::npos) end = text.size();
    std::wstring_view sofar = trimmed(text.substr(0, end));
    pos = end;
    if (sofar.empty()) continue;
    built = true;
    for (const auto& [fullName, code] : names) {
      std::wstring_view full = fullName.AsView();
      if (full == sofar && code != type) return false;
      if (sofar != whole) continue;
      if (full.size() > sofar.size() && full.substr(0, sofar.size()) == sofar && full[sofar.size()] == L'.') {
        return false;
      }
      if (sofar.size() > full.size() && sofar.substr(0, full.size()) == full && sofar[full.size()] == L'.') {
        return false;
      }
    }
  }
  return built;
}

CPdfiumFormField* CPdfiumInterForm::CreateField(PdfiumFieldCode type, const CPdfiumWideString& name, bool validate) {
  int code = static_cast<int>(type);
  if (code < 1 || code > 7 || name.IsEmpty() || !document_ || !document_->GetRoot()) return nullptr;
  if (validate && !ValidateFieldName(name, type)) return nullptr;
  const auto& index = NameIndex();
  auto existing = index.find(name);
  if (existing != index.end() && !existing->second.empty()) return fields_[existing->second.front()].get();
  static constexpr const char* kFieldTypes[] = {"", "Btn", "Btn", "Btn", "Ch", "Ch", "Tx", "Sig"};
  static constexpr int32_t kFlags[] = {0, 0x10000, 0, 0x8000, 0x20000, 0, 0, 0};
  CPdfiumDictionary* dict = document_->NewIndirect<CPdfiumDictionary>();
  if (!dict) return nullptr;
  dict->SetNewFor<CPdfiumName>("FT", kFieldTypes[code]);
  dict->SetNewFor<CPdfiumNumber>("Ff", kFlags[code]);
  return AddFieldDict(dict, name);
}

CPdfiumFormControl* CPdfiumInterForm::CreateControl(PdfiumFieldCode type, const CPdfiumWideString& name,
                                                    bool validate) {
  int code = static_cast<int>(type);
  if (code < 1 || code > 7 || name.IsEmpty() || !document_ || !document_->GetRoot()) return nullptr;
  if (validate && !ValidateFieldName(name, type)) return nullptr;
  auto makeWidget = [](CPdfiumDictionary* dict) {
    dict->SetNewFor<CPdfiumName>("Type", "Annot");
    dict->SetNewFor<CPdfiumName>("Subtype", "Widget");
    dict->SetNewFor<CPdfiumNumber>("F", 4);
  };
  const auto& index = NameIndex();
  auto existing = index.find(name);
  if (existing != index.end() && !existing->second.empty()) {
    CPdfiumFormField* field = fields_[existing->second.front()].get();
    CPdfiumDictionary* widget = document_->NewIndirect<CPdfiumDictionary>();
    if (!widget) return nullptr;
    makeWidget(widget);
    return AddControl(field, widget);
  }
  CPdfiumFormField* field = CreateField(type, name, false);
  if (!field) return nullptr;
  makeWidget(field->GetFieldDict());
  if (CPdfiumFormControl* control = GetControlByDict(field->GetFieldDict())) return control;
  return AttachControl(field, field->GetFieldDict());
}

void CPdfiumInterForm::UnlinkFieldDict(CPdfiumDictionary* dict) {
  auto removeFrom = [dict](CPdfiumArray* array) {
    for (size_t i = array ? array->GetCount() : 0; i-- > 0;) {
      if (HoldsDict(array->GetObjectAt(i), dict)) array->RemoveAt(i);
    }
  };
  if (CPdfiumDictionary* parent = dict->GetDictFor("Parent")) removeFrom(parent->GetArrayFor("Kids"));
  removeFrom(PdfiumDictOrEmpty(GetFormDict()).GetArrayFor("Fields"));
}

CPdfiumFormField* CPdfiumInterForm::AddFieldDict(CPdfiumDictionary* dict, const CPdfiumWideString& dottedName) {
  if (!dict || dottedName.IsEmpty() || !document_) return nullptr;
  std::vector<CPdfiumWideString> parts;
  std::wstring_view text = dottedName.AsView();
  for (size_t pos = 0; pos <= text.size();) {
    size_t end = text.find(L'.', pos);
    if (end == std::wstring_view::npos) end = text.size();
    if (end > pos) parts.emplace_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  if (parts.empty()) return nullptr;
  CPdfiumDictionary* form = GetOrCreateFormDict();
  if (!form) return nullptr;
  CPdfiumArray* fields = form->GetArrayFor("Fields");
  if (!fields) fields = form->SetNewFor<CPdfiumArray>("Fields");
  if (dict->IsDirect() && !dict->GetParent()) document_->AddIndirectObject(dict);
  if (dict->IsDirect()) return nullptr;
  // A dictionary that stands under that name already stays where it is.
  CPdfiumWideString joined;
  for (const CPdfiumWideString& part : parts) {
    if (!joined.IsEmpty()) joined += L".";
    joined += part;
  }
  if (CPdfiumFormField::GetFullNameOf(dict) == joined && dict->GetUnicodeTextFor("T") == parts.back()) {
    CPdfiumDictionary* holder = dict->GetDictFor("Parent");
    const CPdfiumArray* siblings = holder ? holder->GetArrayFor("Kids") : fields;
    bool linked = false;
    for (size_t i = 0; siblings && i < siblings->GetCount() && !linked; ++i) {
      linked = HoldsDict(siblings->GetObjectAt(i), dict);
    }
    if (linked) {
      if (CPdfiumFormField* field = GetFieldByDict(dict)) return field;
      std::set<const CPdfiumDictionary*> visited;
      size_t before = fields_.size();
      LoadField(dict, 0, &visited);
      return fields_.size() > before ? fields_[before].get() : nullptr;
    }
  }
  // Walk down to the parent node, making the missing ones.
  CPdfiumDictionary* parent = nullptr;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    CPdfiumArray* level = parent ? parent->GetArrayFor("Kids") : fields;
    CPdfiumDictionary* next = nullptr;
    for (size_t k = 0; level && k < level->GetCount() && !next; ++k) {
      CPdfiumDictionary* kid = level->GetDictAt(k);
      if (kid && kid != dict && kid->GetUnicodeTextFor("T") == parts[i]) next = kid;
    }
    if (next && GetFieldByDict(next)) return nullptr;
    if (!next) {
      next = document_->NewIndirect<CPdfiumDictionary>();
      if (!next) return nullptr;
      next->SetFor("T", CPdfiumString::FromUnicodeText(parts[i].AsView()));
      next->SetNewFor<CPdfiumArray>("Kids");
      if (parent) {
        next->SetFor("Parent", parent, document_);
        parent->GetArrayFor("Kids")->Append(next, document_);
      } else {
        fields->Append(next, document_);
      }
    }
    if (!next->GetArrayFor("Kids")) next->SetNewFor<CPdfiumArray>("Kids");
    parent = next;
  }
  if (CPdfiumFormField* old = GetFieldByDict(dict)) {
    for (size_t i = old->CountControls(); i-- > 0;) controlMap_.erase(old->GetControl(i)->GetWidget());
    controlCount_ -= old->CountControls();
    std::erase_if(fields_, [old](const auto& field) { return field.get() == old; });
  }
  UnlinkFieldDict(dict);
  dict->SetFor("T", CPdfiumString::FromUnicodeText(parts.back().AsView()));
  if (parent) {
    dict->SetFor("Parent", parent, document_);
    parent->GetArrayFor("Kids")->Append(dict, document_);
  } else {
    dict->RemoveFor("Parent");
    fields->Append(dict, document_);
  }
  modified_ = true;
  FieldsChanged();
  std::set<const CPdfiumDictionary*> visited;
  size_t before = fields_.size();
  LoadField(dict, 0, &visited);
  if (CPdfiumFormField* field = GetFieldByDict(dict)) return field;
  return fields_.size() > before ? fields_[before].get() : nullptr;
}

void CPdfiumInterForm::ReplaceInPageAnnots(CPdfiumDictionary* from, CPdfiumDictionary* to) const {
  if (!document_ || from->IsDirect() || to->IsDirect()) return;
  auto replace = [&](CPdfiumDictionary* page) {
    CPdfiumArray* annots = page ? page->GetArrayFor("Annots") : nullptr;
    bool done = false;
    for (size_t i = 0; annots && i < annots->GetCount(); ++i) {
      if (HoldsDict(annots->GetObjectAt(i), from)) {
        annots->SetAt(i, to, document_);
        done = true;
      }
    }
    return done;
  };
  if (replace(to->GetDictFor("P")) || replace(from->GetDictFor("P"))) return;
  for (int i = 0; i < document_->GetPageCount(); ++i) {
    if (replace(document_->GetPageDictionary(i))) return;
  }
}

void CPdfiumInterForm::SplitMergedWidget(CPdfiumFormField* field) {
  CPdfiumDictionary* dict = field->GetFieldDict();
  CPdfiumFormControl* merged = GetControlByDict(dict);
  if (!merged || merged->GetField() != field || !document_ || dict->IsDirect()) return;
  CPdfiumDictionary* kid = document_->NewIndirect<CPdfiumDictionary>();
  if (!kid) return;
  for (size_t i = 0; i < dict->GetCount();) {
    std::string_view key = dict->GetKeyAt(i).AsView();
    if (!IsWidgetKey(key)) {
      ++i;
      continue;
    }
    CopyEntry(kid, key, dict->GetValueAt(i));
    dict->RemoveAt(i);
  }
  if (CPdfiumDictionary* actions = dict->GetDictFor("AA")) {
    auto moved = std::make_unique<CPdfiumDictionary>();
    for (size_t i = 0; i < actions->GetCount();) {
      std::string_view key = actions->GetKeyAt(i).AsView();
      if (!IsWidgetAction(key)) {
        ++i;
        continue;
      }
      CopyEntry(moved.get(), key, actions->GetValueAt(i));
      actions->RemoveAt(i);
    }
    if (!moved->IsEmpty()) kid->SetFor("AA", std::move(moved));
  }
  kid->SetFor("Parent", dict, document_);
  dict->SetNewFor<CPdfiumArray>("Kids")->Append(kid, document_);
  controlMap_.erase(dict);
  merged->widget_ = kid;
  controlMap_[kid] = merged;
  ReplaceInPageAnnots(dict, kid);
}

CPdfiumFormControl* CPdfiumInterForm::AddControl(CPdfiumFormField* field, CPdfiumDictionary* widget) {
  if (!field || !widget || !document_) return nullptr;
  if (CPdfiumFormControl* existing = GetControlByDict(widget)) {
    return existing->GetField() == field ? existing : nullptr;
  }
  CPdfiumDictionary* dict = field->GetFieldDict();
  if (widget == dict || dict->IsDirect()) return AttachControl(field, widget);
  if (widget->IsDirect() && !widget->GetParent()) document_->AddIndirectObject(widget);
  if (widget->IsDirect()) return nullptr;
  SplitMergedWidget(field);
  CPdfiumArray* kids = dict->GetArrayFor("Kids");
  if (!kids) kids = dict->SetNewFor<CPdfiumArray>("Kids");
  bool listed = false;
  for (size_t i = 0; i < kids->GetCount() && !listed; ++i) listed = HoldsDict(kids->GetObjectAt(i), widget);
  if (!listed) kids->Append(widget, document_);
  widget->SetFor("Parent", dict, document_);
  modified_ = true;
  return AttachControl(field, widget);
}

std::unique_ptr<CPdfiumFormControl> CPdfiumInterForm::DeleteControl(CPdfiumFormControl* control) {
  if (!control || GetControlByDict(control->GetWidget()) != control) return nullptr;
  CPdfiumFormField* field = control->GetField();
  CPdfiumDictionary* widget = control->GetWidget();
  CPdfiumDictionary* dict = field->GetFieldDict();
  controlMap_.erase(widget);
  --controlCount_;
  std::unique_ptr<CPdfiumFormControl> taken = field->TakeControl(control);
  modified_ = true;
  if (widget == dict) return taken;
  CPdfiumArray* kids = dict->GetArrayFor("Kids");
  for (size_t i = kids ? kids->GetCount() : 0; i-- > 0;) {
    if (HoldsDict(kids->GetObjectAt(i), widget)) kids->RemoveAt(i);
  }
  // A single widget left behind folds into the field's dictionary.
  CPdfiumDictionary* last = kids && kids->GetCount() == 1 ? kids->GetDictAt(0) : nullptr;
  CPdfiumFormControl* remaining = field->CountControls() == 1 ? field->GetControl(0) : nullptr;
  if (!last || !remaining || remaining->GetWidget() != last || last->KeyExist("T") || last->GetArrayFor("Kids")) {
    return taken;
  }
  for (size_t i = 0; i < last->GetCount(); ++i) {
    std::string_view key = last->GetKeyAt(i).AsView();
    if (key == "Parent") continue;
    if (key == "AA" && dict->GetDictFor("AA")) {
      CPdfiumDictionary* actions = dict->GetDictFor("AA");
      const CPdfiumDictionary* widgetActions = last->GetDictFor("AA");
      for (size_t k = 0; widgetActions && k < widgetActions->GetCount(); ++k) {
        CopyEntry(actions, widgetActions->GetKeyAt(k).AsView(), widgetActions->GetValueAt(k));
      }
      continue;
    }
    CopyEntry(dict, key, last->GetValueAt(i));
  }
  dict->RemoveFor("Kids");
  controlMap_.erase(last);
  remaining->widget_ = dict;
  controlMap_[dict] = remaining;
  ReplaceInPageAnnots(last, dict);
  return taken;
}

// ---------------------------------------------------------------------------
// Reset and checks

bool CPdfiumInterForm::ResetForm(bool notify) { return ResetForm({}, false, notify); }

bool CPdfiumInterForm::ResetForm(const std::vector<CPdfiumFormField*>& fields, bool include, bool notify) {
  IPdfiumFormNotify* sink = notify ? notify_ : nullptr;
  if (sink && !sink->BeforeFormReset(this)) return false;
  for (const auto& field : fields_) {
    bool listed = std::find(fields.begin(), fields.end(), field.get()) != fields.end();
    if (listed != include) continue;
    field->ResetField(notify);
  }
  if (sink) sink->AfterFormReset(this);
  return true;
}

CPdfiumFormField* CPdfiumInterForm::CheckRequiredFields(const std::vector<CPdfiumFormField*>& fields,
                                                        bool include) const {
  for (const auto& field : fields_) {
    PdfiumFieldType type = field->GetType();
    if (type == PdfiumFieldType::kPushButton || type == PdfiumFieldType::kCheckBox ||
        type == PdfiumFieldType::kListBox) {
      continue;
    }
    bool listed = std::find(fields.begin(), fields.end(), field.get()) != fields.end();
    if (listed != include) continue;
    uint32_t flags = field->GetFieldFlags();
    if (!(flags & pdfium_field_flags::kRequired) || (flags & pdfium_field_flags::kNoExport)) continue;
    if (!field->GetFieldAttr("V")) return field.get();
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Fonts

CPdfiumDictionary* CPdfiumInterForm::GetFontsOfDR() const {
  const CPdfiumDictionary* dr = PdfiumDictOrEmpty(GetFormDict()).GetDictFor("DR");
  return dr ? dr->GetDictFor("Font") : nullptr;
}

CPdfiumFont* CPdfiumInterForm::LoadFont(CPdfiumDictionary* fontDict) const {
  if (!fontDict || !document_) return nullptr;
  auto found = fonts_.find(fontDict);
  if (found != fonts_.end()) return found->second;
  CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(document_);
  CPdfiumFont* font = cache ? cache->GetFont(fontDict) : nullptr;
  fonts_[fontDict] = font;
  return font;
}

size_t CPdfiumInterForm::CountFormFonts() const {
  const CPdfiumDictionary* fonts = GetFontsOfDR();
  size_t count = 0;
  for (size_t i = 0; fonts && i < fonts->GetCount(); ++i) {
    const CPdfiumObject* value = fonts->GetValueAt(i)->GetDirect();
    if (value && value->IsDictionary() && value->AsDictionary()->GetNameFor("Type") == "Font") ++count;
  }
  return count;
}

CPdfiumFont* CPdfiumInterForm::GetFormFont(size_t index, CPdfiumByteString* tag) const {
  const CPdfiumDictionary* fonts = GetFontsOfDR();
  for (size_t i = 0; fonts && i < fonts->GetCount(); ++i) {
    CPdfiumObject* value = fonts->GetValueAt(i)->GetDirect();
    CPdfiumDictionary* dict = value ? value->AsDictionary() : nullptr;
    if (!dict || dict->GetNameFor("Type") != "Font") continue;
    if (index-- > 0) continue;
    if (tag) *tag = fonts->GetKeyAt(i);
    return LoadFont(dict);
  }
  return nullptr;
}

CPdfiumFont* CPdfiumInterForm::GetFormFont(const CPdfiumByteString& tag) const {
  const CPdfiumDictionary* fonts = GetFontsOfDR();
  return fonts ? LoadFont(fonts->GetDictFor(tag.AsView())) : nullptr;
}

CPdfiumFont* CPdfiumInterForm::GetFormFontByName(const CPdfiumByteString& fontName, CPdfiumByteString* tag) const {
  size_t count = CountFormFonts();
  for (size_t i = 0; i < count; ++i) {
    CPdfiumByteString key;
    CPdfiumFont* font = GetFormFont(i, &key);
    if (font && font->GetFontDict()->GetNameFor("BaseFont") == fontName) {
      if (tag) *tag = key;
      return font;
    }
  }
  return nullptr;
}

CPdfiumFont* CPdfiumInterForm::GetNativeFormFont(uint8_t charset, CPdfiumByteString* tag) const {
  size_t count = CountFormFonts();
  for (size_t i = 0; i < count; ++i) {
    CPdfiumByteString key;
    CPdfiumFont* font = GetFormFont(i, &key);
    if (font && FontCharset(font) == charset) {
      if (tag) *tag = key;
      return font;
    }
  }
  return nullptr;
}

bool CPdfiumInterForm::FindFormFont(const CPdfiumFont* font, CPdfiumByteString* tag) const {
  const CPdfiumDictionary* fonts = GetFontsOfDR();
  if (!font || !fonts) return false;
  for (size_t i = 0; i < fonts->GetCount(); ++i) {
    if (HoldsDict(fonts->GetValueAt(i), font->GetFontDict())) {
      if (tag) *tag = fonts->GetKeyAt(i);
      return true;
    }
  }
  return false;
}

CPdfiumByteString CPdfiumInterForm::AddFormFont(const CPdfiumFont* font) {
  if (!font || !font->GetFontDict()) return CPdfiumByteString();
  // Making the AcroForm may put the font into DR already.
  CPdfiumDictionary* form = GetOrCreateFormDict();
  if (!form) return CPdfiumByteString();
  CPdfiumByteString tag;
  if (FindFormFont(font, &tag)) return tag;
  CPdfiumDictionary* dr = form->GetDictFor("DR");
  if (!dr) dr = form->SetNewFor<CPdfiumDictionary>("DR");
  CPdfiumDictionary* fonts = dr->GetDictFor("Font");
  if (!fonts) fonts = dr->SetNewFor<CPdfiumDictionary>("Font");
  CPdfiumByteString base = font->GetFontDict()->GetNameFor("BaseFont");
  if (base == "Helvetica") tag = "Helv";
  if (base == "ZapfDingbats") tag = "ZaDb";
  for (int n = 1; tag.IsEmpty() || fonts->KeyExist(tag.AsView()); ++n) {
    tag = CPdfiumByteString("F") + CPdfiumByteString::FormatInteger(n);
  }
  CPdfiumDictionary* fontDict = font->GetFontDict();
  if (fontDict->IsDirect()) {
    fonts->SetFor(tag.AsView(), fontDict->Clone());
  } else {
    fonts->SetFor(tag.AsView(), fontDict, document_);
  }
  modified_ = true;
  return tag;
}

void CPdfiumInterForm::RemoveFormFont(const CPdfiumFont* font) {
  CPdfiumDictionary* fonts = GetFontsOfDR();
  if (!font || !fonts) return;
  for (size_t i = fonts->GetCount(); i-- > 0;) {
    if (HoldsDict(fonts->GetValueAt(i), font->GetFontDict())) fonts->RemoveAt(i);
  }
  modified_ = true;
}

void CPdfiumInterForm::RemoveFormFont(const CPdfiumByteString& tag) {
  if (CPdfiumDictionary* fonts = GetFontsOfDR()) {
    if (fonts->RemoveFor(tag.AsView())) modified_ = true;
  }
}

CPdfiumFont* CPdfiumInterForm::GetDefaultFormFont() const {
  CPdfiumByteString tag = GetDefaultAppearance().GetFontName();
  return tag.IsEmpty() ? nullptr : GetFormFont(tag);
}

void CPdfiumInterForm::SetDefaultFormFont(const CPdfiumFont* font) {
  if (!font) return;
  CPdfiumByteString tag = AddFormFont(font);
  if (tag.IsEmpty()) return;
  CPdfiumDefaultAppearance da = GetDefaultAppearance();
  da.SetFont(tag, da.GetFontSize());
  SetDefaultAppearance(da);
}

CPdfiumDefaultAppearance CPdfiumInterForm::GetDefaultAppearance() const {
  return CPdfiumDefaultAppearance(PdfiumDictOrEmpty(GetFormDict()).GetStringFor("DA"));
}

void CPdfiumInterForm::SetDefaultAppearance(const CPdfiumDefaultAppearance& da) {
  CPdfiumDictionary* form = GetOrCreateFormDict();
  if (!form) return;
  form->SetNewFor<CPdfiumString>("DA", da.GetString());
  modified_ = true;
}

CPdfiumDictionary* CPdfiumInterForm::InitInterFormDict(CPdfiumDocument* document, CPdfiumDictionary* formDict) {
  if (!document) return nullptr;
  if (!formDict) {
    CPdfiumDictionary* root = document->GetRoot();
    if (!root) return nullptr;
    formDict = root->GetDictFor("AcroForm");
    if (!formDict) {
      formDict = document->NewIndirect<CPdfiumDictionary>();
      if (!formDict) return nullptr;
      formDict->SetNewFor<CPdfiumArray>("Fields");
      root->SetFor("AcroForm", formDict, document);
    }
  }
  CPdfiumDictionary* dr = formDict->GetDictFor("DR");
  if (!dr) dr = formDict->SetNewFor<CPdfiumDictionary>("DR");
  CPdfiumDictionary* fonts = dr->GetDictFor("Font");
  if (!fonts) fonts = dr->SetNewFor<CPdfiumDictionary>("Font");
  if (!fonts->KeyExist("Helv")) {
    if (CPdfiumFont* helvetica = AddStandardFont(document, "Helvetica")) {
      fonts->SetFor("Helv", helvetica->GetFontDict(), document);
    }
  }
  if (!formDict->KeyExist("DA")) formDict->SetNewFor<CPdfiumString>("DA", CPdfiumByteString("/Helv 0 Tf 0 g"));
  return formDict;
}

CPdfiumFont* CPdfiumInterForm::AddStandardFont(CPdfiumDocument* document, const CPdfiumByteString& name) {
  if (!document || name.IsEmpty()) return nullptr;
  CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(document);
  if (!cache) return nullptr;
  return cache->GetStandardFont(name, name == "ZapfDingbats" ? PdfiumStandardFontEncoding::kZapfDingbats
                                                             : PdfiumStandardFontEncoding::kWinAnsi);
}

// ---------------------------------------------------------------------------
// FDF

std::unique_ptr<CPdfiumFdfDocument> CPdfiumInterForm::ExportToFdf(const CPdfiumWideString& pdfPath,
                                                                  bool simpleFileSpec) const {
  std::vector<CPdfiumFormField*> all;
  for (const auto& field : fields_) all.push_back(field.get());
  return ExportToFdf(pdfPath, all, true, simpleFileSpec);
}

std::unique_ptr<CPdfiumFdfDocument> CPdfiumInterForm::ExportToFdf(const CPdfiumWideString& pdfPath,
                                                                  const std::vector<CPdfiumFormField*>& fields,
                                                                  bool include, bool simpleFileSpec) const {
  std::unique_ptr<CPdfiumFdfDocument> fdf = CPdfiumFdfDocument::CreateNewDoc();
  if (!fdf) return nullptr;
  CPdfiumDictionary* fdfDict = fdf->GetRoot()->GetDictFor("FDF");
  if (!pdfPath.IsEmpty()) {
    CPdfiumWideString pdfName = CPdfiumFileLocator::EncodeFileName(pdfPath);
    if (simpleFileSpec) {
      fdfDict->SetNewFor<CPdfiumString>("F", PdfiumEncodeCodePage(pdfName.AsView()));
      fdfDict->SetFor("UF", CPdfiumString::FromUnicodeText(pdfName.AsView()));
    } else {
      auto spec = std::make_unique<CPdfiumDictionary>();
      spec->SetNewFor<CPdfiumName>("Type", "Filespec");
      CPdfiumFileLocator(spec.get()).SetFileName(pdfPath);
      fdfDict->SetFor("F", std::move(spec));
    }
  }
  CPdfiumArray* exported = fdfDict->SetNewFor<CPdfiumArray>("Fields");
  for (const auto& field : fields_) {
    PdfiumFieldType type = field->GetType();
    uint32_t flags = field->GetFieldFlags();
    if (type == PdfiumFieldType::kPushButton || (flags & pdfium_field_flags::kNoExport)) continue;
    bool listed = std::find(fields.begin(), fields.end(), field.get()) != fields.end();
    if (listed != include) continue;
    const CPdfiumObject* value = field->GetFieldAttr("V");
    const CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
    bool empty = !direct || ((direct->IsString() || direct->IsName()) && direct->GetString().IsEmpty()) ||
                 (direct->IsArray() && direct->AsArray()->IsEmpty());
    if ((flags & pdfium_field_flags::kRequired) && empty) continue;
    auto entry = std::make_unique<CPdfiumDictionary>();
    entry->SetFor("T", CPdfiumString::FromUnicodeText(field->GetFullName().AsView()));
    if (type == PdfiumFieldType::kCheckBox || type == PdfiumFieldType::kRadioButton) {
      CPdfiumWideString check = field->GetCheckValue(false);
      const CPdfiumObject* opt = field->GetFieldAttr("Opt");
      if (opt && opt->GetDirect() && opt->GetDirect()->IsArray()) {
        entry->SetFor("V", CPdfiumString::FromUnicodeText(check.AsView()));
      } else {
        entry->SetNewFor<CPdfiumName>("V", check.ToLatin1());
      }
    } else if (direct) {
      std::unique_ptr<CPdfiumObject> copy = direct->Clone();
      if (copy && copy->IsStream()) {
        uint32_t number = fdf->AddIndirectObject(std::move(copy));
        if (number) entry->SetNewFor<CPdfiumReference>("V", fdf.get(), number);
      } else if (copy) {
        entry->SetFor("V", std::move(copy));
      }
    }
    exported->Append(std::move(entry));
  }
  return fdf;
}

bool CPdfiumInterForm::ImportFromFdf(const CPdfiumFdfDocument* fdf, bool notify) {
  const CPdfiumDictionary* root = fdf ? fdf->GetRoot() : nullptr;
  const CPdfiumDictionary* fdfDict = root ? root->GetDictFor("FDF") : nullptr;
  const CPdfiumArray* fields = fdfDict ? fdfDict->GetArrayFor("Fields") : nullptr;
  if (!fields) return false;
  IPdfiumFormNotify* sink = notify ? notify_ : nullptr;
  if (sink && !sink->BeforeFormImportData(this)) return false;
  std::set<const CPdfiumDictionary*> visited;
  auto apply = [&](CPdfiumFormField* field, const CPdfiumObject* value) {
    const CPdfiumObject* direct = value->GetDirect();
    if (!direct) return;
    if (field->GetType() == PdfiumFieldType::kListBox && direct->IsArray()) {
      field->ClearSelection(notify);
      const CPdfiumArray* values = direct->AsArray();
      for (size_t i = 0; i < std::min(values->GetCount(), pdfium_limits::kMaxFieldOptions); ++i) {
        int option = field->FindOption(values->GetUnicodeTextAt(i));
        if (option >= 0) field->SetItemSelection(option, true, notify);
      }
      return;
    }
    CPdfiumWideString text = direct->IsArray() ? direct->AsArray()->GetUnicodeTextAt(0) : direct->GetUnicodeText();
    if (const CPdfiumStream* stream = direct->AsStream()) {
      std::vector<uint8_t> data;
      if (stream->GetDecodedData(pdfium_limits::kMaxDecodedStreamSize, &data)) {
        text = PdfiumDecodeTextString(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
      }
    }
    field->SetValue(text, false, notify);
  };
  std::function<void(const CPdfiumDictionary*, const CPdfiumWideString&, int)> walk =
      [&](const CPdfiumDictionary* dict, const CPdfiumWideString& prefix, int depth) {
        if (!dict || depth > pdfium_limits::kMaxFieldInheritanceDepth || !visited.insert(dict).second) return;
        CPdfiumWideString name = dict->GetUnicodeTextFor("T");
        CPdfiumWideString full = prefix;
        if (!name.IsEmpty()) {
          if (!full.IsEmpty()) full += L".";
          full += name;
        }
        if (const CPdfiumArray* kids = dict->GetArrayFor("Kids")) {
          for (size_t i = 0; i < kids->GetCount(); ++i) walk(kids->GetDictAt(i), full, depth + 1);
        }
        const CPdfiumObject* value = dict->GetObjectFor("V");
        if (!value || full.IsEmpty()) return;
        const auto& index = NameIndex();
        auto found = index.find(full);
        if (found == index.end()) return;
        std::vector<size_t> positions = found->second;
        for (size_t position : positions) apply(fields_[position].get(), value);
      };
  for (size_t i = 0; i < fields->GetCount(); ++i) walk(fields->GetDictAt(i), CPdfiumWideString(), 0);
  if (sink) sink->AfterFormImportData(this);
  return true;
}

// ---------------------------------------------------------------------------
// Appearances

void CPdfiumInterForm::GenerateAppearance(CPdfiumFormField* field) {
  if (!field) return;
  for (size_t i = 0; i < field->CountControls(); ++i) {
    CPdfiumFieldAppearance::Generate(document_, field->GetControl(i), true);
  }
}

void CPdfiumInterForm::GenerateAllAppearances() {
  for (const auto& field : fields_) GenerateAppearance(field.get());
}

void CPdfiumInterForm::OnFieldChanged(CPdfiumFormField* field) {
  if (!GeneratesAppearances()) return;
  for (size_t i = 0; i < field->CountControls(); ++i) {
    CPdfiumFieldAppearance::Generate(document_, field->GetControl(i), false);
  }
}
