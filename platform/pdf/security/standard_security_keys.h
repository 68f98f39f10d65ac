#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The key algorithms of the standard security handler, as pure functions
// over bytes: file keys, the O, U, OE, UE and Perms entries, password checks
// and per-object keys, for revisions 2 to 6. Passwords are bytes as the
// caller encoded them; revisions 2 to 4 use their first 32 bytes, 5 and 6
// their first 127.

// The cipher of a crypt filter, with the codes the handler reports.
enum class PdfiumCryptCipher : int {
  kNone = 0,
  kRC4 = 1,
  kAESV2 = 2,  // AES-128 in CBC mode
  kAESV3 = 3,  // AES-256 in CBC mode
};

// The entries of a standard Encrypt dictionary that the algorithms read or
// write, with the first string of the file identifier.
struct PdfiumStandardEncryptValues {
  int revision = 0;                 // R
  int keyLengthBytes = 5;           // the file key length; see PdfiumStandardKeyLength
  int32_t permissions = 0;          // P
  bool encryptMetadata = true;      // EncryptMetadata
  std::vector<uint8_t> ownerValue;  // O: 32 bytes (R2-R4) or 48 (R5, R6)
  std::vector<uint8_t> userValue;   // U: likewise
  std::vector<uint8_t> ownerKey;    // OE: 32 bytes (R5, R6)
  std::vector<uint8_t> userKey;     // UE: 32 bytes (R5, R6)
  std::vector<uint8_t> perms;       // Perms: 16 bytes (R5, R6)
  std::vector<uint8_t> fileId;      // the first string of the trailer's ID
};

// The 32-byte padding string that completes short passwords (revisions 2 to 4).
extern const std::array<uint8_t, 32> kPdfiumPasswordPadding;

// The file key length in bytes for a revision and an Encrypt dictionary's
// Length entry (in bits; values below 40 are taken as bytes, 0 means absent):
// 5 for revision 2, Length / 8 clamped to 5..16 for revisions 3 and 4, 32 for
// revisions 5 and 6; 0 for any other revision.
int PdfiumStandardKeyLength(int revision, int lengthEntry);

// ISO 32000-1 algorithm 2: the file key of a password for revisions 2 to 4.
// Empty when the revision is not 2 to 4 or O is shorter than 32 bytes.
std::vector<uint8_t> PdfiumComputeFileKey(std::span<const uint8_t> password, const PdfiumStandardEncryptValues& values);

// ISO 32000-1 algorithm 3: the 32-byte O entry for revisions 2 to 4 from the
// owner password (the user password when the owner password is empty).
std::array<uint8_t, 32> PdfiumComputeOwnerValue(std::span<const uint8_t> ownerPassword,
                                                std::span<const uint8_t> userPassword, int revision,
                                                int keyLengthBytes);

// ISO 32000-1 algorithms 4 and 5: the part of U that a password check
// compares, from a file key: all 32 bytes for revision 2, the first 16 for
// revisions 3 and 4. Empty for other revisions or an empty key.
std::vector<uint8_t> PdfiumComputeUserValue(std::span<const uint8_t> fileKey,
                                            const PdfiumStandardEncryptValues& values);

// The padded user password that an owner password unlocks from O (the first
// part of algorithm 7), revisions 2 to 4. Empty when O is shorter than 32
// bytes or the revision is not 2 to 4.
std::vector<uint8_t> PdfiumDecryptUserPassword(std::span<const uint8_t> ownerPassword,
                                               const PdfiumStandardEncryptValues& values);

// A padded user password without its padding (the shortest form that pads
// back to the same 32 bytes).
std::vector<uint8_t> PdfiumStripPasswordPadding(std::span<const uint8_t> padded);

// ISO 32000-2 algorithm 2.B: the revision 6 hash of a password with an
// 8-byte salt and, for the owner entries, the 48 bytes of U (else empty).
std::array<uint8_t, 32> PdfiumComputeHashR6(std::span<const uint8_t> password, std::span<const uint8_t> salt,
                                            std::span<const uint8_t> userValue);

// The password hash of revisions 5 (one SHA-256) and 6 (algorithm 2.B).
std::array<uint8_t, 32> PdfiumComputePasswordHash(int revision, std::span<const uint8_t> password,
                                                  std::span<const uint8_t> salt, std::span<const uint8_t> userValue);

// Revisions 5 and 6 with the salts given: the 48-byte hashed entry of a
// password (U when userValue is empty, O when it holds U's 48 bytes): the
// hash over the validation salt (salts[0..7]), then the 16 salt bytes.
std::array<uint8_t, 48> PdfiumComputeHashedEntry(int revision, std::span<const uint8_t> password,
                                                 std::span<const uint8_t, 16> salts,
                                                 std::span<const uint8_t> userValue);

