// New Encrypt dictionaries of the standard security handler: the password
// entries for one of the six supported combinations of cipher, V and R,
// written in the order of BuildEncryptDictionary.

#include <cstring>
#include <span>
#include <vector>

#include "pdf/security/handler/standard_encrypt_entries.h"
#include "pdf/security/handler/standard_security_handler.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/security/secure_memory.h"
#include "platform/pdf/security/standard_security_keys.h"

namespace {

// The first string of a file identifier: the object itself or the first
// element of an array (references resolved); null otherwise.
const CPdfiumString* FirstIdentifierString(const CWriterObject& fileId) {
  const CPdfiumObject* object = fileId.GetResolvedObject();
  if (object && object->IsArray()) object = object->AsArray()->GetDirectObjectAt(0);
  return object && object->IsString() ? object->AsString() : nullptr;
}

}  // namespace

std::unique_ptr<CPdfiumDictionary> CStandardSecurityHandler::Create(bool aes, const CWriterObject& fileId,
                                                                    int32_t version, int32_t revision,
                                                                    int32_t permissions, bool encryptMetadata,
                                                                    const char* ownerPassword, int32_t ownerLength,
                                                                    const char* userPassword, int32_t userLength) {
  if (!ownerPassword || !userPassword || ownerLength < 0 || userLength < 0) return nullptr;
  const CPdfiumString* id = FirstIdentifierString(fileId);
  if (!id) return nullptr;

  int32_t keyBits = 0;
  StdCryptFilterKind cryptFilter = StdCryptFilterKind::kNone;
  if (aes) {
    if (version == 4 && revision == 4) {
      keyBits = 128;
      cryptFilter = StdCryptFilterKind::kAESV2;
    } else if (version == 5 && (revision == 5 || revision == 6)) {
      keyBits = 256;
      cryptFilter = StdCryptFilterKind::kAESV3;
    }
  } else if (version == 1 && revision == 2) {
    keyBits = 40;
  } else if (version == 2 && revision == 3) {
    keyBits = 128;
  } else if (version == 4 && revision == 4) {
    keyBits = 128;
    cryptFilter = StdCryptFilterKind::kV2;
  }
  if (keyBits == 0) return nullptr;

  PdfiumStandardEncryptValues values;
  values.revision = revision;
  values.keyLengthBytes = keyBits / 8;
  values.permissions = permissions;
  values.encryptMetadata = encryptMetadata;
  values.fileId.assign(id->GetBytes().raw(), id->GetBytes().raw() + id->GetBytes().GetLength());
  const std::span<const uint8_t> owner(reinterpret_cast<const uint8_t*>(ownerPassword),
                                       static_cast<size_t>(ownerLength));
  const std::span<const uint8_t> user(reinterpret_cast<const uint8_t*>(userPassword), static_cast<size_t>(userLength));
  // The key made with the entries is not kept: callers load the new
  // dictionary and authenticate to obtain a handler with its key.
  CPdfiumSecretBytes fileKey;
  if (!PdfiumCreateEncryptValues(user, owner, &values, fileKey.GetMutable())) return nullptr;

  StandardEncryptEntries entries;
  entries.version = version;
  entries.revision = revision;
  entries.lengthBits = keyBits;
  entries.permissions = permissions;
  entries.encryptMetadata = encryptMetadata;
  entries.owner = values.ownerValue;
  entries.user = values.userValue;
  entries.ownerKey = values.ownerKey;
  entries.userKey = values.userKey;
  entries.perms = values.perms;
  entries.cryptFilter = cryptFilter;
  return WriteStandardEncryptDictionary(entries);
}
