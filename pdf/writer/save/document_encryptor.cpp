/*
 * Pairs a security handler with the Encrypt dictionary and file identifier that belong to it, and
 * passes encryption requests on to that handler. For a new file, CreateNewEncryptor makes an
 * identifier and picks a preset; CreateWithPreset then builds the dictionary and has
 * OpenDocumentEncryptor load and authenticate it. For an existing document, MakeDocumentEncryptor
 * and CreateDocumentEncryptor start from a handler that is already there and check the identifier
 * instead of a password. Calls into the handler go through the table from GetSecurityHandlerCalls,
 * whose entries are tested before use. Most failures give an empty handle, while ReadEncryptAndId
 * and CreateDocumentEncryptor also throw.
 */
#include "pdf/writer/save/document_encryptor.h"

#include <cstring>

#include "pdf/writer/checked_operations.h"
#include "pdf/writer/document_access.h"
#include "pdf/writer/save/file_identifier.h"
#include "pdf/writer/save/security_handler_calls.h"
#include "pdf/writer/writer_errors.h"
#include "platform/pdf/object/pdfium_object.h"

namespace {

// True when both handles resolve to strings of the same bytes.
bool SameString(const CWriterObject& a, const CWriterObject& b) {
  // The types are checked on the resolved objects, so a missing object or one that is no string
  // compares as different, even against another missing one.
  const CPdfiumObject* left = a.GetResolvedObject();
  const CPdfiumObject* right = b.GetResolvedObject();
  if (!left || !right || !left->IsString() || !right->IsString()) return false;
  const uint32_t length = a.GetStringLength();
  // Equal lengths are established before memcmp, which therefore never reads past the shorter
  // string. Bytes after an embedded NUL count as well.
  return length == b.GetStringLength() && std::memcmp(a.GetString(), b.GetString(), length) == 0;
}

DocumentEncryptorHandle CreateWithPreset(SecurityPreset preset, const CWriterObject& fileId, uint32_t permissions,
                                         const char* userPassword, int32_t userLength, const char* ownerPassword,
                                         int32_t ownerLength, bool encryptMetadata) {
  // This is stricter than OpenDocumentEncryptor, which accepts null passwords and negative
  // lengths. CreateNewEncryptor turns null passwords into empty ones before it gets here.
  if (!userPassword || !ownerPassword || userLength < 0 || ownerLength < 0) return nullptr;
  const auto create = GetSecurityHandlerCalls().createEncryptDictionary;
  if (!create) return nullptr;
  const CWriterObject dictionary = create(preset, fileId, permissions, userPassword, userLength, ownerPassword,
                                          ownerLength, encryptMetadata);
  if (!dictionary.HasObject()) return nullptr;
  // The new dictionary is loaded again and tested with the passwords it was made from, so an
  // encryptor is handed out only when one of them really opens it.
  return OpenDocumentEncryptor(dictionary, fileId, userPassword, userLength, ownerPassword, ownerLength);
}

}  // namespace

CDocumentEncryptor::CDocumentEncryptor(std::shared_ptr<CStandardSecurityHandler> handler,
                                       CWriterObject encryptDictionary, CWriterObject fileId)
    : handler_(std::move(handler)), encryptDictionary_(std::move(encryptDictionary)), fileId_(std::move(fileId)) {}

CDocumentEncryptor::~CDocumentEncryptor() = default;

CWriterObject CDocumentEncryptor::EncryptObject(const CWriterObject& object, uint32_t number,
                                                uint32_t generation) const {
  // An empty handle reports the failure; giving back the object itself would let its strings reach
  // the file unencrypted.
  const auto encrypt = GetSecurityHandlerCalls().encryptObject;
  if (!handler_ || !encrypt) return CWriterObject();
  return encrypt(handler_.get(), object, number, generation);
}

DataSourceHandle CDocumentEncryptor::EncryptStream(const DataSourceHandle& source, uint32_t number,
                                                   uint32_t generation) const {
  const auto encrypt = GetSecurityHandlerCalls().encryptBuffer;
  if (!handler_ || !encrypt || !source) return nullptr;
  return encrypt(handler_.get(), source, number, generation);
}

bool CDocumentEncryptor::GetEncryptMetadata() const {
  const auto get = GetSecurityHandlerCalls().getEncryptMetadata;
  // False also stands for a missing handler or table entry, so it does not by itself prove that
  // the handler leaves metadata in clear.
  return handler_ && get && get(handler_.get());
}

CWriterObject CDocumentEncryptor::GetEncryptDictionary() const { return encryptDictionary_; }

CWriterObject CDocumentEncryptor::GetFileId() const { return fileId_; }

