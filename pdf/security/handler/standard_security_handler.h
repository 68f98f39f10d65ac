#pragma once

// CStandardSecurityHandler: the writing library's model of the standard
// security handler (an Encrypt dictionary with Filter Standard): the values
// read from the dictionary, its crypt filters, and the file key once a
// password has been authenticated. The engine document builds one from a
// loaded file and authenticates the opening password with it; the writing
// library builds one for each encrypted save and hands it every object and
// stream to encrypt.
//
// A handler is always held through a shared handle (SecurityHandlerHandle);
// an empty handle means "no handler", and every operation accepts it with
// the result its comment states. Nothing here throws or logs; passwords
// are never kept, and the file key is wiped when the handler goes.
//
// Passwords are bytes as the caller encoded them, given as a pointer and a
// signed length: a null pointer is the empty password, a negative length
// means the text ends at its NUL. Revisions 2 to 4 use their first 32
// bytes, revisions 5 and 6 their first 127.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "pdf/security/handler/crypt_filter_slot.h"
#include "pdf/writer/data_source.h"
#include "pdf/writer/writer_object.h"

class CPdfiumDictionary;
class CPdfiumDocument;
struct PdfiumStandardEncryptValues;

class CStandardSecurityHandler;
using SecurityHandlerHandle = std::shared_ptr<CStandardSecurityHandler>;

class CStandardSecurityHandler {
 public:
  // A zero-filled handler (no filters, no key); Load, Clone and Create make
  // the ones in use.
  CStandardSecurityHandler();
  ~CStandardSecurityHandler();
  CStandardSecurityHandler(const CStandardSecurityHandler&) = delete;
  CStandardSecurityHandler& operator=(const CStandardSecurityHandler&) = delete;

  // --- Loading, copying, writing back ---

  // The handler of a document's trailer (its Encrypt dictionary and ID
  // array, as the parser read them, in handles that do not own them);
  // empty without a document, without a parser, or when Load refuses
  // (an unencrypted document included).
  static SecurityHandlerHandle FromDocument(CPdfiumDocument* document);

  // Reads an Encrypt dictionary (a reference is resolved) and the file
  // identifier array. Empty when the dictionary is refused: no dictionary,
  // no ID array, a Filter other than Standard, V other than 1, 2, 4 or 5,
  // V 5 without R, O or U missing or of an unusable length, OE or UE not 32
  // bytes for revisions 5 and 6, a key length above 256 bits, not positive
  // or not a multiple of 8, or a crypt filter other than StdCF and Identity
  // or whose length does not fit the revision. The file key is zero.
  static SecurityHandlerHandle Load(const CWriterObject& encrypt, const CWriterObject& id);

  // An independent copy: every field, with the file identifier and the CF
  // dictionary deep-copied into handles that own them. Empty for an empty
  // handle.
  static SecurityHandlerHandle Clone(const SecurityHandlerHandle& handler);

  // A new Encrypt dictionary for the handler's values: Filter, V, R,
  // Length, P, O, U, EncryptMetadata (only when false), then by the string
  // filter's method the crypt filter entries (CF, and for AES-256 OE, UE and
  // Perms, then StmF and StrF). The handle owns the dictionary until it is
  // stored elsewhere. Empty for an empty handle.
  static CWriterObject BuildEncryptDictionary(const SecurityHandlerHandle& handler);

  // A copy of the handle on the first file identifier string (sharing its
  // object); empty without a handler or identifier. GetFirstFileId is the
  // same operation under the name the savers use.
  static CWriterObject GetFileIdentifier(const SecurityHandlerHandle& handler);
  static CWriterObject GetFirstFileId(const SecurityHandlerHandle& handler) { return GetFileIdentifier(handler); }

