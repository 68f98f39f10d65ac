#include "pdf/security/handler/standard_password_check.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/security/secure_memory.h"
#include "platform/pdf/security/standard_security_keys.h"

namespace {

constexpr int32_t kMaxKeyBytes = 32;

std::vector<uint8_t> BytesOf(const CPdfiumDictionary* dict, const char* key) {
  const CPdfiumByteString bytes = dict->GetStringFor(key);
  return std::vector<uint8_t>(bytes.raw(), bytes.raw() + bytes.GetLength());
}

std::span<const uint8_t> View(const uint8_t* bytes, uint32_t length) {
  if (!bytes || length == 0) return {};
  return {bytes, length};
}

// The entries the key algorithms read, with the first string of the ID
// array (none without one).
PdfiumStandardEncryptValues ValuesOf(const CPdfiumDictionary* encrypt, const CPdfiumArray* ids, int32_t revision,
                                     int32_t keyLength) {
  PdfiumStandardEncryptValues values;
  values.revision = revision;
  values.keyLengthBytes = keyLength;
  values.permissions = encrypt->GetIntegerFor("P", -1);
  const CPdfiumObject* metadata = encrypt->GetObjectFor("EncryptMetadata");
  values.encryptMetadata = !(metadata && metadata->IsBoolean() && !encrypt->GetBooleanFor("EncryptMetadata", true));
  values.ownerValue = BytesOf(encrypt, "O");
  values.userValue = BytesOf(encrypt, "U");
  values.ownerKey = BytesOf(encrypt, "OE");
  values.userKey = BytesOf(encrypt, "UE");
  values.perms = BytesOf(encrypt, "Perms");
  if (ids) {
    const CPdfiumByteString first = ids->GetStringAt(0);
    values.fileId.assign(first.raw(), first.raw() + first.GetLength());
  }
  return values;
}

// Copies the file key into the caller's buffer, zero-filled to `keyLength`.
void CopyKey(const std::vector<uint8_t>& fileKey, uint8_t* key, int32_t keyLength) {
  if (!key) return;
  const size_t size = static_cast<size_t>(keyLength);
  memset(key, 0, size);
  memcpy(key, fileKey.data(), std::min(size, fileKey.size()));
}

}  // namespace

bool CheckUserPasswordRC4(const CPdfiumDictionary* encrypt, const CPdfiumArray* ids, int32_t revision,
                          const uint8_t* password, uint32_t length, bool ignoreMetadata, uint8_t* key,
                          int32_t keyLength) {
  if (!encrypt || keyLength < 1 || keyLength > kMaxKeyBytes || revision < 2 || revision > 4) return false;
  PdfiumStandardEncryptValues values = ValuesOf(encrypt, ids, revision, std::min(keyLength, 16));
  if (ignoreMetadata) values.encryptMetadata = true;
  CPdfiumSecretBytes fileKey;
  if (!PdfiumCheckUserPassword(View(password, length), values, fileKey.GetMutable())) return false;
  CopyKey(*fileKey.GetMutable(), key, keyLength);
  return true;
}

CPdfiumByteString DecryptUserPasswordRC4(const CPdfiumDictionary* encrypt, int32_t revision, const uint8_t* password,
                                         uint32_t length, int32_t keyLength) {
  if (!encrypt || revision < 2 || revision > 4) return CPdfiumByteString();
  const PdfiumStandardEncryptValues values =
      ValuesOf(encrypt, nullptr, revision, std::clamp(keyLength, 1, 16));
  CPdfiumSecretBytes padded(PdfiumDecryptUserPassword(View(password, length), values));
  CPdfiumSecretBytes user(PdfiumStripPasswordPadding(padded.Get()));
  return CPdfiumByteString(user.Get().data(), user.GetSize());
}

bool CheckPasswordAES256(const CPdfiumDictionary* encrypt, int32_t revision, const uint8_t* password,
                         uint32_t length, bool owner, uint8_t* key) {
  if (!encrypt || revision < 5) return false;
  // Revisions above 6 hash as revision 6 does.
  PdfiumStandardEncryptValues values = ValuesOf(encrypt, nullptr, std::min(revision, 6), kMaxKeyBytes);
  CPdfiumSecretBytes fileKey;
  const std::span<const uint8_t> text = View(password, std::min<uint32_t>(length, 127));
  const bool right = owner ? PdfiumCheckOwnerPassword(text, values, fileKey.GetMutable())
                           : PdfiumCheckUserPassword(text, values, fileKey.GetMutable());
  if (!right || !PdfiumCheckPerms(fileKey.Get(), values)) return false;
  CopyKey(*fileKey.GetMutable(), key, kMaxKeyBytes);
  return true;
}

bool CheckStandardPassword(const CPdfiumDictionary* encrypt, const CPdfiumArray* ids, const uint8_t* password,
                           uint32_t length, bool owner, uint8_t* key, int32_t keyLength) {
  if (!encrypt) return false;
  const int32_t revision = encrypt->GetIntegerFor("R");
  if (revision >= 5) return CheckPasswordAES256(encrypt, revision, password, length, owner, key);
  CPdfiumByteString user;
  if (owner) {
    user = DecryptUserPasswordRC4(encrypt, revision, password, length, keyLength);
    password = user.raw();
    length = static_cast<uint32_t>(user.GetLength());
  }
  const bool right = CheckUserPasswordRC4(encrypt, ids, revision, password, length, false, key, keyLength) ||
                     CheckUserPasswordRC4(encrypt, ids, revision, password, length, true, key, keyLength);
  if (!user.IsEmpty()) PdfiumSecureZero(const_cast<char*>(user.c_str()), user.GetLength());
  return right;
}

bool LoadCryptFilterInfo(const CPdfiumDictionary* encrypt, std::string_view name, int32_t* cipher,
                         int32_t* keyLength) {
  if (!encrypt || !cipher || !keyLength) return false;
  int32_t kind = 1;
  int64_t bytes = 0;
  const int32_t version = encrypt->GetIntegerFor("V");
  if (version >= 4) {
    const CPdfiumDictionary* filters = encrypt->GetDictFor("CF");
    if (!filters) return false;
    if (name == "Identity") {
      *cipher = 0;
      *keyLength = 0;
      return true;
    }
    const CPdfiumDictionary* filter = filters->GetDictFor(name);
    if (!filter) return false;
    int64_t bits = 0;
    if (version == 4) {
      bits = filter->GetIntegerFor("Length");
      if (bits == 0) bits = encrypt->GetIntegerFor("Length", 128);
    } else {
      bits = encrypt->GetIntegerFor("Length", 256);
    }
    if (bits < 40) bits *= 8;
    bytes = bits / 8;
    const CPdfiumByteString method = filter->GetNameFor("CFM");
    if (method == "AESV2" || method == "AESV3") kind = 2;
  } else {
    bytes = version < 2 ? 5 : encrypt->GetIntegerFor("Length", 40) / 8;
  }
  if (bytes < 0 || bytes > kMaxKeyBytes) return false;
  *cipher = kind;
  *keyLength = static_cast<int32_t>(bytes);
  return true;
}
