#pragma once

// CPdfFileSpec: the engine record of a file specification dictionary,
// which it points at and never owns. Text entries are PDF text strings
// (PDFDocEncoding when every character has a code there, else UTF-16BE),
// decoded by the getters. Getters of a record without a dictionary give
// the absent values; setters are called only on a record that has one.

#include <cstdint>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumDictionary;

class CPdfFileSpec {
 public:
  explicit CPdfFileSpec(CPdfiumDictionary* dict = nullptr) : dict_(dict) {}

  CPdfiumDictionary* GetDict() const { return dict_; }

  // F and UF, decoded; empty when absent. The setters write a text string,
  // replacing the old value; null removes the key.
  CPdfiumWideString GetFileName() const;
  void SetFileName(const CPdfiumWideString* name);
  CPdfiumWideString GetUnicodeFileName() const;
  void SetUnicodeFileName(const CPdfiumWideString* name);

  // The platform file name of `platform` ("DOS", "Mac" or "Unix"; any
  // other text names no key: empty, nothing stored), as stored bytes. The
  // setter stores the bytes unchanged, an empty string included; null
  // removes the key.
  CPdfiumByteString GetPlatformFileName(const CPdfiumByteString& platform) const;
  void SetPlatformFileName(const CPdfiumByteString& platform, const CPdfiumByteString* bytes);

  // The two 16-byte file identifiers of ID. False, outputs untouched,
  // unless ID is an array whose first two elements are strings of at
  // least 16 bytes.
  bool GetFileID(uint8_t first[16], uint8_t second[16]) const;
  // With `remove`, removes ID; otherwise ID becomes exactly [first second]
  // (16 bytes each), an existing array kept in place.
  void SetFileID(const uint8_t first[16], const uint8_t second[16], bool remove);

  // V, read only as a direct boolean; false when absent.
  bool GetVolatile() const;
  void SetVolatile(bool isVolatile);

  // EF, RF and CI dictionaries; null when absent. The setters store the
  // given direct dictionary; null removes the key.
  CPdfiumDictionary* GetEmbeddedFiles() const;
  void SetEmbeddedFiles(CPdfiumDictionary* files);
  CPdfiumDictionary* GetRelatedFiles() const;
  void SetRelatedFiles(CPdfiumDictionary* files);
  CPdfiumDictionary* GetCollectionItem() const;
  void SetCollectionItem(CPdfiumDictionary* item);

  // Desc, decoded; empty when absent; null removes.
  CPdfiumWideString GetDescription() const;
  void SetDescription(const CPdfiumWideString* description);

 private:
  CPdfiumDictionary* dict_;
};