  // --- Accessors (the value in brackets is the answer without a handler) ---
  static uint32_t GetVersion(const SecurityHandlerHandle& handler);                // V (0)
  static uint32_t GetKeyLength(const SecurityHandlerHandle& handler);              // in bits (0)
  static uint32_t GetRevision(const SecurityHandlerHandle& handler);               // R (0)
  static CryptMethod GetStringFilterMethod(const SecurityHandlerHandle& handler);  // (Identity)
  static CryptMethod GetStreamFilterMethod(const SecurityHandlerHandle& handler);  // (Identity)
  static uint32_t GetPermissions(const SecurityHandlerHandle& handler);            // P (0xFFFFFFFF)
  static void SetPermissions(const SecurityHandlerHandle& handler, uint32_t permissions);
  // True when P and mask share a set bit (true).
  static bool HasPermission(const SecurityHandlerHandle& handler, uint32_t mask);
  static bool GetEncryptMetadata(const SecurityHandlerHandle& handler);  // (false)
  static void SetEncryptMetadata(const SecurityHandlerHandle& handler, bool encrypt);
  // The 32-byte file key (null). SetFileKey copies 32 bytes (nothing for a
  // null pointer).
  static const uint8_t* GetFileKey(const SecurityHandlerHandle& handler);
  static void SetFileKey(const SecurityHandlerHandle& handler, const uint8_t* key);
  // The 48-byte O and U, the 32-byte OE and UE and the 16-byte Perms
  // (null). The setters copy at most the field's size and leave the rest
  // of the field as it was.
  static const uint8_t* GetO(const SecurityHandlerHandle& handler);
  static const uint8_t* GetU(const SecurityHandlerHandle& handler);
  static const uint8_t* GetOE(const SecurityHandlerHandle& handler);
  static const uint8_t* GetUE(const SecurityHandlerHandle& handler);
  static const uint8_t* GetPerms(const SecurityHandlerHandle& handler);
  static void SetO(const SecurityHandlerHandle& handler, const uint8_t* bytes, uint32_t count);
  static void SetU(const SecurityHandlerHandle& handler, const uint8_t* bytes, uint32_t count);
  static void SetOE(const SecurityHandlerHandle& handler, const uint8_t* bytes, uint32_t count);
  static void SetUE(const SecurityHandlerHandle& handler, const uint8_t* bytes, uint32_t count);
  static void SetPerms(const SecurityHandlerHandle& handler, const uint8_t* bytes, uint32_t count);

  // --- Password authentication (false without a handler) ---

  // True when the password is the user password, or a non-empty owner
  // password; the handler then holds the document's file key. A failed
  // check leaves the file key as it was.
  static bool CheckPassword(const SecurityHandlerHandle& handler, const char* password, int32_t length);
  // The same on a handler reached without its handle (the engine
  // document's wiring).
  static bool CheckPassword(CStandardSecurityHandler* handler, const char* password, int32_t length);
  // The user check and the owner check alone; each keeps the new file key
  // on success and puts the old one back on failure. Empty passwords are
  // checked like any other.
  static bool CheckUserPassword(const SecurityHandlerHandle& handler, const char* password, int32_t length);
  static bool CheckOwnerPassword(const SecurityHandlerHandle& handler, const char* password, int32_t length);
  // Revisions 2 to 4: the padded user password that an owner password
  // decrypts from O, into 32 bytes; true when written. False for other
  // revisions (the user password of revisions 5 and 6 cannot be recovered).
  // The file key is not touched.
  static bool RetrieveUserPassword(const SecurityHandlerHandle& handler, const char* ownerPassword, int32_t length,
                                   uint8_t* output);

  // --- New Encrypt dictionaries ---

  // A new Encrypt dictionary for the passwords: the first string of the
  // file identifier (the object itself or the first element of an array,
  // references resolved), cipher (AES or RC4), V and R among the six
  // supported combinations (RC4 1/2, 2/3, 4/4; AES 4/4, 5/5, 5/6), P and
  // EncryptMetadata. O is made from the owner password (from the user
  // password when the owner password is empty); revisions 5 and 6 draw a
  // random file key and salts. Null when a password pointer is null, a
  // length is negative, the identifier is no string, the combination is
  // not supported, or no random bytes could be drawn.
  static std::unique_ptr<CPdfiumDictionary> Create(bool aes, const CWriterObject& fileId, int32_t version,
                                                   int32_t revision, int32_t permissions, bool encryptMetadata,
                                                   const char* ownerPassword, int32_t ownerLength,
                                                   const char* userPassword, int32_t userLength);

  // --- Object and stream encryption ---

