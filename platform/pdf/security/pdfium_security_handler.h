#pragma once

// CPdfiumSecurityHandler: the security handler of an encrypted document, as
// the parser builds it from the trailer's Encrypt dictionary and the writer
// uses it to encrypt what it saves. It holds the crypt filters (StmF, StrF,
// EFF and the named filters of CF), the file key once a password opened the
// file, the permissions and the owner and metadata flags, and it decrypts
// and encrypts strings and stream data with per-object keys.
//
// What is never decrypted here: cross-reference streams, Metadata streams
// when EncryptMetadata is false, and streams whose Crypt filter names
// Identity. The Encrypt dictionary and the objects inside object streams
// are never handed to the handler by the parser.
//
// No cipher runs without a file key: before a password opened the file (or
// OnCreate made a key) and under an all-zero key, every decrypt and encrypt
// operation fails.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/codec/stream_filter.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/security/standard_security_keys.h"

class CPdfiumDictionary;
class CPdfiumObject;
class CPdfiumStandardSecurityHandler;

// What setting up a handler from an Encrypt dictionary and a password gave,
// with the parser's status numbers.
enum class PdfiumSecurityStatus : int {
  kOk = 0,           // the password (or the empty one) opened the file
  kPassword = 3,     // the password is missing or wrong
  kUnsupported = 4,  // a handler, revision, cipher or crypt filter this layer does not support
};

class CPdfiumSecurityHandler : public IPdfiumStreamDecryptor {
 public:
  ~CPdfiumSecurityHandler() override;
  CPdfiumSecurityHandler(const CPdfiumSecurityHandler&) = delete;
  CPdfiumSecurityHandler& operator=(const CPdfiumSecurityHandler&) = delete;

  // The handler an Encrypt dictionary asks for: a standard handler when its
  // Filter is /Standard; null for any other handler, which the parser then
  // reports as unsupported (status 4) without opening the file.
  static std::unique_ptr<CPdfiumSecurityHandler> Create(const CPdfiumDictionary& encrypt);

  // Sets the handler up from the Encrypt dictionary, the first string of the
  // file identifier and the password bytes (as the caller encoded them).
  // kOk opens the file and sets the file key; on any other result the
  // handler holds no key.
  virtual PdfiumSecurityStatus OnInit(const CPdfiumDictionary& encrypt, std::span<const uint8_t> fileId,
                                      std::span<const uint8_t> password) = 0;

  // The standard view of this handler; null when it is not the standard one.
  virtual CPdfiumStandardSecurityHandler* GetStandardHandler() { return nullptr; }
  const CPdfiumStandardSecurityHandler* GetStandardHandler() const {
    return const_cast<CPdfiumSecurityHandler*>(this)->GetStandardHandler();
  }

  // The permission bits (P) as stored in the Encrypt dictionary.
  uint32_t GetPermissions() const { return m_permissions; }
  // True when the owner password opened the file (or made the key).
  bool IsOwner() const { return m_owner; }
  // False when EncryptMetadata is false: Metadata streams stay plain.
  bool IsMetadataEncrypted() const { return m_encryptMetadata; }
  // True once a file key is set.
  bool IsReady() const { return !m_fileKey.empty(); }

  // The ciphers of the crypt filters for strings (StrF), streams (StmF) and
  // embedded files (EFF, which defaults to StmF); kNone for Identity.
  PdfiumCryptCipher GetStringCipher() const { return m_stringCipher; }
  PdfiumCryptCipher GetStreamCipher() const { return m_streamCipher; }
  PdfiumCryptCipher GetEmbeddedFileCipher() const { return m_embeddedFileCipher; }

  // Decrypts (encrypts) one string of object objNum, generation genNum in
  // place with the string filter. False when there is no usable key or the
  // bytes cannot be decrypted (AES data shorter than an IV or not a whole
  // number of blocks), in which case the string becomes empty; an AES
  // string with a bad padding byte keeps its decrypted blocks whole. An
  // empty string stays empty.
  bool DecryptString(uint32_t objNum, uint32_t genNum, CPdfiumByteString* bytes) const;
  bool EncryptString(uint32_t objNum, uint32_t genNum, CPdfiumByteString* bytes) const;

  // Decrypts (encrypts) every string inside `object` in place: the values
  // of arrays and dictionaries and a stream's dictionary, never a stream's
  // data, never through references, nothing of a cross-reference stream. The modified flag of the object's root
  // stays as it was. False when a string failed (the walk goes on) or there
  // is no usable key while the string filter is not Identity.
  bool DecryptObject(CPdfiumObject* object, uint32_t objNum, uint32_t genNum) const;
  bool EncryptObject(CPdfiumObject* object, uint32_t objNum, uint32_t genNum) const;