DocumentEncryptorHandle OpenDocumentEncryptor(const CWriterObject& encryptDictionary, const CWriterObject& fileId,
                                              const char* userPassword, int32_t userLength,
                                              const char* ownerPassword, int32_t ownerLength) {
  const SecurityHandlerCalls& calls = GetSecurityHandlerCalls();
  // All three entries are required up front, even though the owner check is not reached when the
  // user password fits.
  if (!calls.load || !calls.checkUserPassword || !calls.checkOwnerPassword) return nullptr;
  std::shared_ptr<CStandardSecurityHandler> handler = calls.load(encryptDictionary, fileId);
  if (!handler) return nullptr;
  // The owner password is tried only after the user password has failed. A null password is passed
  // as "" with length 0 whatever length came with it, while the length of a given password goes
  // through unchanged, negative values included.
  if (!calls.checkUserPassword(handler.get(), userPassword ? userPassword : "", userPassword ? userLength : 0) &&
      !calls.checkOwnerPassword(handler.get(), ownerPassword ? ownerPassword : "", ownerPassword ? ownerLength : 0)) {
    return nullptr;
  }
  // The dictionary and identifier are kept as the handles passed in, so a reference stays a
  // reference in GetEncryptDictionary and GetFileId.
  return std::make_shared<CDocumentEncryptor>(std::move(handler), encryptDictionary, fileId);
}

DocumentEncryptorHandle CreateDocumentEncryptorRC4_40(const CWriterObject& fileId, uint32_t permissions,
                                                      const char* userPassword, int32_t userLength,
                                                      const char* ownerPassword, int32_t ownerLength) {
  // The choice to leave metadata in clear came into the PDF format with crypt filters, so both
  // older RC4 presets have no such parameter and pass a fixed true.
  return CreateWithPreset(SecurityPreset::kRc4_40, fileId, permissions, userPassword, userLength, ownerPassword,
                          ownerLength, true);
}

DocumentEncryptorHandle CreateDocumentEncryptorRC4_128(const CWriterObject& fileId, uint32_t permissions,
                                                       const char* userPassword, int32_t userLength,
                                                       const char* ownerPassword, int32_t ownerLength) {
  return CreateWithPreset(SecurityPreset::kRc4_128, fileId, permissions, userPassword, userLength, ownerPassword,
                          ownerLength, true);
}

DocumentEncryptorHandle CreateDocumentEncryptorV4RC4(const CWriterObject& fileId, uint32_t permissions,
                                                     const char* userPassword, int32_t userLength,
                                                     const char* ownerPassword, int32_t ownerLength,
                                                     bool encryptMetadata) {
  // From this preset on the caller's metadata flag is passed through to the new dictionary.
  return CreateWithPreset(SecurityPreset::kV4Rc4, fileId, permissions, userPassword, userLength, ownerPassword,
                          ownerLength, encryptMetadata);
}

DocumentEncryptorHandle CreateDocumentEncryptorAES128(const CWriterObject& fileId, uint32_t permissions,
                                                      const char* userPassword, int32_t userLength,
                                                      const char* ownerPassword, int32_t ownerLength,
                                                      bool encryptMetadata) {
  return CreateWithPreset(SecurityPreset::kAes128, fileId, permissions, userPassword, userLength, ownerPassword,
                          ownerLength, encryptMetadata);
}

DocumentEncryptorHandle CreateDocumentEncryptorAES256R5(const CWriterObject& fileId, uint32_t permissions,
                                                        const char* userPassword, int32_t userLength,
                                                        const char* ownerPassword, int32_t ownerLength,
                                                        bool encryptMetadata) {
  return CreateWithPreset(SecurityPreset::kAes256R5, fileId, permissions, userPassword, userLength, ownerPassword,
                          ownerLength, encryptMetadata);
}

DocumentEncryptorHandle CreateDocumentEncryptorAES256R6(const CWriterObject& fileId, uint32_t permissions,
                                                        const char* userPassword, int32_t userLength,
                                                        const char* ownerPassword, int32_t ownerLength,
                                                        bool encryptMetadata) {
  return CreateWithPreset(SecurityPreset::kAes256R6, fileId, permissions, userPassword, userLength, ownerPassword,
                          ownerLength, encryptMetadata);
}

DocumentEncryptorHandle MakeDocumentEncryptor(const std::shared_ptr<CStandardSecurityHandler>& handler,
                                              const CWriterObject& fileId) {
  const SecurityHandlerCalls& calls = GetSecurityHandlerCalls();
  if (!handler || !calls.getFirstFileId || !calls.buildEncryptDictionary) return nullptr;
  // Up to revision 4 of the standard handler the file key is derived from the first identifier
  // string. Saving with the old key under another identifier would give a file whose readers
  // compute a different key, hence the comparison below.
  const CWriterObject first = calls.getFirstFileId(handler.get());
  const CPdfiumObject* id = fileId.GetResolvedObject();
  if (!id) return nullptr;
  bool matches = false;
  if (id->IsString()) {
    matches = SameString(fileId, first);
  } else if (id->IsArray() && fileId.GetArrayCount() == 2) {
    // Only the first element has to match: with A as the handler's string, [A B] passes for any B,
    // while [A], [A B C] and [B A] are refused.
    matches = SameString(fileId.GetArrayElement(0), first);
  }
  if (!matches) return nullptr;
  // The dictionary is built from the handler's own state, not copied from a trailer, so it
  // describes the key the handler encrypts with.
  const CWriterObject dictionary = calls.buildEncryptDictionary(handler.get());
  if (!dictionary.HasObject()) return nullptr;
  return std::make_shared<CDocumentEncryptor>(handler, dictionary, fileId);
}

