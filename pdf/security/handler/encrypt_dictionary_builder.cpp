/*
 * Builds the password entries and file key of a standard Encrypt dictionary, then hands them to
 * WriteStandardEncryptDictionary. WriteEncryptDictionary checks its input, collects every value in
 * one CEncryptValues record and takes one of two routes. Up to revision 4 the file key is derived
 * from the user password and O; for revisions 5 and 6 it is random and gets wrapped under each
 * password. On both routes later entries are computed from earlier ones, so the order of the calls
 * is part of the algorithm.
 */
#include "pdf/security/handler/encrypt_dictionary_builder.h"

#include <array>
#include <cstring>
#include <span>
#include <vector>

#include "pdf/security/handler/standard_encrypt_entries.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/security/md5.h"
#include "platform/pdf/security/random_bytes.h"
#include "platform/pdf/security/rc4.h"
#include "platform/pdf/security/secure_memory.h"
#include "platform/pdf/security/standard_security_keys.h"

namespace {

// The builder's working record; wiped when it goes.
struct CEncryptValues {
  // Holds kMaxBuilderFileIdSize bytes; the length check in WriteEncryptDictionary is what keeps
  // the copy into it within bounds.
  uint8_t identifier[32];
  int32_t identifierLength;
  int32_t version;
  int32_t revision;
  int32_t length;
  int32_t permissions;
  int32_t encryptMetadata;
  // O and U have room for the 48 bytes of revisions 5 and 6; earlier revisions fill only the first
  // 32.
  uint8_t owner[48];
  uint8_t user[48];
  uint8_t ownerKey[32];
  uint8_t userKey[32];
  uint8_t perms[16];
  uint8_t fileKey[32];

  // Clearing and wiping the whole object as raw bytes works only while every member is a plain
  // integer or byte array. A member with its own constructor, such as a string or vector, would be
  // corrupted.
  CEncryptValues() { memset(this, 0, sizeof *this); }
  ~CEncryptValues() { PdfiumSecureZero(this, sizeof *this); }
  CEncryptValues(const CEncryptValues&) = delete;
  CEncryptValues& operator=(const CEncryptValues&) = delete;
};

// Null and non-positive lengths become an empty span, so an absent password is handled like an
// empty one and a negative length never turns into a huge size_t.
std::span<const uint8_t> View(const uint8_t* bytes, int32_t length) {
  if (!bytes || length <= 0) return {};
  return {bytes, static_cast<size_t>(length)};
}

// A callback cannot report failure, so its output counts as success; only the built-in source can
// make this return false.
bool FillRandom(uint8_t* destination, size_t count, RandomBytesCallback random, void* context) {
  if (random) {
    random(context, destination, count);
    return true;
  }
  return PdfiumRandomBytes(destination, count);
}

bool IsAesRevision(int32_t revision) { return revision == 5 || revision == 6; }

// The key length in bits of a supported combination; 0 for any other.
int32_t SupportedLength(bool aes, int32_t version, int32_t revision) {
  // Without AES, V 4 means RC4 chosen through a crypt filter. It has the same 128-bit length as V
  // 2, so the two share a result.
  if (!aes) {
    if (version == 1 && revision == 2) return 40;
    if ((version == 2 && revision == 3) || (version == 4 && revision == 4)) return 128;
    return 0;
  }
  if (version == 4 && revision == 4) return 128;
  if (version == 5 && IsAesRevision(revision)) return 256;
  return 0;
}

}  // namespace

void ComputeOwnerEntryRC4(uint8_t output[32], int32_t keyBits, int32_t revision, const uint8_t* userPassword,
                          int32_t userLength, const uint8_t* ownerPassword, int32_t ownerLength) {
  // The callee takes the owner password first, the reverse of this function's own parameter order.
  const std::array<uint8_t, 32> owner =
      PdfiumComputeOwnerValue(View(ownerPassword, ownerLength), View(userPassword, userLength), revision, keyBits / 8);
  memcpy(output, owner.data(), owner.size());
}

