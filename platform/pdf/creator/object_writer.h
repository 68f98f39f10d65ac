#pragma once

// CPdfiumObjectWriter: writes indirect objects in the syntax the document
// writer stores them, through the object layer's serialiser. With a
// security handler, strings are encrypted with the object's key and stream
// data with the stream's crypt filter (random IVs for AES); without one
// everything is written as it is held. Stream dictionaries always get a
// direct Length of the bytes actually written.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CPdfiumCreatorOutput;
class CPdfiumDictionary;
class CPdfiumObject;
class CPdfiumSecurityHandler;
class CPdfiumStream;

class CPdfiumObjectWriter {
 public:
  // Encrypts with `crypto` (not owned; null writes plain objects).
  explicit CPdfiumObjectWriter(const CPdfiumSecurityHandler* crypto) : crypto_(crypto) {}

  bool IsEncrypting() const { return crypto_ != nullptr; }

  // Writes object `object` as "num gen obj ... endobj"; a stream with its
  // data. With `plain` nothing is encrypted (the Encrypt dictionary).
  // False when the stream's data cannot be read, a string or the data
  // cannot be encrypted, or the output failed.
  bool Write(const CPdfiumObject& object, uint32_t num, uint32_t gen, bool plain, CPdfiumCreatorOutput* out) const;

  // Writes a stream object from a dictionary and the bytes to store (already
  // encoded), encrypting both unless `plain`. False as for Write.
  bool WriteStream(const CPdfiumDictionary& dict, const std::vector<uint8_t>& data, uint32_t num, uint32_t gen,
                   bool plain, CPdfiumCreatorOutput* out) const;

  // Writes a stream object whose dictionary is given as syntax ("<<...>>",
  // without Length) and whose data are stored as they are: cross-reference
  // streams, which are never encrypted.
  static bool WritePlainStream(const std::string& dictSyntax, const std::vector<uint8_t>& data, uint32_t num,
                               CPdfiumCreatorOutput* out);

 private:
  const CPdfiumSecurityHandler* crypto_;
};
