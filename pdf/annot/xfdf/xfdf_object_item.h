#pragma once

// CXfdfObjectItem: one PDF object of an appearance payload with the key it
// is stored under, and the element it becomes. One subclass per object
// kind (boolean, number, string, name, array, dictionary, stream), made by
// XfdfObjectTable's writer factories; the table's readers turn elements
// back into objects.

#include <cstdint>
#include <memory>
#include <unordered_set>

#include "platform/pdf/base/pdfium_byte_string.h"

namespace rapidxml {
template <class Ch>
class xml_node;
template <class Ch>
class xml_document;
}  // namespace rapidxml

class CPdfiumDocument;
class CPdfiumObject;

using XfdfXmlNode = rapidxml::xml_node<char>;
using XfdfXmlDocument = rapidxml::xml_document<char>;
// Numbers of the indirect objects already written into one payload.
using XfdfWrittenObjects = std::unordered_set<uint32_t>;

class CXfdfObjectItem {
 public:
  CXfdfObjectItem(CPdfiumObject* object, const char* elementName) : object_(object), elementName_(elementName) {}
  virtual ~CXfdfObjectItem() = default;

  // Appends the object's element to `parent`; false (nothing appended)
  // when the object or a member cannot be written. `depth` counts the
  // containers above.
  bool Write(XfdfWrittenObjects* written, XfdfXmlNode* parent, XfdfXmlDocument* xml, size_t depth);

  CPdfiumObject* GetObject() const { return object_; }
  const CPdfiumByteString& GetKey() const { return key_; }
  void SetKey(const CPdfiumByteString& key) { key_ = key; }

 protected:
  virtual bool WriteContent(XfdfWrittenObjects* written, XfdfXmlNode* element, XfdfXmlDocument* xml,
                            size_t depth) = 0;

 private:
  CPdfiumObject* object_;
  const char* elementName_;
  CPdfiumByteString key_;
};

// The item for `object` (a reference is followed to its target), or null:
// for a null object, a dangling reference, or an indirect object already
// in `written` (which is then left out of the payload). Adds the number of
// an indirect object to `written`.
std::shared_ptr<CXfdfObjectItem> RememberWrittenObject(CPdfiumObject* object, XfdfWrittenObjects* written);

// Adds "KEY" to `element` when the item has a key; false without element
// or item.
bool WriteXfdfKey(XfdfXmlNode* element, XfdfXmlDocument* xml, const CXfdfObjectItem* item);

// An object read from an element: direct objects are owned here,
// containers and streams are already indirect objects of the document.
struct XfdfReadObject {
  std::unique_ptr<CPdfiumObject> direct;
  CPdfiumObject* indirect = nullptr;
  CPdfiumByteString key;

  bool HasObject() const { return direct != nullptr || indirect != nullptr; }
};

// Reads `element` by its name (BOOL, FIXED, INT, STRING, NAME, ARRAY,
// DICT, STREAM) into `document`; nothing for any other name.
XfdfReadObject XfdfObjectKind(const XfdfXmlNode* element, CPdfiumDocument* document);
