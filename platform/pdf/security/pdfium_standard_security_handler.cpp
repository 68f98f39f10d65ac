#include "platform/pdf/security/pdfium_standard_security_handler.h"

#include <algorithm>

#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/security/secure_memory.h"

namespace {

std::vector<uint8_t> BytesOf(const CPdfiumByteString& text) { return {text.raw(), text.raw() + text.GetLength()}; }

// The file key length in bytes of a V 4 dictionary: the Length of the crypt
// filter that StmF (else StrF) names, else the dictionary's Length, else
// 128 bits; values below 40 count as bytes; clamped to 40..128 bits.
int Version4KeyLength(const CPdfiumDictionary& encrypt) {
  int bits = 0;
  const CPdfiumDictionary* filters = encrypt.GetDictFor("CF");
  for (const char* key : {"StmF", "StrF"}) {
    const CPdfiumByteString name = encrypt.GetNameFor(key);
    const CPdfiumDictionary* filter = filters && !name.IsEmpty() ? filters->GetDictFor(name.AsView()) : nullptr;
    if (filter && filter->GetIntegerFor("Length") > 0) {
      bits = filter->GetIntegerFor("Length");
      break;
    }
  }
  if (bits <= 0) bits = encrypt.GetIntegerFor("Length", 128);
  if (bits <= 0) bits = 128;
  if (bits < 40) bits *= 8;
  return std::clamp(bits / 8, 5, 16);
}

// Whether a cipher may serve a revision with a key of keyBytes bytes.
bool CipherFitsRevision(PdfiumCryptCipher cipher, int revision, int keyBytes) {
  switch (cipher) {
    case PdfiumCryptCipher::kNone:
      return true;
    case PdfiumCryptCipher::kRC4:
      return revision <= 4;
    case PdfiumCryptCipher::kAESV2:
      return revision <= 4 && keyBytes == 16;
    case PdfiumCryptCipher::kAESV3:
      return revision >= 5;
  }
  return false;
}

}  // namespace

CPdfiumStandardSecurityHandler::~CPdfiumStandardSecurityHandler() = default;

bool CPdfiumStandardSecurityHandler::LoadDictionary(const CPdfiumDictionary& encrypt,
                                                    std::span<const uint8_t> fileId) {
  ClearCryptState();
  m_values = PdfiumStandardEncryptValues();
  SetVersion(0);
  if (encrypt.GetNameFor("Filter") != "Standard") return false;
  const int version = encrypt.GetIntegerFor("V");
  int revision = 0;
  if (const CPdfiumObject* r = encrypt.GetDirectObjectFor("R"); r && r->IsNumber()) {
    revision = r->GetInteger();
  } else {
    revision = version == 1 ? 2 : version == 2 ? 3 : version == 4 ? 4 : 0;
  }
  const bool aesRevision = revision == 5 || revision == 6;
  if (revision < 2 || revision > 6 || (version == 5) != aesRevision) return false;

  int keyBytes = 0;
  switch (version) {
    case 1:
      keyBytes = 5;
      break;
    case 2:
      keyBytes = PdfiumStandardKeyLength(revision, encrypt.GetIntegerFor("Length"));
      break;
    case 4:
      keyBytes = Version4KeyLength(encrypt);
      break;
    case 5:
      keyBytes = 32;
      break;
    default:
      return false;
  }
  if (version >= 4) {
    if (!LoadCryptFilters(encrypt)) return false;
    // AES-128 takes a 16-byte key whatever the Length entries say.
    for (PdfiumCryptCipher cipher : {GetStreamCipher(), GetStringCipher(), GetEmbeddedFileCipher()}) {
      if (cipher == PdfiumCryptCipher::kAESV2 && version == 4) keyBytes = 16;
    }
  } else {
    SetSingleCipher(PdfiumCryptCipher::kRC4);
  }
  for (PdfiumCryptCipher cipher : {GetStreamCipher(), GetStringCipher(), GetEmbeddedFileCipher()}) {
    if (!CipherFitsRevision(cipher, revision, keyBytes)) return false;
  }

  SetVersion(version);
  m_values.revision = revision;
  m_values.keyLengthBytes = keyBytes;
  m_values.permissions = encrypt.GetIntegerFor("P", -4);
  // EncryptMetadata belongs to crypt filters (V 4 and 5); older files always
  // encrypt their metadata.
  m_values.encryptMetadata = version < 4 || encrypt.GetBooleanFor("EncryptMetadata", true);
  m_values.ownerValue = BytesOf(encrypt.GetStringFor("O"));
  m_values.userValue = BytesOf(encrypt.GetStringFor("U"));
  m_values.ownerKey = BytesOf(encrypt.GetStringFor("OE"));
  m_values.userKey = BytesOf(encrypt.GetStringFor("UE"));
  m_values.perms = BytesOf(encrypt.GetStringFor("Perms"));
  m_values.fileId.assign(fileId.begin(), fileId.end());
  SetPermissions(static_cast<uint32_t>(m_values.permissions));
  SetEncryptMetadata(m_values.encryptMetadata);
  return true;
}

