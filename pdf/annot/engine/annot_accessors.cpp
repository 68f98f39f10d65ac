#include "pdf/annot/engine/annot_accessors.h"

#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/da_string.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "pdf/actions/action_dict.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_string.h"

namespace annot_detail {

CPdfiumDictionary* DictOf(const CAnnotHandle* handle) { return handle ? handle->GetDict() : nullptr; }

bool ReadNumbers(const CPdfiumDictionary* dict, const char* key, std::vector<float>* out) {
  if (!dict || !dict->KeyExist(key)) return false;
  const CPdfiumArray* array = dict->GetArrayFor(key);
  if (array && out) {
    for (size_t i = 0; i < array->GetCount(); ++i) out->push_back(array->GetNumberAt(i));
  }
  return true;
}

void WriteNumbers(CPdfiumDictionary* dict, const char* key, const std::vector<float>& values) {
  if (!dict) return;
  auto array = std::make_unique<CPdfiumArray>();
  for (float value : values) array->AppendNew<CPdfiumNumber>(value);
  dict->SetFor(key, std::move(array));
}

void WriteText(CPdfiumDictionary* dict, const char* key, const CPdfiumWideString& text) {
  if (dict) dict->SetFor(key, CPdfiumString::FromUnicodeText(text.AsView()));
}

void WriteName(CPdfiumDictionary* dict, const char* key, const CPdfiumByteString& name) {
  if (dict) dict->SetNewFor<CPdfiumName>(key, name);
}

void WriteString(CPdfiumDictionary* dict, const char* key, const CPdfiumByteString& bytes) {
  if (dict) dict->SetNewFor<CPdfiumString>(key, bytes);
}

void WriteInteger(CPdfiumDictionary* dict, const char* key, int32_t value) {
  if (dict) dict->SetNewFor<CPdfiumNumber>(key, value);
}

void WriteNumber(CPdfiumDictionary* dict, const char* key, float value) {
  if (dict) dict->SetNewFor<CPdfiumNumber>(key, value);
}

void WriteBoolean(CPdfiumDictionary* dict, const char* key, bool value) {
  if (dict) dict->SetNewFor<CPdfiumBoolean>(key, value);
}

void WriteDict(CPdfiumDictionary* dict, const char* key, CPdfiumObject* value, CPdfiumObjectList* objects) {
  if (!dict) return;
  if (!value) {
    dict->RemoveFor(key);
    return;
  }
  dict->SetFor(key, value, value->IsDirect() ? nullptr : objects);
}

}  // namespace annot_detail

using namespace annot_detail;

CPdfiumRect GetAnnotRect(const CAnnotHandle* handle) {
  const CPdfiumDictionary* dict = DictOf(handle);
  if (!dict) return CPdfiumRect();
  CPdfiumRect rect = dict->GetRectFor("Rect");
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.bottom > rect.top) std::swap(rect.bottom, rect.top);
  return rect;
}

void SetAnnotRect(CAnnotHandle* handle, const CPdfiumRect& rect) {
  if (CPdfiumDictionary* dict = DictOf(handle)) dict->SetRectFor("Rect", rect);
}

int32_t GetAnnotRotate(const CAnnotHandle* handle) {
  const CPdfiumDictionary* dict = DictOf(handle);
  if (!dict) return 0;
  if (GetAnnotSubtypeCode(dict) == kAnnotWidget) return PdfiumDictOrEmpty(dict->GetDictFor("MK")).GetIntegerFor("R");
  return dict->GetIntegerFor("Rotate");
}

void SetAnnotRotate(CAnnotHandle* handle, int32_t rotation) {
  CPdfiumDictionary* dict = DictOf(handle);
  if (!dict) return;
  if (GetAnnotSubtypeCode(dict) != kAnnotWidget) {
    WriteInteger(dict, "Rotate", rotation);
    return;
  }
  CPdfiumDictionary* mk = dict->GetDictFor("MK");
  if (!mk) {
    if (!handle->objects) return;
    mk = handle->objects->NewIndirect<CPdfiumDictionary>();
    if (!mk) return;
    mk->MarkModified();
    dict->SetFor("MK", mk, handle->objects);
  }
  WriteInteger(mk, "R", rotation);
}

