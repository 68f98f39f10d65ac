#include "pdf/actions/file_dictionary.h"

#include <cstring>
#include <utility>

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

constexpr size_t kFileIdSize = 16;

bool IsPlatformKey(const CPdfiumByteString& platform) {
  return platform == "DOS" || platform == "Mac" || platform == "Unix";
}

void SetText(CPdfiumDictionary* dict, const char* key, const CPdfiumWideString* text) {
  if (!dict) return;
  if (!text) {
    dict->RemoveFor(key);
    return;
  }
  dict->SetFor(key, CPdfiumString::FromUnicodeText(text->AsView()));
}

CPdfiumWideString GetText(const CPdfiumDictionary* dict, const char* key) {
  return dict ? dict->GetUnicodeTextFor(key) : CPdfiumWideString();
}

}  // namespace

CPdfiumWideString CPdfFileSpec::GetFileName() const { return GetText(dict_, "F"); }

void CPdfFileSpec::SetFileName(const CPdfiumWideString* name) { SetText(dict_, "F", name); }

CPdfiumWideString CPdfFileSpec::GetUnicodeFileName() const { return GetText(dict_, "UF"); }

void CPdfFileSpec::SetUnicodeFileName(const CPdfiumWideString* name) { SetText(dict_, "UF", name); }

CPdfiumByteString CPdfFileSpec::GetPlatformFileName(const CPdfiumByteString& platform) const {
  if (!dict_ || !IsPlatformKey(platform)) return CPdfiumByteString();
  return dict_->GetStringFor(platform.AsView());
}

void CPdfFileSpec::SetPlatformFileName(const CPdfiumByteString& platform, const CPdfiumByteString* bytes) {
  if (!dict_ || !IsPlatformKey(platform)) return;
  if (!bytes) {
    dict_->RemoveFor(platform.AsView());
    return;
  }
  dict_->SetNewFor<CPdfiumString>(platform.AsView(), *bytes);
}

bool CPdfFileSpec::GetFileID(uint8_t first[16], uint8_t second[16]) const {
  const CPdfiumArray* ids = dict_ ? dict_->GetArrayFor("ID") : nullptr;
  if (!ids || ids->GetCount() < 2) return false;
  const CPdfiumObject* a = ids->GetDirectObjectAt(0);
  const CPdfiumObject* b = ids->GetDirectObjectAt(1);
  if (!a || !b || !a->IsString() || !b->IsString()) return false;
  const CPdfiumByteString& bytesA = a->AsString()->GetBytes();
  const CPdfiumByteString& bytesB = b->AsString()->GetBytes();
  if (bytesA.GetLength() < kFileIdSize || bytesB.GetLength() < kFileIdSize) return false;
  memcpy(first, bytesA.raw(), kFileIdSize);
  memcpy(second, bytesB.raw(), kFileIdSize);
  return true;
}

void CPdfFileSpec::SetFileID(const uint8_t first[16], const uint8_t second[16], bool remove) {
  if (!dict_) return;
  if (remove) {
    dict_->RemoveFor("ID");
    return;
  }
  CPdfiumArray* ids = dict_->GetArrayFor("ID");
  // An ID reached through a reference is replaced by a direct array.
  if (ids && dict_->GetObjectFor("ID") != ids) ids = nullptr;
  if (!ids) ids = dict_->SetNewFor<CPdfiumArray>("ID");
  if (!ids) return;
  ids->Clear();
  ids->AppendNew<CPdfiumString>(CPdfiumByteString(first, kFileIdSize), true);
  ids->AppendNew<CPdfiumString>(CPdfiumByteString(second, kFileIdSize), true);
}

bool CPdfFileSpec::GetVolatile() const { return dict_ && dict_->GetBooleanFor("V", false); }

void CPdfFileSpec::SetVolatile(bool isVolatile) {
  if (dict_) dict_->SetNewFor<CPdfiumBoolean>("V", isVolatile);
}

CPdfiumDictionary* CPdfFileSpec::GetEmbeddedFiles() const { return dict_ ? dict_->GetDictFor("EF") : nullptr; }

void CPdfFileSpec::SetEmbeddedFiles(CPdfiumDictionary* files) {
  if (dict_) dict_->SetFor("EF", files);
}

CPdfiumDictionary* CPdfFileSpec::GetRelatedFiles() const { return dict_ ? dict_->GetDictFor("RF") : nullptr; }

void CPdfFileSpec::SetRelatedFiles(CPdfiumDictionary* files) {
  if (dict_) dict_->SetFor("RF", files);
}

CPdfiumDictionary* CPdfFileSpec::GetCollectionItem() const { return dict_ ? dict_->GetDictFor("CI") : nullptr; }

void CPdfFileSpec::SetCollectionItem(CPdfiumDictionary* item) {
  if (dict_) dict_->SetFor("CI", item);
}

CPdfiumWideString CPdfFileSpec::GetDescription() const { return GetText(dict_, "Desc"); }

void CPdfFileSpec::SetDescription(const CPdfiumWideString* description) { SetText(dict_, "Desc", description); }
