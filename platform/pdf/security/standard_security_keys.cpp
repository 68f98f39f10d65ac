#include "platform/pdf/security/standard_security_keys.h"

#include <algorithm>

#include "platform/pdf/security/aes.h"
#include "platform/pdf/security/aes_cbc.h"
#include "platform/pdf/security/md5.h"
#include "platform/pdf/security/random_bytes.h"
#include "platform/pdf/security/rc4.h"
#include "platform/pdf/security/secure_memory.h"
#include "platform/pdf/security/sha2.h"

const std::array<uint8_t, 32> kPdfiumPasswordPadding = {
    0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E, 0x56, 0xFF, 0xFA, 0x01, 0x08,
    0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68, 0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};

namespace {

constexpr size_t kRc4PasswordSize = 32;   // revisions 2 to 4 use this much of a password
constexpr size_t kAesPasswordSize = 127;  // revisions 5 and 6
constexpr size_t kHashSize = 32;
constexpr size_t kSaltSize = 8;
constexpr size_t kAesValueSize = 48;  // O and U of revisions 5 and 6
constexpr size_t kAesFileKeySize = 32;

using Bytes = std::span<const uint8_t>;

// Key material kept in a vector is wiped when it goes out of scope.
struct WipedBytes {
  std::vector<uint8_t> bytes;
  ~WipedBytes() { PdfiumSecureZero(bytes.data(), bytes.size()); }
};

bool IsRc4Revision(int revision) { return revision >= 2 && revision <= 4; }
bool IsAesRevision(int revision) { return revision == 5 || revision == 6; }

size_t Rc4KeyBytes(int revision, int keyLengthBytes) {
  return revision == 2 ? 5 : static_cast<size_t>(std::clamp(keyLengthBytes, 5, 16));
}

// The password cut to 32 bytes and completed with the padding string.
std::array<uint8_t, 32> PadPassword(Bytes password) {
  std::array<uint8_t, 32> padded;
  const size_t take = std::min(password.size(), kRc4PasswordSize);
  std::copy_n(password.begin(), take, padded.begin());
  std::copy_n(kPdfiumPasswordPadding.begin(), padded.size() - take, padded.begin() + static_cast<ptrdiff_t>(take));
  return padded;
}

Bytes AesPassword(Bytes password) { return password.first(std::min(password.size(), kAesPasswordSize)); }

// Compares without an early exit, so timing does not tell how many bytes matched.
bool SameBytes(const uint8_t* a, const uint8_t* b, size_t size) {
  uint8_t diff = 0;
  for (size_t i = 0; i < size; ++i) diff |= static_cast<uint8_t>(a[i] ^ b[i]);
  return diff == 0;
}

// RC4 of data in place under key, then (for revisions 3 and up) 19 more
// passes under the key with each byte XORed with 1 to 19, or in reverse
// order (19 down to 0) to undo them.
void Rc4Passes(Bytes key, uint8_t* data, size_t size, int revision, bool undo) {
  std::array<uint8_t, 16> round;
  const int passes = revision >= 3 ? 20 : 1;
  for (int p = 0; p < passes; ++p) {
    const uint8_t x = static_cast<uint8_t>(undo ? passes - 1 - p : p);
    for (size_t i = 0; i < key.size(); ++i) round[i] = static_cast<uint8_t>(key[i] ^ x);
    CPdfiumRc4 rc4;
    rc4.SetKey(round.data(), key.size());
    rc4.Crypt(data, size);
  }
  PdfiumSecureZero(round.data(), round.size());
}

// The RC4 key that algorithms 3 and 7 derive from the owner password.
std::array<uint8_t, 16> OwnerRc4Key(Bytes ownerPassword, int revision) {
  std::array<uint8_t, 32> padded = PadPassword(ownerPassword);
  PdfiumMd5Digest digest = PdfiumMd5(padded.data(), padded.size());
  if (revision >= 3) {
    for (int i = 0; i < 50; ++i) digest = PdfiumMd5(digest.data(), digest.size());
  }
  PdfiumSecureZero(padded.data(), padded.size());
  return digest;
}

// The user or owner entry of revisions 5 and 6 as a password's check: the
// hash over the validation salt (bytes 32 to 39) must equal bytes 0 to 31,
// and the file key is the key entry decrypted under the hash over the key
// salt (bytes 40 to 47).
bool CheckAesEntry(Bytes password, int revision, Bytes entry, Bytes keyEntry, Bytes userValue,
                   std::vector<uint8_t>* fileKey) {
  const Bytes pw = AesPassword(password);
  const auto check = PdfiumComputePasswordHash(revision, pw, entry.subspan(32, kSaltSize), userValue);
  if (!SameBytes(check.data(), entry.data(), kHashSize)) return false;
  auto intermediate = PdfiumComputePasswordHash(revision, pw, entry.subspan(40, kSaltSize), userValue);
  const PdfiumAesBlock zeroIv{};
  PdfiumCipherResult key = PdfiumAesCbcDecrypt(intermediate.data(), intermediate.size(), zeroIv.data(), keyEntry.data(),
                                               kAesFileKeySize, false);
  PdfiumSecureZero(intermediate.data(), intermediate.size());
  if (key.error) return false;
  *fileKey = std::move(key.data);
  return true;
}

bool HasAesEntries(const PdfiumStandardEncryptValues& values, const std::vector<uint8_t>& keyEntry) {
  return values.ownerValue.size() >= kAesValueSize && values.userValue.size() >= kAesValueSize &&
         keyEntry.size() >= kAesFileKeySize;
}

bool HasRc4Entries(const PdfiumStandardEncryptValues& values) {
  return values.ownerValue.size() >= 32 && values.userValue.size() >= 32;
}

// A hashed entry of revisions 5 and 6 (U when userValue is empty, O when it
// holds U) with its key entry (UE or OE) wrapping the file key.
bool CreateAesEntry(Bytes password, int revision, Bytes fileKey, Bytes userValue, std::vector<uint8_t>* entry,
                    std::vector<uint8_t>* keyEntry) {
  std::array<uint8_t, 2 * kSaltSize> salts;
  if (!PdfiumRandomBytes(salts.data(), salts.size())) return false;
  const auto hashed = PdfiumComputeHashedEntry(revision, password, salts, userValue);
  entry->assign(hashed.begin(), hashed.end());
  std::array<uint8_t, kAesFileKeySize> wrapped;
  const bool ok = PdfiumComputeKeyEntry(revision, password,
                                        std::span<const uint8_t, kSaltSize>(salts.data() + kSaltSize, kSaltSize),
                                        userValue, fileKey, &wrapped);
  keyEntry->assign(wrapped.begin(), wrapped.end());
  return ok;
}

// Algorithm 10 with four random bytes at the end.
bool CreatePerms(const PdfiumStandardEncryptValues& values, Bytes fileKey, std::vector<uint8_t>* perms) {
  std::array<uint8_t, 4> tail;
  if (!PdfiumRandomBytes(tail.data(), tail.size())) return false;
  std::array<uint8_t, 16> block;
  if (!PdfiumComputePermsBlock(fileKey, values.permissions, values.encryptMetadata, tail, &block)) return false;
  perms->assign(block.begin(), block.end());
  return true;
}

bool CreateRc4Values(Bytes userPassword, Bytes ownerPassword, PdfiumStandardEncryptValues* values,
                     std::vector<uint8_t>* fileKey) {
  values->keyLengthBytes = static_cast<int>(Rc4KeyBytes(values->revision, values->keyLengthBytes));
  const auto owner = PdfiumComputeOwnerValue(ownerPassword, userPassword, values->revision, values->keyLengthBytes);
  values->ownerValue.assign(owner.begin(), owner.end());
  *fileKey = PdfiumComputeFileKey(userPassword, *values);
  values->userValue = PdfiumComputeUserValue(*fileKey, *values);
  if (values->revision >= 3) {
    // Only the first 16 bytes of U are checked; the rest is arbitrary.
    std::array<uint8_t, 16> tail;
    if (!PdfiumRandomBytes(tail.data(), tail.size())) return false;
    values->userValue.insert(values->userValue.end(), tail.begin(), tail.end());
  }
  return true;
}

// U, UE, O, OE and Perms of revisions 5 and 6 wrapping a given file key.
bool CreateAesEntries(Bytes userPassword, Bytes ownerPassword, Bytes fileKey, PdfiumStandardEncryptValues* values) {
  values->keyLengthBytes = static_cast<int>(kAesFileKeySize);
  return CreateAesEntry(userPassword, values->revision, fileKey, {}, &values->userValue, &values->userKey) &&
         CreateAesEntry(ownerPassword, values->revision, fileKey, values->userValue, &values->ownerValue,
                        &values->ownerKey) &&
         CreatePerms(*values, fileKey, &values->perms);
}

bool CreateAesValues(Bytes userPassword, Bytes ownerPassword, PdfiumStandardEncryptValues* values,
                     std::vector<uint8_t>* fileKey) {
  fileKey->resize(kAesFileKeySize);
  if (!PdfiumRandomBytes(fileKey->data(), fileKey->size())) return false;
  return CreateAesEntries(userPassword, ownerPassword, *fileKey, values);
}

void ClearEntries(PdfiumStandardEncryptValues* values) {
  values->ownerValue.clear();
  values->userValue.clear();
  values->ownerKey.clear();
  values->userKey.clear();
  values->perms.clear();
}

}  // namespace