// Revisions 5 and 6: the 32-byte key entry (UE, or OE when userValue holds
// U) wrapping a 32-byte file key with AES-256-CBC (zero vector, no padding)
// under the hash of the password with the 8-byte key salt. False, with *out
// zeroed, for a file key that is not 32 bytes.
bool PdfiumComputeKeyEntry(int revision, std::span<const uint8_t> password, std::span<const uint8_t, 8> keySalt,
                           std::span<const uint8_t> userValue, std::span<const uint8_t> fileKey,
                           std::array<uint8_t, 32>* out);

// Algorithm 10 with its last four bytes given: P low byte first, four 0xFF
// bytes, "T" or "F", "adb" and `tail`, encrypted as one AES block under the
// file key (16 or 32 bytes). False, with *out zeroed, for another key size.
bool PdfiumComputePermsBlock(std::span<const uint8_t> fileKey, int32_t permissions, bool encryptMetadata,
                             std::span<const uint8_t, 4> tail, std::array<uint8_t, 16>* out);

// Algorithm 6 (revisions 2 to 4) or 2.A (5 and 6): true when the password is
// the user password; *fileKey receives the file key. False, with *fileKey
// cleared, for a wrong password, an unknown revision, or entries too short
// to check (O or U under 32 bytes, under 48 for revisions 5 and 6, or UE
// under 32 bytes).
bool PdfiumCheckUserPassword(std::span<const uint8_t> password, const PdfiumStandardEncryptValues& values,
                             std::vector<uint8_t>* fileKey);

// Algorithm 7 (revisions 2 to 4) or 2.A (5 and 6): true when the password is
// the owner password; *fileKey receives the file key and, for revisions 2 to
// 4, *userPassword (when given) the user password it unlocks, padding
// stripped. False, with both cleared, as for PdfiumCheckUserPassword (OE in
// place of UE).
bool PdfiumCheckOwnerPassword(std::span<const uint8_t> password, const PdfiumStandardEncryptValues& values,
                              std::vector<uint8_t>* fileKey, std::vector<uint8_t>* userPassword = nullptr);

// Revisions 5 and 6: true when Perms decrypts under the file key to "adb" at
// bytes 9 to 11, P at bytes 0 to 3 and the EncryptMetadata flag ("T" or "F")
// at byte 8.
bool PdfiumCheckPerms(std::span<const uint8_t> fileKey, const PdfiumStandardEncryptValues& values);

// Computes new O, U (and for revisions 5 and 6 OE, UE and Perms) for the
// given passwords into *values, whose revision (2 to 6), keyLengthBytes,
// permissions, encryptMetadata and fileId the caller sets; *fileKey receives
// the file key. Revisions 3 and 4 pad U with 16 random bytes; revisions 5
// and 6 draw a random file key, salts and Perms bytes. False, with the
// entries and *fileKey cleared, for an unknown revision or when no random
// bytes could be drawn.
bool PdfiumCreateEncryptValues(std::span<const uint8_t> userPassword, std::span<const uint8_t> ownerPassword,
                               PdfiumStandardEncryptValues* values, std::vector<uint8_t>* fileKey);

// Revisions 5 and 6: new U, UE, O, OE and Perms for the given passwords
// that wrap the existing 32-byte fileKey (fresh random salts and Perms
// bytes), into *values, whose revision, permissions and encryptMetadata the
// caller sets. False, with the entries cleared, for another revision, a key
// that is not 32 bytes or is all zero, or when no random bytes could be drawn.
bool PdfiumRenewEncryptValues(std::span<const uint8_t> userPassword, std::span<const uint8_t> ownerPassword,
                              std::span<const uint8_t> fileKey, PdfiumStandardEncryptValues* values);

// The key of one object (ISO 32000-1 algorithm 1): MD5 of the file key, the
// object number's three low bytes and the generation's two low bytes (low
// byte first), plus "sAlT" for AESV2, cut to min(key length + 5, 16) bytes;
// AESV3 uses the 32-byte file key itself. Empty for kNone, for a missing or
// all-zero file key, for an AESV2 key that would be shorter than 16 bytes
// and for an AESV3 file key that is not 32 bytes.
std::vector<uint8_t> PdfiumComputeObjectKey(std::span<const uint8_t> fileKey, uint32_t objectNumber,
                                            uint32_t generation, PdfiumCryptCipher cipher);
