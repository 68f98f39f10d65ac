#pragma once

// CPdfSecurity: the public security object. An object of the document's
// GetSecurity reads the engine document's security (the platform parser's
// handler when the file was encrypted, else the writing library's handler
// the engine document built); an object of CreateSecurity carries a new
// writing-library handler and the file identifier it was made for. Both
// record the settings of a following secured save and hand out their
// record under kPdfSecurityRecordId.
//
// Rights change only with the owner password: SetSecurity and
// CreateSecurity check the current password as the owner password (any
// password passes where the document has no security), and keeping the
// owner side keeps that password, never a key. Passwords are never logged;
// the record wipes them.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_security.h"
#include "hostapi/base/pdf_security_record.h"
#include "hostapi/base/private_ids.h"

class CEngineDocument;

class CPdfSecurity final : public CPdfRefCounted<IPdfSecurity> {
 public:
  // The security of a document (`document` not owned: the host keeps the
  // document alive while it uses this object).
  explicit CPdfSecurity(CEngineDocument* document);
  // A security object of CreateSecurity: no document, a new handler.
  CPdfSecurity(SecurityHandlerHandle handler, CWriterObject fileId);

  // True for kPdfSecurityRecordId (writes the record's address); `out` may
  // be null. False for every other id.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;

  bool CheckPassword(const char* password, uint64_t length, bool user) override;
  uint32_t GetEncryptionMethod() override;
  uint32_t GetPermissions() override;
  bool IsMetadataEncrypted() override;
  bool IsOwner() override;
  bool SetSecurity(const char* currentPassword, uint64_t currentLength, uint32_t keep, uint32_t method,
                   const char* userPassword, uint64_t userLength, const char* ownerPassword, uint64_t ownerLength,
                   uint32_t permissions, bool encryptMetadata) override;
  IPdfPermissions* GetPermissionsEditor() override;
  IPdfSecurity* CreateSecurity(const char* currentPassword, uint64_t currentLength, uint32_t keep, uint32_t method,
                               const char* userPassword, uint64_t userLength, const char* ownerPassword,
                               uint64_t ownerLength, uint32_t permissions, bool encryptMetadata) override;
  IPdfByteString* EncodePassword(IPdfWideString* password, uint32_t method) override;
  bool CheckPasswordWide(const wchar_t* password, uint32_t length, bool user) override;

  const CPdfSecurityRecord& GetRecord() const { return record_; }

 private:
  ~CPdfSecurity() override = default;
  bool HasParserHandler() const;
  // Whether the current password may change the rights: the owner password
  // of an encrypted document, anything for a document without security.
  bool AuthorizeChange(const char* password, uint64_t length);
  // The identifier pair for a new handler: the document's ID array of two,
  // this object's own pair, else a new random 16-byte value twice; empty
  // when no random bytes could be drawn.
  CWriterObject NewFileIdentifier() const;

  CEngineDocument* document_ = nullptr;
  CPdfSecurityRecord record_;
};

// The record of a library security object; null for a null pointer or an
// object that refuses kPdfSecurityRecordId.
const CPdfSecurityRecord* GetSecurityRecord(IPdfUnknown* security);

// A new writing-library handler of `method` (1 to 6) for the identifier,
// the permission bits, both passwords and the metadata flag, holding the
// file key; empty when the method is outside 1 to 6 or it cannot be made.
SecurityHandlerHandle MakeSecurityHandler(PdfEncryptionMethod method, const CWriterObject& fileId,
                                          uint32_t permissions, const CPdfiumByteString& userPassword,
                                          const CPdfiumByteString& ownerPassword, bool encryptMetadata);
