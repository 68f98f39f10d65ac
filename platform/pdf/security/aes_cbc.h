#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The outcome of a one-shot cipher call.
struct PdfiumCipherResult {
  std::vector<uint8_t> data;
  bool error = false;  // bad key, truncated input or a wrong padding value
};

// AES-CBC encryption under a 16- or 32-byte key from a 16-byte iv. With
// padding, PKCS#7 bytes are added (a whole block when size is a multiple of
// 16). Without it, size must be a multiple of 16. Errors give empty data.
PdfiumCipherResult PdfiumAesCbcEncrypt(const uint8_t* key, size_t keySize, const uint8_t* iv, const uint8_t* data,
                                       size_t size, bool padding);

// AES-CBC decryption, the inverse of PdfiumAesCbcEncrypt. Input that is not
// a multiple of 16 bytes, or a bad key, gives empty data and the error flag.
// With padding, a last byte that is 0, above 16 or longer than the data sets
// the error flag and leaves the data unstripped.
PdfiumCipherResult PdfiumAesCbcDecrypt(const uint8_t* key, size_t keySize, const uint8_t* iv, const uint8_t* data,
                                       size_t size, bool padding);

// The AES form of encrypted PDF strings and streams: the 16-byte iv followed
// by the PKCS#7-padded CBC encryption of the data.
PdfiumCipherResult PdfiumAesEncryptWithIV(const uint8_t* key, size_t keySize, const uint8_t* iv, const uint8_t* data,
                                          size_t size);

// As PdfiumAesEncryptWithIV with 16 fresh random bytes as the iv; the error
// flag is set when no random bytes could be drawn.
PdfiumCipherResult PdfiumAesEncryptWithRandomIV(const uint8_t* key, size_t keySize, const uint8_t* data, size_t size);

// Decrypts the AES form: the first 16 bytes are the iv, the rest is
// decrypted and unpadded. Data shorter than the iv, or whose length after it
// is not a multiple of 16, give empty data and the error flag; just an iv
// gives empty data without error.
PdfiumCipherResult PdfiumAesDecryptWithIV(const uint8_t* key, size_t keySize, const uint8_t* data, size_t size);
