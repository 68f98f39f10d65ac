#include "platform/pdf/security/pdfium_security_handler.h"

#include <algorithm>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/codec/pass_through_filter.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/security/aes_cbc.h"
#include "platform/pdf/security/cipher_filters.h"
#include "platform/pdf/security/pdfium_standard_security_handler.h"
#include "platform/pdf/security/random_bytes.h"
#include "platform/pdf/security/rc4.h"
#include "platform/pdf/security/secure_memory.h"

namespace {

bool IsAes(PdfiumCryptCipher cipher) {
  return cipher == PdfiumCryptCipher::kAESV2 || cipher == PdfiumCryptCipher::kAESV3;
}

// The cipher of a crypt filter's CFM; false for a method this layer lacks.
bool CipherOfMethod(const CPdfiumByteString& method, PdfiumCryptCipher* cipher) {
  if (method.IsEmpty() || method == "None") {
    *cipher = PdfiumCryptCipher::kNone;
  } else if (method == "V2") {
    *cipher = PdfiumCryptCipher::kRC4;
  } else if (method == "AESV2") {
    *cipher = PdfiumCryptCipher::kAESV2;
  } else if (method == "AESV3") {
    *cipher = PdfiumCryptCipher::kAESV3;
  } else {
    return false;
  }
  return true;
}

// The name given to a Crypt entry of the stream's Filter ("Identity" when
// its DecodeParms name none); empty when Filter has no Crypt entry.
CPdfiumByteString CryptFilterName(const CPdfiumDictionary& dict) {
  const CPdfiumObject* filter = dict.GetDirectObjectFor("Filter");
  if (!filter) return {};
  const CPdfiumDictionary* params = nullptr;
  if (filter->IsName()) {
    if (filter->GetString() != "Crypt") return {};
    params = dict.GetDictFor("DecodeParms");
  } else if (const CPdfiumArray* names = filter->AsArray()) {
    size_t index = 0;
    const size_t count = std::min(names->GetCount(), pdfium_limits::kMaxFilterChain);
    while (index < count && names->GetNameAt(index) != "Crypt") ++index;
    if (index == count) return {};
    const CPdfiumObject* parms = dict.GetDirectObjectFor("DecodeParms");
    if (parms && parms->IsArray()) {
      params = parms->AsArray()->GetDictAt(index);
    } else if (index == 0) {
      params = dict.GetDictFor("DecodeParms");
    }
  } else {
    return {};
  }
  const CPdfiumByteString name = PdfiumDictOrEmpty(params).GetNameFor("Name");
  return name.IsEmpty() ? CPdfiumByteString("Identity") : name;
}

}  // namespace

CPdfiumSecurityHandler::~CPdfiumSecurityHandler() { SetFileKey({}); }

std::unique_ptr<CPdfiumSecurityHandler> CPdfiumSecurityHandler::Create(const CPdfiumDictionary& encrypt) {
  if (encrypt.GetNameFor("Filter") != "Standard") return nullptr;
  return std::make_unique<CPdfiumStandardSecurityHandler>();
}

void CPdfiumSecurityHandler::SetFileKey(std::span<const uint8_t> key) {
  PdfiumSecureZero(m_fileKey.data(), m_fileKey.size());
  m_fileKey.assign(key.begin(), key.end());
}

void CPdfiumSecurityHandler::ClearCryptState() {
  SetFileKey({});
  m_owner = false;
  m_stringCipher = m_streamCipher = m_embeddedFileCipher = PdfiumCryptCipher::kNone;
  m_namedFilters.clear();
}

void CPdfiumSecurityHandler::SetSingleCipher(PdfiumCryptCipher cipher) {
  m_stringCipher = m_streamCipher = m_embeddedFileCipher = cipher;
  m_namedFilters.clear();
}

bool CPdfiumSecurityHandler::ResolveNamedFilter(std::string_view name, PdfiumCryptCipher* cipher) const {
  if (name == "Identity") {
    *cipher = PdfiumCryptCipher::kNone;
    return true;
  }
  for (const auto& [filterName, filterCipher] : m_namedFilters) {
    if (filterName == name) {
      *cipher = filterCipher;
      return true;
    }
  }
  return false;
}

