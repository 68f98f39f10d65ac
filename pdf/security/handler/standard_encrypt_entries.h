#pragma once

// The one writer of standard Encrypt dictionaries: the handler's
// BuildEncryptDictionary, its Create and the standalone builder all write
// the same entries in the same order through it.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

class CPdfiumDictionary;

// Which crypt filter dictionary follows the password entries.
enum class StdCryptFilterKind {
  kNone,   // V 1 and 2, or a combination that gets no crypt filter
  kV2,     // RC4 through StdCF (CFM V2, Length 16)
  kAESV2,  // AES-128 through StdCF (CFM AESV2, Length 16)
  kAESV3,  // AES-256 through StdCF (CFM AESV3, Length 32), with OE, UE and Perms
};

struct StandardEncryptEntries {
  int32_t version = 0;
  int32_t revision = 0;
  int32_t lengthBits = 0;
  int32_t permissions = 0;
  bool encryptMetadata = true;
  // O and U as written (32 or 48 bytes); OE, UE and Perms for kAESV3.
  std::span<const uint8_t> owner;
  std::span<const uint8_t> user;
  std::span<const uint8_t> ownerKey;
  std::span<const uint8_t> userKey;
  std::span<const uint8_t> perms;
  StdCryptFilterKind cryptFilter = StdCryptFilterKind::kNone;
  // With kNone: StmF and StrF StdCF without a CF dictionary (a handler
  // whose AES filters came with another V and R).
  bool filterNamesOnly = false;
};

// A new direct dictionary: Filter Standard, V, R, Length (bits), P, O, U,
// EncryptMetadata false (only when false), then for kV2 and kAESV2 CF,
// StmF and StrF, for kAESV3 CF, OE, UE, Perms, StmF and StrF, for kNone
// nothing more (or StmF and StrF alone with filterNamesOnly).
std::unique_ptr<CPdfiumDictionary> WriteStandardEncryptDictionary(const StandardEncryptEntries& entries);

// A new CF dictionary with one entry, StdCF: AuthEvent DocOpen, CFM `cfm`
// and Length `length` (in bytes), in that order.
std::unique_ptr<CPdfiumDictionary> MakeStdCryptFilterDict(std::string_view cfm, int32_t length);
