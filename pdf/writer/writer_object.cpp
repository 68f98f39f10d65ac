/*
 * Builds, reads and edits PDF object trees through shared handles. Reads and edits of a container
 * or string first go through GetResolvedObject, then work on the array, dictionary or string it
 * finds. Value stores end in StoreValue, those into dictionaries by way of StoreInDict. Ownership
 * sits in the holder's flag, which copies of a handle share, so a store through one copy also
 * changes what the others will destroy. Factories other than NewReference wrap their object with
 * Own, while lookups answer with View.
 */
#include "pdf/writer/writer_object.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_deep_equal.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_null.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/object/pdfium_text_string.h"

namespace {

// The longest key-path component.
constexpr size_t kMaxPathComponent = 256;

// The unique_ptr hands its object to the holder's owns flag. A null pointer gives an empty handle,
// not a void one, so a clone that yields nothing reads as empty.
CWriterObject Own(std::unique_ptr<CPdfiumObject> object) {
  if (!object) return CWriterObject();
  return MakeWriterObject(object.release(), true);
}

// A view on `object`, or a void handle for none.
CWriterObject View(CPdfiumObject* object) { return MakeWriterObject(object, false); }

// The length of a text given with the "top bit set means up to the NUL"
// rule.
size_t TextLength(const char* bytes, uint32_t length) {
  // A null text counts as 0 whatever length is given, so the callers' substitute "" is not read
  // past its end.
  if (!bytes) return 0;
  // 0xFFFFFFFF (-1 as a signed value) has the top bit set and measures up to the NUL; 5 is taken
  // as it is, so NUL bytes inside those 5 are kept.
  return (length & 0x80000000u) ? std::strlen(bytes) : length;
}

// Lengths here count wchar_t units, not bytes.
size_t WideLength(const wchar_t* text, uint32_t length) {
  if (!text) return 0;
  return (length & 0x80000000u) ? std::wcslen(text) : length;
}

CPdfiumDictionary* DictOf(CPdfiumObject* object) { return object ? object->GetDict() : nullptr; }

// The object list a value stored through `target` is referenced by: the
// list of the reference the target handle holds, none when it holds the
// container itself.
CPdfiumObjectList* StoreList(const CWriterObject& target) {
  // The held object is taken unresolved on purpose: following the reference would lose the only
  // link to its object list.
  CPdfiumObject* held = target.GetObject();
  return held && held->IsReference() ? held->AsReference()->GetObjList() : nullptr;
}

// Runs one store of `value` by the value-store steps: an indirect value is
// handed over as it is (the container makes a reference to it), an owned
// direct value is moved in (the holder lets go of it), any other direct
// value is copied. `store` answers the object the container now holds, or
// null when it stored nothing. False when nothing could be stored.
template <typename Store>
bool StoreValue(const CWriterObject& value, CPdfiumObjectList* list, Store&& store) {
  // The holder and its object are dereferenced below, so empty and void values must stop here.
  if (!value.HasObject()) return false;
  CWriterObjectHolder* holder = value.GetHolder();
  CPdfiumObject* object = holder->object;
  if (!object->IsDirect()) return store(object, list) != nullptr;
  if (holder->owns) {
    CPdfiumObject* stored = store(object, list);
    // When the container holds this very object, the flag must go, or the object would be
    // destroyed twice. After a failed store the holder stays the owner. Appending one owned
    // integer twice therefore moves it the first time and clones it the second, giving two
    // separate elements.
    if (stored == object) holder->owns = false;
    return stored != nullptr;
  }
  // A direct value that the handle does not own belongs elsewhere, perhaps to another container,
  // so a clone goes in and the original stays where it is.
  std::unique_ptr<CPdfiumObject> copy = object->Clone();
  if (!copy) return false;
  CPdfiumObject* stored = store(copy.get(), list);
  // Only a copy the container took is let go; otherwise the unique_ptr destroys it.
  if (stored == copy.get()) copy.release();
  return stored != nullptr;
}

// Stores `value` under `key` of `dict`. A direct null removes the key, as
// the platform's dictionaries keep no null values; the null itself stays
// with its handle.
bool StoreInDict(CPdfiumDictionary* dict, std::string_view key, const CWriterObject& value,
                 CPdfiumObjectList* list) {
  if (!dict || !value.HasObject()) return false;
  CPdfiumObject* object = value.GetObject();
  // The IsDirect test matters: an indirect null goes on to StoreValue and is stored as a
  // reference.
  if (object->IsNull() && object->IsDirect()) {
    // The answer is true whether or not the key was present.
    dict->RemoveFor(key);
    return true;
  }
  // The very object already stored there: nothing changes.
  if (dict->GetObjectFor(key) == object) return true;
  return StoreValue(value, list, [&](CPdfiumObject* v, CPdfiumObjectList* l) { return dict->SetFor(key, v, l); });
}

// Runs `change` on the object's root without letting it touch the root's
// modified flag.
template <typename Change>
void KeepingModifiedFlag(CPdfiumObject* object, Change&& change) {
  // The root is looked up once and used again after the change, so `change` must not destroy or
  // detach it.
  CPdfiumObject* root = object->GetRoot();
  const uint32_t modified = root->GetModified();
  change();
  // The earlier value is put back, not cleared: a root that was already marked as modified stays
  // marked.
  root->SetModified(modified);
}

// Cuts a key path into its components (see CWriterObject::SetByPath);
// false when a component is too long.
bool SplitPath(const char* path, std::vector<std::string>* components) {
  // On success there is at least one component, which SetByPath relies on: "" gives one empty
  // component, and "A//B" gives "A", "" and "B". On failure the list may hold a partial result.
  components->clear();
  if (!path) return false;
  std::string current;
  const char* p = path;
  while (true) {
    if (*p == '\\') {
      ++p;
      if (*p == '\0') break;  // a backslash at the very end is dropped
      // The escaped character skips the tests for "/" and backslash, so A\/B is the single
      // component "A/B".
      current += *p++;
    } else if (*p == '/') {
      components->push_back(std::move(current));
      current.clear();
      ++p;
      if (*p == '\0') return true;  // "A/B/" is "A/B"
      continue;
    } else if (*p == '\0') {
      break;
    } else {
      current += *p++;
    }
    // Tested after each added byte: 256 bytes pass, the 257th makes the path fail.
    if (current.size() > kMaxPathComponent) return false;
  }
  components->push_back(std::move(current));
  return true;
}

}  // namespace