int PdfiumStandardKeyLength(int revision, int lengthEntry) {
  if (revision == 2) return 5;
  if (IsAesRevision(revision)) return static_cast<int>(kAesFileKeySize);
  if (!IsRc4Revision(revision)) return 0;
  int bits = lengthEntry;
  if (bits <= 0) bits = 40;
  if (bits < 40) bits *= 8;  // a count of bytes, as some writers give it
  return std::clamp(bits / 8, 5, 16);
}

std::vector<uint8_t> PdfiumComputeFileKey(Bytes password, const PdfiumStandardEncryptValues& values) {
  if (!IsRc4Revision(values.revision) || values.ownerValue.size() < 32) return {};
  const size_t n = Rc4KeyBytes(values.revision, values.keyLengthBytes);
  std::array<uint8_t, 32> padded = PadPassword(password);
  CPdfiumMd5 md5;
  md5.Update(padded.data(), padded.size());
  PdfiumSecureZero(padded.data(), padded.size());
  md5.Update(values.ownerValue.data(), 32);
  const uint32_t p = static_cast<uint32_t>(values.permissions);
  const uint8_t pBytes[4] = {static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p >> 16),
                             static_cast<uint8_t>(p >> 24)};
  md5.Update(pBytes, sizeof pBytes);
  md5.Update(values.fileId.data(), values.fileId.size());
  if (values.revision >= 4 && !values.encryptMetadata) {
    static const uint8_t kNoMetadata[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    md5.Update(kNoMetadata, sizeof kNoMetadata);
  }
  PdfiumMd5Digest digest = md5.Finish();
  if (values.revision >= 3) {
    for (int i = 0; i < 50; ++i) digest = PdfiumMd5(digest.data(), n);
  }
  std::vector<uint8_t> key(digest.begin(), digest.begin() + static_cast<ptrdiff_t>(n));
  PdfiumSecureZero(digest.data(), digest.size());
  return key;
}

