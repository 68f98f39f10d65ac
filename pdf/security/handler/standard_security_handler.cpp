#include "pdf/security/handler/standard_security_handler.h"

#include <algorithm>
#include <cstring>

#include "pdf/security/handler/standard_encrypt_entries.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "platform/pdf/security/secure_memory.h"
#include "platform/pdf/security/standard_security_keys.h"

namespace {

constexpr uint32_t kMaxKeyBits = 256;

// The integer value of an entry (a reference resolved); false when the
// entry is absent or not an integer.
bool ReadInteger(const CPdfiumDictionary& dict, std::string_view key, int64_t* value) {
  const CPdfiumObject* object = dict.GetDirectObjectFor(key);
  if (!object || !object->IsNumber() || !object->AsNumber()->IsInteger()) return false;
  *value = object->AsNumber()->GetInteger();
  return true;
}

const CPdfiumString* ReadString(const CPdfiumDictionary& dict, std::string_view key) {
  const CPdfiumObject* object = dict.GetDirectObjectFor(key);
  return object && object->IsString() ? object->AsString() : nullptr;
}

// A Length value in bits: values of 39 and less count bytes.
int64_t LengthInBits(int64_t length) { return length <= 39 ? length * 8 : length; }

// A key length the handler can hold: positive, whole bytes, at most 256 bits.
bool IsUsableKeyLength(int64_t bits) { return bits > 0 && bits <= kMaxKeyBits && bits % 8 == 0; }

template <size_t N>
void CopyField(std::array<uint8_t, N>* field, const uint8_t* bytes, uint32_t count) {
  if (!bytes) return;
  std::memcpy(field->data(), bytes, std::min<size_t>(count, N));
}

}  // namespace

CStandardSecurityHandler::CStandardSecurityHandler() = default;

CStandardSecurityHandler::~CStandardSecurityHandler() { PdfiumSecureZero(m_fileKey.data(), m_fileKey.size()); }

SecurityHandlerHandle CStandardSecurityHandler::FromDocument(CPdfiumDocument* document) {
  if (!document || !document->GetParser()) return nullptr;
  const CPdfiumParser* parser = document->GetParser();
  return Load(MakeWriterObject(parser->GetEncryptDict(), false), MakeWriterObject(parser->GetIDArray(), false));
}