// A null object still gets a holder, which makes the handle void rather than empty. For a
// reference the number recorded here is the reference object's own, not its target's;
// GetObjectNumber replaces it later.
CWriterObject MakeWriterObject(CPdfiumObject* object, bool owns) {
  const uint32_t number = object ? object->GetObjNum() : 0;
  return CWriterObject(std::make_shared<CWriterObjectHolder>(object, owns, number));
}

// White space is not among them, so code looking for the end of a token must test for it
// separately.
bool IsPdfDelimiter(char ch) {
  switch (ch) {
    case '%': case '(': case ')': case '/': case '<':
    case '>': case '[': case ']': case '{': case '}':
      return true;
    default:
      return false;
  }
}

// The handle itself keeps its reference, so StoreList can still find the object list after a
// method has resolved the container.
CPdfiumObject* CWriterObject::GetResolvedObject() const {
  CPdfiumObject* object = GetObject();
  return object ? object->GetDirect() : nullptr;
}

// --- Making objects ---

CWriterObject CWriterObject::NewNull() { return Own(std::make_unique<CPdfiumNull>()); }
CWriterObject CWriterObject::NewBoolean(bool value) { return Own(std::make_unique<CPdfiumBoolean>(value)); }
CWriterObject CWriterObject::NewInteger(int32_t value) { return Own(std::make_unique<CPdfiumNumber>(value)); }
CWriterObject CWriterObject::NewReal(float value) { return Own(std::make_unique<CPdfiumNumber>(value)); }

// A string_view must not be built from a null pointer, hence the "". This overload stops at the
// first NUL; names with NUL bytes inside need one that carries a length.
CWriterObject CWriterObject::NewName(const char* text) { return NewName(std::string_view(text ? text : "")); }
CWriterObject CWriterObject::NewName(std::string_view bytes) {
  return Own(std::make_unique<CPdfiumName>(CPdfiumByteString(bytes)));
}
CWriterObject CWriterObject::NewName(const CPdfiumByteString& bytes) { return Own(std::make_unique<CPdfiumName>(bytes)); }
CWriterObject CWriterObject::NewName(const std::string& bytes) { return NewName(std::string_view(bytes)); }

CWriterObject CWriterObject::NewString(const char* bytes, uint32_t length) {
  const size_t n = TextLength(bytes, length);
  // With an explicit length the caller must supply that many readable bytes, as nothing stops at a
  // NUL.
  return Own(std::make_unique<CPdfiumString>(CPdfiumByteString(std::string_view(bytes ? bytes : "", n))));
}

