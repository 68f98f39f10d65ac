#pragma once

// CPdfiumObject: one PDF object of the platform's object model.
//
// Ownership: a container (array, dictionary, stream) owns its direct
// children; the object list (CPdfiumObjectList) owns the indirect objects.
// A direct object outside any container belongs to whoever made it, who
// destroys it with Release() or through std::unique_ptr.
//
// The modified flag is kept on the root of a container chain (the topmost
// object reached through parents: an indirect object, or a free-standing
// direct one); every change to a container or value in the chain sets it.

#include <cstdint>
#include <memory>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumArray;
class CPdfiumBoolean;
class CPdfiumDictionary;
class CPdfiumName;
class CPdfiumNull;
class CPdfiumNumber;
class CPdfiumObjectList;
class CPdfiumReference;
class CPdfiumStream;
class CPdfiumString;

// Object kinds, with the platform's numbers.
enum class PdfiumObjectKind : uint32_t {
  kBoolean = 1,
  kNumber = 2,
  kString = 3,
  kName = 4,
  kArray = 5,
  kDictionary = 6,
  kStream = 7,
  kNull = 8,
  kReference = 9,
};

class CPdfiumObject {
 public:
  CPdfiumObject(const CPdfiumObject&) = delete;
  CPdfiumObject& operator=(const CPdfiumObject&) = delete;
  virtual ~CPdfiumObject();

  PdfiumObjectKind GetKind() const { return kind_; }
  bool IsBoolean() const { return kind_ == PdfiumObjectKind::kBoolean; }
  bool IsNumber() const { return kind_ == PdfiumObjectKind::kNumber; }
  bool IsString() const { return kind_ == PdfiumObjectKind::kString; }
  bool IsName() const { return kind_ == PdfiumObjectKind::kName; }
  bool IsArray() const { return kind_ == PdfiumObjectKind::kArray; }
  bool IsDictionary() const { return kind_ == PdfiumObjectKind::kDictionary; }
  bool IsStream() const { return kind_ == PdfiumObjectKind::kStream; }
  bool IsNull() const { return kind_ == PdfiumObjectKind::kNull; }
  bool IsReference() const { return kind_ == PdfiumObjectKind::kReference; }

  // Typed views of this object (no reference is followed); null for
  // another kind.
  CPdfiumBoolean* AsBoolean();
  const CPdfiumBoolean* AsBoolean() const;
  CPdfiumNumber* AsNumber();
  const CPdfiumNumber* AsNumber() const;
  CPdfiumString* AsString();
  const CPdfiumString* AsString() const;
  CPdfiumName* AsName();
  const CPdfiumName* AsName() const;
  CPdfiumArray* AsArray();
  const CPdfiumArray* AsArray() const;
  CPdfiumDictionary* AsDictionary();
  const CPdfiumDictionary* AsDictionary() const;
  CPdfiumStream* AsStream();
  const CPdfiumStream* AsStream() const;
  CPdfiumReference* AsReference();
  const CPdfiumReference* AsReference() const;

  // Object number: 0 for a direct object.
  uint32_t GetObjNum() const { return objNum_; }
  void SetObjNum(uint32_t number) { objNum_ = number; }
  uint32_t GetGenNum() const { return genNum_; }
  void SetGenNum(uint32_t generation) { genNum_ = generation; }
  bool IsDirect() const { return objNum_ == 0; }

  // The container holding this object; null for indirect and free-standing
  // objects.
  CPdfiumObject* GetParent() const { return parent_; }
  // The topmost object reached through the parents (this one when it has
  // no parent).
  CPdfiumObject* GetRoot();
  const CPdfiumObject* GetRoot() const;
  // The modified flag of this object (meaningful on roots).
  uint32_t GetModified() const { return modified_; }
  void SetModified(uint32_t modified) { modified_ = modified; }
  // Sets the modified flag of the root to 1.
  void MarkModified();

  // This object, or for a reference the object it names (loaded from the
  // file on first use, following at most pdfium_limits::kMaxReferenceChain
  // references); null when a reference does not resolve.
  CPdfiumObject* GetDirect();
  const CPdfiumObject* GetDirect() const;

  // Text form of a scalar: a string's or a name's bytes, a number's text,
  // "true" or "false"; a reference gives its target's. Empty otherwise.
  virtual CPdfiumByteString GetString() const;
  // A string or name decoded as a PDF text string, a number or boolean as
  // its text; a reference gives its target's. Empty otherwise.
  virtual CPdfiumWideString GetUnicodeText() const;
  // A number's value (a reference gives its target's); 0 otherwise. Reals
  // are truncated toward zero by GetInteger, saturating at the int32 range.
  virtual float GetNumber() const;
  virtual int32_t GetInteger() const;
  // The dictionary of this object: itself for a dictionary, the stream's
  // dictionary for a stream; null otherwise (no reference is followed).
  CPdfiumDictionary* GetDict();
  const CPdfiumDictionary* GetDict() const;

  // A deep copy: direct, without parent, references inside kept as
  // references, a stream's data copied. Null when a stream's data cannot be
  // read.
  virtual std::unique_ptr<CPdfiumObject> Clone() const = 0;

  // Destroys the object when it is direct and free-standing; an indirect
  // object (owned by its object list) or a container's child is left alone.
  void Release();

 protected:
  explicit CPdfiumObject(PdfiumObjectKind kind) : kind_(kind) {}

  // Turns `value` into what a container stores for it (store rule): an
  // indirect value gives a new reference {list, its number}; a direct one
  // is adopted as it is. Null when a direct value cannot be adopted: it
  // already has a parent, or it is `container` itself or one of its
  // ancestors.
  static std::unique_ptr<CPdfiumObject> PrepareStored(CPdfiumObject* container, CPdfiumObject* value,
                                                      CPdfiumObjectList* list);
  // True when storing `value` where `stored` is would change nothing: it is
  // the very object, or a reference to the same number in the same list.
  static bool IsSameStored(const CPdfiumObject* stored, const CPdfiumObject* value,
                           const CPdfiumObjectList* list);
  // After a store of the owned `value`: the container now owns it when the
  // store adopted it, so the caller's pointer lets go.
  template <typename T>
  static CPdfiumObject* TakeIfStored(std::unique_ptr<T>& value, CPdfiumObject* stored) {
    if (stored && stored == value.get()) value.release();
    return stored;
  }
  // Moves the direct value owned by `slot` (a child of `container`) into
  // `list` as a new indirect object, the very object (whoever points at it
  // or into it keeps pointing at the same bytes), and puts a reference to it
  // in the slot. Answers the object; null, with nothing changed, for an
  // empty slot, an indirect value, a reference or when no number is left.
  static CPdfiumObject* MoveIntoList(CPdfiumObject* container, std::unique_ptr<CPdfiumObject>& slot,
                                     CPdfiumObjectList* list);
  // Makes `container` the parent of `child`.
  static void Adopt(CPdfiumObject* container, CPdfiumObject* child) {
    if (child) child->parent_ = container;
  }

 private:
  PdfiumObjectKind kind_;
  uint32_t objNum_ = 0;
  uint32_t genNum_ = 0;
  uint32_t modified_ = 0;
  CPdfiumObject* parent_ = nullptr;
};

// Deep copy of a possibly null object; null for null.
std::unique_ptr<CPdfiumObject> PdfiumCloneObject(const CPdfiumObject* object);