SecurityHandlerHandle CStandardSecurityHandler::Load(const CWriterObject& encrypt, const CWriterObject& id) {
  const CPdfiumObject* encryptObject = encrypt.GetResolvedObject();
  const CPdfiumObject* idObject = id.GetResolvedObject();
  if (!encryptObject || !encryptObject->IsDictionary() || !idObject || !idObject->IsArray()) return nullptr;
  const CPdfiumDictionary& dict = *encryptObject->AsDictionary();
  const CPdfiumArray& ids = *idObject->AsArray();

  auto handler = std::make_shared<CStandardSecurityHandler>();
  const CPdfiumObject* filter = dict.GetDirectObjectFor("Filter");
  if (!filter || !filter->IsName() || filter->AsName()->GetName() != "Standard") return nullptr;

  int64_t version = 0;
  ReadInteger(dict, "V", &version);
  if (version != 1 && version != 2 && version != 4 && version != 5) return nullptr;
  handler->m_version = static_cast<uint32_t>(version);

  int64_t revision = 0;
  if (!ReadInteger(dict, "R", &revision)) {
    if (version == 5) return nullptr;
    revision = version == 1 ? 2 : version == 2 ? 3 : 4;
  }
  handler->m_revision = static_cast<uint32_t>(revision);
  const bool aesRevision = revision >= 5;

  const CPdfiumString* owner = ReadString(dict, "O");
  if (!owner) return nullptr;
  const CPdfiumByteString& o = owner->GetBytes();
  if (o.GetLength() == 32) {
    std::memcpy(handler->m_owner.data(), o.raw(), 32);
  } else if (aesRevision && o.GetLength() >= 48) {
    std::memcpy(handler->m_owner.data(), o.raw(), 48);
  } else {
    return nullptr;
  }

  const CPdfiumString* user = ReadString(dict, "U");
  if (!user) return nullptr;
  const CPdfiumByteString& u = user->GetBytes();
  if (u.GetLength() == 32) {
    std::memcpy(handler->m_user.data(), u.raw(), 32);
  } else if (aesRevision && u.GetLength() >= 48) {
    std::memcpy(handler->m_user.data(), u.raw(), 48);
  } else if (u.GetLength() < 32) {
    std::memcpy(handler->m_user.data(), u.raw(), u.GetLength());
  }

  int64_t permissions = 0;
  handler->m_permissions = ReadInteger(dict, "P", &permissions) ? static_cast<int32_t>(permissions) : -4;

  if (revision == 5 || revision == 6) {
    const CPdfiumString* ownerKey = ReadString(dict, "OE");
    const CPdfiumString* userKey = ReadString(dict, "UE");
    if (!ownerKey || ownerKey->GetBytes().GetLength() != 32 || !userKey || userKey->GetBytes().GetLength() != 32) {
      return nullptr;
    }
    std::memcpy(handler->m_ownerKey.data(), ownerKey->GetBytes().raw(), 32);
    std::memcpy(handler->m_userKey.data(), userKey->GetBytes().raw(), 32);
    const CPdfiumString* perms = ReadString(dict, "Perms");
    if (perms && perms->GetBytes().GetLength() == 16) std::memcpy(handler->m_perms.data(), perms->GetBytes().raw(), 16);
  }

  handler->m_encryptMetadata = 1;
  const CPdfiumObject* encryptMetadata = dict.GetDirectObjectFor("EncryptMetadata");
  if (encryptMetadata && encryptMetadata->IsBoolean()) {
    handler->m_encryptMetadata = encryptMetadata->AsBoolean()->GetValue() ? 1 : 0;
  }

  if (ids.GetCount() == 2) {
    CPdfiumObject* first = ids.GetObjectAt(0);
    if (first && first->IsString()) handler->m_fileId = MakeWriterObject(first, false);
  }

  handler->m_keyLength = 40;
  if (version == 2 || version == 4) {
    int64_t length = 0;
    if (ReadInteger(dict, "Length", &length)) {
      const int64_t bits = LengthInBits(length);
      if (!IsUsableKeyLength(bits)) return nullptr;
      handler->m_keyLength = static_cast<uint32_t>(bits);
    }
  } else if (version == 5) {
    handler->m_keyLength = 256;
  }

  if (version == 1 || version == 2) {
    handler->m_streamFilter = {CryptMethod::kRC4, handler->m_keyLength};
    handler->m_stringFilter = {CryptMethod::kRC4, handler->m_keyLength};
    handler->m_embeddedFileFilter = {CryptMethod::kIdentity, 0};
    return handler;
  }

  handler->m_streamFilter = {CryptMethod::kIdentity, handler->m_keyLength};
  handler->m_stringFilter = handler->m_streamFilter;
  handler->m_embeddedFileFilter = handler->m_streamFilter;
  CPdfiumObject* filters = dict.GetDirectObjectFor("CF");
  if (filters && filters->IsDictionary()) handler->m_cryptFilters = MakeWriterObject(filters, false);
  const std::pair<const char*, CryptFilterSlot*> names[] = {
      {"StmF", &handler->m_streamFilter}, {"StrF", &handler->m_stringFilter}, {"EFF", &handler->m_embeddedFileFilter}};
  for (const auto& [key, slot] : names) {
    const CPdfiumObject* name = dict.GetDirectObjectFor(key);
    if (!name || !name->IsName()) continue;
    if (!handler->ResolveCryptFilter(slot, name->AsName()->GetName().AsView())) return nullptr;
  }
  if (handler->m_stringFilter.method != CryptMethod::kIdentity) {
    handler->m_keyLength = handler->m_streamFilter.keyLength;
  }
  return handler;
}

bool CStandardSecurityHandler::ResolveCryptFilter(CryptFilterSlot* slot, std::string_view name) const {
  if (name != "StdCF" && name != "Identity") return false;
  *slot = {CryptMethod::kIdentity, m_keyLength};
  const CPdfiumObject* filters = m_cryptFilters.GetResolvedObject();
  if (!filters || !filters->IsDictionary()) {
    if (name == "StdCF") slot->method = CryptMethod::kRC4;
    return true;
  }
  if (name == "Identity") return true;
  const CPdfiumObject* stdcf = filters->AsDictionary()->GetDirectObjectFor("StdCF");
  if (!stdcf || !stdcf->IsDictionary()) return false;
  const CPdfiumDictionary& filter = *stdcf->AsDictionary();
  const CPdfiumObject* cfm = filter.GetDirectObjectFor("CFM");
  if (cfm && cfm->IsName()) {
    const CPdfiumByteString& method = cfm->AsName()->GetName();
    if (method == "V2") {
      slot->method = CryptMethod::kRC4;
    } else if (method == "AESV2") {
      slot->method = CryptMethod::kAESV2;
    } else if (method == "AESV3") {
      slot->method = CryptMethod::kAESV3;
    }
  }
  int64_t length = 0;
  if (ReadInteger(filter, "Length", &length)) {
    const int64_t bits = LengthInBits(length);
    if (!IsUsableKeyLength(bits)) return false;
    slot->keyLength = static_cast<uint32_t>(bits);
  }
  if ((m_revision == 1 || m_revision == 2 || m_revision == 4) && slot->keyLength > 128) return false;
  if ((m_revision == 5 || m_revision == 6) && slot->keyLength != 256) return false;
  return true;
}