std::array<uint8_t, 32> PdfiumComputeOwnerValue(Bytes ownerPassword, Bytes userPassword, int revision,
                                                int keyLengthBytes) {
  std::array<uint8_t, 16> key = OwnerRc4Key(ownerPassword.empty() ? userPassword : ownerPassword, revision);
  std::array<uint8_t, 32> value = PadPassword(userPassword);
  Rc4Passes(Bytes(key).first(Rc4KeyBytes(revision, keyLengthBytes)), value.data(), value.size(), revision, false);
  PdfiumSecureZero(key.data(), key.size());
  return value;
}

std::vector<uint8_t> PdfiumComputeUserValue(Bytes fileKey, const PdfiumStandardEncryptValues& values) {
  if (!IsRc4Revision(values.revision) || fileKey.empty() || fileKey.size() > 16) return {};
  if (values.revision == 2) {
    std::vector<uint8_t> value(kPdfiumPasswordPadding.begin(), kPdfiumPasswordPadding.end());
    Rc4Passes(fileKey, value.data(), value.size(), 2, false);
    return value;
  }
  CPdfiumMd5 md5;
  md5.Update(kPdfiumPasswordPadding.data(), kPdfiumPasswordPadding.size());
  md5.Update(values.fileId.data(), values.fileId.size());
  const PdfiumMd5Digest digest = md5.Finish();
  std::vector<uint8_t> value(digest.begin(), digest.end());
  Rc4Passes(fileKey, value.data(), value.size(), values.revision, false);
  return value;
}

