/*
 * Answers questions about a document's encryption, checks passwords and prepares the security of a
 * later save. Permission and metadata queries ask the platform parser's handler first and fall
 * back to the writing library's handler in record_. Security changes in two ways: SetSecurity
 * fills the settings in record_, while CreateSecurity returns a new object around a new handler.
 * Both need AuthorizeChange to accept the current password before they apply the keep flags.
 */
#include "hostapi/base/pdf_security.h"

#include <new>
#include <string>

#include "api/last_error.h"
#include "hostapi/base/pdf_permissions.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "pdf/writer/save/document_encryptor.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "platform/pdf/security/pdfium_security_handler.h"
#include "platform/pdf/security/random_bytes.h"
#include "platform/pdf/security/secure_memory.h"
#include "hostapi/base/private_ids.h"

namespace {

// The largest password length taken; longer ones are refused (no
// standard handler reads more than 127 bytes of a password).
constexpr uint64_t kMaxPasswordLength = 0x7FFFFFFF;

// The limit is the largest int32_t, 2147483647, so a length that passes can be narrowed without
// changing. With a null password the length is ignored.
bool ValidLength(const char* password, uint64_t length) { return !password || length <= kMaxPasswordLength; }

// A password argument of SetSecurity and CreateSecurity: absent for a null
// pointer or the length kPdfNoPassword.
struct PasswordArgument {
  bool given = false;
  CPdfiumByteString bytes;
};

// A pointer with length 0 gives an empty password that counts as given, while a null pointer gives
// one that does not. SetSecurity relies on this: two absent passwords ask for removal, two empty
// ones do not.
PasswordArgument ReadPassword(const char* password, uint64_t length) {
  PasswordArgument argument;
  if (!password || length == kPdfNoPassword) return argument;
  argument.given = true;
  if (length > 0) SetSecurityPassword(&argument.bytes, reinterpret_cast<const uint8_t*>(password), length);
  return argument;
}

void WipeArgument(PasswordArgument* argument) { SetSecurityPassword(&argument->bytes, nullptr, 0); }

// The range test keeps stray host numbers out of the enum: 7 is cast as it stands, 8 becomes
// kOther, for which MakeSecurityHandler builds nothing.
PdfEncryptionMethod ToMethod(uint32_t code) {
  return code <= 7 ? static_cast<PdfEncryptionMethod>(code) : PdfEncryptionMethod::kOther;
}

// Removal is itself a setting to save, so settingsGiven becomes 1 as well. Passwords from an
// earlier SetSecurity are cleared with their flags.
void RecordRemoval(CSecurityParams* settings) {
  SetSecurityPassword(&settings->userPassword, nullptr, 0);
  SetSecurityPassword(&settings->ownerPassword, nullptr, 0);
  settings->removeSecurity = 1;
  settings->settingsGiven = 1;
  settings->userPasswordPresent = 0;
  settings->ownerPasswordPresent = 0;
}

int32_t Length32(const CPdfiumByteString& bytes) { return static_cast<int32_t>(bytes.GetLength()); }

}  // namespace

CPdfSecurity::CPdfSecurity(CEngineDocument* document) : document_(document) {
  record_.settings.document = document;
  record_.settings.permissions = 0xFFFFFFFFu;
  if (document) {
    record_.handler = document->GetSecurityHandler();
    const CPdfiumParser* parser = document->GetParser();
    CPdfiumArray* ids = parser ? parser->GetIDArray() : nullptr;
    if (ids) {
      CWriterObject view = MakeWriterObject(static_cast<CPdfiumObject*>(ids), false);
      // Only an array of exactly two entries is taken. Otherwise fileId stays empty and
      // NewFileIdentifier draws a random pair.
      if (view.GetArrayCount() == 2) record_.fileId = view.CloneDirect();
    }
  }
}

CPdfSecurity::CPdfSecurity(SecurityHandlerHandle handler, CWriterObject fileId) {
  record_.settings.permissions = 0xFFFFFFFFu;
  record_.handler = std::move(handler);
  record_.fileId = std::move(fileId);
  record_.created = true;
}

