#pragma once

// The security object of a public document (IPdfDocument slot 12): how the
// loaded document is encrypted, password checks, the security a following
// save writes, and new security objects for such a save. Hosts call the
// operations by position, so the slot order is fixed. Header-only: hosts
// include it.

#include <cstdint>

#include "pdf_permissions.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

// Encryption methods (GetEncryptionMethod, SetSecurity, CreateSecurity,
// EncodePassword).
enum PdfEncryptionMethodCode : uint32_t {
  kPdfEncryptNone = 0,
  kPdfEncryptRc4_40 = 1,      // RC4 40-bit (V 1, R 2)
  kPdfEncryptRc4_128 = 2,     // RC4 128-bit (V 2, R 3)
  kPdfEncryptRc4Filter = 3,   // RC4 crypt filter (V 4, R 4)
  kPdfEncryptAes128 = 4,      // AESV2 (V 4, R 4)
  kPdfEncryptAes256R5 = 5,    // AESV3 (V 5, R 5)
  kPdfEncryptAes256R6 = 6,    // AESV3 (V 5, R 6)
  kPdfEncryptOther = 7,       // any other combination
};

// What SetSecurity and CreateSecurity keep of the document's current
// security (bits, or'ed).
enum PdfSecurityKeep : uint32_t {
  kPdfKeepUserPassword = 1,     // the current password becomes the user password
  kPdfKeepOwnerPassword = 2,    // the current (owner) password stays the owner password
  kPdfKeepMethod = 4,
  kPdfKeepPermissions = 8,
  kPdfKeepEncryptMetadata = 16,
};

// A password length that stands for "no password given" in SetSecurity and
// CreateSecurity.
inline constexpr uint64_t kPdfNoPassword = 0xFFFFFFFFFFFFFFFFull;

class IPdfSecurity : public IPdfUnknown {
 public:
  // Slot 5. Checks a password as the user password (`user` true) or the
  // owner password; an unencrypted document accepts any password.
  virtual bool CheckPassword(const char* password, uint64_t length, bool user) = 0;
  // Slot 6. A PdfEncryptionMethodCode.
  virtual uint32_t GetEncryptionMethod() = 0;
  // Slot 7. The permission bits P (0xFFFFFFFF without security).
  virtual uint32_t GetPermissions() = 0;
  // Slot 8. Whether the metadata stream is encrypted (true without
  // security).
  virtual bool IsMetadataEncrypted() = 0;
  // Slot 9. Whether the document was opened with the owner password.
  virtual bool IsOwner() = 0;
  // Slot 10. Records the security the next secured save writes. The
  // current password must be the owner password (any password where the
  // document has no security). `keep` is a PdfSecurityKeep set; a method of
  // 0, or no new passwords at all, records the removal of the security.
  virtual bool SetSecurity(const char* currentPassword, uint64_t currentLength, uint32_t keep, uint32_t method,
                           const char* userPassword, uint64_t userLength, const char* ownerPassword,
                           uint64_t ownerLength, uint32_t permissions, bool encryptMetadata) = 0;
  // Slot 11. A new permission editor filled from this object.
  virtual IPdfPermissions* GetPermissionsEditor() = 0;
  // Slot 12. A new security object with a new standard security handler,
  // from the same arguments as slot 10.
  virtual IPdfSecurity* CreateSecurity(const char* currentPassword, uint64_t currentLength, uint32_t keep,
                                       uint32_t method, const char* userPassword, uint64_t userLength,
                                       const char* ownerPassword, uint64_t ownerLength, uint32_t permissions,
                                       bool encryptMetadata) = 0;
  // Slot 13. A password as the bytes of method 1 to 6: UTF-8 for 5 and 6,
  // the PDF text encoding for the others.
  virtual IPdfByteString* EncodePassword(IPdfWideString* password, uint32_t method) = 0;
  // Slot 14. CheckPassword with the wide password encoded for the current
  // method; a length of kPdfLengthToNul runs to the NUL.
  virtual bool CheckPasswordWide(const wchar_t* password, uint32_t length, bool user) = 0;
};
