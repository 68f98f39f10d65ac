#include "pdf/actions/embedded_file_params.h"

#include <cstdint>

#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

// A number's integer value or a boolean's 0 or 1; `absent` for anything
// else.
int32_t IntegerOf(const CPdfiumDictionary* dict, const char* key, int32_t absent) {
  const CPdfiumObject* value = dict ? dict->GetDirectObjectFor(key) : nullptr;
  if (!value) return absent;
  if (value->IsNumber()) return value->GetInteger();
  if (const CPdfiumBoolean* flag = value->AsBoolean()) return flag->GetValue() ? 1 : 0;
  return absent;
}

}  // namespace

CPdfiumDictionary* CEmbeddedFileParams::Dict() const { return stream_ ? stream_->GetDict() : nullptr; }

CPdfiumDictionary* CEmbeddedFileParams::Params() const {
  const CPdfiumDictionary* dict = Dict();
  return dict ? dict->GetDictFor("Params") : nullptr;
}

CPdfiumDictionary* CEmbeddedFileParams::Mac() const {
  const CPdfiumDictionary* params = Params();
  return params ? params->GetDictFor("Mac") : nullptr;
}

CPdfiumDictionary* CEmbeddedFileParams::MakeParams() {
  if (CPdfiumDictionary* params = Params()) return params;
  CPdfiumDictionary* dict = Dict();
  return dict ? dict->SetNewFor<CPdfiumDictionary>("Params") : nullptr;
}

CPdfiumDictionary* CEmbeddedFileParams::MakeMac() {
  if (CPdfiumDictionary* mac = Mac()) return mac;
  CPdfiumDictionary* params = MakeParams();
  return params ? params->SetNewFor<CPdfiumDictionary>("Mac") : nullptr;
}

void CEmbeddedFileParams::RemoveParam(const char* key, bool inMac) {
  CPdfiumDictionary* params = Params();
  if (!params) return;
  if (inMac) {
    CPdfiumDictionary* mac = params->GetDictFor("Mac");
    if (mac) {
      mac->RemoveFor(key);
      if (mac->IsEmpty()) params->RemoveFor("Mac");
    }
  } else {
    params->RemoveFor(key);
  }
  if (params->IsEmpty()) Dict()->RemoveFor("Params");
}

uint32_t CEmbeddedFileParams::GetRawSize() const {
  const int64_t size = stream_ ? stream_->GetRawSize() : 0;
  if (size <= 0) return 0;
  return size > int64_t{UINT32_MAX} ? UINT32_MAX : static_cast<uint32_t>(size);
}

int32_t CEmbeddedFileParams::GetDataLength() const { return IntegerOf(Dict(), "DL", -1); }

void CEmbeddedFileParams::SetDataLength(int32_t length) {
  CPdfiumDictionary* dict = Dict();
  if (!dict) return;
  if (length == -1) {
    dict->RemoveFor("DL");
  } else {
    dict->SetNewFor<CPdfiumNumber>("DL", length);
  }
}

CPdfiumByteString CEmbeddedFileParams::GetSubtype() const {
  const CPdfiumDictionary* dict = Dict();
  return dict ? dict->GetNameFor("Subtype") : CPdfiumByteString();
}

void CEmbeddedFileParams::SetSubtype(const CPdfiumByteString* subtype) {
  CPdfiumDictionary* dict = Dict();
  if (!dict) return;
  if (!subtype || subtype->IsEmpty()) {
    dict->RemoveFor("Subtype");
  } else {
    dict->SetNewFor<CPdfiumName>("Subtype", *subtype);
  }
}

int32_t CEmbeddedFileParams::GetSize() const { return IntegerOf(Params(), "Size", -1); }

void CEmbeddedFileParams::SetSize(int32_t size) {
  if (size == -1) {
    RemoveParam("Size", false);
  } else if (CPdfiumDictionary* params = MakeParams()) {
    params->SetNewFor<CPdfiumNumber>("Size", size);
  }
}

CPdfiumWideString CEmbeddedFileParams::GetCreationDate() const {
  const CPdfiumDictionary* params = Params();
  return params ? params->GetUnicodeTextFor("CreationDate") : CPdfiumWideString();
}

void CEmbeddedFileParams::SetCreationDate(const CPdfiumWideString* date) {
  if (!date || date->IsEmpty()) {
    RemoveParam("CreationDate", false);
  } else if (CPdfiumDictionary* params = MakeParams()) {
    params->SetFor("CreationDate", CPdfiumString::FromUnicodeText(date->AsView()));
  }
}

CPdfiumWideString CEmbeddedFileParams::GetModDate() const {
  const CPdfiumDictionary* params = Params();
  return params ? params->GetUnicodeTextFor("ModDate") : CPdfiumWideString();
}

void CEmbeddedFileParams::SetModDate(const CPdfiumWideString* date) {
  if (!date || date->IsEmpty()) {
    RemoveParam("ModDate", false);
  } else if (CPdfiumDictionary* params = MakeParams()) {
    params->SetFor("ModDate", CPdfiumString::FromUnicodeText(date->AsView()));
  }
}

CPdfiumByteString CEmbeddedFileParams::GetCheckSum() const {
  const CPdfiumDictionary* params = Params();
  return params ? params->GetStringFor("CheckSum") : CPdfiumByteString();
}

void CEmbeddedFileParams::SetCheckSum(const CPdfiumByteString* checkSum) {
  if (!checkSum || checkSum->IsEmpty()) {
    RemoveParam("CheckSum", false);
  } else if (CPdfiumDictionary* params = MakeParams()) {
    params->SetNewFor<CPdfiumString>("CheckSum", *checkSum, true);
  }
}

int32_t CEmbeddedFileParams::GetMacSubtype() const { return IntegerOf(Mac(), "Subtype", 0); }

void CEmbeddedFileParams::SetMacSubtype(int32_t subtype) {
  if (subtype == 0) {
    RemoveParam("Subtype", true);
  } else if (CPdfiumDictionary* mac = MakeMac()) {
    mac->SetNewFor<CPdfiumNumber>("Subtype", subtype);
  }
}

int32_t CEmbeddedFileParams::GetMacCreator() const { return IntegerOf(Mac(), "Creator", 0); }

void CEmbeddedFileParams::SetMacCreator(int32_t creator) {
  if (creator == 0) {
    RemoveParam("Creator", true);
  } else if (CPdfiumDictionary* mac = MakeMac()) {
    mac->SetNewFor<CPdfiumNumber>("Creator", creator);
  }
}

CPdfiumStream* CEmbeddedFileParams::GetResourceFork() const {
  const CPdfiumDictionary* mac = Mac();
  return mac ? mac->GetStreamFor("ResFork") : nullptr;
}

void CEmbeddedFileParams::SetResourceFork(CPdfiumStream* fork) {
  if (!fork) {
    RemoveParam("ResFork", true);
  } else if (CPdfiumDictionary* mac = MakeMac()) {
    mac->SetFor("ResFork", fork);
  }
}