bool CPdfSecurity::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfSecurityRecordId)) return false;
  if (out) *out = &record_;
  return true;
}

bool CPdfSecurity::HasParserHandler() const { return GetParserSecurityHandler(record_.settings) != nullptr; }

// With a parser handler the password must be non-null and pass there. With only the writing
// library's handler, that one decides and null counts as length 0. With neither, every password of
// valid length is accepted.
bool CPdfSecurity::CheckPassword(const char* password, uint64_t length, bool user) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!ValidLength(password, length)) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  const int32_t size = password ? static_cast<int32_t>(length) : 0;
  if (HasParserHandler()) {
    if (!password) {
      SetPdfLastError(PdfErrorCode::kInvalidArgument);
      return false;
    }
    if (!VerifyPasswordWithParser(&record_.settings, reinterpret_cast<const uint8_t*>(password),
                                  static_cast<uint32_t>(size), !user)) {
      return false;
    }
    // The writing library's handler takes the key of the password too.
    if (user) CStandardSecurityHandler::CheckUserPassword(record_.handler, password, size);
    else CStandardSecurityHandler::CheckOwnerPassword(record_.handler, password, size);
    return true;
  }
  if (!record_.handler) return true;
  return user ? CStandardSecurityHandler::CheckUserPassword(record_.handler, password, size)
              : CStandardSecurityHandler::CheckOwnerPassword(record_.handler, password, size);
}

uint32_t CPdfSecurity::GetEncryptionMethod() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!HasParserHandler()) return 0;
  // The :: reaches the free function; a plain name would find this member, which takes no
  // arguments.
  return static_cast<uint32_t>(::GetEncryptionMethod(record_.settings, record_.handler));
}

uint32_t CPdfSecurity::GetPermissions() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (const CPdfiumSecurityHandler* parser = GetParserSecurityHandler(record_.settings)) {
    return parser->GetPermissions();
  }
  return CStandardSecurityHandler::GetPermissions(record_.handler);
}

bool CPdfSecurity::IsMetadataEncrypted() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (const CPdfiumSecurityHandler* parser = GetParserSecurityHandler(record_.settings)) {
    return parser->IsMetadataEncrypted();
  }
  if (record_.handler) return CStandardSecurityHandler::GetEncryptMetadata(record_.handler);
  // Without security the answer is the PDF default, where metadata counts as encrypted unless
  // EncryptMetadata says otherwise.
  return true;
}

// False has two meanings, told apart by the last error: after kSuccess the parser's handler denies
// owner rights, after kInvalidOperation there is no security to own.
bool CPdfSecurity::IsOwner() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (const CPdfiumSecurityHandler* parser = GetParserSecurityHandler(record_.settings)) return parser->IsOwner();
  if (record_.handler) return true;
  SetPdfLastError(PdfErrorCode::kInvalidOperation);
  return false;
}

// Chooses the handler as CheckPassword does, but always tests for the owner password. It sets no
// error code itself; both callers report a refusal as kInvalidArgument, the same code as for an
// overlong password.
bool CPdfSecurity::AuthorizeChange(const char* password, uint64_t length) {
  if (!ValidLength(password, length)) return false;
  const int32_t size = password ? static_cast<int32_t>(length) : 0;
  if (HasParserHandler()) {
    if (!password) return false;
    return VerifyPasswordWithParser(&record_.settings, reinterpret_cast<const uint8_t*>(password),
                                    static_cast<uint32_t>(size), true);
  }
  if (!record_.handler) return true;
  return CStandardSecurityHandler::CheckOwnerPassword(record_.handler, password, size);
}