CWriterObject CWriterObject::NewString(const wchar_t* text, uint32_t length) {
  const size_t n = WideLength(text, length);
  // The stored length is that of the encoded bytes: one 16-bit character without a PDFDocEncoding
  // code takes 2 + 2 = 4 bytes, mark included.
  return Own(std::make_unique<CPdfiumString>(PdfiumEncodeTextString(std::wstring_view(text ? text : L"", n))));
}

CWriterObject CWriterObject::NewWideString(const wchar_t* text, uint32_t length) { return NewString(text, length); }

CWriterObject CWriterObject::NewStringFromView(const CPdfiumByteString& bytes) {
  return Own(std::make_unique<CPdfiumString>(bytes));
}

// Wide text is encoded first, whereas the byte overload stores its bytes unchanged.
CWriterObject CWriterObject::NewStringFromView(const CPdfiumWideString& text) {
  return Own(std::make_unique<CPdfiumString>(PdfiumEncodeTextString(text.AsView())));
}

CWriterObject CWriterObject::NewArray() { return Own(std::make_unique<CPdfiumArray>()); }
CWriterObject CWriterObject::NewDictionary() { return Own(std::make_unique<CPdfiumDictionary>()); }

CWriterObject CWriterObject::NewReference(uint32_t number, CPdfiumDocument* document, uint32_t generation) {
  CPdfiumObjectList* list = document;
  // The holder is made directly because Own would leave the generation at 0. Its number starts at
  // 0 and becomes the target's once GetObjectNumber is called.
  auto holder = std::make_shared<CWriterObjectHolder>(new CPdfiumReference(list, number), true, 0, generation);
  return CWriterObject(std::move(holder));
}

// --- Tests and numbers ---

bool CWriterObject::IsReference() const {
  if (!holder_) return false;
  // With no object to ask, the holder's number decides.
  if (!holder_->object) return holder_->objectNumber > 0;
  return holder_->object->IsReference();
}

// Looks at the held object only: for a handle on a reference to the integer 12 this is false,
// while IsResolvedInteger is true.
bool CWriterObject::IsInteger() const {
  const CPdfiumObject* object = GetObject();
  return object && object->IsNumber() && object->AsNumber()->IsInteger();
}

bool CWriterObject::IsReal() const {
  const CPdfiumObject* object = GetObject();
  return object && object->IsNumber() && !object->AsNumber()->IsInteger();
}

bool CWriterObject::IsResolvedInteger() const {
  const CPdfiumObject* object = GetResolvedObject();
  return object && object->IsNumber() && object->AsNumber()->IsInteger();
}

bool CWriterObject::IsResolvedReal() const {
  const CPdfiumObject* object = GetResolvedObject();
  return object && object->IsNumber() && !object->AsNumber()->IsInteger();
}

uint32_t CWriterObject::GetObjectNumber() const {
  if (!holder_) return 0;
  const CPdfiumObject* object = holder_->object;
  if (!object) return holder_->objectNumber;
  // A reference reports its target, so a handle on 7 0 R gives 7.
  const uint32_t number = object->IsReference() ? object->AsReference()->GetRefObjNum() : object->GetObjNum();
  // Although the method is const, this writes to the shared holder, so copies of the handle see
  // the refreshed number.
  holder_->objectNumber = number;
  return number;
}

// The generation lives in the holder, not in the object. A reference made with generation 2
// reports 2 through its own handle, but 0 through a view read back from an array.
uint32_t CWriterObject::GetGenerationNumber() const { return holder_ ? holder_->generationNumber : 0; }

CPdfiumDocument* CWriterObject::GetReferenceDocument() const {
  const CPdfiumObject* object = GetObject();
  if (!object || !object->IsReference()) return nullptr;
  // The cast gives null when the reference has no list or its list is not a document.
  return dynamic_cast<CPdfiumDocument*>(object->AsReference()->GetObjList());
}

// --- Arrays ---

uint32_t CWriterObject::GetArrayCount() const {
  const CPdfiumObject* object = GetResolvedObject();
  const CPdfiumArray* array = object ? object->AsArray() : nullptr;
  return array ? static_cast<uint32_t>(array->GetCount()) : 0;
}

CWriterObject CWriterObject::GetArrayElement(uint32_t index) const {
  CPdfiumObject* object = GetResolvedObject();
  const CPdfiumArray* array = object ? object->AsArray() : nullptr;
  if (!array) return CWriterObject();
  // The element is not resolved, so a reference comes back as one and can supply its object list
  // to later stores.
  return View(array->GetObjectAt(index));
}

