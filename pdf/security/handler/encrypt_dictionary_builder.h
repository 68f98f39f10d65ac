#pragma once

// The standalone builder of standard Encrypt dictionaries: from a cipher,
// V, R, P and two passwords (bytes, already encoded) it makes a complete
// new dictionary and hands back the file key that goes with it. It reads
// and changes no document. The entry computations below do the
// cryptographic work over platform/pdf/security's key algorithms; those
// with random content take an optional random source (for tests) and
// otherwise draw from the kernel's cryptographic source.
//
// Supported: RC4 V 1 R 2 (40-bit), RC4 V 2 R 3 (128), RC4 V 4 R 4 (crypt
// filter V2), AES V 4 R 4 (AESV2), AES V 5 R 5 and R 6 (AESV3, 256-bit).

#include <cstddef>
#include <cstdint>
#include <memory>

class CPdfiumDictionary;

// Fills `count` bytes at `destination`; `context` is the caller's.
using RandomBytesCallback = void (*)(void* context, uint8_t* destination, size_t count);

// The longest file identifier the builder takes.
inline constexpr int32_t kMaxBuilderFileIdSize = 32;

// A new direct Encrypt dictionary, or null: for a null password pointer or
// a negative length, an identifier over kMaxBuilderFileIdSize bytes (or
// null with a length), an unsupported combination, or when no random bytes
// could be drawn. `fileKey` (32 bytes; may be null) receives the file key,
// zero after its 5 or 16 bytes for RC4 and AES-128, and is written only
// when a dictionary is returned.
std::unique_ptr<CPdfiumDictionary> WriteEncryptDictionary(bool aes, const uint8_t* fileId, int32_t fileIdLength,
                                                          int32_t version, int32_t revision, int32_t permissions,
                                                          bool encryptMetadata, const uint8_t* ownerPassword,
                                                          int32_t ownerLength, const uint8_t* userPassword,
                                                          int32_t userLength, uint8_t* fileKey);

// O of revisions 2 to 4 (32 bytes): the owner password, or the user
// password when the owner password is null or empty.
void ComputeOwnerEntryRC4(uint8_t output[32], int32_t keyBits, int32_t revision, const uint8_t* userPassword,
                          int32_t userLength, const uint8_t* ownerPassword, int32_t ownerLength);
// The file key of revisions 2 to 4 (keyBits / 8 bytes into `output`).
// False for another revision or key length.
bool ComputeFileKeyRC4(uint8_t* output, int32_t keyBits, int32_t revision, const uint8_t owner[32],
                       int32_t permissions, const uint8_t* fileId, int32_t fileIdLength, bool encryptMetadata,
                       const uint8_t* userPassword, int32_t userLength);
// U of revision 2 (32 bytes): the padding string under RC4 with the key.
void ComputeUserEntryR2(uint8_t output[32], const uint8_t* key, int32_t keyBits);
// U of revisions 3 and 4 (32 bytes): 16 checked bytes, then 16 random
// ones. False when no random bytes could be drawn.
bool ComputeUserEntryR3(uint8_t output[32], const uint8_t* key, int32_t keyBits, const uint8_t* fileId,
                        int32_t fileIdLength, RandomBytesCallback random, void* context);
// MD5 of two ranges in order.
void Md5OfRanges(uint8_t output[16], const uint8_t* first, size_t firstLength, const uint8_t* second,
                 size_t secondLength);
// U of revisions 5 and 6 (48 bytes): the hash, the validation salt and the
// key salt (16 random bytes). False without random bytes or another
// revision.
bool ComputeUserEntryAES256(uint8_t output[48], int32_t revision, const uint8_t* userPassword, int32_t userLength,
                            RandomBytesCallback random, void* context);
// UE (32 bytes): the file key wrapped under the user password's hash with
// U's key salt.
bool ComputeUserKeyEntry(uint8_t output[32], int32_t revision, const uint8_t fileKey[32], const uint8_t user[48],
                         const uint8_t* userPassword, int32_t userLength);
// O of revisions 5 and 6 (48 bytes), hashed over the 48 bytes of U.
bool ComputeOwnerEntryAES256(uint8_t output[48], int32_t revision, const uint8_t user[48],
                             const uint8_t* ownerPassword, int32_t ownerLength, RandomBytesCallback random,
                             void* context);
// OE (32 bytes): the file key wrapped under the owner password's hash with
// O's key salt and U.
bool ComputeOwnerKeyEntry(uint8_t output[32], int32_t revision, const uint8_t fileKey[32], const uint8_t user[48],
                          const uint8_t owner[48], const uint8_t* ownerPassword, int32_t ownerLength);
// Perms (16 bytes): P low byte first, four 0xFF bytes, "T" or "F", "adb",
// three random bytes and 0, as one AES block under the file key (keyBits
// 128 or 256).
bool ComputePermsEntry(uint8_t output[16], int32_t permissions, bool encryptMetadata, const uint8_t* fileKey,
                       int32_t keyBits, RandomBytesCallback random, void* context);
// The revision 6 hash of a password (its first 127 bytes) with an 8-byte
// salt and, for the owner entries, the 48 bytes of U (else null).
void ComputeHashR6(uint8_t output[32], const uint8_t* password, int32_t length, const uint8_t* user,
                   const uint8_t salt[8]);
