#pragma once

// The six presets of new standard security, and the value computations
// with which the owner password of an AES-256 document is changed.
//
// Each preset makes a new Encrypt dictionary from the file identifier (a
// string, or an array whose first element is one), the permissions P and
// the two passwords (bytes as the caller encoded them, pointer and
// length), and returns an owning handle on it; a handle on no object when
// a password pointer is null, a length is negative, the identifier holds
// no string, or no random bytes could be drawn. The RC4 presets are weak
// and kept for readers that know nothing newer.
//
//   preset                        cipher  V  R  key       crypt filter
//   CreateSecurityHandlerRC4_40   RC4     1  2  40 bits   none (metadata always encrypted)
//   CreateSecurityHandlerRC4_128  RC4     2  3  128 bits  none (metadata always encrypted)
//   CreateSecurityHandlerV4RC4    RC4     4  4  128 bits  StdCF V2, Length 16
//   CreateSecurityHandlerAES128   AES     4  4  128 bits  StdCF AESV2, Length 16
//   CreateSecurityHandlerAES256R5 AES     5  5  256 bits  StdCF AESV3, Length 32
//   CreateSecurityHandlerAES256R6 AES     5  6  256 bits  StdCF AESV3, Length 32
//
// An empty owner password is allowed: for RC4 and AES-128 O is then made
// from the user password, and AES-256 documents open as owner with the
// empty password.

#include <cstdint>

#include "pdf/writer/writer_object.h"

CWriterObject CreateSecurityHandlerRC4_40(const CWriterObject& fileId, int32_t permissions, const char* ownerPassword,
                                          int32_t ownerLength, const char* userPassword, int32_t userLength);
CWriterObject CreateSecurityHandlerRC4_128(const CWriterObject& fileId, int32_t permissions, const char* ownerPassword,
                                           int32_t ownerLength, const char* userPassword, int32_t userLength);
CWriterObject CreateSecurityHandlerV4RC4(const CWriterObject& fileId, int32_t permissions, const char* ownerPassword,
                                         int32_t ownerLength, const char* userPassword, int32_t userLength,
                                         bool encryptMetadata);
CWriterObject CreateSecurityHandlerAES128(const CWriterObject& fileId, int32_t permissions, const char* ownerPassword,
                                          int32_t ownerLength, const char* userPassword, int32_t userLength,
                                          bool encryptMetadata);
CWriterObject CreateSecurityHandlerAES256R5(const CWriterObject& fileId, int32_t permissions, const char* ownerPassword,
                                            int32_t ownerLength, const char* userPassword, int32_t userLength,
                                            bool encryptMetadata);
CWriterObject CreateSecurityHandlerAES256R6(const CWriterObject& fileId, int32_t permissions, const char* ownerPassword,
                                            int32_t ownerLength, const char* userPassword, int32_t userLength,
                                            bool encryptMetadata);

// Revisions 5 and 6: writes into 48 bytes an O value (when the 48-byte U
// is given) or a U value (when it is null) for the password, with 16 fresh
// random salt bytes. False, with the output untouched, for another
// revision, a negative length or when no random bytes could be drawn.
bool ComputeHashedPasswordValue(uint8_t* output, int32_t revision, const uint8_t* userValue, const char* password,
                                int32_t length);

// Revisions 5 and 6: writes into 32 bytes OE (when U is given) or UE (when
// it is null): the 32-byte file key encrypted under the hash of the
// password with the key salt, bytes 40 to 47 of `saltSource` (the 48-byte
// O or U just computed). False, with the output untouched, for another
// revision or a negative length.
bool ComputeEncryptedFileKeyValue(uint8_t* output, int32_t revision, const uint8_t* fileKey, const uint8_t* userValue,
                                  const uint8_t* saltSource, const char* password, int32_t length);

// Writes the 16-byte Perms value: P, four 0xFF bytes, "T" or "F", "adb" and
// four random bytes, encrypted as one block under the first keyBits / 8
// bytes of the file key. False, with the output untouched, for a key
// length other than 128 or 256 bits or when no random bytes could be drawn.
bool ComputePermsValue(uint8_t* output, int32_t permissions, bool encryptMetadata, const uint8_t* fileKey,
                       uint32_t keyBits);