bool CWriterObject::AppendToArray(const CWriterObject& value) const {
  CPdfiumObject* object = GetResolvedObject();
  CPdfiumArray* array = object ? object->AsArray() : nullptr;
  // The value is untouched at this point, so its handle still owns what it owned.
  if (!array) return false;
  return StoreValue(value, StoreList(*this),
                    [&](CPdfiumObject* v, CPdfiumObjectList* l) { return array->Append(v, l); });
}

bool CWriterObject::SetArrayElement(uint32_t index, const CWriterObject& value) const {
  CPdfiumObject* object = GetResolvedObject();
  CPdfiumArray* array = object ? object->AsArray() : nullptr;
  if (!array || !value.HasObject()) return false;
  // True does not mean stored here: an owned value stays with its handle.
  if (index >= array->GetCount()) return true;
  // Storing an element over itself must change nothing. Otherwise a view would be cloned and the
  // replacement would destroy the object the view points at.
  if (array->GetObjectAt(index) == value.GetObject()) return true;
  return StoreValue(value, StoreList(*this),
                    [&](CPdfiumObject* v, CPdfiumObjectList* l) { return array->SetAt(index, v, l); });
}

bool CWriterObject::InsertArrayElement(uint32_t index, const CWriterObject& value) const {
  CPdfiumObject* object = GetResolvedObject();
  CPdfiumArray* array = object ? object->AsArray() : nullptr;
  // An index equal to the count is allowed and appends: with 3 elements, 0 to 3 work and 4 fails.
  if (!array || index > array->GetCount()) return false;
  return StoreValue(value, StoreList(*this),
                    [&](CPdfiumObject* v, CPdfiumObjectList* l) { return array->InsertAt(index, v, l); });
}

void CWriterObject::ClearArray() const {
  CPdfiumObject* object = GetResolvedObject();
  CPdfiumArray* array = object ? object->AsArray() : nullptr;
  if (!array) return;
  // The test comes before the decrement, so 3 elements are removed as 2, 1, 0, and an empty array
  // does not wrap the unsigned index.
  for (size_t i = array->GetCount(); i-- > 0;) array->RemoveAt(i);
}

bool CWriterObject::ArrayContains(const CWriterObject& value) const {
  CPdfiumObject* object = GetResolvedObject();
  const CPdfiumArray* array = object ? object->AsArray() : nullptr;
  // Only the value is resolved; the elements are compared as stored.
  const CPdfiumObject* wanted = value.GetResolvedObject();
  if (!array || !wanted) return false;
  for (size_t i = 0; i < array->GetCount(); ++i) {
    const CPdfiumObject* element = array->GetObjectAt(i);
    if (element == wanted || PdfiumDeepEqual(element, wanted)) return true;
  }
  return false;
}

// --- Dictionaries ---

CWriterObject CWriterObject::GetDictElement(std::string_view key) const {
  const CPdfiumDictionary* dict = DictOf(GetResolvedObject());
  if (!dict) return CWriterObject();
  return View(dict->GetObjectFor(key));
}

// The key may be a reference to a name, but a string object is not accepted as a key.
CWriterObject CWriterObject::GetDictElementByName(const CWriterObject& key) const {
  const CPdfiumObject* name = key.GetResolvedObject();
  if (!name || !name->IsName()) return CWriterObject();
  return GetDictElement(name->AsName()->GetName().AsView());
}

CWriterObject CWriterObject::GetByPath(const char* path) const {
  std::vector<std::string> components;
  // Failures answer a void handle here, even a bad path, where GetDictElement gives an empty one
  // without a dictionary.
  if (!HasObject() || !SplitPath(path, &components)) return View(nullptr);
  CPdfiumObject* current = GetResolvedObject();
  for (const std::string& component : components) {
    // References are followed between steps but not at the end: if the last value is 6 0 R, the
    // view is on that reference.
    const CPdfiumDictionary* dict = DictOf(current ? current->GetDirect() : nullptr);
    current = dict ? dict->GetObjectFor(component) : nullptr;
    if (!current) return View(nullptr);
  }
  return View(current);
}

uint32_t CWriterObject::GetDictCount() const {
  const CPdfiumDictionary* dict = DictOf(GetResolvedObject());
  return dict ? static_cast<uint32_t>(dict->GetCount()) : 0;
}

bool CWriterObject::SetDictElement(std::string_view key, const CWriterObject& value) const {
  return StoreInDict(DictOf(GetResolvedObject()), key, value, StoreList(*this));
}