CPdfiumWideString GetAnnotContents(const CAnnotHandle* handle) {
  return PdfiumDictOrEmpty(DictOf(handle)).GetUnicodeTextFor("Contents");
}
void SetAnnotContents(CAnnotHandle* handle, const CPdfiumWideString& text) {
  WriteText(DictOf(handle), "Contents", text);
}
CPdfiumByteString GetAnnotModDate(const CAnnotHandle* handle) {
  return PdfiumDictOrEmpty(DictOf(handle)).GetStringFor("M");
}
void SetAnnotModDate(CAnnotHandle* handle, const CPdfiumByteString& date) { WriteString(DictOf(handle), "M", date); }
CPdfiumByteString GetAnnotCreationDate(const CAnnotHandle* handle) {
  return PdfiumDictOrEmpty(DictOf(handle)).GetStringFor("CreationDate");
}
void SetAnnotCreationDate(CAnnotHandle* handle, const CPdfiumByteString& date) {
  WriteString(DictOf(handle), "CreationDate", date);
}
CPdfiumByteString GetAnnotNM(const CAnnotHandle* handle) {
  // NM is a text string in files; it is read as the bytes stored.
  const CPdfiumObject* value = PdfiumDictOrEmpty(DictOf(handle)).GetDirectObjectFor("NM");
  return value && (value->IsName() || value->IsString()) ? value->GetString() : CPdfiumByteString();
}
void SetAnnotNM(CAnnotHandle* handle, const CPdfiumByteString& name) { WriteName(DictOf(handle), "NM", name); }
uint32_t GetAnnotFlags(const CAnnotHandle* handle) {
  return static_cast<uint32_t>(PdfiumDictOrEmpty(DictOf(handle)).GetIntegerFor("F"));
}
void SetAnnotFlags(CAnnotHandle* handle, uint32_t flags) {
  WriteInteger(DictOf(handle), "F", static_cast<int32_t>(flags));
}
bool GetAnnotColor(const CAnnotHandle* handle, std::vector<float>* color) {
  return ReadNumbers(DictOf(handle), "C", color);
}
void SetAnnotColor(CAnnotHandle* handle, const std::vector<float>& color) { WriteNumbers(DictOf(handle), "C", color); }
void RemoveAnnotColor(CAnnotHandle* handle) {
  if (CPdfiumDictionary* dict = DictOf(handle)) dict->RemoveFor("C");
}
int32_t GetAnnotStructParent(const CAnnotHandle* handle) {
  return PdfiumDictOrEmpty(DictOf(handle)).GetIntegerFor("StructParent");
}
void SetAnnotStructParent(CAnnotHandle* handle, int32_t value) { WriteInteger(DictOf(handle), "StructParent", value); }
CPdfiumDictionary* GetAnnotOptionalContent(const CAnnotHandle* handle) {
  return PdfiumDictOrEmpty(DictOf(handle)).GetDictFor("OC");
}
void SetAnnotOptionalContent(CAnnotHandle* handle, CPdfiumObject* value) {
  WriteDict(DictOf(handle), "OC", value, handle ? handle->objects : nullptr);
}
CPdfiumDictionary* GetAnnotExData(const CAnnotHandle* handle) {
  return PdfiumDictOrEmpty(DictOf(handle)).GetDictFor("ExData");
}
void SetAnnotExData(CAnnotHandle* handle, CPdfiumObject* value) {
  WriteDict(DictOf(handle), "ExData", value, handle ? handle->objects : nullptr);
}
bool GetAnnotInReplyTo(const CAnnotHandle* handle) { return PdfiumDictOrEmpty(DictOf(handle)).KeyExist("IRT"); }
CPdfiumByteString GetAppearanceState(const CAnnotHandle* handle) {
  return PdfiumDictOrEmpty(DictOf(handle)).GetNameFor("AS");
}
void SetAppearanceState(CAnnotHandle* handle, const CPdfiumByteString& state) {
  WriteName(DictOf(handle), "AS", state);
}

void GetAnnotBorder(const CAnnotHandle* handle, std::vector<float>* border) {
  if (!border) return;
  if (!ReadNumbers(DictOf(handle), "Border", border)) border->insert(border->end(), {0.0f, 0.0f, 1.0f});
}
void SetAnnotBorder(CAnnotHandle* handle, const std::vector<float>& border) {
  WriteNumbers(DictOf(handle), "Border", border);
}
bool GetAnnotOpen(const CAnnotHandle* handle) { return PdfiumDictOrEmpty(DictOf(handle)).GetBooleanFor("Open"); }
void SetAnnotOpen(CAnnotHandle* handle, bool open) { WriteBoolean(DictOf(handle), "Open", open); }
CPdfiumByteString GetAnnotName(const CAnnotHandle* handle) {
  return PdfiumDictOrEmpty(DictOf(handle)).GetNameFor("Name");
}
void SetAnnotName(CAnnotHandle* handle, const CPdfiumByteString& name) { WriteName(DictOf(handle), "Name", name); }
CPdfiumRect GetAnnotRD(const CAnnotHandle* handle) { return PdfiumDictOrEmpty(DictOf(handle)).GetRectFor("RD"); }
void SetAnnotRD(CAnnotHandle* handle, const CPdfiumRect& rect) {
  if (CPdfiumDictionary* dict = DictOf(handle)) dict->SetRectFor("RD", rect);
}
int32_t GetAnnotQuadding(const CAnnotHandle* handle) { return PdfiumDictOrEmpty(DictOf(handle)).GetIntegerFor("Q"); }
void SetAnnotQuadding(CAnnotHandle* handle, int32_t value) { WriteInteger(DictOf(handle), "Q", value); }