bool CPdfiumSecurityHandler::LoadCryptFilters(const CPdfiumDictionary& encrypt) {
  m_namedFilters.clear();
  if (const CPdfiumDictionary* filters = encrypt.GetDictFor("CF")) {
    for (size_t i = 0; i < filters->GetCount(); ++i) {
      const CPdfiumObject* value = filters->GetValueAt(i);
      const CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
      const CPdfiumDictionary* filter = direct ? direct->GetDict() : nullptr;
      PdfiumCryptCipher cipher;
      if (filter && CipherOfMethod(filter->GetNameFor("CFM"), &cipher)) {
        m_namedFilters.emplace_back(filters->GetKeyAt(i), cipher);
      }
    }
  }
  auto resolve = [&](std::string_view key, std::string_view fallback, PdfiumCryptCipher* cipher) {
    const CPdfiumByteString name = encrypt.GetNameFor(key);
    return ResolveNamedFilter(name.IsEmpty() ? fallback : name.AsView(), cipher);
  };
  const CPdfiumByteString streamName = encrypt.GetNameFor("StmF");
  return resolve("StmF", "Identity", &m_streamCipher) && resolve("StrF", "Identity", &m_stringCipher) &&
         resolve("EFF", streamName.IsEmpty() ? "Identity" : streamName.AsView(), &m_embeddedFileCipher);
}

std::vector<uint8_t> CPdfiumSecurityHandler::ObjectKey(PdfiumCryptCipher cipher, uint32_t objNum,
                                                       uint32_t genNum) const {
  return PdfiumComputeObjectKey(m_fileKey, objNum, genNum, cipher);
}

bool CPdfiumSecurityHandler::CryptString(bool encrypt, uint32_t objNum, uint32_t genNum,
                                         CPdfiumByteString* bytes) const {
  if (m_stringCipher == PdfiumCryptCipher::kNone) return true;
  const CPdfiumSecretBytes key(ObjectKey(m_stringCipher, objNum, genNum));
  if (key.IsEmpty()) return false;
  if (!encrypt && bytes->IsEmpty()) return true;
  if (m_stringCipher == PdfiumCryptCipher::kRC4) {
    std::vector<uint8_t> out;
    if (!PdfiumRc4Crypt(key.Get().data(), key.Get().size(), bytes->raw(), bytes->GetLength(), &out)) return false;
    *bytes = CPdfiumByteString(out.data(), out.size());
    return true;
  }
  const PdfiumCipherResult result =
      encrypt ? PdfiumAesEncryptWithRandomIV(key.Get().data(), key.Get().size(), bytes->raw(), bytes->GetLength())
              : PdfiumAesDecryptWithIV(key.Get().data(), key.Get().size(), bytes->raw(), bytes->GetLength());
  *bytes = CPdfiumByteString(result.data.data(), result.data.size());
  // A bad padding byte leaves whole decrypted blocks, which are kept.
  return !result.error || (!encrypt && !result.data.empty());
}

bool CPdfiumSecurityHandler::DecryptString(uint32_t objNum, uint32_t genNum, CPdfiumByteString* bytes) const {
  return CryptString(false, objNum, genNum, bytes);
}

bool CPdfiumSecurityHandler::EncryptString(uint32_t objNum, uint32_t genNum, CPdfiumByteString* bytes) const {
  return CryptString(true, objNum, genNum, bytes);
}

bool CPdfiumSecurityHandler::CryptObject(bool encrypt, CPdfiumObject* object, uint32_t objNum, uint32_t genNum,
                                         int depth) const {
  if (!object || depth > pdfium_limits::kMaxNestingDepth) return depth <= pdfium_limits::kMaxNestingDepth;
  switch (object->GetKind()) {
    case PdfiumObjectKind::kString: {
      CPdfiumString* string = object->AsString();
      CPdfiumByteString bytes = string->GetBytes();
      const bool ok = CryptString(encrypt, objNum, genNum, &bytes);
      string->SetBytes(std::move(bytes));
      return ok;
    }
    case PdfiumObjectKind::kArray: {
      bool ok = true;
      CPdfiumArray* array = object->AsArray();
      for (size_t i = 0; i < array->GetCount(); ++i) ok &= CryptObject(encrypt, array->GetObjectAt(i), objNum, genNum, depth + 1);
      return ok;
    }
    case PdfiumObjectKind::kDictionary:
    case PdfiumObjectKind::kStream: {
      bool ok = true;
      CPdfiumDictionary* dict = object->GetDict();
      // A cross-reference stream's dictionary is the trailer: never encrypted.
      if (object->IsStream() && dict->GetNameFor("Type") == "XRef") return true;
      for (size_t i = 0; i < dict->GetCount(); ++i) ok &= CryptObject(encrypt, dict->GetValueAt(i), objNum, genNum, depth + 1);
      return ok;
    }
    default:
      return true;
  }
}

bool CPdfiumSecurityHandler::CryptObjectKeepingFlag(bool encrypt, CPdfiumObject* object, uint32_t objNum,
                                                    uint32_t genNum) const {
  if (!object) return true;
  CPdfiumObject* root = object->GetRoot();
  const uint32_t modified = root->GetModified();
  const bool ok = CryptObject(encrypt, object, objNum, genNum, 0);
  root->SetModified(modified);
  return ok;
}

