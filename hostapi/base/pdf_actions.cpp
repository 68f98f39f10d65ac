#include "hostapi/base/pdf_actions.h"

#include <list>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "hostapi/base/pdf_destination.h"
#include "hostapi/base/pdf_file_description.h"
#include "hostapi/base/pdf_launch_win_params.h"
#include "hostapi/base/pdf_list_of.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "pdf/actions/action_dict.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/object/pdfium_text_string.h"

namespace {

// Most field names a target or Fields list gives, and the deepest nesting
// of T arrays followed.
constexpr size_t kMaxFieldNames = 1 << 16;
constexpr int kMaxTargetDepth = 32;

void Succeed() { SetPdfLastError(PdfErrorCode::kSuccess); }

void Fail(uint32_t code) { SetPdfLastError(code); }

// False with 0x80004003, for a null argument.
bool NullArgument() {
  Fail(PdfErrorCode::kNullOutPointer);
  return false;
}

std::wstring HostWide(IPdfWideString* text) {
  const wchar_t* chars = text ? text->GetString() : nullptr;
  const uint32_t length = text ? text->GetLength() : 0;
  if (!chars || length == 0) return std::wstring();
  return length == kPdfLengthToNul ? std::wstring(chars) : std::wstring(chars, length);
}

std::string HostBytes(IPdfByteString* text) {
  const char* chars = text ? text->GetString() : nullptr;
  const uint32_t length = text ? text->GetLength() : 0;
  if (!chars || length == 0) return std::string();
  return length == kPdfLengthToNul ? std::string(chars) : std::string(chars, length);
}

IPdfByteString* ByteResult(const CPdfiumByteString& bytes) {
  IPdfByteString* result = NewByteStringFromCString(bytes.AsView());
  if (!result) Fail(PdfErrorCode::kOutOfMemory);
  return result;
}

IPdfWideString* WideResult(const CPdfiumWideString& text) {
  IPdfWideString* result = NewWideStringFromCString(std::wstring_view(text.c_str(), text.GetLength()));
  if (!result) Fail(PdfErrorCode::kOutOfMemory);
  return result;
}

// The fully qualified name of the field a field or widget dictionary
// belongs to: the T entries up its Parent chain joined with dots; empty
// when none has T.
std::wstring FieldFullName(const CPdfiumDictionary* dict) {
  std::wstring name;
  std::set<const CPdfiumDictionary*> seen;
  for (; dict && seen.insert(dict).second && seen.size() < 256; dict = dict->GetDictFor("Parent")) {
    const CPdfiumObject* part = dict->GetDirectObjectFor("T");
    if (!part || !part->IsString()) continue;
    const CPdfiumWideString text = PdfiumDecodeTextString(part->GetString().AsView());
    std::wstring piece(text.c_str(), text.GetLength());
    name = name.empty() ? piece : piece + L"." + name;
  }
  return name;
}

void CollectFieldNames(const CPdfiumObject* object, bool nested, int depth, std::list<IPdfWideString*>* names) {
  if (!object || names->size() >= kMaxFieldNames) return;
  if (object->IsString()) {
    const CPdfiumWideString text = PdfiumDecodeTextString(object->GetString().AsView());
    if (IPdfWideString* name = NewWideStringFromCString(std::wstring_view(text.c_str(), text.GetLength())))
      names->push_back(name);
  } else if (object->IsDictionary()) {
    const std::wstring full = FieldFullName(object->AsDictionary());
    if (!full.empty()) {
      if (IPdfWideString* name = NewWideStringFromCString(full)) names->push_back(name);
    }
  } else if (object->IsArray() && depth < kMaxTargetDepth) {
    const CPdfiumArray* array = object->AsArray();
    for (size_t i = 0; i < array->GetCount(); ++i) {
      const CPdfiumObject* element = array->GetDirectObjectAt(i);
      if (element && element->IsArray() && !nested) continue;
      CollectFieldNames(element, nested, depth + 1, names);
    }
  }
}

IPdfStringList* NewNameList(const CPdfiumObject* source, bool nested) {
  std::list<IPdfWideString*> names;
  CollectFieldNames(source, nested, 0, &names);
  auto* list = new (std::nothrow) CPdfStringList(kPdfStringListId, std::move(names));
  if (!list) {
    for (IPdfWideString* name : names) name->Release();
    Fail(PdfErrorCode::kOutOfMemory);
  }
  return list;
}

// The texts of a host's name list; false when it yields no enumerator.
bool ReadNameList(IPdfStringList* list, std::vector<std::wstring>* names) {
  IPdfStringEnumerator* enumerator = list->GetEnumerator();
  if (!enumerator) return false;
  while (enumerator->MoveNext() && names->size() < kMaxFieldNames) {
    IPdfWideString* name = enumerator->GetCurrent();
    if (!name) continue;
    names->push_back(HostWide(name));
    name->Release();
  }
  enumerator->Release();
  return true;
}

std::unique_ptr<CPdfiumArray> TextArray(const std::vector<std::wstring>& names) {
  auto array = std::make_unique<CPdfiumArray>();
  for (const std::wstring& name : names) array->AppendNew<CPdfiumString>(PdfiumEncodeTextString(name));
  return array;
}

// Writes Fields from a host list; an empty list removes it.
bool WriteFieldList(CPdfiumDictionary* dict, IPdfStringList* list) {
  if (!list) return NullArgument();
  std::vector<std::wstring> names;
  if (!ReadNameList(list, &names)) {
    Fail(PdfErrorCode::kInvalidArgument);
    return false;
  }
  if (names.empty()) {
    dict->RemoveFor("Fields");
  } else {
    dict->SetFor("Fields", TextArray(names));
  }
  return true;
}

// The file specification F of an action's private dictionary as a public
// object holding a reference on the action; null when F is absent (no code)
// or neither a string nor a dictionary (0x80131501).
IPdfFileSpec* FileSpecOf(CPdfiumObject* file, IPdfUnknown* action) {
  if (!file) return nullptr;
  CPdfFileSpecObject* spec = nullptr;
  if (file->IsString()) spec = NewStringFileSpecObject(file->AsString(), nullptr);
  else if (file->IsDictionary()) spec = NewFileSpecObject(file->AsDictionary(), nullptr);
  else {
    Fail(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  if (spec) spec->KeepOwner(action);
  return spec;
}

// Stores a library file specification as F of `dict`: nothing when it
// already is F, a reference for an indirect object of the same document,
// else a copy.
bool StoreFileSpec(CPdfiumDictionary* dict, IPdfFileSpec* fileSpec, CEngineDocument* document) {
  if (!fileSpec) return NullArgument();
  PdfRef<CPdfFileSpecObject> own(GetFileSpecImpl(fileSpec));
  if (!own) {
    Fail(PdfErrorCode::kInvalidArgument);
    return false;
  }
  CPdfiumObject* source = own->GetDict();
  if (!source) source = own->GetStringObject();
  if (!source || !dict) {
    Fail(PdfErrorCode::kLoadFailed);
    return false;
  }
  if (dict->GetDirectObjectFor("F") == source) return true;
  CPdfiumDocument* pdf = document ? document->GetPdfDocument() : nullptr;
  if (source->GetObjNum() != 0 && pdf && own->GetDocument() == document) {
    dict->SetFor("F", source, pdf);
  } else {
    dict->SetFor("F", source->Clone());
  }
  return true;
}

// The common slots of the nine classes over an interface of this family.
template <class Interface, uint32_t Kind, class Record>
class CPdfActionObject : public CPdfRefCounted<Interface>, public CPdfActionCore {
 public:
  using CPdfActionCore::CPdfActionCore;

  // The action id only; nothing is written to `out`.
  bool QueryInterface(const PdfInterfaceId& id, void**) override {
    Succeed();
    return id == kPdfActionId;
  }
  uint32_t GetKind() override {
    Succeed();
    return Kind;
  }
  IPdfActionBase* Clone() override {
    Succeed();
    std::unique_ptr<CPdfiumDictionary> copy = CopyActionDict(ActionDict());
    if (!copy) {
      Fail(PdfErrorCode::kOutOfMemory);
      return nullptr;
    }
    const int32_t code = ActionTypeOf(copy.get());
    return MakeActionObject(code, std::move(copy), Document());
  }

 protected:
  ~CPdfActionObject() override = default;
  Record record() const { return Record(ActionDict()); }
  CPdfiumDocument* Pdf() const { return Document() ? Document()->GetPdfDocument() : nullptr; }

  // The accessors of a flag of the record, `Get` and `Set` its reading and
  // writing members: a flag read as false also answers 0x80131501.
  template <auto Get>
  bool ReadFlag() {
    Succeed();
    const bool value = (record().*Get)();
    if (!value) Fail(PdfErrorCode::kLoadFailed);
    return value;
  }
  template <auto Set>
  void WriteFlag(bool value) {
    Succeed();
    (record().*Set)(value);
  }

  // The accessors of the record's Fields list.
  IPdfStringList* ReadFields() {
    Succeed();
    CPdfiumArray* fields = record().GetFields();
    return fields ? NewNameList(fields, false) : nullptr;
  }
  bool WriteFields(IPdfStringList* fields) {
    Succeed();
    return WriteFieldList(ActionDict(), fields);
  }

  // Stores a host file specification as F.
  bool WriteFileSpec(IPdfFileSpec* fileSpec) {
    Succeed();
    return StoreFileSpec(ActionDict(), fileSpec, Document());
  }
};

class CPdfGoToAction final : public CPdfActionObject<IPdfGoToAction, kPdfActionGoTo, CGoToActionDict> {
 public:
  using CPdfActionObject::CPdfActionObject;

  IPdfDestination* GetDestination() override {
    Succeed();
    const CPdfiumObject* dest = record().GetDest();
    if (!dest) return nullptr;
    IPdfDestination* result = nullptr;
    if (dest->IsString() || dest->IsName()) {
      result = LookupNamedDestination(dest, Document());
    } else if (dest->IsArray()) {
      result = ::GetDestination(dest->AsArray(), Document());
    } else {
      Fail(PdfErrorCode::kLoadFailed);
      return nullptr;
    }
    if (!result) Fail(PdfErrorCode::kOutOfMemory);
    return result;
  }

  bool SetDestination(IPdfDestination* destination) override {
    Succeed();
    if (!destination) return NullArgument();
    if (IPdfByteString* name = destination->GetName()) {
      const std::string bytes = HostBytes(name);
      name->Release();
      if (!bytes.empty()) {
        ActionDict()->SetNewFor<CPdfiumString>("D", CPdfiumByteString(bytes));
        return true;
      }
    }
    const PdfDestinationInfo info = ReadDestinationInfo(destination);
    CEngineDocument* document = Document();
    if (info.page <= 0 || info.fitType == kPdfFitUnknown || !document || info.page > document->GetPageCount() ||
        info.fitType > kPdfFitBV) {
      Fail(PdfErrorCode::kInvalidArgument);
      return false;
    }
    std::unique_ptr<CPdfiumObject> array = BuildDestinationObject(destination, document);
    if (!array) {
      Fail(PdfErrorCode::kLoadFailed);
      return false;
    }
    ActionDict()->SetFor("D", std::move(array));
    return true;
  }
};

class CPdfLaunchAction final : public CPdfActionObject<IPdfLaunchAction, kPdfActionLaunch, CLaunchActionDict> {
 public:
  using CPdfActionObject::CPdfActionObject;

  bool GetNewWindow() override { return ReadFlag<&CLaunchActionDict::GetNewWindow>(); }
  void SetNewWindow(bool newWindow) override { WriteFlag<&CLaunchActionDict::SetNewWindow>(newWindow); }

  IPdfWideString* GetFileName() override {
    Succeed();
    const CPdfiumObject* file = record().GetFileSpec();
    if (!file) return nullptr;
    if (file->IsString()) return WideResult(PdfiumDecodeTextString(file->GetString().AsView()));
    if (!file->IsDictionary()) return nullptr;
    const CPdfiumDictionary* spec = file->AsDictionary();
    for (const char* key : {"UF", "F", "Unix", "DOS", "Mac"}) {
      const CPdfiumObject* value = spec->GetDirectObjectFor(key);
      if (value && value->IsString()) return WideResult(PdfiumDecodeTextString(value->GetString().AsView()));
    }
    Fail(PdfErrorCode::kLoadFailed);
    return nullptr;
  }

  bool SetFileName(IPdfWideString* name) override {
    Succeed();
    if (!name) return NullArgument();
    CPdfiumObject* file = record().GetFileSpec();
    const CPdfiumByteString encoded = PdfiumEncodeTextString(HostWide(name));
    if (file && file->IsDictionary()) {
      CPdfiumDictionary* spec = file->AsDictionary();
      spec->SetNewFor<CPdfiumString>("F", encoded);
      spec->SetNewFor<CPdfiumString>("UF", encoded);
      return true;
    }
    if (file && file->IsString()) {
      ActionDict()->SetNewFor<CPdfiumString>("F", encoded);
      return true;
    }
    return false;
  }

  IPdfFileSpec* GetFileSpec() override {
    Succeed();
    return FileSpecOf(record().GetFileSpec(), this);
  }
  bool SetFileSpec(IPdfFileSpec* fileSpec) override { return WriteFileSpec(fileSpec); }
  IPdfFileSpec* CreateFileSpec() override {
    Succeed();
    auto* spec = ActionDict()->SetNewFor<CPdfiumDictionary>("F");
    if (!spec) return nullptr;
    spec->SetNewFor<CPdfiumName>("Type", CPdfiumByteString(std::string("Filespec")));
    return FileSpecOf(spec, this);
  }

  IPdfLaunchWinParams* GetWinParams() override {
    Succeed();
    CPdfiumDictionary* win = record().GetWinParams();
    if (!win) return nullptr;
    IPdfLaunchWinParams* result = NewLaunchWinParams(win);
    if (!result) Fail(PdfErrorCode::kOutOfMemory);
    return result;
  }

  bool SetWinParams(IPdfLaunchWinParams* params) override {
    Succeed();
    if (!params) return NullArgument();
    void* field = nullptr;
    if (!params->QueryInterface(kPdfLaunchWinParamsId, &field) || !field) {
      Fail(PdfErrorCode::kInvalidArgument);
      return false;
    }
    const CPdfiumDictionary* win = *static_cast<CPdfiumDictionary**>(field);
    if (!win) {
      Fail(PdfErrorCode::kInvalidArgument);
      return false;
    }
    if (win == record().GetWinParams()) return true;
    std::unique_ptr<CPdfiumObject> copy = win->Clone();
    if (!copy) {
      Fail(PdfErrorCode::kOutOfMemory);
      return false;
    }
    ActionDict()->SetFor("Win", std::move(copy));
    return true;
  }

  IPdfLaunchWinParams* CreateWinParams() override {
    Succeed();
    auto* win = ActionDict()->SetNewFor<CPdfiumDictionary>("Win");
    if (!win) {
      Fail(PdfErrorCode::kOutOfMemory);
      return nullptr;
    }
    win->SetNewFor<CPdfiumString>("F", CPdfiumByteString(std::string("a file name")));
    IPdfLaunchWinParams* result = NewLaunchWinParams(win);
    if (!result) Fail(PdfErrorCode::kOutOfMemory);
    return result;
  }
};

class CPdfUriAction final : public CPdfActionObject<IPdfURIAction, kPdfActionURI, CUriActionDict> {
 public:
  using CPdfActionObject::CPdfActionObject;

  IPdfByteString* GetURI() override {
    Succeed();
    return ByteResult(record().GetURI());
  }
  bool SetURI(IPdfByteString* uri) override {
    Succeed();
    if (!uri) return NullArgument();
    record().SetURI(CPdfiumByteString(HostBytes(uri)));
    return true;
  }
  bool GetIsMap() override { return ReadFlag<&CUriActionDict::GetIsMap>(); }
  void SetIsMap(bool isMap) override { WriteFlag<&CUriActionDict::SetIsMap>(isMap); }
};

class CPdfHideAction final : public CPdfActionObject<IPdfHideAction, kPdfActionHide, CHideActionDict> {
 public:
  using CPdfActionObject::CPdfActionObject;

  bool GetHide() override { return ReadFlag<&CHideActionDict::GetHideFlag>(); }
  void SetHide(bool hide) override { WriteFlag<&CHideActionDict::SetHideFlag>(hide); }
  IPdfStringList* GetTargets() override {
    Succeed();
    return NewNameList(record().GetTarget(), true);
  }
  bool SetTargets(IPdfStringList* targets) override {
    Succeed();
    if (!targets) return NullArgument();
    std::vector<std::wstring> names;
    if (!ReadNameList(targets, &names) || names.empty()) {
      Fail(PdfErrorCode::kInvalidArgument);
      return false;
    }
    if (names.size() == 1) {
      ActionDict()->SetNewFor<CPdfiumString>("T", PdfiumEncodeTextString(names.front()));
    } else {
      ActionDict()->SetFor("T", TextArray(names));
    }
    return true;
  }
};

class CPdfNamedAction final : public CPdfActionObject<IPdfNamedAction, kPdfActionNamed, CNamedActionDict> {
 public:
  using CPdfActionObject::CPdfActionObject;

  IPdfByteString* GetName() override {
    Succeed();
    return ByteResult(record().GetNamedAction());
  }
  bool SetName(IPdfByteString* name) override {
    Succeed();
    const std::string bytes = HostBytes(name);
    if (bytes.empty()) return false;
    record().SetNamedAction(CPdfiumByteString(bytes));
    return true;
  }
};

class CPdfSubmitFormAction final
    : public CPdfActionObject<IPdfSubmitFormAction, kPdfActionSubmitForm, CSubmitFormActionDict> {
 public:
  using CPdfActionObject::CPdfActionObject;

  // A plain-string F is taken as the URL itself.
  IPdfByteString* GetURL() override {
    Succeed();
    const CPdfiumObject* file = record().GetFileSpec();
    if (!file) {
      Fail(PdfErrorCode::kLoadFailed);
      return nullptr;
    }
    if (file->IsString()) return ByteResult(file->GetString());
    if (!file->IsDictionary()) {
      Fail(PdfErrorCode::kLoadFailed);
      return nullptr;
    }
    return ByteResult(file->AsDictionary()->GetStringFor("F"));
  }
  bool SetURL(IPdfByteString* url) override {
    Succeed();
    if (!url) return NullArgument();
    const std::string bytes = HostBytes(url);
    if (bytes.empty()) {
      Fail(PdfErrorCode::kInvalidArgument);
      return false;
    }
    auto* spec = ActionDict()->SetNewFor<CPdfiumDictionary>("F");
    if (!spec) return false;
    spec->SetNewFor<CPdfiumName>("FS", CPdfiumByteString(std::string("URL")));
    spec->SetNewFor<CPdfiumString>("F", CPdfiumByteString(bytes));
    return true;
  }
  IPdfStringList* GetFields() override { return ReadFields(); }
  bool SetFields(IPdfStringList* fields) override { return WriteFields(fields); }
  uint32_t GetFlags() override {
    Succeed();
    return static_cast<uint32_t>(record().GetFlags());
  }
  bool SetFlags(uint32_t flags) override {
    Succeed();
    record().SetFlags(static_cast<int32_t>(flags));
    return true;
  }
};

class CPdfResetFormAction final
    : public CPdfActionObject<IPdfResetFormAction, kPdfActionResetForm, CResetFormActionDict> {
 public:
  using CPdfActionObject::CPdfActionObject;

  IPdfStringList* GetFields() override { return ReadFields(); }
  bool SetFields(IPdfStringList* fields) override { return WriteFields(fields); }
  bool GetInclude() override {
    Succeed();
    return record().GetFlags() == 0;
  }
  bool SetInclude(bool include) override {
    Succeed();
    record().SetFlags(include ? 0 : 1);
    return true;
  }
};

class CPdfImportDataAction final
    : public CPdfActionObject<IPdfImportDataAction, kPdfActionImportData, CImportDataActionDict> {
 public:
  using CPdfActionObject::CPdfActionObject;

  IPdfFileSpec* GetFileSpec() override {
    Succeed();
    CPdfiumObject* file = record().GetFileSpec();
    if (!file) {
      Fail(PdfErrorCode::kLoadFailed);
      return nullptr;
    }
    return FileSpecOf(file, this);
  }
  bool SetFileSpec(IPdfFileSpec* fileSpec) override { return WriteFileSpec(fileSpec); }
};

class CPdfJavaScriptAction final
    : public CPdfActionObject<IPdfJavaScriptAction, kPdfActionJavaScript, CJavaScriptActionDict> {
 public:
  using CPdfActionObject::CPdfActionObject;

  IPdfWideString* GetScript() override {
    Succeed();
    return WideResult(record().GetJavaScript());
  }
  bool SetScript(IPdfWideString* script) override {
    Succeed();
    if (!script) return NullArgument();
    const std::wstring text = HostWide(script);
    record().SetJavaScript(CPdfiumWideString(text));
    return true;
  }
};

}  // namespace

CPdfActionCore::CPdfActionCore(std::unique_ptr<CPdfiumDictionary> dict, CEngineDocument* document)
    : dict_(std::move(dict)), document_(document) {}

CPdfActionCore::~CPdfActionCore() = default;

CPdfiumDictionary* ActionDictOf(IPdfActionBase* action) {
  auto* core = dynamic_cast<CPdfActionCore*>(action);
  return core ? core->ActionDict() : nullptr;
}

std::unique_ptr<CPdfiumDictionary> CopyActionDict(const CPdfiumDictionary* source) {
  if (!source) return nullptr;
  auto copy = std::make_unique<CPdfiumDictionary>();
  for (size_t i = 0; i < source->GetCount(); ++i) {
    const CPdfiumByteString& key = source->GetKeyAt(i);
    if (key.AsView() == "Next") continue;
    std::unique_ptr<CPdfiumObject> value = source->GetValueAt(i)->Clone();
    if (!value) return nullptr;
    copy->SetFor(key.AsView(), std::move(value));
  }
  return copy;
}

int32_t ActionTypeOf(const CPdfiumDictionary* dict) {
  if (!dict) return 0;
  const CPdfiumByteString name = dict->GetNameFor("S");
  for (int32_t code = 1; code <= 18; ++code) {
    if (name.AsView() == PdfActionTypeName(code)) return code;
  }
  return 0;
}

IPdfActionBase* MakeActionObject(int32_t code, std::unique_ptr<CPdfiumDictionary> dict, CEngineDocument* document) {
  if (!dict) return nullptr;
  switch (static_cast<PdfActionType>(code)) {
    case PdfActionType::kGoTo:
      return new (std::nothrow) CPdfGoToAction(std::move(dict), document);
    case PdfActionType::kLaunch:
      return new (std::nothrow) CPdfLaunchAction(std::move(dict), document);
    case PdfActionType::kURI:
      return new (std::nothrow) CPdfUriAction(std::move(dict), document);
    case PdfActionType::kHide:
      return new (std::nothrow) CPdfHideAction(std::move(dict), document);
    case PdfActionType::kNamed:
      return new (std::nothrow) CPdfNamedAction(std::move(dict), document);
    case PdfActionType::kSubmitForm:
      return new (std::nothrow) CPdfSubmitFormAction(std::move(dict), document);
    case PdfActionType::kResetForm:
      return new (std::nothrow) CPdfResetFormAction(std::move(dict), document);
    case PdfActionType::kImportData:
      return new (std::nothrow) CPdfImportDataAction(std::move(dict), document);
    case PdfActionType::kJavaScript:
      return new (std::nothrow) CPdfJavaScriptAction(std::move(dict), document);
    default:
      return nullptr;
  }
}
