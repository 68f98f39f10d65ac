#pragma once

// SaveSecuritySettings: what a save is asked to do about encryption. The
// caller owns and fills it; CEngineDocument::Save only reads it.

#include <cstdint>

#include "platform/pdf/base/pdfium_byte_string.h"

struct SaveSecuritySettings {
  // Passwords as bytes; either may be empty.
  CPdfiumByteString userPassword;
  CPdfiumByteString ownerPassword;
  // 1 RC4, 2 AES, 3 AES with revision 6 for 32-byte keys, 4 RC4 through a
  // crypt filter (V 4, R 4 even with the metadata encrypted).
  uint32_t cipher = 2;
  // Key length in bytes (32 for AES-256).
  uint32_t keyLength = 16;
  // Non-zero: the document is written without encryption.
  uint32_t removeSecurity = 0;
  uint32_t encryptMetadata = 1;
  // The P value.
  uint32_t permissions = 0xFFFFFFFC;
  // Zero: the password is passed with length 0.
  uint32_t userPasswordGiven = 0;
  uint32_t ownerPasswordGiven = 0;
  // Zero: the record is ignored and the loaded file's own encryption kept.
  uint32_t apply = 0;
};