PdfiumSecurityStatus CPdfiumStandardSecurityHandler::OnInit(const CPdfiumDictionary& encrypt,
                                                            std::span<const uint8_t> fileId,
                                                            std::span<const uint8_t> password) {
  if (!LoadDictionary(encrypt, fileId)) {
    ClearCryptState();
    return PdfiumSecurityStatus::kUnsupported;
  }
  CPdfiumSecretBytes key;
  bool owner = false;
  bool ok = Authenticate(password, &key, &owner);
  // An RC4 dictionary without a Length number means 40 bits, but writers
  // that lose the entry mostly used 128: as other readers do, the password
  // is tried with that length too.
  const CPdfiumObject* length = encrypt.GetDirectObjectFor("Length");
  if (!ok && GetVersion() == 2 && m_values.revision >= 3 && !(length && length->IsNumber())) {
    m_values.keyLengthBytes = 16;
    ok = Authenticate(password, &key, &owner);
    if (!ok) m_values.keyLengthBytes = 5;
  }
  if (!ok) return PdfiumSecurityStatus::kPassword;
  if (owner) SetOwner(true);
  SetFileKey(key.Get());
  return PdfiumSecurityStatus::kOk;
}

bool CPdfiumStandardSecurityHandler::Authenticate(std::span<const uint8_t> password, CPdfiumSecretBytes* key,
                                                  bool* owner) const {
  *owner = PdfiumCheckOwnerPassword(password, m_values, key->GetMutable());
  return *owner || PdfiumCheckUserPassword(password, m_values, key->GetMutable());
}

bool CPdfiumStandardSecurityHandler::GetCryptInfo(int* cipher, const uint8_t** key, size_t* keyLength) const {
  if (!IsReady()) return false;
  const PdfiumCryptCipher used =
      GetStreamCipher() != PdfiumCryptCipher::kNone ? GetStreamCipher() : GetStringCipher();
  *cipher = static_cast<int>(used);
  *key = GetFileKey().data();
  *keyLength = GetFileKey().size();
  return true;
}

bool CPdfiumStandardSecurityHandler::CheckPassword(const uint8_t* password, size_t size, bool owner,
                                                   uint8_t* keyBuffer, size_t keyBufferSize) const {
  if (m_values.revision == 0) return false;
  const std::span<const uint8_t> bytes(password, password ? size : 0);
  CPdfiumSecretBytes key;
  const bool ok = owner ? PdfiumCheckOwnerPassword(bytes, m_values, key.GetMutable())
                        : PdfiumCheckUserPassword(bytes, m_values, key.GetMutable());
  if (ok && keyBuffer) std::copy_n(key.Get().begin(), std::min(keyBufferSize, key.GetSize()), keyBuffer);
  return ok;
}

CPdfiumByteString CPdfiumStandardSecurityHandler::GetUserPassword(std::span<const uint8_t> ownerPassword) const {
  if (m_values.revision < 2 || m_values.revision > 4) return {};
  CPdfiumSecretBytes key, user;
  if (!PdfiumCheckOwnerPassword(ownerPassword, m_values, key.GetMutable(), user.GetMutable())) return {};
  return CPdfiumByteString(user.Get().data(), user.Get().size());
}

void CPdfiumStandardSecurityHandler::StoreEntries(const PdfiumStandardEncryptValues& values,
                                                  CPdfiumDictionary* encrypt) {
  auto store = [encrypt](const char* key, const std::vector<uint8_t>& bytes) {
    encrypt->SetNewFor<CPdfiumString>(key, CPdfiumByteString(bytes.data(), bytes.size()), true);
  };
  store("O", values.ownerValue);
  store("U", values.userValue);
  if (values.revision >= 5) {
    store("OE", values.ownerKey);
    store("UE", values.userKey);
    store("Perms", values.perms);
  }
}

bool CPdfiumStandardSecurityHandler::OnCreate(CPdfiumDictionary* encrypt, std::span<const uint8_t> fileId,
                                              std::span<const uint8_t> userPassword,
                                              std::span<const uint8_t> ownerPassword) {
  if (!encrypt || !LoadDictionary(*encrypt, fileId)) {
    ClearCryptState();
    return false;
  }
  CPdfiumSecretBytes key;
  if (!PdfiumCreateEncryptValues(userPassword, ownerPassword, &m_values, key.GetMutable())) {
    ClearCryptState();
    return false;
  }
  StoreEntries(m_values, encrypt);
  SetFileKey(key.Get());
  SetOwner(true);
  return true;
}

bool CPdfiumStandardSecurityHandler::OnRenew(CPdfiumDictionary* encrypt, std::span<const uint8_t> userPassword,
                                             std::span<const uint8_t> ownerPassword) const {
  if (!encrypt || !IsReady() || GetRevision() < 5) return false;
  PdfiumStandardEncryptValues values;
  values.revision = encrypt->GetIntegerFor("R");
  values.permissions = encrypt->GetIntegerFor("P", -4);
  values.encryptMetadata = encrypt->GetBooleanFor("EncryptMetadata", true);
  if (!PdfiumRenewEncryptValues(userPassword, ownerPassword, GetFileKey(), &values)) return false;
  StoreEntries(values, encrypt);
  return true;
}