bool ComputeFileKeyRC4(uint8_t* output, int32_t keyBits, int32_t revision, const uint8_t owner[32],
                       int32_t permissions, const uint8_t* fileId, int32_t fileIdLength, bool encryptMetadata,
                       const uint8_t* userPassword, int32_t userLength) {
  // With whole bytes and this range the key has 5 to 16 bytes, so the division by 8 below loses
  // nothing.
  if (revision < 2 || revision > 4 || keyBits < 40 || keyBits > 128 || keyBits % 8 != 0) return false;
  PdfiumStandardEncryptValues values;
  values.revision = revision;
  values.keyLengthBytes = keyBits / 8;
  values.permissions = permissions;
  values.encryptMetadata = encryptMetadata;
  values.ownerValue.assign(owner, owner + 32);
  const std::span<const uint8_t> id = View(fileId, fileIdLength);
  values.fileId.assign(id.begin(), id.end());
  CPdfiumSecretBytes key(PdfiumComputeFileKey(View(userPassword, userLength), values));
  // Checked before the copy, which would otherwise read past the end of a shorter result.
  if (key.GetSize() < static_cast<size_t>(keyBits / 8)) return false;
  // Bytes of output beyond the key are left alone. WriteEncryptDictionary relies on its record
  // having been zeroed for them.
  memcpy(output, key.Get().data(), static_cast<size_t>(keyBits / 8));
  return true;
}

// There is no result to test: a null key, a length under 8 bits or a failed cipher call shows only
// as 32 zero bytes.
void ComputeUserEntryR2(uint8_t output[32], const uint8_t* key, int32_t keyBits) {
  std::vector<uint8_t> out;
  if (!key || keyBits < 8 || !PdfiumRc4Crypt(key, static_cast<size_t>(keyBits / 8), kPdfiumPasswordPadding.data(),
                                             kPdfiumPasswordPadding.size(), &out)) {
    memset(output, 0, 32);
    return;
  }
  memcpy(output, out.data(), 32);
}

bool ComputeUserEntryR3(uint8_t output[32], const uint8_t* key, int32_t keyBits, const uint8_t* fileId,
                        int32_t fileIdLength, RandomBytesCallback random, void* context) {
  if (!key || keyBits < 40 || keyBits > 128) return false;
  PdfiumStandardEncryptValues values;
  // Revision 4 computes U just as revision 3 does, so the value is fixed here and callers pass no
  // revision.
  values.revision = 3;
  values.keyLengthBytes = keyBits / 8;
  const std::span<const uint8_t> id = View(fileId, fileIdLength);
  values.fileId.assign(id.begin(), id.end());
  const std::vector<uint8_t> checked =
      PdfiumComputeUserValue(std::span<const uint8_t>(key, static_cast<size_t>(keyBits / 8)), values);
  if (checked.size() < 16) return false;
  // Only these 16 bytes depend on the key and file identifier. The other half is filler, which
  // makes U differ between two runs with the same input.
  memcpy(output, checked.data(), 16);
  return FillRandom(output + 16, 16, random, context);
}

void Md5OfRanges(uint8_t output[16], const uint8_t* first, size_t firstLength, const uint8_t* second,
                 size_t secondLength) {
  CPdfiumMd5 md5;
  // A null or empty range adds nothing, so with both empty the result is the MD5 of no data.
  if (first && firstLength) md5.Update(first, firstLength);
  if (second && secondLength) md5.Update(second, secondLength);
  const PdfiumMd5Digest digest = md5.Finish();
  memcpy(output, digest.data(), digest.size());
}

bool ComputeUserEntryAES256(uint8_t output[48], int32_t revision, const uint8_t* userPassword, int32_t userLength,
                            RandomBytesCallback random, void* context) {
  if (!IsAesRevision(revision)) return false;
  // The first 8 bytes become the validation salt and the last 8 the key salt. They end up in U at
  // offsets 32 to 39 and 40 to 47, after the 32-byte hash.
  std::array<uint8_t, 16> salts;
  if (!FillRandom(salts.data(), salts.size(), random, context)) return false;
  const std::array<uint8_t, 48> entry = PdfiumComputeHashedEntry(revision, View(userPassword, userLength), salts, {});
  memcpy(output, entry.data(), entry.size());
  return true;
}

