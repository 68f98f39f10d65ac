#include "pdf/actions/action_dict.h"

#include <set>
#include <utility>

#include "pdf/actions/action_limits.h"
#include "platform/pdf/document/pdfium_action.h"
#include "platform/pdf/document/pdfium_file_locator.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

constexpr const char* kTypeNames[] = {
    "Unknown", "GoTo",       "GoToR",     "GoToE",      "Launch",      "Thread",    "URI",
    "Sound",   "Movie",      "Hide",      "Named",      "SubmitForm",  "ResetForm", "ImportData",
    "JavaScript", "SetOCGState", "Rendition", "Trans", "GoTo3DView",
};

// The text of a scalar under `key`: a string's or name's bytes, a number's
// or boolean's text; empty otherwise.
CPdfiumByteString ScalarText(const CPdfiumDictionary* dict, const char* key) {
  const CPdfiumObject* value = dict ? dict->GetDirectObjectFor(key) : nullptr;
  return value ? value->GetString() : CPdfiumByteString();
}

// A new file specification dictionary added to `list`, named `name`.
CPdfiumDictionary* NewNamedFileSpec(CPdfiumObjectList* list, const wchar_t* name, bool isUrl) {
  auto* fileSpec = list->NewIndirect<CPdfiumDictionary>();
  if (fileSpec) CPdfiumFileLocator(fileSpec).SetFileName(CPdfiumWideString(name), isUrl);
  return fileSpec;
}

}  // namespace

const char* PdfActionTypeName(int32_t code) {
  if (code < 1 || code > static_cast<int32_t>(PdfActionType::kGoTo3DView)) return kTypeNames[0];
  return kTypeNames[code];
}

CActionDict::~CActionDict() = default;

CPdfiumObject* CActionDict::GetNext() const { return dict_ ? dict_->GetDirectObjectFor("Next") : nullptr; }

void CActionDict::SetNext(CPdfiumObject* next) {
  if (dict_) dict_->SetFor("Next", next);
}

CPdfiumObject* CActionDict::GetDest() const { return dict_ ? dict_->GetDirectObjectFor("D") : nullptr; }

void CActionDict::SetDest(CPdfiumObject* dest) {
  if (dict_) dict_->SetFor("D", dest);
}

CPdfiumObject* CActionDict::GetFileSpec() const { return dict_ ? dict_->GetDirectObjectFor("F") : nullptr; }

void CActionDict::SetFileSpec(CPdfiumObject* fileSpec, CPdfiumObjectList* list) {
  if (dict_) dict_->SetFor("F", fileSpec, list);
}

CPdfiumDictionary* CActionDict::GetWinParams() const { return dict_ ? dict_->GetDictFor("Win") : nullptr; }

void CActionDict::SetWinParams(CPdfiumDictionary* params) {
  if (dict_) dict_->SetFor("Win", params);
}

bool CActionDict::GetNewWindow() const { return dict_ && dict_->GetBooleanFor("NewWindow", false); }

void CActionDict::SetNewWindow(bool newWindow) {
  if (dict_) dict_->SetNewFor<CPdfiumBoolean>("NewWindow", newWindow);
}

CPdfiumByteString CActionDict::GetURI() const { return ScalarText(dict_, "URI"); }

void CActionDict::SetURI(const CPdfiumByteString& uri) {
  if (dict_) dict_->SetNewFor<CPdfiumString>("URI", uri);
}

bool CActionDict::GetIsMap() const { return dict_ && dict_->GetBooleanFor("IsMap", false); }

void CActionDict::SetIsMap(bool isMap) {
  if (dict_) dict_->SetNewFor<CPdfiumBoolean>("IsMap", isMap);
}

CPdfiumObject* CActionDict::GetTarget() const { return dict_ ? dict_->GetDirectObjectFor("T") : nullptr; }

void CActionDict::SetTarget(CPdfiumObject* target) {
  if (dict_) dict_->SetFor("T", target);
}

bool CActionDict::GetHideFlag() const { return dict_ && dict_->GetBooleanFor("H", true); }

void CActionDict::SetHideFlag(bool hide) {
  if (dict_) dict_->SetNewFor<CPdfiumBoolean>("H", hide);
}

CPdfiumByteString CActionDict::GetNamedAction() const { return ScalarText(dict_, "N"); }

void CActionDict::SetNamedAction(const CPdfiumByteString& name) {
  if (dict_) dict_->SetNewFor<CPdfiumName>("N", name);
}

CPdfiumArray* CActionDict::GetFields() const { return dict_ ? dict_->GetArrayFor("Fields") : nullptr; }

void CActionDict::SetFields(CPdfiumArray* fields) {
  if (dict_) dict_->SetFor("Fields", fields);
}

int32_t CActionDict::GetFlags() const { return dict_ ? dict_->GetIntegerFor("Flags") : 0; }

void CActionDict::SetFlags(int32_t flags) {
  if (dict_) dict_->SetNewFor<CPdfiumNumber>("Flags", flags);
}

CPdfiumWideString CActionDict::GetJavaScript() const {
  return dict_ ? CPdfiumAction(dict_).GetJavaScript() : CPdfiumWideString();
}

void CActionDict::SetJavaScript(const CPdfiumWideString& script) {
  if (dict_) dict_->SetFor("JS", CPdfiumString::FromUnicodeText(script.AsView()));
}

CPdfiumDictionary* CActionDict::GetTargetDict() const { return dict_ ? dict_->GetDictFor("T") : nullptr; }

void CActionDict::SetTargetDict(CPdfiumDictionary* target) {
  if (dict_) dict_->SetFor("T", target);
}

