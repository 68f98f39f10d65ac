#pragma once

// CWriterObject: the writing library's handle on one platform PDF object.
// The whole writer reads and builds objects through it; it never throws
// and never reports an error code: an operation that cannot do what is
// asked answers false, 0, the empty text, or an empty or void handle.
//
// A handle is a shared pointer to a CWriterObjectHolder and is in one of
// three states: empty (no holder), void (a holder without object: what a
// lookup that finds nothing answers) or holding. Copies share the holder;
// a move leaves the source empty. Newly made objects come in owning
// handles, lookups in views; a view is valid only while the object it sees
// lives (its container, or the document for indirect objects).
//
// Value stores (AppendToArray, SetArrayElement, InsertArrayElement,
// SetDictElement, SetDictElementByName, SetByPath) follow one rule: an
// indirect value is stored as a new reference to its number, through the
// object list of the target when the target handle holds a reference to
// its container (otherwise through no list, so the reference does not
// resolve); an owned direct value is moved into the container and its
// handle becomes a view; any other direct value is stored as a deep copy.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "pdf/writer/writer_object_holder.h"

class CPdfiumByteString;
class CPdfiumDocument;
class CPdfiumObject;
class CPdfiumWideString;

class CWriterObject {
 public:
  // An empty handle.
  CWriterObject() = default;
  explicit CWriterObject(std::shared_ptr<CWriterObjectHolder> holder) : holder_(std::move(holder)) {}

  // --- States ---
  bool IsEmpty() const { return !holder_; }
  bool IsVoid() const { return holder_ && !holder_->object; }
  bool HasObject() const { return holder_ && holder_->object; }
  // The holder (null for an empty handle) and the held object itself, not
  // resolved (null for an empty or void handle).
  CWriterObjectHolder* GetHolder() const { return holder_.get(); }
  CPdfiumObject* GetObject() const { return holder_ ? holder_->object : nullptr; }
  // The held object with references followed; null when there is none or
  // a reference does not resolve.
  CPdfiumObject* GetResolvedObject() const;

  // --- Making objects (owning handles, generation 0 unless stated) ---
  static CWriterObject NewNull();
  static CWriterObject NewBoolean(bool value);
  static CWriterObject NewInteger(int32_t value);
  static CWriterObject NewReal(float value);
  // A name with exactly the given bytes (a null text gives the empty name).
  static CWriterObject NewName(const char* text);
  static CWriterObject NewName(std::string_view bytes);
  static CWriterObject NewName(const CPdfiumByteString& bytes);
  static CWriterObject NewName(const std::string& bytes);
  // A string holding `length` bytes (hex flag off); a length with the top
  // bit set means the text runs to its NUL.
  static CWriterObject NewString(const char* bytes, uint32_t length);
  // A string holding the wide text in the PDF text-string encoding
  // (PDFDocEncoding when every character has a code there, else FE FF and
  // UTF-16BE); same length rule.
  static CWriterObject NewString(const wchar_t* text, uint32_t length);
  static CWriterObject NewWideString(const wchar_t* text, uint32_t length);
  static CWriterObject NewStringFromView(const CPdfiumByteString& bytes);
  static CWriterObject NewStringFromView(const CPdfiumWideString& text);
  static CWriterObject NewArray();
  static CWriterObject NewDictionary();
  // A reference to `number` through the object list of `document` (none
  // when null); the holder carries `generation`.
  static CWriterObject NewReference(uint32_t number, CPdfiumDocument* document, uint32_t generation = 0);

  // --- Tests and numbers ---
  // True for a held reference object (not resolved), or for a void handle
  // with a held number above 0.
  bool IsReference() const;
  // The held object itself is a number with (or without) the integer flag.
  bool IsInteger() const;
  bool IsReal() const;
  // The same tests on the resolved object.
  bool IsResolvedInteger() const;
  bool IsResolvedReal() const;
  // Empty: 0; void: the holder's number; a held reference: its target
  // number; another object: its own number (0 when direct). The answer is
  // stored as the holder's number.
  uint32_t GetObjectNumber() const;
  // The holder's generation; 0 for an empty handle.
  uint32_t GetGenerationNumber() const;
  // For a held reference, the document whose object list it names; null
  // otherwise.
  CPdfiumDocument* GetReferenceDocument() const;

  // --- Arrays (on the resolved object) ---
  uint32_t GetArrayCount() const;
  // A view on the element as stored; void past the end; empty when the
  // object is no array.
  CWriterObject GetArrayElement(uint32_t index) const;
  bool AppendToArray(const CWriterObject& value) const;
  // Replaces the element (the old direct element is destroyed); an index
  // not below the count changes nothing and still answers true.
  bool SetArrayElement(uint32_t index, const CWriterObject& value) const;
  // Inserts before the element at `index` (0 to the count).
  bool InsertArrayElement(uint32_t index, const CWriterObject& value) const;
  // Removes the elements one by one from the last.
  void ClearArray() const;
  // True when an element as stored is the value's resolved object itself
  // or deep-equal to it.
  bool ArrayContains(const CWriterObject& value) const;

  // --- Dictionaries (the resolved object's, a stream's dictionary) ---
  // A view on the value under `key` as stored; void when absent.
  CWriterObject GetDictElement(std::string_view key) const;
  // The same with the key given as a handle on a name; empty when the key
  // handle is empty or no name.
  CWriterObject GetDictElementByName(const CWriterObject& key) const;
  // The value at the end of a key path (see SetByPath); void when a step
  // finds nothing or the start handle is empty or void.
  CWriterObject GetByPath(const char* path) const;
  uint32_t GetDictCount() const;
  bool SetDictElement(std::string_view key, const CWriterObject& value) const;
  bool SetDictElementByName(const CWriterObject& key, const CWriterObject& value) const;
  // Stores `value` at the end of a key path, making empty dictionaries for
  // missing steps. Paths are cut at "/"; a backslash takes the next
  // character literally; a trailing "/" ends the path; a component longer
  // than 256 bytes makes the path fail.
  bool SetByPath(const char* path, const CWriterObject& value) const;
  void RemoveDictElement(std::string_view key) const;
  void RemoveDictElementByName(const CWriterObject& key) const;
  // Removes (and destroys) every entry; the modified flag is not touched.
  void RemoveAllDictElements() const;

  // --- Strings, names and copies ---
  // The bytes of a string object (resolved); the empty text otherwise.
  const char* GetString() const;
  uint32_t GetStringLength() const;
  // Keeps the first `n` bytes of a string object; `n` is read as a signed
  // count, so a value with the top bit set empties the string. The
  // modified flag is not touched.
  void TruncateString(uint32_t n) const;
  // The NUL-terminated bytes of a name or string (resolved); the empty text
  // for any other kind.
  const char* GetNameText() const;
  // A view on the resolved object, carrying its number; empty when there is
  // none.
  CWriterObject GetDirectView() const;
  // An owning handle on a deep copy of the resolved object (direct, no
  // parent, references inside kept); empty when there is none.
  CWriterObject CloneDirect() const;
  CWriterObject Clone() const { return CloneDirect(); }

 private:
  std::shared_ptr<CWriterObjectHolder> holder_;
};

// A new holder on `object` with the owns flag; its number is the object's
// own number (0 for none).
CWriterObject MakeWriterObject(CPdfiumObject* object, bool owns);

// True for the ten PDF delimiters % ( ) / < > [ ] { }.
bool IsPdfDelimiter(char ch);
