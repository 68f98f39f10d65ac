#include "platform/pdf/security/aes_cbc.h"

#include "platform/pdf/security/aes.h"
#include "platform/pdf/security/random_bytes.h"
#include "platform/pdf/security/secure_memory.h"

namespace {

PdfiumCipherResult Failed() {
  PdfiumCipherResult result;
  result.error = true;
  return result;
}

}  // namespace

PdfiumCipherResult PdfiumAesCbcEncrypt(const uint8_t* key, size_t keySize, const uint8_t* iv, const uint8_t* data,
                                       size_t size, bool padding) {
  CPdfiumAes aes;
  if (!aes.SetKey(key, keySize, CPdfiumAes::Direction::kEncrypt)) return Failed();
  if (!padding && size % kPdfiumAesBlockSize != 0) return Failed();
  aes.SetIV(iv);
  PdfiumCipherResult result;
  result.data.assign(data, data + size);
  if (padding) {
    const size_t pad = kPdfiumAesBlockSize - size % kPdfiumAesBlockSize;
    result.data.insert(result.data.end(), pad, static_cast<uint8_t>(pad));
  }
  aes.ProcessCbc(result.data.data(), result.data.data(), result.data.size());
  return result;
}

PdfiumCipherResult PdfiumAesCbcDecrypt(const uint8_t* key, size_t keySize, const uint8_t* iv, const uint8_t* data,
                                       size_t size, bool padding) {
  CPdfiumAes aes;
  if (!aes.SetKey(key, keySize, CPdfiumAes::Direction::kDecrypt)) return Failed();
  if (size % kPdfiumAesBlockSize != 0) return Failed();
  aes.SetIV(iv);
  PdfiumCipherResult result;
  result.data.assign(data, data + size);
  aes.ProcessCbc(result.data.data(), result.data.data(), result.data.size());
  if (padding && !result.data.empty()) {
    const size_t pad = result.data.back();
    if (pad == 0 || pad > kPdfiumAesBlockSize || pad > result.data.size()) {
      result.error = true;
    } else {
      result.data.resize(result.data.size() - pad);
    }
  }
  return result;
}

PdfiumCipherResult PdfiumAesEncryptWithIV(const uint8_t* key, size_t keySize, const uint8_t* iv, const uint8_t* data,
                                          size_t size) {
  PdfiumCipherResult result = PdfiumAesCbcEncrypt(key, keySize, iv, data, size, true);
  if (!result.error) result.data.insert(result.data.begin(), iv, iv + kPdfiumAesBlockSize);
  return result;
}

PdfiumCipherResult PdfiumAesEncryptWithRandomIV(const uint8_t* key, size_t keySize, const uint8_t* data, size_t size) {
  PdfiumAesBlock iv;
  if (!PdfiumRandomBytes(iv.data(), iv.size())) return Failed();
  return PdfiumAesEncryptWithIV(key, keySize, iv.data(), data, size);
}

PdfiumCipherResult PdfiumAesDecryptWithIV(const uint8_t* key, size_t keySize, const uint8_t* data, size_t size) {
  if (size < kPdfiumAesBlockSize) return Failed();
  return PdfiumAesCbcDecrypt(key, keySize, data, data + kPdfiumAesBlockSize, size - kPdfiumAesBlockSize, true);
}