// Checks the arguments, reads the new passwords, applies the keep flags and only then fills in the
// new settings. No handler is made here; the settings wait in the record for a save.
bool CPdfSecurity::SetSecurity(const char* currentPassword, uint64_t currentLength, uint32_t keep, uint32_t method,
                               const char* userPassword, uint64_t userLength, const char* ownerPassword,
                               uint64_t ownerLength, uint32_t permissions, bool encryptMetadata) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // kPdfNoPassword is a marker and not a length, so it counts as 0 when the limit is tested.
  if (!ValidLength(userPassword, userLength == kPdfNoPassword ? 0 : userLength) ||
      !ValidLength(ownerPassword, ownerLength == kPdfNoPassword ? 0 : ownerLength) ||
      !AuthorizeChange(currentPassword, currentLength)) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  CSecurityParams& settings = record_.settings;
  PasswordArgument user = ReadPassword(userPassword, userLength);
  PasswordArgument owner = ReadPassword(ownerPassword, ownerLength);
  // Tested before the keep flags are applied, so two absent passwords record a removal even when
  // keep asks for a password to stay.
  if (!user.given && !owner.given) {
    RecordRemoval(&settings);
    return true;
  }
  PasswordArgument current = ReadPassword(currentPassword, currentPassword ? currentLength : 0);
  if (keep & kPdfKeepUserPassword) user = current;
  PdfEncryptionMethod chosen = ToMethod(method);
  bool metadata = encryptMetadata;
  if (const CPdfiumSecurityHandler* parser = GetParserSecurityHandler(settings)) {
    // The current password passed as the owner password: keeping the owner
    // side keeps it.
    if (keep & kPdfKeepOwnerPassword) owner = current;
    if (keep & kPdfKeepMethod) chosen = ::GetEncryptionMethod(settings, record_.handler);
    if (keep & kPdfKeepPermissions) {
      // Permission bits are kept only from a standard handler; for another kind all bits are set,
      // which restricts nothing.
      permissions = parser->GetStandardHandler() ? parser->GetPermissions() : 0xFFFFFFFFu;
    }
    if (keep & kPdfKeepEncryptMetadata) metadata = parser->IsMetadataEncrypted();
  }
  WipeArgument(&current);
  // Tested after the keep flags, because kPdfKeepMethod can replace the method asked for.
  if (chosen == PdfEncryptionMethod::kNone) {
    RecordRemoval(&settings);
    return true;
  }
  SetSecurityPassword(&settings.ownerPassword, owner.bytes.raw(), owner.bytes.GetLength());
  SetSecurityPassword(&settings.userPassword, user.bytes.raw(), user.bytes.GetLength());
  GetEncryptionMethodSettings(chosen, &settings.cipher, &settings.keyLength);
  settings.removeSecurity = 0;
  settings.encryptMetadata = metadata ? 1 : 0;
  settings.permissions = permissions;
  // These flags follow the bytes and not `given`: an owner password of length 0 beside the user
  // password "abc" records 0 for the owner and 1 for the user.
  settings.ownerPasswordPresent = owner.bytes.IsEmpty() ? 0 : 1;
  settings.userPasswordPresent = user.bytes.IsEmpty() ? 0 : 1;
  settings.settingsGiven = 1;
  record_.method = chosen;
  WipeArgument(&user);
  WipeArgument(&owner);
  return true;
}

IPdfPermissions* CPdfSecurity::GetPermissionsEditor() {
  const uint32_t permissions = GetPermissions();
  const uint32_t method = GetEncryptionMethod();
  const bool metadata = IsMetadataEncrypted();
  auto* editor = new (std::nothrow) CPdfPermissions(permissions, method, metadata);
  // Set last, because each of the three getters above resets the last error to success.
  SetPdfLastError(editor ? PdfErrorCode::kSuccess : PdfErrorCode::kOutOfMemory);
  return editor;
}

CWriterObject CPdfSecurity::NewFileIdentifier() const {
  if (record_.fileId.GetArrayCount() == 2) return record_.fileId.CloneDirect();
  // One random value fills both strings, since PDF gives a newly written file two equal
  // identifiers; they differ only after later updates.
  uint8_t bytes[16];
  if (!PdfiumRandomBytes(bytes, sizeof bytes)) return CWriterObject();
  CWriterObject pair = CWriterObject::NewArray();
  pair.AppendToArray(CWriterObject::NewString(reinterpret_cast<const char*>(bytes), sizeof bytes));
  pair.AppendToArray(CWriterObject::NewString(reinterpret_cast<const char*>(bytes), sizeof bytes));
  return pair;
}