CActionDict GetAnnotAction(const CAnnotHandle* handle) {
  return CActionDict(PdfiumDictOrEmpty(DictOf(handle)).GetDictFor("A"));
}
void SetAnnotAction(CAnnotHandle* handle, const CActionDict& action, CPdfiumObjectList* objects) {
  WriteDict(DictOf(handle), "A", action.GetDict(), objects);
}
CPdfiumDictionary* GetAnnotAdditionalActions(const CAnnotHandle* handle) {
  return PdfiumDictOrEmpty(DictOf(handle)).GetDictFor("AA");
}
void SetAnnotAdditionalActions(CAnnotHandle* handle, CPdfiumDictionary* actions, CPdfiumObjectList* objects) {
  WriteDict(DictOf(handle), "AA", actions, objects);
}
CPdfiumWideString GetAnnotTitle(const CAnnotHandle* handle) {
  return PdfiumDictOrEmpty(DictOf(handle)).GetUnicodeTextFor("T");
}
void SetAnnotTitle(CAnnotHandle* handle, const CPdfiumWideString& text) { WriteText(DictOf(handle), "T", text); }
CPdfiumWideString GetAnnotRichContents(const CAnnotHandle* handle) {
  return PdfiumDictOrEmpty(DictOf(handle)).GetUnicodeTextFor("RC");
}
void SetAnnotRichContents(CAnnotHandle* handle, const CPdfiumWideString& text) {
  WriteText(DictOf(handle), "RC", text);
}
CPdfiumWideString GetAnnotSubject(const CAnnotHandle* handle) {
  return PdfiumDictOrEmpty(DictOf(handle)).GetUnicodeTextFor("Subj");
}
void SetAnnotSubject(CAnnotHandle* handle, const CPdfiumWideString& text) { WriteText(DictOf(handle), "Subj", text); }
CTypedDictHandle GetAnnotMeasure(const CAnnotHandle* handle) {
  return InitDictHandle(PdfiumDictOrEmpty(DictOf(handle)).GetDictFor("Measure"));
}
void SetAnnotMeasure(CAnnotHandle* handle, const CPdfiumObject* measure) {
  CPdfiumDictionary* dict = DictOf(handle);
  if (!dict) return;
  if (!measure) {
    dict->RemoveFor("Measure");
    return;
  }
  const CPdfiumObject* direct = measure->GetDirect();
  if (direct) dict->SetFor("Measure", direct->Clone());
}

CAnnotHandle* GetAnnotParent(const CAnnotHandle* handle, const CPageAnnotList* list) {
  const CPdfiumDictionary* parent = PdfiumDictOrEmpty(DictOf(handle)).GetDictFor("Parent");
  return parent && list ? list->FindAnnotByDict(parent) : nullptr;
}
void SetAnnotParent(CAnnotHandle* handle, const CAnnotHandle* parent, CPdfiumObjectList* objects) {
  SetReferenceFor(DictOf(handle), "Parent", DictOf(parent), objects);
}
float GetAnnotOpacity(const CAnnotHandle* handle) {
  return PdfiumDictOrEmpty(DictOf(handle)).GetNumberFor("CA", 1.0f);
}
void SetAnnotOpacity(CAnnotHandle* handle, float opacity) { WriteNumber(DictOf(handle), "CA", opacity); }

bool AnnotHasKey(const CAnnotHandle* handle, const CPdfiumByteString& key) {
  return PdfiumDictOrEmpty(DictOf(handle)).KeyExist(key.AsView());
}
void AnnotSetName(CAnnotHandle* handle, const CPdfiumByteString& key, const CPdfiumByteString& name) {
  if (CPdfiumDictionary* dict = DictOf(handle)) dict->SetNewFor<CPdfiumName>(key.AsView(), name);
}
void AnnotSetText(CAnnotHandle* handle, const CPdfiumByteString& key, const CPdfiumWideString& text) {
  if (CPdfiumDictionary* dict = DictOf(handle)) dict->SetFor(key.AsView(), CPdfiumString::FromUnicodeText(text.AsView()));
}
void AnnotGetString(const CAnnotHandle* handle, const CPdfiumByteString& key, CPdfiumByteString* out) {
  const CPdfiumDictionary* dict = DictOf(handle);
  if (dict && out) *out = dict->GetStringFor(key.AsView());
}
void AnnotGetText(const CAnnotHandle* handle, const CPdfiumByteString& key, CPdfiumWideString* out) {
  const CPdfiumDictionary* dict = DictOf(handle);
  if (dict && out) *out = dict->GetUnicodeTextFor(key.AsView());
}

CDAString* GetFieldDefaultAppearance(const CAnnotHandle* handle) {
  return NewDAString(PdfiumDictOrEmpty(DictOf(handle)).GetStringFor("DA"));
}

void SetFieldDefaultAppearance(CAnnotHandle* handle, const CDAString* record) {
  if (!record) return;
  WriteString(DictOf(handle), "DA", GetDAText(record));
}