namespace {

// Element `index` of the identifier array must be there and be a string.
void CheckFileIdElement(const CWriterObject& ids, uint64_t index) {
  // An index past the end throws inside ArrayAtChecked, which keeps a missing element apart from
  // one that is there but is no string.
  const CWriterObject element = ArrayAtChecked(ids, index);
  const CPdfiumObject* object = element.GetResolvedObject();
  if (!object || !object->IsString()) ThrowWriterError(writer_errors::kFileIdentifierFormatError);
}

}  // namespace

DocumentEncryptorHandle ReadEncryptAndId(const CWriterObject& fileId, const CWriterObject& encrypt,
                                         const std::shared_ptr<CStandardSecurityHandler>& handler) {
  const CPdfiumObject* ids = fileId.GetResolvedObject();
  if (!ids || !ids->IsArray()) ThrowWriterError(writer_errors::kNotFileIdentifier);
  // Elements after the second are not looked at, so a longer array passes here although
  // MakeDocumentEncryptor would refuse it.
  CheckFileIdElement(fileId, 0);
  CheckFileIdElement(fileId, 1);
  const CPdfiumObject* dictionary = encrypt.GetResolvedObject();
  if (!dictionary || !(dictionary->IsDictionary() || dictionary->IsStream())) {
    ThrowWriterError(writer_errors::kNotFileEncryptDictionary);
  }
  if (!handler) ThrowWriterError(writer_errors::kEncryptObjectIsInvalid);
  return std::make_shared<CDocumentEncryptor>(handler, encrypt, fileId);
}

DocumentEncryptorHandle CreateDocumentEncryptor(CPdfiumDocument* document) {
  // The handler that authenticated the opening password holds the file
  // key; one made afresh from the Encrypt dictionary would have none.
  std::shared_ptr<CStandardSecurityHandler> handler = MakeDocumentSecurityHandler(document);
  // This has to come before the trailer is examined: a document without encryption ends here with
  // an empty handle, whereas its absent Encrypt entry would throw below.
  if (!handler) return nullptr;
  const CWriterObject trailer = GetTrailerDict(document);
  const CWriterObject fileId = trailer.GetDictElement("ID");
  const CWriterObject encryptEntry = trailer.GetDictElement("Encrypt");
  if (!encryptEntry.HasObject()) ThrowWriterError(writer_errors::kResolveObjectError);
  // What the encryptor keeps is this resolved handle, not the trailer's own entry; the identifier
  // is passed on just as the trailer holds it.
  const CWriterObject encrypt = ResolveChecked(encryptEntry);
  return ReadEncryptAndId(fileId, encrypt, handler);
}

DocumentEncryptorHandle CreateNewEncryptor(uint32_t method, const char* userPassword, int32_t userLength,
                                           const char* ownerPassword, int32_t ownerLength, uint32_t permissions,
                                           bool encryptMetadata) {
  // Refusing other methods first means that 0 or 7 draws no random bytes, and it leaves 6 as the
  // only value that can reach the default case below.
  if (method < 1 || method > 6) return nullptr;
  // Pointer and length are replaced together, because CreateWithPreset refuses a null pointer as
  // well as a negative length: null with length -1 becomes "" with length 0. A negative length
  // beside a real password still fails there.
  if (!userPassword) {
    userPassword = "";
    userLength = 0;
  }
  if (!ownerPassword) {
    ownerPassword = "";
    ownerLength = 0;
  }
  // The identifier must exist before the dictionary, since it goes into making the dictionary and
  // then into loading the handler. The same handle ends up in GetFileId, and the new file's
  // trailer has to carry exactly this one.
  const CWriterObject fileId = NewFileIdentifier();
  switch (method) {
    case 1:
      return CreateDocumentEncryptorRC4_40(fileId, permissions, userPassword, userLength, ownerPassword,
                                           ownerLength);
    case 2:
      return CreateDocumentEncryptorRC4_128(fileId, permissions, userPassword, userLength, ownerPassword,
                                            ownerLength);
    case 3:
      return CreateDocumentEncryptorV4RC4(fileId, permissions, userPassword, userLength, ownerPassword,
                                          ownerLength, encryptMetadata);
    case 4:
      return CreateDocumentEncryptorAES128(fileId, permissions, userPassword, userLength, ownerPassword,
                                           ownerLength, encryptMetadata);
    case 5:
      return CreateDocumentEncryptorAES256R5(fileId, permissions, userPassword, userLength, ownerPassword,
                                             ownerLength, encryptMetadata);
    default:
      return CreateDocumentEncryptorAES256R6(fileId, permissions, userPassword, userLength, ownerPassword,
                                             ownerLength, encryptMetadata);
  }
}
