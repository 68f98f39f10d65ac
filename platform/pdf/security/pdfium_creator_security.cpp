#include "platform/pdf/security/pdfium_creator_security.h"

#include <algorithm>
#include <array>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/security/pdfium_standard_security_handler.h"
#include "platform/pdf/security/random_bytes.h"

namespace {

// V, R, the key length and the crypt filter method of a new set-up.
struct Scheme {
  int version = 0;
  int revision = 0;
  int keyBytes = 0;
  const char* method = nullptr;  // CFM of StdCF; null for no crypt filters
};

Scheme ChooseScheme(const PdfiumCreatorSecurityOptions& options) {
  Scheme s;
  const int asked = options.keyLengthBytes;
  if (options.cipher == PdfiumCreatorCipher::kRC4 && options.encryptMetadata) {
    s.keyBytes = std::clamp(asked, 5, 16);
    s.version = s.keyBytes < 6 ? 1 : 2;
    s.revision = s.keyBytes < 6 ? 2 : 3;
    return s;
  }
  if (asked >= 17) {
    s.version = 5;
    s.revision = options.cipher == PdfiumCreatorCipher::kAESRevision6 ? 6 : 5;
    s.keyBytes = 32;
    s.method = "AESV3";
    return s;
  }
  s.version = 4;
  s.revision = 4;
  if (options.cipher == PdfiumCreatorCipher::kAES) {
    s.keyBytes = 16;
    s.method = "AESV2";
  } else {
    s.keyBytes = std::clamp(asked, 5, 16);
    s.method = "V2";
  }
  return s;
}

std::unique_ptr<CPdfiumDictionary> MakeEncryptDict(const PdfiumCreatorSecurityOptions& options, const Scheme& s) {
  auto dict = std::make_unique<CPdfiumDictionary>();
  dict->SetNewFor<CPdfiumBoolean>("EncryptMetadata", options.encryptMetadata);
  dict->SetNewFor<CPdfiumName>("Filter", CPdfiumByteString("Standard"));
  dict->SetNewFor<CPdfiumNumber>("P", static_cast<int32_t>(options.permissions));
  dict->SetNewFor<CPdfiumNumber>("Length", static_cast<int32_t>(s.keyBytes * 8));
  dict->SetNewFor<CPdfiumNumber>("V", static_cast<int32_t>(s.version));
  dict->SetNewFor<CPdfiumNumber>("R", static_cast<int32_t>(s.revision));
  if (s.method) {
    auto filter = std::make_unique<CPdfiumDictionary>();
    filter->SetNewFor<CPdfiumNumber>("Length", static_cast<int32_t>(s.keyBytes));
    filter->SetNewFor<CPdfiumName>("AuthEvent", CPdfiumByteString("DocOpen"));
    filter->SetNewFor<CPdfiumName>("CFM", CPdfiumByteString(s.method));
    auto filters = std::make_unique<CPdfiumDictionary>();
    filters->SetFor("StdCF", std::move(filter));
    dict->SetFor("CF", std::move(filters));
    dict->SetNewFor<CPdfiumName>("StrF", CPdfiumByteString("StdCF"));
    dict->SetNewFor<CPdfiumName>("StmF", CPdfiumByteString("StdCF"));
  }
  return dict;
}

std::span<const uint8_t> FirstId(const CPdfiumArray* idArray) {
  const CPdfiumObject* first = idArray ? idArray->GetDirectObjectAt(0) : nullptr;
  if (!first || !first->IsString()) return {};
  const CPdfiumByteString& bytes = first->AsString()->GetBytes();
  return {bytes.raw(), bytes.GetLength()};
}

}  // namespace

CPdfiumCreatorSecurity::CPdfiumCreatorSecurity() = default;

CPdfiumCreatorSecurity::~CPdfiumCreatorSecurity() = default;

void CPdfiumCreatorSecurity::Clear() {
  m_ownedHandler.reset();
  m_ownedDict.reset();
  m_encryptDict = nullptr;
  m_cryptoHandler = nullptr;
  m_dictIsCopy = false;
  m_encryptMetadata = false;
  m_securityReady = false;
  m_encryptObjectNumber = 0;
}

void CPdfiumCreatorSecurity::SetIdArray(std::unique_ptr<CPdfiumArray> idArray) { m_idArray = std::move(idArray); }