std::unique_ptr<CPdfiumDictionary> CreateActionDict(int32_t code) {
  auto dict = std::make_unique<CPdfiumDictionary>();
  dict->SetNewFor<CPdfiumName>("Type", "Action");
  dict->SetNewFor<CPdfiumName>("S", PdfActionTypeName(code));
  return dict;
}

std::unique_ptr<CPdfiumDictionary> CreateGoToActionDict() {
  auto dict = CreateActionDict(static_cast<int32_t>(PdfActionType::kGoTo));
  dict->SetNewFor<CPdfiumName>("D", "a_destination");
  return dict;
}

std::unique_ptr<CPdfiumDictionary> CreateLaunchActionDict(CPdfiumObjectList* list) {
  auto dict = CreateActionDict(static_cast<int32_t>(PdfActionType::kLaunch));
  if (list) {
    if (CPdfiumDictionary* fileSpec = NewNamedFileSpec(list, L"a_file_specification", false)) {
      dict->SetFor("F", fileSpec, list);
    }
  }
  return dict;
}

std::unique_ptr<CPdfiumDictionary> CreateUriActionDict() {
  auto dict = CreateActionDict(static_cast<int32_t>(PdfActionType::kURI));
  dict->SetNewFor<CPdfiumString>("URI", "a_uri");
  return dict;
}

std::unique_ptr<CPdfiumDictionary> CreateHideActionDict() {
  auto dict = CreateActionDict(static_cast<int32_t>(PdfActionType::kHide));
  dict->SetNewFor<CPdfiumString>("T", "the_fully_qualified_field_name");
  return dict;
}

std::unique_ptr<CPdfiumDictionary> CreateNamedActionDict() {
  auto dict = CreateActionDict(static_cast<int32_t>(PdfActionType::kNamed));
  dict->SetNewFor<CPdfiumName>("N", "NextPage");
  return dict;
}

std::unique_ptr<CPdfiumDictionary> CreateSubmitFormActionDict(CPdfiumObjectList* list) {
  auto dict = CreateActionDict(static_cast<int32_t>(PdfActionType::kSubmitForm));
  if (list) {
    if (CPdfiumDictionary* fileSpec = NewNamedFileSpec(list, L"a_uri", true)) dict->SetFor("F", fileSpec, list);
  }
  return dict;
}

std::unique_ptr<CPdfiumDictionary> CreateResetFormActionDict() {
  return CreateActionDict(static_cast<int32_t>(PdfActionType::kResetForm));
}

std::unique_ptr<CPdfiumDictionary> CreateImportDataActionDict(CPdfiumObjectList* list) {
  auto dict = CreateActionDict(static_cast<int32_t>(PdfActionType::kImportData));
  auto fileSpec = std::make_unique<CPdfiumDictionary>();
  fileSpec->SetNewFor<CPdfiumName>("Type", "Filespec");
  CPdfiumFileLocator(fileSpec.get()).SetFileName(CPdfiumWideString(L"a_pdf_file_path"), false);
  dict->SetFor("F", std::move(fileSpec));
  return dict;
}

std::unique_ptr<CPdfiumDictionary> CreateJavaScriptActionDict() {
  auto dict = CreateActionDict(static_cast<int32_t>(PdfActionType::kJavaScript));
  dict->SetFor("JS", CPdfiumString::FromUnicodeText(L"java script"));
  return dict;
}

std::vector<CActionDict> CollectActionChain(const CActionDict& action) {
  std::vector<CActionDict> chain;
  // Objects still to visit, the next one on top; an array's elements are
  // pushed last first so that they come out in index order.
  std::vector<CPdfiumObject*> pending{action.GetDict()};
  std::set<const CPdfiumObject*> visited;
  while (!pending.empty() && chain.size() < action_limits::kMaxActionChainLength) {
    CPdfiumObject* object = pending.back();
    pending.pop_back();
    if (!object || !(object->IsArray() || object->IsDictionary())) continue;
    if (!visited.insert(object).second) continue;
    if (CPdfiumArray* array = object->AsArray()) {
      for (size_t i = array->GetCount(); i > 0; --i) pending.push_back(array->GetDirectObjectAt(i - 1));
      continue;
    }
    CPdfiumDictionary* dict = object->AsDictionary();
    chain.emplace_back(dict);
    pending.push_back(dict->GetDirectObjectFor("Next"));
  }
  return chain;
}

CPdfiumStream* GetSingleImageXObject(CPdfiumStream* form) {
  const CPdfiumDictionary* formDict = form ? form->GetDict() : nullptr;
  if (!formDict) return nullptr;
  const CPdfiumDictionary* resources = formDict->GetDictFor("Resources");
  const CPdfiumDictionary* xobjects = resources ? resources->GetDictFor("XObject") : nullptr;
  if (!xobjects || xobjects->IsEmpty()) return form;
  int images = 0;
  CPdfiumByteString imageKey;
  for (size_t i = 0; i < xobjects->GetCount(); ++i) {
    const CPdfiumByteString& key = xobjects->GetKeyAt(i);
    const CPdfiumDictionary* dict = xobjects->GetDictFor(key.AsView());
    if (!dict) continue;
    const CPdfiumObject* subtype = dict->GetDirectObjectFor("Subtype");
    if (!subtype || !(subtype->IsName() || subtype->IsString()) || subtype->GetString() != "Image") continue;
    if (++images == 1) imageKey = key;
  }
  if (images != 1) return form;
  return xobjects->GetStreamFor(imageKey.AsView());
}