SecurityHandlerHandle CStandardSecurityHandler::Clone(const SecurityHandlerHandle& handler) {
  if (!handler) return nullptr;
  auto copy = std::make_shared<CStandardSecurityHandler>();
  copy->m_version = handler->m_version;
  copy->m_keyLength = handler->m_keyLength;
  copy->m_streamFilter = handler->m_streamFilter;
  copy->m_stringFilter = handler->m_stringFilter;
  copy->m_embeddedFileFilter = handler->m_embeddedFileFilter;
  copy->m_revision = handler->m_revision;
  copy->m_owner = handler->m_owner;
  copy->m_user = handler->m_user;
  copy->m_ownerKey = handler->m_ownerKey;
  copy->m_userKey = handler->m_userKey;
  copy->m_permissions = handler->m_permissions;
  copy->m_encryptMetadata = handler->m_encryptMetadata;
  copy->m_perms = handler->m_perms;
  copy->m_fileKey = handler->m_fileKey;
  copy->m_fileId = handler->m_fileId.Clone();
  copy->m_cryptFilters = handler->m_cryptFilters.Clone();
  return copy;
}

CWriterObject CStandardSecurityHandler::BuildEncryptDictionary(const SecurityHandlerHandle& handler) {
  if (!handler) return CWriterObject();
  const CStandardSecurityHandler& h = *handler;
  const size_t passwordEntrySize = h.m_revision < 5 ? 32 : 48;
  StandardEncryptEntries entries;
  entries.version = static_cast<int32_t>(h.m_version);
  entries.revision = static_cast<int32_t>(h.m_revision);
  entries.lengthBits = static_cast<int32_t>(h.m_keyLength);
  entries.permissions = h.m_permissions;
  entries.encryptMetadata = h.m_encryptMetadata != 0;
  entries.owner = std::span<const uint8_t>(h.m_owner).first(passwordEntrySize);
  entries.user = std::span<const uint8_t>(h.m_user).first(passwordEntrySize);
  entries.ownerKey = h.m_ownerKey;
  entries.userKey = h.m_userKey;
  entries.perms = h.m_perms;
  const CryptMethod strings = h.m_stringFilter.method;
  if (strings == CryptMethod::kAESV2 || strings == CryptMethod::kAESV3) {
    if (h.m_version == 5 && (h.m_revision == 5 || h.m_revision == 6)) {
      entries.cryptFilter = StdCryptFilterKind::kAESV3;
    } else if (h.m_version == 4 && h.m_revision == 4) {
      entries.cryptFilter = StdCryptFilterKind::kAESV2;
    } else {
      entries.filterNamesOnly = true;
    }
  } else if (strings == CryptMethod::kRC4 && h.m_version == 4 && h.m_revision == 4) {
    entries.cryptFilter = StdCryptFilterKind::kV2;
  }
  return MakeWriterObject(WriteStandardEncryptDictionary(entries).release(), true);
}

CWriterObject CStandardSecurityHandler::GetFileIdentifier(const SecurityHandlerHandle& handler) {
  return handler ? handler->m_fileId : CWriterObject();
}

uint32_t CStandardSecurityHandler::GetVersion(const SecurityHandlerHandle& handler) {
  return handler ? handler->m_version : 0;
}

uint32_t CStandardSecurityHandler::GetKeyLength(const SecurityHandlerHandle& handler) {
  return handler ? handler->m_keyLength : 0;
}

uint32_t CStandardSecurityHandler::GetRevision(const SecurityHandlerHandle& handler) {
  return handler ? handler->m_revision : 0;
}

CryptMethod CStandardSecurityHandler::GetStringFilterMethod(const SecurityHandlerHandle& handler) {
  return handler ? handler->m_stringFilter.method : CryptMethod::kIdentity;
}

CryptMethod CStandardSecurityHandler::GetStreamFilterMethod(const SecurityHandlerHandle& handler) {
  return handler ? handler->m_streamFilter.method : CryptMethod::kIdentity;
}

uint32_t CStandardSecurityHandler::GetPermissions(const SecurityHandlerHandle& handler) {
  return handler ? static_cast<uint32_t>(handler->m_permissions) : 0xFFFFFFFFu;
}

void CStandardSecurityHandler::SetPermissions(const SecurityHandlerHandle& handler, uint32_t permissions) {
  if (handler) handler->m_permissions = static_cast<int32_t>(permissions);
}