  // The key of object `number`, generation `generation` for a crypt filter
  // into 32 bytes; returns its length. AESV3 uses the file key itself;
  // the other methods MD5 over the file key, the number's three low bytes,
  // the generation's two low bytes and, for AESV2, "sAlT", cut to the key
  // length plus 5 bytes (at most 16). 0, with the output zeroed, while the
  // handler holds no file key (none authenticated: all zero), and for
  // AESV2 and AESV3 keys that AES cannot take (shorter than 16 or 32 bytes).
  static uint32_t ComputeObjectKey(const CStandardSecurityHandler& handler, const CryptFilterSlot& slot, int32_t number,
                                   int32_t generation, uint8_t* output);

  // An owning handle on a copy of the object (a reference resolved) whose
  // strings are encrypted with the string filter: through arrays,
  // dictionaries and stream dictionaries, never through references; stream
  // data stay as they are. The object given is not changed. Empty for an
  // empty handler, an object handle on nothing, a missing key when the
  // string filter encrypts, or when no random vector could be drawn.
  static CWriterObject EncryptObject(const SecurityHandlerHandle& handler, const CWriterObject& object, uint32_t number,
                                     uint32_t generation);
  // The inverse with the same walk: RC4 strings decrypted in place, AES
  // strings of at least 32 bytes that fill whole blocks decrypted and
  // unpadded (a pad byte outside 1 to 16 leaves the blocks whole), other
  // AES strings left as they are.
  static CWriterObject DecryptObject(const SecurityHandlerHandle& handler, const CWriterObject& object, uint32_t number,
                                     uint32_t generation);

  // A source that yields the source's data encrypted with the stream
  // filter: RC4 keeps the length; AES yields a fresh random 16-byte vector
  // and the padded CBC encryption; Identity gives the source itself. Empty
  // for an empty handler or source, or a missing key when the stream filter
  // encrypts. EncryptBuffer is the same operation under the name the
  // savers use.
  static DataSourceHandle EncryptStream(const SecurityHandlerHandle& handler, const DataSourceHandle& source,
                                        uint32_t number, uint32_t generation);
  static DataSourceHandle EncryptBuffer(const SecurityHandlerHandle& handler, const DataSourceHandle& source,
                                        uint32_t number, uint32_t generation) {
    return EncryptStream(handler, source, number, generation);
  }
  // The inverse: the first 16 bytes are the AES vector and the padding is
  // removed; damaged AES data are an error of the source.
  static DataSourceHandle DecryptStream(const SecurityHandlerHandle& handler, const DataSourceHandle& source,
                                        uint32_t number, uint32_t generation);

 private:
  // Fills a slot for the crypt filter `name` (StdCF or Identity); false
  // when the name, the filter or its length is refused.
  bool ResolveCryptFilter(CryptFilterSlot* slot, std::string_view name) const;
  // The significant bytes of the file key: 32 for revisions 5 and 6, 5
  // for revision 2, the key length clamped to 5..16 bytes otherwise (the
  // key derivation gives no more than one MD5 digest).
  size_t FileKeyBytes() const;
  // The entries the key algorithms read, from this handler's fields.
  void FillValues(PdfiumStandardEncryptValues* values) const;
  // Copies a key the algorithms produced into the file key (wiping it).
  void StoreFileKey(std::vector<uint8_t>* key);
  bool CheckUser(const char* password, int32_t length);
  bool CheckOwner(const char* password, int32_t length);
  CWriterObject CryptObject(const CWriterObject& object, uint32_t number, uint32_t generation, bool encrypt) const;
  // The stream filter over `source` for object `number` `generation`: the
  // source itself under Identity, null when no object key comes out.
  DataSourceHandle CryptStream(const DataSourceHandle& source, uint32_t number, uint32_t generation,
                               bool encrypt) const;

  uint32_t m_version = 0;
  uint32_t m_keyLength = 0;  // bits
  CryptFilterSlot m_streamFilter;
  CryptFilterSlot m_stringFilter;
  CryptFilterSlot m_embeddedFileFilter;
  uint32_t m_revision = 0;
  std::array<uint8_t, 48> m_owner{};
  std::array<uint8_t, 48> m_user{};
  std::array<uint8_t, 32> m_ownerKey{};
  std::array<uint8_t, 32> m_userKey{};
  int32_t m_permissions = 0;
  uint32_t m_encryptMetadata = 0;
  std::array<uint8_t, 16> m_perms{};
  std::array<uint8_t, 32> m_fileKey{};
  CWriterObject m_fileId;
  CWriterObject m_cryptFilters;
};