SecurityHandlerHandle MakeSecurityHandler(PdfEncryptionMethod method, const CWriterObject& fileId,
                                          uint32_t permissions, const CPdfiumByteString& userPassword,
                                          const CPdfiumByteString& ownerPassword, bool encryptMetadata) {
  const char* user = reinterpret_cast<const char*>(userPassword.raw());
  const char* owner = reinterpret_cast<const char*>(ownerPassword.raw());
  const int32_t userLength = Length32(userPassword);
  const int32_t ownerLength = Length32(ownerPassword);
  DocumentEncryptorHandle encryptor;
  switch (method) {
    // This case and the next pass no metadata flag, because PDF gives that flag a meaning only
    // from encryption version 4 on.
    case PdfEncryptionMethod::kRC4_40:
      encryptor = CreateDocumentEncryptorRC4_40(fileId, permissions, user, userLength, owner, ownerLength);
      break;
    case PdfEncryptionMethod::kRC4_128:
      encryptor = CreateDocumentEncryptorRC4_128(fileId, permissions, user, userLength, owner, ownerLength);
      break;
    case PdfEncryptionMethod::kRC4Filter:
      encryptor =
          CreateDocumentEncryptorV4RC4(fileId, permissions, user, userLength, owner, ownerLength, encryptMetadata);
      break;
    case PdfEncryptionMethod::kAES128:
      encryptor =
          CreateDocumentEncryptorAES128(fileId, permissions, user, userLength, owner, ownerLength, encryptMetadata);
      break;
    case PdfEncryptionMethod::kAES256R5:
      encryptor = CreateDocumentEncryptorAES256R5(fileId, permissions, user, userLength, owner, ownerLength,
                                                  encryptMetadata);
      break;
    case PdfEncryptionMethod::kAES256R6:
      encryptor = CreateDocumentEncryptorAES256R6(fileId, permissions, user, userLength, owner, ownerLength,
                                                  encryptMetadata);
      break;
    default:
      return nullptr;
  }
  if (!encryptor) return nullptr;
  SecurityHandlerHandle handler = encryptor->GetSecurityHandler();
  // A new handler must accept its owner password (the user password where
  // no owner password was given); the check leaves the file key in it.
  const bool accepted = ownerPassword.IsEmpty()
                            ? CStandardSecurityHandler::CheckUserPassword(handler, user, userLength)
                            : CStandardSecurityHandler::CheckOwnerPassword(handler, owner, ownerLength);
  return accepted ? handler : nullptr;
}

