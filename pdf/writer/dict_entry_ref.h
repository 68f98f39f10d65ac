#pragma once

// CDictEntryRef: one entry of a dictionary as an assignable place. It
// shares the dictionary's holder and keeps the key as a name object;
// reading gives the value as stored, assigning stores through the strict
// store.

#include <string>

#include "pdf/writer/writer_object.h"

class CDictEntryRef {
 public:
  CDictEntryRef(const CWriterObject& dictionary, const CWriterObject& key) : dictionary_(dictionary), key_(key) {}
  CDictEntryRef(const CWriterObject& dictionary, const char* key);
  CDictEntryRef(const CWriterObject& dictionary, const std::string& key);

  // The value as stored; a void handle when the key is absent.
  CWriterObject Get() const { return dictionary_.GetDictElementByName(key_); }
  // "empty object" for a value without object, "bad exception" when the
  // store is refused.
  CDictEntryRef& operator=(const CWriterObject& value);

  const CWriterObject& GetDictionary() const { return dictionary_; }
  const CWriterObject& GetKey() const { return key_; }

 private:
  CWriterObject dictionary_;
  CWriterObject key_;
};
