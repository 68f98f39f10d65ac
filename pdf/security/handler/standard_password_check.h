#pragma once

// Stateless password checks over a standard Encrypt dictionary and the
// document's ID array: whether a password is the user or owner password,
// and the file key it opens; and the cipher and key length of a crypt
// filter. They run platform/pdf/security's key algorithms over the
// dictionary's entries. Nothing is logged; the key buffer is written only
// when the password is right, so a failed check leaves the caller's key as
// it was.

#include <cstdint>
#include <string_view>

#include "platform/pdf/base/pdfium_byte_string.h"

class CPdfiumArray;
class CPdfiumDictionary;

// Revision 5 and above: CheckPasswordAES256. Below: the owner password
// gives the user password it unlocks, which is then checked as a user
// password with the file key taken with, then without, the metadata bytes.
// `key` (may be null) receives `keyLength` bytes (1 to 32): the file key,
// zero-filled after its own length. False for a wrong password, entries
// too short to check, or a key length outside 1 to 32 (RC4).
bool CheckStandardPassword(const CPdfiumDictionary* encrypt, const CPdfiumArray* ids, const uint8_t* password,
                           uint32_t length, bool owner, uint8_t* key, int32_t keyLength);
// Revisions 2 to 4: true when the password is the user password; the file
// key (with the four 0xFF bytes of a file whose EncryptMetadata is false
// unless `ignoreMetadata`) goes into `key` as above.
bool CheckUserPasswordRC4(const CPdfiumDictionary* encrypt, const CPdfiumArray* ids, int32_t revision,
                          const uint8_t* password, uint32_t length, bool ignoreMetadata, uint8_t* key,
                          int32_t keyLength);
// Revisions 2 to 4: the user password an owner password unlocks from O,
// without its trailing padding (empty when O is shorter than 32 bytes).
CPdfiumByteString DecryptUserPasswordRC4(const CPdfiumDictionary* encrypt, int32_t revision, const uint8_t* password,
                                         uint32_t length, int32_t keyLength);
// Revisions 5 and 6: true when the password (its first 127 bytes) is the
// owner (with `owner`) or user password and Perms decrypts under the file
// key to P, "adb" and the EncryptMetadata flag; `key` (32 bytes, may be
// null) receives the file key.
bool CheckPasswordAES256(const CPdfiumDictionary* encrypt, int32_t revision, const uint8_t* password,
                         uint32_t length, bool owner, uint8_t* key);
// The cipher (0 none, 1 RC4, 2 AES) and key length in bytes of the crypt
// filter `name` ("Identity" gives none); false when the filter is missing
// or the length is outside 0 to 32 bytes.
bool LoadCryptFilterInfo(const CPdfiumDictionary* encrypt, std::string_view name, int32_t* cipher,
                         int32_t* keyLength);
