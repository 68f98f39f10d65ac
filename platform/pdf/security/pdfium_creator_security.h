#pragma once

// CPdfiumCreatorSecurity: the encryption set-up of a document writer: the
// Encrypt dictionary to write and the object number it goes under, the
// handler that encrypts strings and streams while writing, the file
// identifier array of the trailer, and who owns what. The writer asks it to
// make a new standard set-up, to renew an AES-256 one, or to take the
// source document's (or none).

#include <cstdint>
#include <memory>
#include <span>

class CPdfiumArray;
class CPdfiumDictionary;
class CPdfiumObjectList;
class CPdfiumSecurityHandler;

// The ciphers a writer may ask for.
enum class PdfiumCreatorCipher : int {
  kRC4 = 1,
  kAES = 2,
  kAESRevision6 = 3,  // AES, with revision 6 for keys longer than 16 bytes
  kRC4CryptFilter = 4,  // RC4 through the StdCF crypt filter (V 4, R 4)
};

// What a new standard set-up is made from. Passwords are bytes as the
// caller encoded them; they are not kept.
struct PdfiumCreatorSecurityOptions {
  std::span<const uint8_t> ownerPassword;
  std::span<const uint8_t> userPassword;
  PdfiumCreatorCipher cipher = PdfiumCreatorCipher::kAES;
  int keyLengthBytes = 16;
  uint32_t permissions = 0xFFFFFFFC;
  bool encryptMetadata = true;
};

class CPdfiumCreatorSecurity {
 public:
  CPdfiumCreatorSecurity();
  // Destroys the dictionary and the handler this set-up made.
  ~CPdfiumCreatorSecurity();
  CPdfiumCreatorSecurity(const CPdfiumCreatorSecurity&) = delete;
  CPdfiumCreatorSecurity& operator=(const CPdfiumCreatorSecurity&) = delete;

  // A new standard set-up: a fresh Encrypt dictionary (EncryptMetadata,
  // Filter, P, Length, V, R and, unless it is RC4 with metadata encrypted,
  // the StdCF crypt filter with StrF and StmF), its password entries and a
  // new file key, a handler that encrypts with it, and a new object number
  // reserved in `document` for the dictionary. V and R follow the cipher
  // and key length: RC4 with metadata encrypted gives V 1 R 2 for 5 bytes,
  // V 2 R 3 above; everything else V 4 R 4, or for keys of 17 bytes and more
  // V 5 with R 6 (kAESRevision6) or R 5. RC4 keys are kept within 5 to 16
  // bytes, AES ones at 16 or 32. The identifier array is made first when
  // there is none: a copy of `sourceId` when its first element is a
  // string, else two equal random strings. False (with no encryption set
  // up) when document is null or no random bytes could be drawn.
  bool SetStandardSecurity(CPdfiumObjectList* document, const CPdfiumArray* sourceId,
                           const PdfiumCreatorSecurityOptions& options);

  // Renews an AES-256 set-up for new passwords, permissions and
  // EncryptMetadata, keeping the file key. Without an Encrypt dictionary it
  // is SetStandardSecurity.
  // A dictionary with R below 5 is left as it is and the answer is false:
  // its file key comes from the passwords, so keeping the key rules out
  // new passwords. Otherwise, when
  // `sourceHandler` opened the source document, the dictionary becomes a
  // private copy holding the new entries that wrap the source's file key
  // (so the file's unchanged objects stay readable), with a new handler
  // over it; without such a handler, SetStandardSecurity. False when the
  // renewal could not be made; the set-up is then as before.
  bool RenewStandardSecurity(CPdfiumObjectList* document, const CPdfiumArray* sourceId,
                             const CPdfiumSecurityHandler* sourceHandler,
                             const PdfiumCreatorSecurityOptions& options);

  // Destroys what this set-up made and installs the given handler and
  // dictionary without owning them (the source document's, typically), the
  // metadata flag, and the dictionary's own object number; the set-up is
  // then ready. With (null, null, false) the document is written without
  // encryption.
  void ResetSecurity(const CPdfiumSecurityHandler* handler, CPdfiumDictionary* encryptDict, bool encryptMetadata);

  // Replaces the identifier array (the writer's own identifier set-up).
  void SetIdArray(std::unique_ptr<CPdfiumArray> idArray);

  // The Encrypt dictionary to write; null for none.
  CPdfiumDictionary* GetEncryptDict() const { return m_encryptDict; }
  // True when this set-up made the dictionary and destroys it.
  bool OwnsEncryptDict() const { return m_ownedDict != nullptr; }
  // True when the dictionary is a private copy of the document's.
  bool IsDictCopy() const { return m_dictIsCopy; }
  // The handler that encrypts while writing; null for none.
  const CPdfiumSecurityHandler* GetCryptoHandler() const { return m_cryptoHandler; }
  // True when this set-up made the handler and destroys it.
  bool OwnsCryptoHandler() const { return m_ownedHandler != nullptr; }
  // Whether the Metadata stream is encrypted.
  bool GetEncryptMetadata() const { return m_encryptMetadata; }
  // True once a set-up (or ResetSecurity) completed.
  bool IsSecurityReady() const { return m_securityReady; }
  // The object number the dictionary is written under (0 when none).
  uint32_t GetEncryptObjectNumber() const { return m_encryptObjectNumber; }
  // The trailer's identifier array; null until one is made or set.
  const CPdfiumArray* GetIdArray() const { return m_idArray.get(); }
  // True when strings and streams are to be encrypted: a dictionary and a
  // handler with a file key are installed.
  bool IsEncrypting() const;

 private:
  // Destroys what this set-up made and forgets what it borrowed.
  void Clear();
  // Makes the identifier array when there is none; false when no random
  // bytes could be drawn.
  bool EnsureIdArray(const CPdfiumArray* sourceId);

  std::unique_ptr<CPdfiumDictionary> m_ownedDict;
  std::unique_ptr<CPdfiumSecurityHandler> m_ownedHandler;
  CPdfiumDictionary* m_encryptDict = nullptr;
  const CPdfiumSecurityHandler* m_cryptoHandler = nullptr;
  bool m_dictIsCopy = false;
  bool m_encryptMetadata = false;
  bool m_securityReady = false;
  uint32_t m_encryptObjectNumber = 0;
  std::unique_ptr<CPdfiumArray> m_idArray;
};