bool ComputeUserKeyEntry(uint8_t output[32], int32_t revision, const uint8_t fileKey[32], const uint8_t user[48],
                         const uint8_t* userPassword, int32_t userLength) {
  if (!IsAesRevision(revision)) return false;
  std::array<uint8_t, 32> entry;
  // The key salt is read from U at offset 40 (32 hash bytes plus 8 of validation salt), so U must
  // be complete before this is called, and has to be the same U that is stored.
  const bool made = PdfiumComputeKeyEntry(revision, View(userPassword, userLength),
                                          std::span<const uint8_t, 8>(user + 40, 8), {},
                                          std::span<const uint8_t>(fileKey, 32), &entry);
  memcpy(output, entry.data(), entry.size());
  return made;
}

bool ComputeOwnerEntryAES256(uint8_t output[48], int32_t revision, const uint8_t user[48],
                             const uint8_t* ownerPassword, int32_t ownerLength, RandomBytesCallback random,
                             void* context) {
  if (!IsAesRevision(revision)) return false;
  std::array<uint8_t, 16> salts;
  if (!FillRandom(salts.data(), salts.size(), random, context)) return false;
  // Unlike the user entry, this hash also takes in all 48 bytes of U. Making U anew afterwards
  // would therefore invalidate O and the owner's wrapped key.
  const std::array<uint8_t, 48> entry = PdfiumComputeHashedEntry(revision, View(ownerPassword, ownerLength), salts,
                                                                 std::span<const uint8_t>(user, 48));
  memcpy(output, entry.data(), entry.size());
  return true;
}

bool ComputeOwnerKeyEntry(uint8_t output[32], int32_t revision, const uint8_t fileKey[32], const uint8_t user[48],
                          const uint8_t owner[48], const uint8_t* ownerPassword, int32_t ownerLength) {
  if (!IsAesRevision(revision)) return false;
  std::array<uint8_t, 32> entry;
  // Needs both finished entries: the key salt comes from O at offset 40, and U goes into the hash.
  const bool made = PdfiumComputeKeyEntry(revision, View(ownerPassword, ownerLength),
                                          std::span<const uint8_t, 8>(owner + 40, 8),
                                          std::span<const uint8_t>(user, 48), std::span<const uint8_t>(fileKey, 32),
                                          &entry);
  memcpy(output, entry.data(), entry.size());
  return made;
}

bool ComputePermsEntry(uint8_t output[16], int32_t permissions, bool encryptMetadata, const uint8_t* fileKey,
                       int32_t keyBits, RandomBytesCallback random, void* context) {
  if (!fileKey || (keyBits != 128 && keyBits != 256)) return false;
  std::array<uint8_t, 4> tail = {0, 0, 0, 0};
  // Only three bytes are drawn; the fourth keeps its 0 from the initializer.
  if (!FillRandom(tail.data(), 3, random, context)) return false;
  std::array<uint8_t, 16> block;
  const bool made = PdfiumComputePermsBlock(std::span<const uint8_t>(fileKey, static_cast<size_t>(keyBits / 8)),
                                            permissions, encryptMetadata, tail, &block);
  memcpy(output, block.data(), block.size());
  return made;
}

void ComputeHashR6(uint8_t output[32], const uint8_t* password, int32_t length, const uint8_t* user,
                   const uint8_t salt[8]) {
  // A non-null user must point to 48 readable bytes; null gives the form of the hash used for user
  // entries.
  const std::array<uint8_t, 32> hash =
      PdfiumComputeHashR6(View(password, length), std::span<const uint8_t>(salt, 8),
                          user ? std::span<const uint8_t>(user, 48) : std::span<const uint8_t>());
  memcpy(output, hash.data(), hash.size());
}

