// Object and stream encryption of the standard security handler: per-object
// keys, strings of copied objects, and cipher sources over stream data.

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "pdf/security/handler/standard_security_handler.h"
#include "pdf/writer/aes_decrypt_source.h"
#include "pdf/writer/aes_encrypt_source.h"
#include "pdf/writer/rc4_source.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/security/aes_cbc.h"
#include "platform/pdf/security/rc4.h"
#include "platform/pdf/security/secure_memory.h"
#include "platform/pdf/security/standard_security_keys.h"

namespace {

PdfiumCryptCipher CipherOf(CryptMethod method) {
  switch (method) {
    case CryptMethod::kAESV2:
      return PdfiumCryptCipher::kAESV2;
    case CryptMethod::kAESV3:
      return PdfiumCryptCipher::kAESV3;
    default:
      // RC4 and Identity share the key without the AES salt.
      return PdfiumCryptCipher::kRC4;
  }
}

bool IsAes(CryptMethod method) { return method == CryptMethod::kAESV2 || method == CryptMethod::kAESV3; }

// An object key that is wiped when it goes.
struct ObjectKey {
  std::array<uint8_t, 32> bytes{};
  uint32_t length = 0;
  ~ObjectKey() { PdfiumSecureZero(bytes.data(), bytes.size()); }
};

// Encrypts or decrypts one string in place; false when the cipher could not
// run (no random vector).
bool CryptString(CPdfiumString* string, CryptMethod method, const ObjectKey& key, bool encrypt) {
  const CPdfiumByteString& bytes = string->GetBytes();
  if (method == CryptMethod::kRC4) {
    std::vector<uint8_t> out;
    if (!PdfiumRc4Crypt(key.bytes.data(), key.length, bytes.raw(), bytes.GetLength(), &out)) return false;
    string->SetBytes(CPdfiumByteString(out.data(), out.size()));
    PdfiumSecureZero(out.data(), out.size());
    return true;
  }
  if (encrypt) {
    PdfiumCipherResult result =
        PdfiumAesEncryptWithRandomIV(key.bytes.data(), key.length, bytes.raw(), bytes.GetLength());
    if (result.error) return false;
    string->SetBytes(CPdfiumByteString(result.data.data(), result.data.size()));
    return true;
  }
  // Only strings that hold a vector and whole blocks are AES data; others
  // stay as they are.
  if (bytes.GetLength() < 32 || bytes.GetLength() % 16 != 0) return true;
  PdfiumCipherResult result = PdfiumAesDecryptWithIV(key.bytes.data(), key.length, bytes.raw(), bytes.GetLength());
  // A pad byte outside 1 to 16 leaves the decrypted blocks whole.
  if (!result.data.empty() || !result.error) {
    string->SetBytes(CPdfiumByteString(result.data.data(), result.data.size()));
    PdfiumSecureZero(result.data.data(), result.data.size());
  }
  return true;
}

}  // namespace

uint32_t CStandardSecurityHandler::ComputeObjectKey(const CStandardSecurityHandler& handler,
                                                    const CryptFilterSlot& slot, int32_t number, int32_t generation,
                                                    uint8_t* output) {
  if (!output) return 0;
  std::memset(output, 0, 32);
  const std::span<const uint8_t> fileKey(handler.m_fileKey.data(), handler.FileKeyBytes());
  // The platform refuses an all-zero (unauthenticated) file key and AES keys
  // of a size AES does not take.
  CPdfiumSecretBytes key(PdfiumComputeObjectKey(fileKey, static_cast<uint32_t>(number),
                                                static_cast<uint32_t>(generation), CipherOf(slot.method)));
  if (key.IsEmpty()) return 0;
  std::memcpy(output, key.Get().data(), key.GetSize());
  return static_cast<uint32_t>(key.GetSize());
}

CWriterObject CStandardSecurityHandler::CryptObject(const CWriterObject& object, uint32_t number, uint32_t generation,
                                                    bool encrypt) const {
  CWriterObject copy = object.CloneDirect();
  if (!copy.HasObject()) return copy;
  const CryptMethod method = m_stringFilter.method;
  if (method == CryptMethod::kIdentity) return copy;
  ObjectKey key;
  key.length = ComputeObjectKey(*this, m_stringFilter, static_cast<int32_t>(number), static_cast<int32_t>(generation),
                                key.bytes.data());
  if (key.length == 0) return CWriterObject();
  // The copy is a tree (references are not followed), walked with a work
  // list so that deep nesting needs no deep recursion.
  std::vector<CPdfiumObject*> pending = {copy.GetObject()};
  while (!pending.empty()) {
    CPdfiumObject* current = pending.back();
    pending.pop_back();
    if (!current) continue;
    switch (current->GetKind()) {
      case PdfiumObjectKind::kString:
        if (!CryptString(current->AsString(), method, key, encrypt)) return CWriterObject();
        break;
      case PdfiumObjectKind::kArray: {
        const CPdfiumArray* array = current->AsArray();
        for (size_t i = array->GetCount(); i > 0; --i) pending.push_back(array->GetObjectAt(i - 1));
        break;
      }
      case PdfiumObjectKind::kDictionary:
      case PdfiumObjectKind::kStream: {
        const CPdfiumDictionary* dict = current->IsStream() ? current->AsStream()->GetDict() : current->AsDictionary();
        if (!dict) break;
        for (size_t i = dict->GetCount(); i > 0; --i) pending.push_back(dict->GetValueAt(i - 1));
        break;
      }
      default:
        break;
    }
  }
  return copy;
}

CWriterObject CStandardSecurityHandler::EncryptObject(const SecurityHandlerHandle& handler, const CWriterObject& object,
                                                      uint32_t number, uint32_t generation) {
  return handler ? handler->CryptObject(object, number, generation, true) : CWriterObject();
}

CWriterObject CStandardSecurityHandler::DecryptObject(const SecurityHandlerHandle& handler, const CWriterObject& object,
                                                      uint32_t number, uint32_t generation) {
  return handler ? handler->CryptObject(object, number, generation, false) : CWriterObject();
}

DataSourceHandle CStandardSecurityHandler::CryptStream(const DataSourceHandle& source, uint32_t number,
                                                       uint32_t generation, bool encrypt) const {
  const CryptMethod method = m_streamFilter.method;
  if (method == CryptMethod::kIdentity) return source;
  ObjectKey key;
  key.length = ComputeObjectKey(*this, m_streamFilter, static_cast<int32_t>(number), static_cast<int32_t>(generation),
                                key.bytes.data());
  if (key.length == 0) return nullptr;
  if (IsAes(method)) {
    return encrypt ? MakeAesEncryptSource(source, key.bytes.data(), key.length)
                   : MakeAesDecryptSource(source, key.bytes.data(), key.length);
  }
  return MakeRc4Source(source, key.bytes.data(), key.length);
}

DataSourceHandle CStandardSecurityHandler::EncryptStream(const SecurityHandlerHandle& handler,
                                                         const DataSourceHandle& source, uint32_t number,
                                                         uint32_t generation) {
  if (!handler || !source) return nullptr;
  return handler->CryptStream(source, number, generation, true);
}

DataSourceHandle CStandardSecurityHandler::DecryptStream(const SecurityHandlerHandle& handler,
                                                         const DataSourceHandle& source, uint32_t number,
                                                         uint32_t generation) {
  if (!handler || !source) return nullptr;
  return handler->CryptStream(source, number, generation, false);
}