std::vector<uint8_t> PdfiumDecryptUserPassword(Bytes ownerPassword, const PdfiumStandardEncryptValues& values) {
  if (!IsRc4Revision(values.revision) || values.ownerValue.size() < 32) return {};
  std::array<uint8_t, 16> key = OwnerRc4Key(ownerPassword, values.revision);
  std::vector<uint8_t> padded(values.ownerValue.begin(), values.ownerValue.begin() + 32);
  Rc4Passes(Bytes(key).first(Rc4KeyBytes(values.revision, values.keyLengthBytes)), padded.data(), padded.size(),
            values.revision, true);
  PdfiumSecureZero(key.data(), key.size());
  return padded;
}

std::vector<uint8_t> PdfiumStripPasswordPadding(Bytes padded) {
  for (size_t length = 0; length < padded.size(); ++length) {
    const size_t tail = padded.size() - length;
    if (tail <= kPdfiumPasswordPadding.size() &&
        std::equal(padded.begin() + static_cast<ptrdiff_t>(length), padded.end(), kPdfiumPasswordPadding.begin())) {
      return std::vector<uint8_t>(padded.begin(), padded.begin() + static_cast<ptrdiff_t>(length));
    }
  }
  return std::vector<uint8_t>(padded.begin(), padded.end());
}

std::array<uint8_t, 32> PdfiumComputeHashR6(Bytes password, Bytes salt, Bytes userValue) {
  const Bytes pw = AesPassword(password);
  CPdfiumSha256 sha256;
  sha256.Update(pw.data(), pw.size());
  sha256.Update(salt.data(), salt.size());
  sha256.Update(userValue.data(), userValue.size());
  const auto first = sha256.Finish();
  WipedBytes k{std::vector<uint8_t>(first.begin(), first.end())};
  WipedBytes k1, e;
  for (int round = 1;; ++round) {
    // K1 is 64 copies of password, K and U; E its AES-128-CBC encryption
    // under the first 16 bytes of K, from the next 16.
    k1.bytes.clear();
    for (int copy = 0; copy < 64; ++copy) {
      k1.bytes.insert(k1.bytes.end(), pw.begin(), pw.end());
      k1.bytes.insert(k1.bytes.end(), k.bytes.begin(), k.bytes.end());
      k1.bytes.insert(k1.bytes.end(), userValue.begin(), userValue.end());
    }
    e.bytes.resize(k1.bytes.size());
    CPdfiumAes aes;
    aes.SetKey(k.bytes.data(), 16, CPdfiumAes::Direction::kEncrypt);
    aes.SetIV(k.bytes.data() + 16);
    aes.ProcessCbc(k1.bytes.data(), e.bytes.data(), k1.bytes.size());
    // The first 16 bytes of E as a big number modulo 3 equal their byte sum modulo 3.
    unsigned sum = 0;
    for (int i = 0; i < 16; ++i) sum += e.bytes[i];
    switch (sum % 3) {
      case 0: {
        const auto d = PdfiumSha256(e.bytes.data(), e.bytes.size());
        k.bytes.assign(d.begin(), d.end());
        break;
      }
      case 1: {
        const auto d = PdfiumSha384(e.bytes.data(), e.bytes.size());
        k.bytes.assign(d.begin(), d.end());
        break;
      }
      default: {
        const auto d = PdfiumSha512(e.bytes.data(), e.bytes.size());
        k.bytes.assign(d.begin(), d.end());
        break;
      }
    }
    if (round >= 64 && e.bytes.back() <= round - 32) break;
  }
  std::array<uint8_t, 32> out;
  std::copy_n(k.bytes.begin(), out.size(), out.begin());
  return out;
}