  // The cipher that applies to a stream with this dictionary: none for
  // cross-reference streams and, when metadata stays plain, for Metadata
  // streams; the filter that a Crypt entry of Filter names in its
  // DecodeParms (Identity when it names none); EFF for embedded files; StmF
  // otherwise. False when the Crypt entry names a filter that CF lacks or
  // whose method is not supported.
  bool GetStreamCipherFor(const CPdfiumDictionary& streamDict, PdfiumCryptCipher* cipher) const;

  // The object layer's decryptor: the stored bytes of `stream` decrypted
  // with its crypt filter into *out. False (with *out empty) when there is
  // no usable key or the data are truncated AES data.
  bool DecryptStream(const CPdfiumStream& stream, uint32_t objNum, uint32_t genNum, const uint8_t* data, size_t size,
                     std::vector<uint8_t>* out) const override;

  // Streaming sources over a stream's data: a filter that decrypts
  // (encrypts) the data of a stream with this dictionary, stored as object
  // objNum, generation genNum. A pass-through filter when its crypt filter
  // is Identity; null when there is no usable key, the crypt filter is
  // unknown, or (encrypting) no random IV could be drawn.
  std::unique_ptr<IPdfiumStreamFilter> CreateDecryptFilter(const CPdfiumDictionary& streamDict, uint32_t objNum,
                                                           uint32_t genNum) const;
  std::unique_ptr<IPdfiumStreamFilter> CreateEncryptFilter(const CPdfiumDictionary& streamDict, uint32_t objNum,
                                                           uint32_t genNum) const;

  // The whole data of a stream encrypted at once, as CreateEncryptFilter
  // would give it. False (with *out empty) when no filter can be made.
  bool EncryptStreamData(const CPdfiumDictionary& streamDict, uint32_t objNum, uint32_t genNum, const uint8_t* data,
                         size_t size, std::vector<uint8_t>* out) const;

 protected:
  CPdfiumSecurityHandler() = default;

  // Reads the crypt filters of CF and then StmF, StrF and EFF from a V 4 or
  // 5 Encrypt dictionary (Identity when absent; EFF defaults to StmF).
  // False when a name is neither Identity nor in CF with a known method.
  bool LoadCryptFilters(const CPdfiumDictionary& encrypt);
  // The same cipher for strings, streams and embedded files (V 1 and 2).
  void SetSingleCipher(PdfiumCryptCipher cipher);
  // The cipher of the crypt filter `name`: kNone for Identity, else that of
  // CF's entry as LoadCryptFilters kept it; false when it is unknown.
  bool ResolveNamedFilter(std::string_view name, PdfiumCryptCipher* cipher) const;

  // Replaces the file key (wiping the old one); empty clears it.
  void SetFileKey(std::span<const uint8_t> key);
  // Clears the key and the crypt filters.
  void ClearCryptState();
  std::span<const uint8_t> GetFileKey() const { return m_fileKey; }

  void SetPermissions(uint32_t permissions) { m_permissions = permissions; }
  void SetOwner(bool owner) { m_owner = owner; }
  void SetEncryptMetadata(bool encrypt) { m_encryptMetadata = encrypt; }
  void SetVersion(int version) { m_version = version; }
  int GetVersionValue() const { return m_version; }

 private:
  // The object key for a cipher; empty when there is no usable key.
  std::vector<uint8_t> ObjectKey(PdfiumCryptCipher cipher, uint32_t objNum, uint32_t genNum) const;
  bool CryptString(bool encrypt, uint32_t objNum, uint32_t genNum, CPdfiumByteString* bytes) const;
  bool CryptObject(bool encrypt, CPdfiumObject* object, uint32_t objNum, uint32_t genNum, int depth) const;
  // CryptObject with the modified flag of the object's root kept.
  bool CryptObjectKeepingFlag(bool encrypt, CPdfiumObject* object, uint32_t objNum, uint32_t genNum) const;
  std::unique_ptr<IPdfiumStreamFilter> CreateFilter(bool encrypt, const CPdfiumDictionary& streamDict,
                                                    uint32_t objNum, uint32_t genNum) const;

  std::vector<uint8_t> m_fileKey;
  uint32_t m_permissions = 0;
  bool m_owner = false;
  bool m_encryptMetadata = true;
  int m_version = 0;
  PdfiumCryptCipher m_stringCipher = PdfiumCryptCipher::kNone;
  PdfiumCryptCipher m_streamCipher = PdfiumCryptCipher::kNone;
  PdfiumCryptCipher m_embeddedFileCipher = PdfiumCryptCipher::kNone;
  // The crypt filters of CF whose method is known, with their ciphers.
  std::vector<std::pair<CPdfiumByteString, PdfiumCryptCipher>> m_namedFilters;
};
