#pragma once

// CPdfiumStandardSecurityHandler: the standard security handler (Filter
// /Standard), revisions 2 to 6. It reads V, R, Length, P, EncryptMetadata,
// O, U, OE, UE, Perms and the crypt filters from the Encrypt dictionary,
// opens the file with the owner or the user password, and for the writer
// computes the password entries of a new or renewed Encrypt dictionary.
//
// Passwords are bytes as the caller encoded them: revisions 2 to 4 use
// their first 32 bytes, 5 and 6 their first 127. The handler keeps no copy
// of a password; the file key is wiped when it is replaced or released.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/security/pdfium_security_handler.h"
#include "platform/pdf/security/standard_security_keys.h"

class CPdfiumDictionary;

class CPdfiumSecretBytes;

class CPdfiumStandardSecurityHandler final : public CPdfiumSecurityHandler {
 public:
  CPdfiumStandardSecurityHandler() = default;
  ~CPdfiumStandardSecurityHandler() override;

  // Reads the Encrypt dictionary and tries the password first as the owner
  // password, then as the user password. kUnsupported for a Filter other
  // than /Standard, V other than 1, 2, 4 or 5, R outside 2 to 6 or not
  // matching V, and crypt filters that are unknown or do not fit the
  // revision (AESV3 needs R 5 or 6, which allow nothing else; AESV2 needs a
  // 128-bit key); kPassword when neither check passes, also when O or U are
  // too short to be checked.
  PdfiumSecurityStatus OnInit(const CPdfiumDictionary& encrypt, std::span<const uint8_t> fileId,
                              std::span<const uint8_t> password) override;

  CPdfiumStandardSecurityHandler* GetStandardHandler() override { return this; }

  // V and R as read from the Encrypt dictionary (0 before OnInit).
  int GetVersion() const { return GetVersionValue(); }
  int GetRevision() const { return m_values.revision; }
  // The file key length in bytes (5 to 16, or 32 for revisions 5 and 6).
  int GetKeyLength() const { return m_values.keyLengthBytes; }

  // The document's cipher (that of StmF, else of StrF: 0 none, 1 RC4,
  // 2 AESV2, 3 AESV3), the current file key and its length in bytes. False,
  // with the outputs untouched, while no password has opened the file.
  bool GetCryptInfo(int* cipher, const uint8_t** key, size_t* keyLength) const;

  // Checks a password as the owner password (owner set) or as the user
  // password against the Encrypt dictionary read by OnInit, without
  // changing the handler. On success the file key it yields is written to
  // keyBuffer (at most keyBufferSize bytes; nothing when keyBuffer is
  // null). False for a wrong password and when nothing can be checked.
  bool CheckPassword(const uint8_t* password, size_t size, bool owner, uint8_t* keyBuffer,
                     size_t keyBufferSize) const;

  // The user password that an owner password unlocks (revisions 2 to 4),
  // without its padding. Empty for a wrong owner password and for
  // revisions 5 and 6, whose user password cannot be recovered.
  CPdfiumByteString GetUserPassword(std::span<const uint8_t> ownerPassword) const;

  // Writer: computes O and U, and for revisions 5 and 6 also OE, UE and
  // Perms (random salts and a random file key), for an Encrypt dictionary
  // whose Filter, V, R, Length, P, EncryptMetadata and crypt filters the
  // caller has set, and stores them in it. The handler then holds the new
  // file key, as owner, ready to encrypt. False, with the dictionary's
  // password entries and the handler's key left unset, when the dictionary
  // is not one OnInit would accept or no random bytes could be drawn.
  bool OnCreate(CPdfiumDictionary* encrypt, std::span<const uint8_t> fileId, std::span<const uint8_t> userPassword,
                std::span<const uint8_t> ownerPassword);

  // Writer, revisions 5 and 6: new O, U, OE, UE and Perms for new passwords
  // in a copy of the Encrypt dictionary this handler opened, wrapping this
  // handler's file key, so that what the file already holds stays
  // readable. P and EncryptMetadata are taken from the copy (the caller
  // sets them first). The handler itself is not changed. False, with the
  // copy untouched, while no password has opened the file, when the copy's
  // R is not 5 or 6, or when no random bytes could be drawn.
  bool OnRenew(CPdfiumDictionary* encrypt, std::span<const uint8_t> userPassword,
               std::span<const uint8_t> ownerPassword) const;

 private:
  // Reads everything but the password entries' checks from the Encrypt
  // dictionary into m_values, V and the crypt filters; false when the
  // dictionary asks for something unsupported.
  bool LoadDictionary(const CPdfiumDictionary& encrypt, std::span<const uint8_t> fileId);
  // Checks `password` as the owner's, then as the user's, against
  // m_values; true with the file key in *key, *owner telling which.
  bool Authenticate(std::span<const uint8_t> password, CPdfiumSecretBytes* key, bool* owner) const;
  // Writes the password entries of `values` into the dictionary.
  static void StoreEntries(const PdfiumStandardEncryptValues& values, CPdfiumDictionary* encrypt);

  PdfiumStandardEncryptValues m_values;
};
