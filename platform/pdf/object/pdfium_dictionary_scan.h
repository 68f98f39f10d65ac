#pragma once

// CPdfiumDictionaryScan: a read of a dictionary's top-level Type and Kids
// entries straight from its bytes, without building its objects, for the
// page-tree walk to tell a page from a node. It accepts only plain syntax
// that the syntax parser reads the same way (numbers, names, strings,
// references, true, false, null, and arrays and dictionaries of those,
// nested a few levels); anything else (damage, a stream, a #-escaped key,
// a Type or Kids written twice or not written directly) fails the scan,
// and the caller parses the object instead.

#include <cstdint>
#include <span>
#include <string>

class CPdfiumDictionaryScan {
 public:
  // How the Kids entry is written.
  enum class Kids : uint8_t { kAbsent, kArray };

  // Scans the dictionary that `data` starts with (white space and comments
  // first allowed). False when the scan cannot vouch for the result.
  bool Scan(std::span<const uint8_t> data);

  // After a successful scan: the Type name (empty when absent) and Kids.
  const std::string& GetType() const { return type_; }
  Kids GetKids() const { return kids_; }

 private:
  bool SkipSpace();
  bool ReadValue(int depth, bool* isName, bool* isArray);
  bool ReadName(std::string* name);
  bool ReadNumberToken(bool* unsignedInteger);
  bool ReadLiteralString();
  bool ReadHexString();
  bool ReadContainerItems(int depth, bool dictionary);
  bool ReadKeyword(std::string* word);

  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  std::string type_;
  Kids kids_ = Kids::kAbsent;
};