bool CPdfiumSecurityHandler::DecryptObject(CPdfiumObject* object, uint32_t objNum, uint32_t genNum) const {
  return CryptObjectKeepingFlag(false, object, objNum, genNum);
}

bool CPdfiumSecurityHandler::EncryptObject(CPdfiumObject* object, uint32_t objNum, uint32_t genNum) const {
  return CryptObjectKeepingFlag(true, object, objNum, genNum);
}

bool CPdfiumSecurityHandler::GetStreamCipherFor(const CPdfiumDictionary& dict, PdfiumCryptCipher* cipher) const {
  const CPdfiumByteString type = dict.GetNameFor("Type");
  if (type == "XRef" || (type == "Metadata" && !m_encryptMetadata)) {
    *cipher = PdfiumCryptCipher::kNone;
    return true;
  }
  const CPdfiumByteString cryptName = CryptFilterName(dict);
  if (!cryptName.IsEmpty()) return ResolveNamedFilter(cryptName.AsView(), cipher);
  *cipher = type == "EmbeddedFile" ? m_embeddedFileCipher : m_streamCipher;
  return true;
}

std::unique_ptr<IPdfiumStreamFilter> CPdfiumSecurityHandler::CreateFilter(bool encrypt,
                                                                          const CPdfiumDictionary& streamDict,
                                                                          uint32_t objNum, uint32_t genNum) const {
  PdfiumCryptCipher cipher;
  if (!GetStreamCipherFor(streamDict, &cipher)) return nullptr;
  if (cipher == PdfiumCryptCipher::kNone) return std::make_unique<CPdfiumPassThroughFilter>();
  const CPdfiumSecretBytes key(ObjectKey(cipher, objNum, genNum));
  if (key.IsEmpty()) return nullptr;
  if (!IsAes(cipher)) return std::make_unique<CPdfiumRc4Filter>(key.Get());
  if (!encrypt) return std::make_unique<CPdfiumAesDecryptFilter>(key.Get());
  PdfiumAesBlock iv;
  if (!PdfiumRandomBytes(iv.data(), iv.size())) return nullptr;
  return std::make_unique<CPdfiumAesEncryptFilter>(key.Get(), iv);
}

std::unique_ptr<IPdfiumStreamFilter> CPdfiumSecurityHandler::CreateDecryptFilter(const CPdfiumDictionary& streamDict,
                                                                                 uint32_t objNum,
                                                                                 uint32_t genNum) const {
  return CreateFilter(false, streamDict, objNum, genNum);
}

std::unique_ptr<IPdfiumStreamFilter> CPdfiumSecurityHandler::CreateEncryptFilter(const CPdfiumDictionary& streamDict,
                                                                                 uint32_t objNum,
                                                                                 uint32_t genNum) const {
  return CreateFilter(true, streamDict, objNum, genNum);
}

bool CPdfiumSecurityHandler::EncryptStreamData(const CPdfiumDictionary& streamDict, uint32_t objNum, uint32_t genNum,
                                               const uint8_t* data, size_t size, std::vector<uint8_t>* out) const {
  out->clear();
  std::unique_ptr<IPdfiumStreamFilter> filter = CreateEncryptFilter(streamDict, objNum, genNum);
  if (!filter) return false;
  filter->SetOutputLimit(UINT64_MAX);
  // The IV and the padding block at most.
  out->reserve(size + 2 * kPdfiumAesBlockSize);
  filter->FilterIn(data, size, *out);
  filter->FilterFinish(*out);
  if (filter->GetError() == PdfiumFilterError::kNone) return true;
  out->clear();
  return false;
}

bool CPdfiumSecurityHandler::DecryptStream(const CPdfiumStream& stream, uint32_t objNum, uint32_t genNum,
                                           const uint8_t* data, size_t size, std::vector<uint8_t>* out) const {
  out->clear();
  PdfiumCryptCipher cipher;
  if (!GetStreamCipherFor(*stream.GetDict(), &cipher)) return false;
  if (cipher == PdfiumCryptCipher::kNone) {
    out->assign(data, data + size);
    return true;
  }
  const CPdfiumSecretBytes key(ObjectKey(cipher, objNum, genNum));
  if (key.IsEmpty()) return false;
  if (!IsAes(cipher)) return PdfiumRc4Crypt(key.Get().data(), key.Get().size(), data, size, out);
  if (size == 0) return true;
  PdfiumCipherResult result = PdfiumAesDecryptWithIV(key.Get().data(), key.Get().size(), data, size);
  // A bad padding byte leaves whole decrypted blocks, which are kept; a
  // truncated stream gives nothing.
  if (result.error && result.data.empty()) return false;
  *out = std::move(result.data);
  return true;
}
