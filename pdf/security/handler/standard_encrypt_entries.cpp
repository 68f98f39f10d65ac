#include "pdf/security/handler/standard_encrypt_entries.h"

#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

void SetBytes(CPdfiumDictionary* dict, std::string_view key, std::span<const uint8_t> bytes) {
  dict->SetNewFor<CPdfiumString>(key, CPdfiumByteString(bytes.data(), bytes.size()), true);
}

void SetFilterNames(CPdfiumDictionary* dict) {
  dict->SetNewFor<CPdfiumName>("StmF", CPdfiumByteString("StdCF"));
  dict->SetNewFor<CPdfiumName>("StrF", CPdfiumByteString("StdCF"));
}

}  // namespace

std::unique_ptr<CPdfiumDictionary> MakeStdCryptFilterDict(std::string_view cfm, int32_t length) {
  auto filter = std::make_unique<CPdfiumDictionary>();
  filter->SetNewFor<CPdfiumName>("AuthEvent", CPdfiumByteString("DocOpen"));
  filter->SetNewFor<CPdfiumName>("CFM", CPdfiumByteString(cfm));
  filter->SetNewFor<CPdfiumNumber>("Length", length);
  auto filters = std::make_unique<CPdfiumDictionary>();
  filters->SetFor("StdCF", std::move(filter));
  return filters;
}

std::unique_ptr<CPdfiumDictionary> WriteStandardEncryptDictionary(const StandardEncryptEntries& entries) {
  auto dict = std::make_unique<CPdfiumDictionary>();
  dict->SetNewFor<CPdfiumName>("Filter", CPdfiumByteString("Standard"));
  dict->SetNewFor<CPdfiumNumber>("V", entries.version);
  dict->SetNewFor<CPdfiumNumber>("R", entries.revision);
  dict->SetNewFor<CPdfiumNumber>("Length", entries.lengthBits);
  dict->SetNewFor<CPdfiumNumber>("P", entries.permissions);
  SetBytes(dict.get(), "O", entries.owner);
  SetBytes(dict.get(), "U", entries.user);
  if (!entries.encryptMetadata) dict->SetNewFor<CPdfiumBoolean>("EncryptMetadata", false);
  switch (entries.cryptFilter) {
    case StdCryptFilterKind::kV2:
      dict->SetFor("CF", MakeStdCryptFilterDict("V2", 16));
      SetFilterNames(dict.get());
      break;
    case StdCryptFilterKind::kAESV2:
      dict->SetFor("CF", MakeStdCryptFilterDict("AESV2", 16));
      SetFilterNames(dict.get());
      break;
    case StdCryptFilterKind::kAESV3:
      dict->SetFor("CF", MakeStdCryptFilterDict("AESV3", 32));
      SetBytes(dict.get(), "OE", entries.ownerKey);
      SetBytes(dict.get(), "UE", entries.userKey);
      SetBytes(dict.get(), "Perms", entries.perms);
      SetFilterNames(dict.get());
      break;
    case StdCryptFilterKind::kNone:
      if (entries.filterNamesOnly) SetFilterNames(dict.get());
      break;
  }
  return dict;
}
