#pragma once

// CDictKey: a typed key handle, one dictionary together with the name
// object of one of its keys, tagged with the kind of value the entry is
// declared to hold. The accessors of dict_keys.h make them; callers read,
// test, set and remove the entry through them instead of bare key texts.
// Making one reads nothing from the dictionary.

#include <string_view>

#include "pdf/writer/writer_object.h"

// What an entry is declared to hold; it records the declaration only and
// changes no operation.
enum class DictKeyKind {
  kTextString,
  kDate,
  kName,
  kArray,
  kBoolean,
  kInteger,
  kNumber,
  kDictionary,
  kStream,
  kRectangle,
  kFileSpecification,
  kString,
  kByteString,
  kObject,
};

class CDictKey {
 public:
  CDictKey(const CWriterObject& dictionary, std::string_view key, DictKeyKind kind);

  DictKeyKind GetKind() const { return kind_; }
  const CWriterObject& GetDictionary() const { return dictionary_; }
  const CWriterObject& GetKeyName() const { return key_; }

  // The entry as stored (a reference stays one); void when the key is
  // absent; empty when the dictionary is neither dictionary nor stream.
  CWriterObject Get() const;
  // Stores the value: "empty object" for a value without object, "bad
  // exception" when the store is refused.
  void Set(const CWriterObject& value) const;
  // Stores a string object of the text's bytes.
  void Set(const char* text) const;
  // Stores a name object of the text.
  void SetName(const char* text) const;
  // Stores a new integer.
  void SetInteger(int32_t value) const;
  // 0 when the resolved dictionary holds any object under the key (a null
  // or a dangling reference counts), -1 otherwise.
  int IsPresent() const;
  void Remove() const;

 private:
  CWriterObject dictionary_;
  CWriterObject key_;
  DictKeyKind kind_;
};

// The text of a name, or the bytes of a string, as a NUL-terminated text
// (references followed); the empty text for other kinds and empty handles.
const char* GetNameOrStringText(const CWriterObject& value);
