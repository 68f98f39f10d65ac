#pragma once

// The calls the savers make on the standard security handler. The handler
// belongs to the security layer (pdf/security/handler), which sits above
// the writer's object layer and below this folder; the layer that builds
// it fills this table once, before the first save. An entry left empty
// answers as an empty handler does: nothing is loaded, authenticated,
// encrypted or created, so every encryptor maker answers "no encryptor"
// and an encrypted document cannot be updated in place.

#include <cstdint>
#include <memory>

#include "pdf/writer/data_source.h"
#include "pdf/writer/writer_object.h"

class CStandardSecurityHandler;

// The six standard presets of a new Encrypt dictionary.
enum class SecurityPreset {
  kRc4_40,     // V 1, R 2
  kRc4_128,    // V 2, R 3
  kV4Rc4,      // V 4, R 4, crypt filter V2
  kAes128,     // V 4, R 4, crypt filter AESV2
  kAes256R5,   // V 5, R 5, crypt filter AESV3
  kAes256R6,   // V 5, R 6, crypt filter AESV3
};

struct SecurityHandlerCalls {
  // A new handler read from an Encrypt dictionary and the file identifier;
  // empty when they cannot describe one.
  std::shared_ptr<CStandardSecurityHandler> (*load)(const CWriterObject& encryptDictionary,
                                                    const CWriterObject& fileId) = nullptr;
  // Authenticate a password (a negative length: up to the NUL; null counts
  // as empty); the handler then holds the file key.
  bool (*checkUserPassword)(CStandardSecurityHandler* handler, const char* password, int32_t length) = nullptr;
  bool (*checkOwnerPassword)(CStandardSecurityHandler* handler, const char* password, int32_t length) = nullptr;
  // An encrypted deep copy of the object's direct value, with the key of
  // (number, generation); empty on failure.
  CWriterObject (*encryptObject)(CStandardSecurityHandler* handler, const CWriterObject& object, uint32_t number,
                                 uint32_t generation) = nullptr;
  // A source of the encrypted bytes of `source`; empty on failure.
  DataSourceHandle (*encryptBuffer)(CStandardSecurityHandler* handler, const DataSourceHandle& source,
                                    uint32_t number, uint32_t generation) = nullptr;
  bool (*getEncryptMetadata)(CStandardSecurityHandler* handler) = nullptr;
  // The first file-identifier string the handler was loaded with.
  CWriterObject (*getFirstFileId)(CStandardSecurityHandler* handler) = nullptr;
  // A new dictionary holding the handler's Encrypt entries.
  CWriterObject (*buildEncryptDictionary)(CStandardSecurityHandler* handler) = nullptr;
  // A new Encrypt dictionary of the preset, computed from the passwords and
  // the identifier; empty when a password is missing or a length negative.
  CWriterObject (*createEncryptDictionary)(SecurityPreset preset, const CWriterObject& fileId, uint32_t permissions,
                                           const char* userPassword, int32_t userLength, const char* ownerPassword,
                                           int32_t ownerLength, bool encryptMetadata) = nullptr;
};

// Replaces the table.
void SetSecurityHandlerCalls(const SecurityHandlerCalls& calls);
// The table (every entry empty until set).
const SecurityHandlerCalls& GetSecurityHandlerCalls();