bool CPdfiumCreatorSecurity::EnsureIdArray(const CPdfiumArray* sourceId) {
  if (m_idArray) return true;
  if (!FirstId(sourceId).empty()) {
    m_idArray.reset(PdfiumCloneObject(sourceId).release()->AsArray());
    return true;
  }
  std::array<uint8_t, 16> id;
  if (!PdfiumRandomBytes(id.data(), id.size())) return false;
  auto ids = std::make_unique<CPdfiumArray>();
  for (int i = 0; i < 2; ++i) ids->Append(std::make_unique<CPdfiumString>(CPdfiumByteString(id.data(), id.size()), true));
  m_idArray = std::move(ids);
  return true;
}

bool CPdfiumCreatorSecurity::SetStandardSecurity(CPdfiumObjectList* document, const CPdfiumArray* sourceId,
                                                 const PdfiumCreatorSecurityOptions& options) {
  Clear();
  if (!document || !EnsureIdArray(sourceId)) return false;
  const uint32_t number = document->GetLastObjNum() + 1;
  if (number >= pdfium_limits::kMaxObjectNumber) return false;

  const Scheme scheme = ChooseScheme(options);
  std::unique_ptr<CPdfiumDictionary> dict = MakeEncryptDict(options, scheme);
  auto handler = std::make_unique<CPdfiumStandardSecurityHandler>();
  if (!handler->OnCreate(dict.get(), FirstId(m_idArray.get()), options.userPassword, options.ownerPassword)) {
    return false;
  }
  // The number is reserved so that no object added later takes it.
  document->SetLastObjNum(number);
  m_ownedDict = std::move(dict);
  m_ownedHandler = std::move(handler);
  m_encryptDict = m_ownedDict.get();
  m_cryptoHandler = m_ownedHandler.get();
  m_encryptMetadata = options.encryptMetadata;
  m_encryptObjectNumber = number;
  m_securityReady = true;
  return true;
}

bool CPdfiumCreatorSecurity::RenewStandardSecurity(CPdfiumObjectList* document, const CPdfiumArray* sourceId,
                                                   const CPdfiumSecurityHandler* sourceHandler,
                                                   const PdfiumCreatorSecurityOptions& options) {
  if (!m_encryptDict) return SetStandardSecurity(document, sourceId, options);
  // Below revision 5 the password entries derive the file key, so new
  // passwords cannot keep it: nothing changes, and the caller is told.
  if (m_encryptDict->GetIntegerFor("R") < 5) return false;
  const CPdfiumStandardSecurityHandler* source = sourceHandler ? sourceHandler->GetStandardHandler() : nullptr;
  if (!source || !source->IsReady()) return SetStandardSecurity(document, sourceId, options);
  if (!EnsureIdArray(sourceId)) return false;

  std::unique_ptr<CPdfiumObject> clone = PdfiumCloneObject(m_encryptDict);
  std::unique_ptr<CPdfiumDictionary> copy(clone.release()->AsDictionary());
  copy->SetNewFor<CPdfiumNumber>("P", static_cast<int32_t>(options.permissions));
  copy->SetNewFor<CPdfiumBoolean>("EncryptMetadata", options.encryptMetadata);
  if (!source->OnRenew(copy.get(), options.userPassword, options.ownerPassword)) return false;
  auto handler = std::make_unique<CPdfiumStandardSecurityHandler>();
  if (handler->OnInit(*copy, FirstId(m_idArray.get()), options.ownerPassword) != PdfiumSecurityStatus::kOk) {
    return false;
  }
  const uint32_t number = m_encryptObjectNumber;
  Clear();
  m_ownedDict = std::move(copy);
  m_ownedHandler = std::move(handler);
  m_encryptDict = m_ownedDict.get();
  m_cryptoHandler = m_ownedHandler.get();
  m_dictIsCopy = true;
  m_encryptMetadata = options.encryptMetadata;
  m_encryptObjectNumber = number;
  m_securityReady = true;
  return true;
}

void CPdfiumCreatorSecurity::ResetSecurity(const CPdfiumSecurityHandler* handler, CPdfiumDictionary* encryptDict,
                                           bool encryptMetadata) {
  Clear();
  m_cryptoHandler = handler;
  m_encryptDict = encryptDict;
  m_encryptMetadata = encryptMetadata;
  m_encryptObjectNumber = encryptDict ? encryptDict->GetObjNum() : 0;
  m_securityReady = true;
}

bool CPdfiumCreatorSecurity::IsEncrypting() const {
  return m_securityReady && m_encryptDict && m_cryptoHandler && m_cryptoHandler->IsReady();
}
