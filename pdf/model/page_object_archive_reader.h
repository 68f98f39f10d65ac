#pragma once

// CPageObjectArchiveReader: reads what CPageObjectArchiveWriter writes from
// a byte range. A read that finds fewer bytes left than it needs leaves
// its target unchanged. Objects of an object record that carry a number
// are entered in the reader's object list under that number; a number
// already present there stands for the object of that number.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pdf/model/pdf_object_ptr.h"
#include "platform/pdf/base/pdfium_byte_string.h"

class CPdfiumObjectList;

class CPageObjectArchiveReader {
 public:
  // A reader of `size` bytes at `data` (not owned) that enters numbered
  // objects in `objects` (not owned).
  CPageObjectArchiveReader(CPdfiumObjectList* objects, const uint8_t* data, size_t size)
      : objects_(objects), data_(data), size_(size) {}

  // Each false, with *value unchanged, when too few bytes are left.
  bool ReadInt(int32_t* value);
  bool ReadUInt(uint32_t* value);
  bool ReadFloat(float* value);
  // A length, then that many bytes; false (*value empty) when the bytes
  // are not all there.
  bool ReadByteString(CPdfiumByteString* value);
  // `size` bytes, all or nothing.
  bool ReadRaw(std::vector<uint8_t>* value, size_t size);

  // Reads one object record; null when it holds no object or cannot be
  // read. An object entered in the list is owned by the list.
  PdfObjectPtr ReadObject();

  size_t GetPosition() const { return position_; }
  size_t GetRemaining() const { return size_ - position_; }
  // True once a read found fewer bytes left than it needed: the data was
  // cut short, and what was read may be partial.
  bool IsShort() const { return short_; }

 private:
  PdfObjectPtr ReadObjectAt(int depth);
  // Makes `object` the list's object `number` (when not 0); false when the
  // number cannot be used.
  bool Enter(uint32_t number, CPdfiumObject* object);
  bool ReadArray(CPdfiumArray* array, int depth);
  bool ReadDictionary(CPdfiumDictionary* dict, int depth);

  CPdfiumObjectList* objects_;
  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
  bool short_ = false;
};