std::unique_ptr<CPdfiumDictionary> WriteEncryptDictionary(bool aes, const uint8_t* fileId, int32_t fileIdLength,
                                                          int32_t version, int32_t revision, int32_t permissions,
                                                          bool encryptMetadata, const uint8_t* ownerPassword,
                                                          int32_t ownerLength, const uint8_t* userPassword,
                                                          int32_t userLength, uint8_t* fileKey) {
  // An empty password is allowed, but it has to be passed as a non-null pointer with length 0.
  if (!ownerPassword || !userPassword || ownerLength < 0 || userLength < 0) return nullptr;
  // An identifier longer than the record holds is refused, not cut.
  if (fileIdLength < 0 || fileIdLength > kMaxBuilderFileIdSize || (!fileId && fileIdLength > 0)) return nullptr;
  CEncryptValues values;
  if (fileIdLength > 0) memcpy(values.identifier, fileId, static_cast<size_t>(fileIdLength));
  values.identifierLength = fileIdLength;
  values.version = version;
  values.revision = revision;
  values.permissions = permissions;
  values.encryptMetadata = encryptMetadata ? 1 : 0;
  values.length = SupportedLength(aes, version, revision);
  // Past this point the cipher, V and R form one of the supported combinations, so the branches
  // below can test version or revision alone.
  if (values.length == 0) return nullptr;

  // AES with V 4 is left out on purpose of the test: its key, O and U are computed exactly as for
  // 128-bit RC4, and only the crypt filter written later differs.
  const bool aes256 = aes && version == 5;
  if (!aes256) {
    // O comes first because the file key is computed over it, and U comes last because it is made
    // with that key.
    ComputeOwnerEntryRC4(values.owner, values.length, revision, userPassword, userLength, ownerPassword,
                         ownerLength);
    if (!ComputeFileKeyRC4(values.fileKey, values.length, revision, values.owner, permissions, values.identifier,
                           values.identifierLength, encryptMetadata, userPassword, userLength)) {
      return nullptr;
    }
    if (revision == 2) {
      ComputeUserEntryR2(values.user, values.fileKey, values.length);
    } else if (!ComputeUserEntryR3(values.user, values.fileKey, values.length, values.identifier,
                                   values.identifierLength, nullptr, nullptr)) {
      return nullptr;
    }
  } else {
    // The && chain fixes the order and stops at the first failure. The wrapped user key needs the
    // salt in U, O hashes U, and the wrapped owner key needs both O and U. Perms depends only on
    // the file key and the permission values.
    if (!PdfiumRandomBytes(values.fileKey, 32) ||
        !ComputeUserEntryAES256(values.user, revision, userPassword, userLength, nullptr, nullptr) ||
        !ComputeUserKeyEntry(values.userKey, revision, values.fileKey, values.user, userPassword, userLength) ||
        !ComputeOwnerEntryAES256(values.owner, revision, values.user, ownerPassword, ownerLength, nullptr,
                                 nullptr) ||
        !ComputeOwnerKeyEntry(values.ownerKey, revision, values.fileKey, values.user, values.owner, ownerPassword,
                              ownerLength) ||
        !ComputePermsEntry(values.perms, permissions, encryptMetadata, values.fileKey, 256, nullptr, nullptr)) {
      return nullptr;
    }
  }

  const size_t entrySize = aes256 ? 48 : 32;
  StandardEncryptEntries entries;
  entries.version = version;
  entries.revision = revision;
  entries.lengthBits = values.length;
  entries.permissions = permissions;
  entries.encryptMetadata = encryptMetadata;
  // These spans point into the record instead of copying it, so the dictionary has to be written
  // while values is still alive.
  entries.owner = std::span<const uint8_t>(values.owner, entrySize);
  entries.user = std::span<const uint8_t>(values.user, entrySize);
  if (aes256) {
    entries.cryptFilter = StdCryptFilterKind::kAESV3;
    entries.ownerKey = values.ownerKey;
    entries.userKey = values.userKey;
    entries.perms = values.perms;
  } else if (version == 4) {
    // V 1 and V 2 have no crypt filters and keep the default of the entries structure.
    entries.cryptFilter = aes ? StdCryptFilterKind::kAESV2 : StdCryptFilterKind::kV2;
  }
  std::unique_ptr<CPdfiumDictionary> dict = WriteStandardEncryptDictionary(entries);
  // Copied before the record is wiped on return. All 32 bytes go out: a 40-bit key is 5 key bytes
  // followed by 27 zeros, so the caller's buffer must always hold 32.
  if (dict && fileKey) memcpy(fileKey, values.fileKey, sizeof values.fileKey);
  return dict;
}