bool CStandardSecurityHandler::HasPermission(const SecurityHandlerHandle& handler, uint32_t mask) {
  return !handler || (static_cast<uint32_t>(handler->m_permissions) & mask) != 0;
}

bool CStandardSecurityHandler::GetEncryptMetadata(const SecurityHandlerHandle& handler) {
  return handler && handler->m_encryptMetadata != 0;
}

void CStandardSecurityHandler::SetEncryptMetadata(const SecurityHandlerHandle& handler, bool encrypt) {
  if (handler) handler->m_encryptMetadata = encrypt ? 1 : 0;
}

const uint8_t* CStandardSecurityHandler::GetFileKey(const SecurityHandlerHandle& handler) {
  return handler ? handler->m_fileKey.data() : nullptr;
}

void CStandardSecurityHandler::SetFileKey(const SecurityHandlerHandle& handler, const uint8_t* key) {
  if (handler) CopyField(&handler->m_fileKey, key, 32);
}

const uint8_t* CStandardSecurityHandler::GetO(const SecurityHandlerHandle& handler) {
  return handler ? handler->m_owner.data() : nullptr;
}

const uint8_t* CStandardSecurityHandler::GetU(const SecurityHandlerHandle& handler) {
  return handler ? handler->m_user.data() : nullptr;
}

const uint8_t* CStandardSecurityHandler::GetOE(const SecurityHandlerHandle& handler) {
  return handler ? handler->m_ownerKey.data() : nullptr;
}

const uint8_t* CStandardSecurityHandler::GetUE(const SecurityHandlerHandle& handler) {
  return handler ? handler->m_userKey.data() : nullptr;
}

const uint8_t* CStandardSecurityHandler::GetPerms(const SecurityHandlerHandle& handler) {
  return handler ? handler->m_perms.data() : nullptr;
}

void CStandardSecurityHandler::SetO(const SecurityHandlerHandle& handler, const uint8_t* bytes, uint32_t count) {
  if (handler) CopyField(&handler->m_owner, bytes, count);
}

void CStandardSecurityHandler::SetU(const SecurityHandlerHandle& handler, const uint8_t* bytes, uint32_t count) {
  if (handler) CopyField(&handler->m_user, bytes, count);
}

void CStandardSecurityHandler::SetOE(const SecurityHandlerHandle& handler, const uint8_t* bytes, uint32_t count) {
  if (handler) CopyField(&handler->m_ownerKey, bytes, count);
}

void CStandardSecurityHandler::SetUE(const SecurityHandlerHandle& handler, const uint8_t* bytes, uint32_t count) {
  if (handler) CopyField(&handler->m_userKey, bytes, count);
}

void CStandardSecurityHandler::SetPerms(const SecurityHandlerHandle& handler, const uint8_t* bytes, uint32_t count) {
  if (handler) CopyField(&handler->m_perms, bytes, count);
}

size_t CStandardSecurityHandler::FileKeyBytes() const {
  if (m_revision == 5 || m_revision == 6) return 32;
  if (m_revision == 2) return 5;
  return std::clamp<size_t>(m_keyLength / 8, 5, 16);
}

void CStandardSecurityHandler::FillValues(PdfiumStandardEncryptValues* values) const {
  const size_t entrySize = m_revision >= 5 ? 48 : 32;
  values->revision = static_cast<int>(std::min<uint32_t>(m_revision, 0x7FFFFFFF));
  values->keyLengthBytes = static_cast<int>(m_keyLength / 8);
  values->permissions = m_permissions;
  values->encryptMetadata = m_encryptMetadata != 0;
  values->ownerValue.assign(m_owner.begin(), m_owner.begin() + static_cast<ptrdiff_t>(entrySize));
  values->userValue.assign(m_user.begin(), m_user.begin() + static_cast<ptrdiff_t>(entrySize));
  values->ownerKey.assign(m_ownerKey.begin(), m_ownerKey.end());
  values->userKey.assign(m_userKey.begin(), m_userKey.end());
  values->perms.assign(m_perms.begin(), m_perms.end());
  const uint8_t* id = reinterpret_cast<const uint8_t*>(m_fileId.GetString());
  values->fileId.assign(id, id + m_fileId.GetStringLength());
}

void CStandardSecurityHandler::StoreFileKey(std::vector<uint8_t>* key) {
  PdfiumSecureZero(m_fileKey.data(), m_fileKey.size());
  std::memcpy(m_fileKey.data(), key->data(), std::min(key->size(), m_fileKey.size()));
  PdfiumSecureZero(key->data(), key->size());
}
