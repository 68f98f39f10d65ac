#pragma once

// CDocumentEncryptor: the encryption of one save. It encrypts the strings
// and stream data of every written object with the document's standard
// security handler and carries the Encrypt dictionary and the file
// identifier the new trailer names. Held through shared pointers; it keeps
// no mutable state of its own. Slots after the two destructors, in order:
// EncryptObject, EncryptStream, GetEncryptMetadata, GetEncryptDictionary,
// GetFileId.

#include <cstdint>
#include <memory>

#include "pdf/writer/data_source.h"
#include "pdf/writer/writer_object.h"

class CPdfiumDocument;
class CStandardSecurityHandler;

class CDocumentEncryptor {
 public:
  CDocumentEncryptor(std::shared_ptr<CStandardSecurityHandler> handler, CWriterObject encryptDictionary,
                     CWriterObject fileId);
  virtual ~CDocumentEncryptor();
  CDocumentEncryptor(const CDocumentEncryptor&) = delete;
  CDocumentEncryptor& operator=(const CDocumentEncryptor&) = delete;

  // Slot 3: an encrypted deep copy of the object's direct value with the key
  // of (number, generation); the object itself is unchanged. Empty on
  // failure.
  virtual CWriterObject EncryptObject(const CWriterObject& object, uint32_t number, uint32_t generation) const;
  // Slot 4: a source of the encrypted data (RC4, or AES with a fresh
  // vector; the source itself without a cipher). Empty on failure.
  virtual DataSourceHandle EncryptStream(const DataSourceHandle& source, uint32_t number, uint32_t generation) const;
  // Slot 5: whether the Metadata stream is encrypted too.
  virtual bool GetEncryptMetadata() const;
  // Slot 6: a copy of the handle on the Encrypt dictionary.
  virtual CWriterObject GetEncryptDictionary() const;
  // Slot 7: a copy of the handle on the file identifier (a string or an
  // array of strings).
  virtual CWriterObject GetFileId() const;

  const std::shared_ptr<CStandardSecurityHandler>& GetSecurityHandler() const { return handler_; }

 private:
  std::shared_ptr<CStandardSecurityHandler> handler_;
  CWriterObject encryptDictionary_;
  CWriterObject fileId_;
};

using DocumentEncryptorHandle = std::shared_ptr<CDocumentEncryptor>;

// The encryptor of an existing Encrypt dictionary: the handler loaded from
// it and the identifier, authenticated with the user password, else the
// owner password. A negative length means up to the NUL; a null password
// counts as empty. Empty when the handler cannot be loaded or both
// passwords fail.
DocumentEncryptorHandle OpenDocumentEncryptor(const CWriterObject& encryptDictionary, const CWriterObject& fileId,
                                              const char* userPassword, int32_t userLength,
                                              const char* ownerPassword, int32_t ownerLength);

// Encryptors of a new Encrypt dictionary of one preset, made from the
// identifier, the permission flags and both passwords (both must be given;
// a negative length fails). Empty on failure.
DocumentEncryptorHandle CreateDocumentEncryptorRC4_40(const CWriterObject& fileId, uint32_t permissions,
                                                      const char* userPassword, int32_t userLength,
                                                      const char* ownerPassword, int32_t ownerLength);
DocumentEncryptorHandle CreateDocumentEncryptorRC4_128(const CWriterObject& fileId, uint32_t permissions,
                                                       const char* userPassword, int32_t userLength,
                                                       const char* ownerPassword, int32_t ownerLength);
DocumentEncryptorHandle CreateDocumentEncryptorV4RC4(const CWriterObject& fileId, uint32_t permissions,
                                                     const char* userPassword, int32_t userLength,
                                                     const char* ownerPassword, int32_t ownerLength,
                                                     bool encryptMetadata);
DocumentEncryptorHandle CreateDocumentEncryptorAES128(const CWriterObject& fileId, uint32_t permissions,
                                                      const char* userPassword, int32_t userLength,
                                                      const char* ownerPassword, int32_t ownerLength,
                                                      bool encryptMetadata);
DocumentEncryptorHandle CreateDocumentEncryptorAES256R5(const CWriterObject& fileId, uint32_t permissions,
                                                        const char* userPassword, int32_t userLength,
                                                        const char* ownerPassword, int32_t ownerLength,
                                                        bool encryptMetadata);
DocumentEncryptorHandle CreateDocumentEncryptorAES256R6(const CWriterObject& fileId, uint32_t permissions,
                                                        const char* userPassword, int32_t userLength,
                                                        const char* ownerPassword, int32_t ownerLength,
                                                        bool encryptMetadata);

// The encryptor for saving a document that keeps its existing security:
// the identifier must be the handler's first file-identifier string, or an
// array of exactly two elements whose first is it. Empty otherwise, or
// when the handler gives no Encrypt dictionary.
DocumentEncryptorHandle MakeDocumentEncryptor(const std::shared_ptr<CStandardSecurityHandler>& handler,
                                              const CWriterObject& fileId);

// The encryptor of a document's own security, read and checked from the
// trailer's ID entry, its Encrypt dictionary and the handler, in this
// order: the identifier resolves to an array ("not file identifier"); its
// elements 0 and 1 exist ("out of range") and resolve to strings ("file
// identifier format error"); the Encrypt object resolves to a dictionary
// or stream ("not file encrypt dictionary"); the handler is given
// ("encrypt object is invalid"). The encryptor keeps the two handles as
// passed in, not the objects they resolve to.
DocumentEncryptorHandle ReadEncryptAndId(const CWriterObject& fileId, const CWriterObject& encrypt,
                                         const std::shared_ptr<CStandardSecurityHandler>& handler);
// The encryptor of an encrypted document, with the handler its opening
// password authenticated; empty when the document is not encrypted or no
// handler can be had. Throws as ReadEncryptAndId, and "resolve object
// error" when the trailer's Encrypt entry is absent or does not resolve.
DocumentEncryptorHandle CreateDocumentEncryptor(CPdfiumDocument* document);
// The encryptor of a new file under a fresh identifier (NewFileIdentifier)
// with the method's preset: 1 RC4 40-bit, 2 RC4 128-bit, 3 RC4 crypt
// filter, 4 AES-128, 5 AES-256 R5, 6 AES-256 R6; methods 1 and 2 ignore
// the metadata flag. A null password counts as empty. Empty for another
// method or when neither password authenticates against the new handler.
DocumentEncryptorHandle CreateNewEncryptor(uint32_t method, const char* userPassword, int32_t userLength,
                                           const char* ownerPassword, int32_t ownerLength, uint32_t permissions,
                                           bool encryptMetadata);
