#pragma once

// CPageObjectArchiveWriter: writes the archive format into a growable byte
// buffer: little-endian 32-bit integers and floats, length-prefixed byte
// strings, raw blocks, and object records. An object record carries an
// object and everything it reaches; an indirect object is written in full
// at its first occurrence in the buffer and as its number alone after
// that, so that a buffer is self-contained.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

class CPdfiumObject;

class CPageObjectArchiveWriter {
 public:
  CPageObjectArchiveWriter() = default;

  void WriteInt(int32_t value);
  void WriteUInt(uint32_t value);
  void WriteFloat(float value);
  // The length as an integer, then the bytes.
  void WriteByteString(std::string_view bytes);
  // The bytes alone.
  void WriteRaw(const uint8_t* data, size_t size);

  // Writes the object record of `object` (null: the integer -1 alone). A
  // reference that does not resolve is written as the null object.
  void WriteObject(const CPdfiumObject* object);

  const std::vector<uint8_t>& GetBuffer() const { return buffer_; }
  std::vector<uint8_t> TakeBuffer() { return std::move(buffer_); }

 private:
  void WriteObjectAt(const CPdfiumObject* object, int depth);
  void WriteNullRecord();

  std::vector<uint8_t> buffer_;
  // Numbers of the indirect objects written in full.
  std::set<uint32_t> written_;
};