std::array<uint8_t, 32> PdfiumComputePasswordHash(int revision, Bytes password, Bytes salt, Bytes userValue) {
  if (revision >= 6) return PdfiumComputeHashR6(password, salt, userValue);
  const Bytes pw = AesPassword(password);
  CPdfiumSha256 sha256;
  sha256.Update(pw.data(), pw.size());
  sha256.Update(salt.data(), salt.size());
  sha256.Update(userValue.data(), userValue.size());
  return sha256.Finish();
}

std::array<uint8_t, 48> PdfiumComputeHashedEntry(int revision, Bytes password, std::span<const uint8_t, 16> salts,
                                                 Bytes userValue) {
  const Bytes pw = AesPassword(password);
  const auto hash = PdfiumComputePasswordHash(revision, pw, Bytes(salts).first(kSaltSize), userValue);
  std::array<uint8_t, 48> entry;
  std::copy(hash.begin(), hash.end(), entry.begin());
  std::copy(salts.begin(), salts.end(), entry.begin() + kHashSize);
  return entry;
}

bool PdfiumComputeKeyEntry(int revision, Bytes password, std::span<const uint8_t, 8> keySalt, Bytes userValue,
                           Bytes fileKey, std::array<uint8_t, 32>* out) {
  out->fill(0);
  if (fileKey.size() != kAesFileKeySize) return false;
  auto intermediate = PdfiumComputePasswordHash(revision, AesPassword(password), keySalt, userValue);
  const PdfiumAesBlock zeroIv{};
  PdfiumCipherResult wrapped = PdfiumAesCbcEncrypt(intermediate.data(), intermediate.size(), zeroIv.data(),
                                                   fileKey.data(), fileKey.size(), false);
  PdfiumSecureZero(intermediate.data(), intermediate.size());
  if (wrapped.error || wrapped.data.size() != out->size()) return false;
  std::copy(wrapped.data.begin(), wrapped.data.end(), out->begin());
  return true;
}

bool PdfiumComputePermsBlock(Bytes fileKey, int32_t permissions, bool encryptMetadata, std::span<const uint8_t, 4> tail,
                             std::array<uint8_t, 16>* out) {
  out->fill(0);
  PdfiumAesBlock block;
  const uint32_t p = static_cast<uint32_t>(permissions);
  for (int i = 0; i < 4; ++i) block[i] = static_cast<uint8_t>(p >> (8 * i));
  for (int i = 4; i < 8; ++i) block[i] = 0xFF;
  block[8] = encryptMetadata ? 'T' : 'F';
  block[9] = 'a';
  block[10] = 'd';
  block[11] = 'b';
  std::copy(tail.begin(), tail.end(), block.begin() + 12);
  CPdfiumAes aes;
  if (!aes.SetKey(fileKey.data(), fileKey.size(), CPdfiumAes::Direction::kEncrypt)) return false;
  aes.ProcessBlock(block.data(), out->data());
  return true;
}

bool PdfiumCheckUserPassword(Bytes password, const PdfiumStandardEncryptValues& values, std::vector<uint8_t>* fileKey) {
  fileKey->clear();
  if (IsAesRevision(values.revision)) {
    if (!HasAesEntries(values, values.userKey)) return false;
    return CheckAesEntry(password, values.revision, values.userValue, values.userKey, {}, fileKey);
  }
  if (!IsRc4Revision(values.revision) || !HasRc4Entries(values)) return false;
  WipedBytes key{PdfiumComputeFileKey(password, values)};
  const std::vector<uint8_t> expected = PdfiumComputeUserValue(key.bytes, values);
  const size_t compared = values.revision == 2 ? 32 : 16;
  if (expected.size() < compared || !SameBytes(expected.data(), values.userValue.data(), compared)) return false;
  *fileKey = key.bytes;
  return true;
}

bool PdfiumCheckOwnerPassword(Bytes password, const PdfiumStandardEncryptValues& values, std::vector<uint8_t>* fileKey,
                              std::vector<uint8_t>* userPassword) {
  fileKey->clear();
  if (userPassword) userPassword->clear();
  if (IsAesRevision(values.revision)) {
    if (!HasAesEntries(values, values.ownerKey)) return false;
    return CheckAesEntry(password, values.revision, values.ownerValue, values.ownerKey,
                         Bytes(values.userValue).first(kAesValueSize), fileKey);
  }
  if (!IsRc4Revision(values.revision) || !HasRc4Entries(values)) return false;
  WipedBytes padded{PdfiumDecryptUserPassword(password, values)};
  if (!PdfiumCheckUserPassword(padded.bytes, values, fileKey)) return false;
  if (userPassword) *userPassword = PdfiumStripPasswordPadding(padded.bytes);
  return true;
}