// Unlike SetSecurity, this makes the handler at once, so a method that cannot be built fails here
// and not in the save. The method must be settled before the permissions, which are normalised for
// it.
IPdfSecurity* CPdfSecurity::CreateSecurity(const char* currentPassword, uint64_t currentLength, uint32_t keep,
                                           uint32_t method, const char* userPassword, uint64_t userLength,
                                           const char* ownerPassword, uint64_t ownerLength, uint32_t permissions,
                                           bool encryptMetadata) {
  if (!ValidLength(userPassword, userLength == kPdfNoPassword ? 0 : userLength) ||
      !ValidLength(ownerPassword, ownerLength == kPdfNoPassword ? 0 : ownerLength) ||
      !AuthorizeChange(currentPassword, currentLength)) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CWriterObject fileId = NewFileIdentifier();
  PasswordArgument user = ReadPassword(userPassword, userLength);
  PasswordArgument owner = ReadPassword(ownerPassword, ownerLength);
  PasswordArgument current = ReadPassword(currentPassword, currentPassword ? currentLength : 0);
  PdfEncryptionMethod chosen = ToMethod(method);
  bool metadata = encryptMetadata;
  const bool encrypted = HasParserHandler() || record_.handler;
  // Without security there is nothing to keep: kept passwords become absent and a kept method
  // becomes kNone, for which no handler is made.
  if (!encrypted) {
    if (keep & kPdfKeepUserPassword) user = PasswordArgument();
    if (keep & kPdfKeepOwnerPassword) owner = PasswordArgument();
    if (keep & kPdfKeepMethod) chosen = PdfEncryptionMethod::kNone;
    if (keep & kPdfKeepPermissions) permissions = GetPermissions();
    if (keep & kPdfKeepEncryptMetadata) metadata = false;
  } else {
    if (keep & kPdfKeepMethod) chosen = ToMethod(GetEncryptionMethod());
    if (keep & kPdfKeepEncryptMetadata) metadata = IsMetadataEncrypted();
    if (keep & kPdfKeepUserPassword) user = current;
    // The current password passed as the owner password: keeping the owner
    // side keeps that password for every method.
    if (keep & kPdfKeepOwnerPassword) owner = current;
  }
  if (keep & kPdfKeepPermissions) {
    if (encrypted) permissions = GetPermissions();
  } else {
    // The mask 0xF3C passes bits 2 to 5 and 8 to 11, counted from 0. 0xFFFFF0C0 sets bits 6, 7 and
    // 12 to 31, and bits 0 and 1 stay clear, as PDF lays down for reserved bits. A normalised
    // value of 0x4 gives 0xFFFFF0C4, and all bits set give 0xFFFFFFFC. Kept permissions skip this
    // step.
    permissions = (NormalisePermissions(permissions, static_cast<uint32_t>(chosen)) & 0xF3Cu) | 0xFFFFF0C0u;
  }
  SecurityHandlerHandle handler;
  if (fileId.GetArrayCount() == 2) {
    handler = MakeSecurityHandler(chosen, fileId, permissions, user.bytes, owner.bytes, metadata);
  }
  // Placed before the handler test so that the failure return clears the passwords too.
  WipeArgument(&user);
  WipeArgument(&owner);
  WipeArgument(&current);
  if (!handler) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  // Handler and identifier stay together: up to revision 4 the standard handler derives the file
  // key from the first identifier string, so the file must be written with this same pair.
  auto* security = new (std::nothrow) CPdfSecurity(std::move(handler), fileId);
  SetPdfLastError(security ? PdfErrorCode::kSuccess : PdfErrorCode::kOutOfMemory);
  return security;
}

IPdfByteString* CPdfSecurity::EncodePassword(IPdfWideString* password, uint32_t method) {
  if (!password || method < 1 || method > 6) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  std::wstring text = ReadWideArgument(password);
  CPdfiumByteString bytes = EncodePasswordText(text.c_str(), static_cast<int32_t>(text.size()),
                                               EncodesPasswordAsUtf8(ToMethod(method)));
  // The string's destructor frees the text without overwriting it, so it is zeroed first. The size
  // is in bytes: 8 characters take 32 where wchar_t has 4.
  PdfiumSecureZero(text.data(), text.size() * sizeof(wchar_t));
  IPdfByteString* result =
      NewByteStringFromCString(std::string_view(reinterpret_cast<const char*>(bytes.raw()), bytes.GetLength()));
  SetSecurityPassword(&bytes, nullptr, 0);
  return result;
}

bool CPdfSecurity::CheckPasswordWide(const wchar_t* password, uint32_t length, bool user) {
  if (!password) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  // A count of -1 stands for reading up to the NUL. Clearing the top bit keeps an explicit length
  // from turning negative and being taken for that.
  const int32_t count = length == kPdfLengthToNul ? -1 : static_cast<int32_t>(length & 0x7FFFFFFF);
  const bool utf8 = EncodesPasswordAsUtf8(ToMethod(GetEncryptionMethod()));
  CPdfiumByteString bytes = EncodePasswordText(password, count, utf8);
  const bool ok = CheckPassword(reinterpret_cast<const char*>(bytes.raw()), bytes.GetLength(), user);
  SetSecurityPassword(&bytes, nullptr, 0);
  return ok;
}

// The record is a member of the security object and no reference is taken, so the pointer must not
// outlive that object; a later SetSecurity changes what it shows.
const CPdfSecurityRecord* GetSecurityRecord(IPdfUnknown* security) {
  void* record = nullptr;
  if (!security || !security->QueryInterface(kPdfSecurityRecordId, &record)) return nullptr;
  return static_cast<const CPdfSecurityRecord*>(record);
}
