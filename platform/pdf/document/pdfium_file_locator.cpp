#include "platform/pdf/document/pdfium_file_locator.h"

#include "platform/pdf/base/pdfium_code_page.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"

CPdfiumFileLocator::CPdfiumFileLocator(CPdfiumObject* object) : object_(nullptr) {
  CPdfiumObject* direct = object ? object->GetDirect() : nullptr;
  if (direct && (direct->IsString() || direct->IsDictionary())) object_ = direct;
}

bool CPdfiumFileLocator::GetFileName(CPdfiumWideString* name) const {
  *name = CPdfiumWideString();
  if (!object_) return false;
  if (object_->IsString()) {
    *name = DecodeFileName(object_->GetUnicodeText());
    return !name->IsEmpty();
  }
  const CPdfiumDictionary* dict = object_->AsDictionary();
  for (const char* key : {"UF", "F", "Unix", "Mac", "DOS"}) {
    const CPdfiumObject* value = dict->GetDirectObjectFor(key);
    if (!value || !value->IsString()) continue;
    *name = value->GetUnicodeText();
    break;
  }
  if (name->IsEmpty()) return false;
  if (dict->GetNameFor("FS") != "URL") *name = DecodeFileName(*name);
  return true;
}

void CPdfiumFileLocator::SetFileName(const CPdfiumWideString& name, bool isUrl) {
  if (!object_) return;
  const CPdfiumWideString written = isUrl ? name : EncodeFileName(name);
  const CPdfiumByteString bytes = PdfiumEncodeCodePage(written.AsView());
  if (CPdfiumString* string = object_->AsString()) {
    string->SetBytes(bytes);
    return;
  }
  CPdfiumDictionary* dict = object_->AsDictionary();
  if (isUrl) dict->SetNewFor<CPdfiumName>("FS", "URL");
  dict->SetNewFor<CPdfiumString>("F", bytes);
  dict->SetFor("UF", CPdfiumString::FromUnicodeText(written.AsView()));
}

CPdfiumStream* CPdfiumFileLocator::GetFileStream() const {
  const CPdfiumDictionary* dict = object_ ? object_->AsDictionary() : nullptr;
  const CPdfiumDictionary* files = dict ? dict->GetDictFor("EF") : nullptr;
  if (!files) return nullptr;
  if (CPdfiumStream* stream = files->GetStreamFor("UF")) return stream;
  return files->GetStreamFor("F");
}