bool PdfiumCheckPerms(Bytes fileKey, const PdfiumStandardEncryptValues& values) {
  if (!IsAesRevision(values.revision) || values.perms.size() < kPdfiumAesBlockSize) return false;
  CPdfiumAes aes;
  if (!aes.SetKey(fileKey.data(), fileKey.size(), CPdfiumAes::Direction::kDecrypt)) return false;
  PdfiumAesBlock block;
  aes.ProcessBlock(values.perms.data(), block.data());
  const uint32_t p = static_cast<uint32_t>(block[0]) | static_cast<uint32_t>(block[1]) << 8 |
                     static_cast<uint32_t>(block[2]) << 16 | static_cast<uint32_t>(block[3]) << 24;
  return block[9] == 'a' && block[10] == 'd' && block[11] == 'b' && p == static_cast<uint32_t>(values.permissions) &&
         block[8] == (values.encryptMetadata ? 'T' : 'F');
}

bool PdfiumCreateEncryptValues(Bytes userPassword, Bytes ownerPassword, PdfiumStandardEncryptValues* values,
                               std::vector<uint8_t>* fileKey) {
  ClearEntries(values);
  fileKey->clear();
  bool ok = false;
  if (IsRc4Revision(values->revision)) {
    ok = CreateRc4Values(userPassword, ownerPassword, values, fileKey);
  } else if (IsAesRevision(values->revision)) {
    ok = CreateAesValues(userPassword, ownerPassword, values, fileKey);
  }
  if (!ok) {
    ClearEntries(values);
    PdfiumSecureZero(fileKey->data(), fileKey->size());
    fileKey->clear();
  }
  return ok;
}

bool PdfiumRenewEncryptValues(Bytes userPassword, Bytes ownerPassword, Bytes fileKey,
                              PdfiumStandardEncryptValues* values) {
  ClearEntries(values);
  if (!IsAesRevision(values->revision) || fileKey.size() != kAesFileKeySize ||
      std::all_of(fileKey.begin(), fileKey.end(), [](uint8_t b) { return b == 0; })) {
    return false;
  }
  if (CreateAesEntries(userPassword, ownerPassword, fileKey, values)) return true;
  ClearEntries(values);
  return false;
}

std::vector<uint8_t> PdfiumComputeObjectKey(Bytes fileKey, uint32_t objectNumber, uint32_t generation,
                                            PdfiumCryptCipher cipher) {
  if (cipher == PdfiumCryptCipher::kNone || fileKey.empty() ||
      std::all_of(fileKey.begin(), fileKey.end(), [](uint8_t b) { return b == 0; })) {
    return {};
  }
  if (cipher == PdfiumCryptCipher::kAESV3) {
    if (fileKey.size() != kAesFileKeySize) return {};
    return std::vector<uint8_t>(fileKey.begin(), fileKey.end());
  }
  const size_t n = std::min<size_t>(fileKey.size(), 16);
  const size_t keySize = std::min<size_t>(n + 5, 16);
  if (cipher == PdfiumCryptCipher::kAESV2 && keySize < 16) return {};
  CPdfiumMd5 md5;
  md5.Update(fileKey.data(), n);
  const uint8_t suffix[5] = {static_cast<uint8_t>(objectNumber), static_cast<uint8_t>(objectNumber >> 8),
                             static_cast<uint8_t>(objectNumber >> 16), static_cast<uint8_t>(generation),
                             static_cast<uint8_t>(generation >> 8)};
  md5.Update(suffix, sizeof suffix);
  if (cipher == PdfiumCryptCipher::kAESV2) md5.Update("sAlT", 4);
  PdfiumMd5Digest digest = md5.Finish();
  std::vector<uint8_t> key(digest.begin(), digest.begin() + static_cast<ptrdiff_t>(keySize));
  PdfiumSecureZero(digest.data(), digest.size());
  return key;
}
