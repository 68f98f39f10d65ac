#pragma once

// IPdfiumParserSecurity: what the parser needs of a security handler. The
// parser makes one through the installed maker when the trailer names an
// Encrypt dictionary, initialises it with the password, and then asks it
// to decrypt the strings of every object it reads from the file (never
// those of the Encrypt dictionary, of cross-reference streams or inside
// object streams); streams read from the file are given it as their
// decryptor.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/object/pdfium_stream.h"

class CPdfiumDictionary;

class IPdfiumParserSecurity : public IPdfiumStreamDecryptor {
 public:
  ~IPdfiumParserSecurity() override = default;

  // Sets the handler up from the Encrypt dictionary, the first file
  // identifier string and the password. Returns 0 when the password (or
  // the empty one) opens the file, 3 when it does not, 4 when the
  // dictionary asks for something the handler does not support.
  virtual int Init(const CPdfiumDictionary& encrypt, const CPdfiumByteString& fileId,
                   std::string_view password) = 0;
  // Decrypts the bytes of a string of object `objNum` generation
  // `genNum` in place; false when they cannot be decrypted.
  virtual bool DecryptString(uint32_t objNum, uint32_t genNum, CPdfiumByteString* bytes) const = 0;
  // The permission bits (P).
  virtual uint32_t GetPermissions() const = 0;
  // True when the owner password opened the file.
  virtual bool IsOwner() const = 0;
  // False when EncryptMetadata is false.
  virtual bool IsMetadataEncrypted() const = 0;
};

// Makes the handler for an Encrypt dictionary; null when its Filter is not
// one the maker supports.
using PdfiumSecurityMaker = std::unique_ptr<IPdfiumParserSecurity> (*)(const CPdfiumDictionary& encrypt);
