// Password authentication of the standard security handler: the user
// check (algorithms 2, 4 and 5 for revisions 2 to 4; the hashed U and UE
// for 5 and 6), the owner check (the user password decrypted from O; the
// hashed O and OE), with the file key kept on success and put back on
// failure.

#include <cstring>
#include <span>
#include <vector>

#include "pdf/security/handler/standard_security_handler.h"
#include "platform/pdf/security/secure_memory.h"
#include "platform/pdf/security/standard_security_keys.h"

namespace {

// The password bytes: a null pointer is empty, a negative length runs to
// the NUL.
std::span<const uint8_t> PasswordBytes(const char* password, int32_t length) {
  if (!password) return {};
  const size_t size = length < 0 ? std::strlen(password) : static_cast<size_t>(length);
  return {reinterpret_cast<const uint8_t*>(password), size};
}

}  // namespace

bool CStandardSecurityHandler::CheckUser(const char* password, int32_t length) {
  PdfiumStandardEncryptValues values;
  FillValues(&values);
  CPdfiumSecretBytes key;
  if (!PdfiumCheckUserPassword(PasswordBytes(password, length), values, key.GetMutable())) return false;
  StoreFileKey(key.GetMutable());
  return true;
}

bool CStandardSecurityHandler::CheckOwner(const char* password, int32_t length) {
  PdfiumStandardEncryptValues values;
  FillValues(&values);
  CPdfiumSecretBytes key;
  if (!PdfiumCheckOwnerPassword(PasswordBytes(password, length), values, key.GetMutable())) return false;
  StoreFileKey(key.GetMutable());
  return true;
}

bool CStandardSecurityHandler::CheckPassword(const SecurityHandlerHandle& handler, const char* password,
                                             int32_t length) {
  return CheckPassword(handler.get(), password, length);
}

bool CStandardSecurityHandler::CheckPassword(CStandardSecurityHandler* handler, const char* password, int32_t length) {
  if (!handler) return false;
  if (handler->CheckUser(password, length)) return true;
  // An empty password that passes only as the owner password does not open
  // the document.
  if (PasswordBytes(password, length).empty()) return false;
  return handler->CheckOwner(password, length);
}

bool CStandardSecurityHandler::CheckUserPassword(const SecurityHandlerHandle& handler, const char* password,
                                                 int32_t length) {
  return handler && handler->CheckUser(password, length);
}

bool CStandardSecurityHandler::CheckOwnerPassword(const SecurityHandlerHandle& handler, const char* password,
                                                  int32_t length) {
  return handler && handler->CheckOwner(password, length);
}

bool CStandardSecurityHandler::RetrieveUserPassword(const SecurityHandlerHandle& handler, const char* ownerPassword,
                                                    int32_t length, uint8_t* output) {
  if (!handler || !output) return false;
  PdfiumStandardEncryptValues values;
  handler->FillValues(&values);
  CPdfiumSecretBytes padded(PdfiumDecryptUserPassword(PasswordBytes(ownerPassword, length), values));
  if (padded.GetSize() != 32) return false;
  std::memcpy(output, padded.Get().data(), 32);
  return true;
}