bool CWriterObject::SetDictElementByName(const CWriterObject& key, const CWriterObject& value) const {
  const CPdfiumObject* name = key.GetResolvedObject();
  if (!name || !name->IsName()) return false;
  return SetDictElement(name->AsName()->GetName().AsView(), value);
}

bool CWriterObject::SetByPath(const char* path, const CWriterObject& value) const {
  std::vector<std::string> components;
  if (!value.HasObject() || !SplitPath(path, &components)) return false;
  // The walk starts from a copy of this handle, keeping its reference, so the first store can use
  // that object list.
  CWriterObject current = *this;
  for (size_t i = 0; i + 1 < components.size(); ++i) {
    CWriterObject next = current.GetDictElement(components[i]);
    // This also holds when `current` is no dictionary; the store below then fails and ends the
    // walk. Dictionaries already made are not taken back.
    if (!next.HasObject()) {
      next = NewDictionary();
      // The store moves the new dictionary in, which turns `next` into a view on the stored
      // object. The following steps therefore edit the tree itself, not a detached copy.
      if (!current.SetDictElement(components[i], next)) return false;
    }
    current = std::move(next);
  }
  // A direct null removes the last key, yet missing steps are still made: null at "A/B" without an
  // "A" leaves an empty dictionary under "A".
  return current.SetDictElement(components.back(), value);
}

void CWriterObject::RemoveDictElement(std::string_view key) const {
  // No KeepingModifiedFlag here, unlike RemoveAllDictElements, so any marking done by the removal
  // stands.
  if (CPdfiumDictionary* dict = DictOf(GetResolvedObject())) dict->RemoveFor(key);
}

void CWriterObject::RemoveDictElementByName(const CWriterObject& key) const {
  const CPdfiumObject* name = key.GetResolvedObject();
  if (name && name->IsName()) RemoveDictElement(name->AsName()->GetName().AsView());
}

void CWriterObject::RemoveAllDictElements() const {
  CPdfiumDictionary* dict = DictOf(GetResolvedObject());
  if (!dict) return;
  // Views on the direct values removed here must not be used afterwards.
  KeepingModifiedFlag(dict, [&] { dict->Clear(); });
}

// --- Strings, names and copies ---

const char* CWriterObject::GetString() const {
  const CPdfiumObject* object = GetResolvedObject();
  if (!object || !object->IsString()) return "";
  // The pointer is borrowed: use it only while the string object lives unchanged. The bytes may
  // contain NULs, so pair it with GetStringLength.
  return object->AsString()->GetBytes().c_str();
}

uint32_t CWriterObject::GetStringLength() const {
  const CPdfiumObject* object = GetResolvedObject();
  if (!object || !object->IsString()) return 0;
  return static_cast<uint32_t>(object->AsString()->GetBytes().GetLength());
}

void CWriterObject::TruncateString(uint32_t n) const {
  CPdfiumObject* object = GetResolvedObject();
  CPdfiumString* string = object ? object->AsString() : nullptr;
  if (!string) return;
  const int32_t count = static_cast<int32_t>(n);
  const CPdfiumByteString& bytes = string->GetBytes();
  // The sign is tested before the cast, since a negative count would turn into a huge size and
  // leave the string whole. On "abcde", 9 returns here, 3 keeps "abc" and 0x80000000 keeps
  // nothing.
  if (count >= 0 && static_cast<size_t>(count) >= bytes.GetLength()) return;
  const size_t keep = count < 0 ? 0 : static_cast<size_t>(count);
  // The kept bytes are copied out before SetBytes replaces the ones `bytes` refers to.
  CPdfiumByteString kept(std::string_view(bytes.c_str(), keep));
  KeepingModifiedFlag(string, [&] { string->SetBytes(std::move(kept)); });
}

const char* CWriterObject::GetNameText() const {
  const CPdfiumObject* object = GetResolvedObject();
  if (!object) return "";
  if (object->IsName()) return object->AsName()->GetName().c_str();
  if (object->IsString()) return object->AsString()->GetBytes().c_str();
  return "";
}

CWriterObject CWriterObject::GetDirectView() const {
  CPdfiumObject* object = GetResolvedObject();
  if (!object) return CWriterObject();
  // The new handle holds the target instead of the reference, so StoreList finds no object list
  // through it.
  return View(object);
}

CWriterObject CWriterObject::CloneDirect() const {
  const CPdfiumObject* object = GetResolvedObject();
  if (!object) return CWriterObject();
  // Edits to the copy leave the original alone, but references inside it still lead to the same
  // indirect objects.
  return Own(object->Clone());
}
