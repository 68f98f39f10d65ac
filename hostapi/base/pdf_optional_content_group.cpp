#include "hostapi/base/pdf_optional_content_group.h"

#include <new>
#include <string>
#include <string_view>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_string.h"
#include "hostapi/base/optional_content_ids.h"
#include "api/std_wide_string.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/object/pdfium_text_string.h"

namespace {

// The keys of the three usage kinds and of their state entries.
constexpr std::string_view kUsageNames[] = {"View", "Print", "Export"};
constexpr std::string_view kStateKeys[] = {"ViewState", "PrintState", "ExportState"};

bool IsOcgDict(const CPdfiumDictionary* dict) {
  if (!dict) return false;
  const CPdfiumByteString type = dict->GetNameFor("Type");
  return type.IsEmpty() || type == "OCG";
}

std::string_view View(const CPdfiumByteString& text) { return std::string_view(text.c_str(), text.GetLength()); }

// The position of `object` in `array` (directly or through a reference);
// -1 when absent.
long FindIn(const CPdfiumArray* array, const CPdfiumObject* object) {
  if (!array || !object) return -1;
  for (size_t i = 0; i < array->GetCount(); ++i) {
    if (array->GetDirectObjectAt(i) == object) return static_cast<long>(i);
  }
  return -1;
}

void RemoveFrom(CPdfiumArray* array, const CPdfiumObject* object) {
  for (long at = FindIn(array, object); at >= 0; at = FindIn(array, object)) array->RemoveAt(static_cast<size_t>(at));
}

// True when the name object or array of names `value` includes `name`.
bool NamesInclude(const CPdfiumObject* value, std::string_view name) {
  if (!value) return false;
  if (value->IsName()) return View(value->GetString()) == name;
  const CPdfiumArray* array = value->AsArray();
  if (!array) return false;
  for (size_t i = 0; i < array->GetCount(); ++i) {
    if (View(array->GetNameAt(i)) == name) return true;
  }
  return false;
}

}  // namespace

CPdfOptionalContentGroup::CPdfOptionalContentGroup(CPdfiumDocument* document, const CPdfiumOcNode& record,
                                                   CPdfiumDictionary* config)
    : document_(document), record_(record), config_(config) {}

IPdfOptionalContentGroup* NewOptionalContentNode(CPdfiumDocument* document, const CPdfiumOcNode& record,
                                                 CPdfiumDictionary* config) {
  auto* node = new (std::nothrow) CPdfOptionalContentGroup(document, record, config);
  if (!node) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return node;
}

CPdfOptionalContentGroup* GetOptionalContentNode(IPdfUnknown* object) {
  void* out = nullptr;
  if (!object || !object->QueryInterface(kPdfOcNodeSelfId, &out)) return nullptr;
  return static_cast<CPdfOptionalContentGroup*>(out);
}

bool CPdfOptionalContentGroup::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!out) return false;
  if (id == kPdfOcNodeId) {
    *out = &record_;
    return true;
  }
  if (id == kPdfOcNodeSelfId) {
    *out = this;
    return true;
  }
  return false;
}

CPdfiumDictionary* CPdfOptionalContentGroup::GetGroupDict() const {
  return record_.object && record_.object->IsDictionary() ? record_.object->AsDictionary() : nullptr;
}

uint32_t CPdfOptionalContentGroup::GetKind() {
  if (record_.IsLabel()) return kPdfOcNodeLabel;
  if (record_.IsGroup()) return kPdfOcNodeGroup;
  return 0;
}

IPdfWideString* CPdfOptionalContentGroup::GetName() {
  std::wstring text;
  if (record_.IsLabel()) {
    text = record_.object->GetUnicodeText().ToStdWString();
  } else if (CPdfiumDictionary* group = GetGroupDict(); IsOcgDict(group)) {
    text = group->GetUnicodeTextFor("Name").ToStdWString();
  }
  return NewWideStringFromCString(text);
}

void CPdfOptionalContentGroup::SetName(IPdfWideString* name) {
  const std::wstring text = ReadWideArgument(name);
  const CPdfiumByteString encoded = PdfiumEncodeTextString(text);
  if (record_.IsLabel()) {
    static_cast<CPdfiumString*>(record_.object)->SetBytes(encoded);
    return;
  }
  CPdfiumDictionary* group = GetGroupDict();
  if (!IsOcgDict(group) || !group->KeyExist("Name")) return;
  group->SetNewFor<CPdfiumString>("Name", encoded);
}

uint32_t CPdfOptionalContentGroup::GetIntent() {
  const CPdfiumDictionary* group = GetGroupDict();
  if (!group) return 0;
  const CPdfiumObject* intent = group->GetDirectObjectFor("Intent");
  if (!intent || NamesInclude(intent, "View")) return kPdfOcIntentView;
  if (NamesInclude(intent, "Design")) return kPdfOcIntentDesign;
  return 0;
}

void CPdfOptionalContentGroup::SetIntent(uint32_t intent) {
  CPdfiumDictionary* group = GetGroupDict();
  if (!group) return;
  if (intent == kPdfOcIntentView) group->SetNewFor<CPdfiumName>("Intent", "View");
  if (intent == kPdfOcIntentDesign) group->SetNewFor<CPdfiumName>("Intent", "Design");
}

bool CPdfOptionalContentGroup::IsOn() {
  CPdfiumDictionary* group = GetGroupDict();
  if (!record_.IsGroup() || !group) return false;
  if (!config_) return true;
  if (FindIn(config_->GetArrayFor("ON"), group) >= 0) return true;
  if (FindIn(config_->GetArrayFor("OFF"), group) >= 0) return false;
  return config_->GetNameFor("BaseState") != "OFF";
}

