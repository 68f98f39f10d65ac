#include "pdf/security/handler/security_presets.h"

#include <array>
#include <cstring>
#include <span>

#include "pdf/security/handler/standard_security_handler.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/security/random_bytes.h"
#include "platform/pdf/security/secure_memory.h"
#include "platform/pdf/security/standard_security_keys.h"

namespace {

CWriterObject Preset(bool aes, const CWriterObject& fileId, int32_t version, int32_t revision, int32_t permissions,
                     bool encryptMetadata, const char* ownerPassword, int32_t ownerLength, const char* userPassword,
                     int32_t userLength) {
  std::unique_ptr<CPdfiumDictionary> dict =
      CStandardSecurityHandler::Create(aes, fileId, version, revision, permissions, encryptMetadata, ownerPassword,
                                       ownerLength, userPassword, userLength);
  return MakeWriterObject(dict.release(), true);
}

bool IsAesRevision(int32_t revision) { return revision == 5 || revision == 6; }

std::span<const uint8_t> Bytes(const char* password, int32_t length) {
  if (!password) return {};
  return {reinterpret_cast<const uint8_t*>(password), static_cast<size_t>(length)};
}

std::span<const uint8_t> UserValue(const uint8_t* userValue) {
  return userValue ? std::span<const uint8_t>(userValue, 48) : std::span<const uint8_t>();
}

}  // namespace

CWriterObject CreateSecurityHandlerRC4_40(const CWriterObject& fileId, int32_t permissions, const char* ownerPassword,
                                          int32_t ownerLength, const char* userPassword, int32_t userLength) {
  return Preset(false, fileId, 1, 2, permissions, true, ownerPassword, ownerLength, userPassword, userLength);
}

CWriterObject CreateSecurityHandlerRC4_128(const CWriterObject& fileId, int32_t permissions, const char* ownerPassword,
                                           int32_t ownerLength, const char* userPassword, int32_t userLength) {
  return Preset(false, fileId, 2, 3, permissions, true, ownerPassword, ownerLength, userPassword, userLength);
}

CWriterObject CreateSecurityHandlerV4RC4(const CWriterObject& fileId, int32_t permissions, const char* ownerPassword,
                                         int32_t ownerLength, const char* userPassword, int32_t userLength,
                                         bool encryptMetadata) {
  return Preset(false, fileId, 4, 4, permissions, encryptMetadata, ownerPassword, ownerLength, userPassword,
                userLength);
}

CWriterObject CreateSecurityHandlerAES128(const CWriterObject& fileId, int32_t permissions, const char* ownerPassword,
                                          int32_t ownerLength, const char* userPassword, int32_t userLength,
                                          bool encryptMetadata) {
  return Preset(true, fileId, 4, 4, permissions, encryptMetadata, ownerPassword, ownerLength, userPassword, userLength);
}

CWriterObject CreateSecurityHandlerAES256R5(const CWriterObject& fileId, int32_t permissions, const char* ownerPassword,
                                            int32_t ownerLength, const char* userPassword, int32_t userLength,
                                            bool encryptMetadata) {
  return Preset(true, fileId, 5, 5, permissions, encryptMetadata, ownerPassword, ownerLength, userPassword, userLength);
}

CWriterObject CreateSecurityHandlerAES256R6(const CWriterObject& fileId, int32_t permissions, const char* ownerPassword,
                                            int32_t ownerLength, const char* userPassword, int32_t userLength,
                                            bool encryptMetadata) {
  return Preset(true, fileId, 5, 6, permissions, encryptMetadata, ownerPassword, ownerLength, userPassword, userLength);
}

bool ComputeHashedPasswordValue(uint8_t* output, int32_t revision, const uint8_t* userValue, const char* password,
                                int32_t length) {
  if (!output || !IsAesRevision(revision) || length < 0) return false;
  std::array<uint8_t, 16> salts;
  if (!PdfiumRandomBytes(salts.data(), salts.size())) return false;
  const auto entry = PdfiumComputeHashedEntry(revision, Bytes(password, length), salts, UserValue(userValue));
  std::memcpy(output, entry.data(), entry.size());
  return true;
}

bool ComputeEncryptedFileKeyValue(uint8_t* output, int32_t revision, const uint8_t* fileKey, const uint8_t* userValue,
                                  const uint8_t* saltSource, const char* password, int32_t length) {
  if (!output || !fileKey || !saltSource || !IsAesRevision(revision) || length < 0) return false;
  std::array<uint8_t, 32> entry;
  if (!PdfiumComputeKeyEntry(revision, Bytes(password, length), std::span<const uint8_t, 8>(saltSource + 40, 8),
                             UserValue(userValue), std::span<const uint8_t>(fileKey, 32), &entry)) {
    return false;
  }
  std::memcpy(output, entry.data(), entry.size());
  return true;
}

bool ComputePermsValue(uint8_t* output, int32_t permissions, bool encryptMetadata, const uint8_t* fileKey,
                       uint32_t keyBits) {
  if (!output || !fileKey || (keyBits != 128 && keyBits != 256)) return false;
  std::array<uint8_t, 4> tail;
  if (!PdfiumRandomBytes(tail.data(), tail.size())) return false;
  std::array<uint8_t, 16> block;
  const bool ok = PdfiumComputePermsBlock(std::span<const uint8_t>(fileKey, keyBits / 8), permissions, encryptMetadata,
                                          tail, &block);
  if (ok) std::memcpy(output, block.data(), block.size());
  return ok;
}