void CPdfOptionalContentGroup::SetOn(bool on) {
  CPdfiumDictionary* group = GetGroupDict();
  if (!group || !config_) return;
  const char* add = on ? "ON" : "OFF";
  const char* remove = on ? "OFF" : "ON";
  CPdfiumArray* target = config_->GetArrayFor(add);
  if (!target) target = config_->SetNewFor<CPdfiumArray>(add);
  if (target && FindIn(target, group) < 0) target->Append(group, document_);
  RemoveFrom(config_->GetArrayFor(remove), group);
}

bool CPdfOptionalContentGroup::IsLocked() {
  CPdfiumDictionary* group = GetGroupDict();
  return group && config_ && FindIn(config_->GetArrayFor("Locked"), group) >= 0;
}

void CPdfOptionalContentGroup::SetLocked(bool locked) {
  CPdfiumDictionary* group = GetGroupDict();
  if (!group || !config_) return;
  CPdfiumArray* list = config_->GetArrayFor("Locked");
  if (locked) {
    if (!list) list = config_->SetNewFor<CPdfiumArray>("Locked");
    if (list && FindIn(list, group) < 0) list->Append(group, document_);
    return;
  }
  if (!list) return;
  RemoveFrom(list, group);
  if (list->IsEmpty()) config_->RemoveFor("Locked");
}

uint32_t CPdfOptionalContentGroup::GetUsageState(uint32_t kind) {
  CPdfiumDictionary* group = GetGroupDict();
  if (kind > kPdfOcUsageKindExport || !group || !config_) return 0;
  const CPdfiumArray* applications = config_->GetArrayFor("AS");
  bool applied = false;
  for (size_t i = 0; applications && i < applications->GetCount() && !applied; ++i) {
    const CPdfiumDictionary* entry = applications->GetDictAt(i);
    if (!entry || View(entry->GetNameFor("Event")) != kUsageNames[kind]) continue;
    const CPdfiumObject* groups = entry->GetDirectObjectFor("OCGs");
    applied = groups == group || FindIn(groups ? groups->AsArray() : nullptr, group) >= 0;
  }
  if (!applied) return 0;
  const CPdfiumDictionary* usage = group->GetDictFor("Usage");
  const CPdfiumDictionary* entry = usage ? usage->GetDictFor(kUsageNames[kind]) : nullptr;
  if (!entry) return 0;
  const CPdfiumByteString state = entry->GetNameFor(kStateKeys[kind]);
  if (state == "ON") return kPdfOcStateOn;
  if (state == "OFF") return kPdfOcStateOff;
  return 0;
}

void CPdfOptionalContentGroup::SetUsageState(uint32_t kind, uint32_t state) {
  CPdfiumDictionary* group = GetGroupDict();
  if (kind > kPdfOcUsageKindExport || !group || !config_) return;
  if (GetUsageState(kind) == state) return;
  const std::string_view name = kUsageNames[kind];
  if (state == kPdfOcStateOn || state == kPdfOcStateOff) {
    pending_ |= static_cast<uint16_t>(1u << kind);
    CPdfiumDictionary* usage = group->GetDictFor("Usage");
    if (!usage) usage = group->SetNewFor<CPdfiumDictionary>("Usage");
    CPdfiumDictionary* entry = usage ? usage->GetDictFor(name) : nullptr;
    if (usage && !entry) entry = usage->SetNewFor<CPdfiumDictionary>(name);
    if (entry) entry->SetNewFor<CPdfiumName>(kStateKeys[kind], state == kPdfOcStateOn ? "ON" : "OFF");
    CPdfiumArray* applications = config_->GetArrayFor("AS");
    if (!applications) applications = config_->SetNewFor<CPdfiumArray>("AS");
    if (!applications) return;
    for (size_t i = 0; i < applications->GetCount(); ++i) {
      const CPdfiumDictionary* application = applications->GetDictAt(i);
      if (!application || View(application->GetNameFor("Event")) != name) continue;
      const CPdfiumObject* groups = application->GetDirectObjectFor("OCGs");
      if (groups == group || FindIn(groups ? groups->AsArray() : nullptr, group) >= 0) return;
    }
    auto* application = applications->AppendNew<CPdfiumDictionary>();
    application->SetNewFor<CPdfiumName>("Event", std::string(name));
    application->SetNewFor<CPdfiumArray>("Category")->AppendNew<CPdfiumName>(std::string(name));
    application->SetNewFor<CPdfiumArray>("OCGs")->Append(group, document_);
    return;
  }
  // Unset: the kind leaves Usage and the AS entries of its event.
  if (CPdfiumDictionary* usage = group->GetDictFor("Usage")) {
    usage->RemoveFor(name);
    if (usage->IsEmpty()) group->RemoveFor("Usage");
  }
  CPdfiumArray* applications = config_->GetArrayFor("AS");
  if (!applications) return;
  for (size_t i = applications->GetCount(); i-- > 0;) {
    CPdfiumDictionary* application = applications->GetDictAt(i);
    if (!application || View(application->GetNameFor("Event")) != name) continue;
    CPdfiumObject* groups = application->GetDirectObjectFor("OCGs");
    if (groups == group) {
      applications->RemoveAt(i);
      continue;
    }
    CPdfiumArray* list = groups ? groups->AsArray() : nullptr;
    if (!list) continue;
    RemoveFrom(list, group);
    if (list->IsEmpty()) applications->RemoveAt(i);
  }
  if (applications->IsEmpty()) config_->RemoveFor("AS");
}

bool CPdfOptionalContentGroup::IsSame(IPdfOptionalContentGroup* other) {
  const CPdfOptionalContentGroup* node = GetOptionalContentNode(other);
  return node && node->record_.object == record_.object;
}
