#pragma once

// CAppearanceSource: an annotation's appearance object (normally its AP
// dictionary) with the key it is stored under and the document it lives
// in, carried between an XFDF "appearance" element and the PDF. Writing
// puts the object graph into the element as the base64 text of an XML
// payload (one element per object, a NUL appended before encoding);
// reading rebuilds the objects in the document.

#include <memory>

#include "pdf/annot/xfdf/xfdf_object_item.h"

class CAppearanceSource {
 public:
  CAppearanceSource(CPdfiumObject* object, CPdfiumDocument* document) : object_(object), document_(document) {}

  CPdfiumObject* GetObject() const { return object_; }
  CPdfiumDocument* GetDocument() const { return document_; }
  const CPdfiumByteString& GetKey() const { return key_; }
  void SetKey(const CPdfiumByteString& key) { key_ = key; }

  // After reading: a direct object (boolean, number, string, name) that
  // the source owns until the caller takes it; containers and streams are
  // indirect objects of the document and not owned.
  std::unique_ptr<CPdfiumObject> TakeDirectObject() { return std::move(owned_); }
  void SetRead(XfdfReadObject&& read);

 private:
  CPdfiumObject* object_;
  CPdfiumDocument* document_;
  CPdfiumByteString key_;
  std::unique_ptr<CPdfiumObject> owned_;
};

// A source for writing; null when either is missing.
std::shared_ptr<CAppearanceSource> NewAppearanceSource(CPdfiumObject* object, CPdfiumDocument* document);

// Appends the payload of the source's object to `element` as one text
// node. False when the graph cannot be written (nothing is added then).
bool WriteAppearanceXml(const CAppearanceSource* source, XfdfXmlDocument* xml, XfdfXmlNode* element);

// Reads the payload of `element` into `source`; false when it gives no
// object (bad base64 or XML, nesting past the limit, an unknown root, or
// an XML declaration before the root). Never throws.
bool ReadAppearanceXml(CAppearanceSource* source, const XfdfXmlNode* element);

// A new source read from `element`; null when either is missing or the
// reading fails.
std::shared_ptr<CAppearanceSource> ReadAppearanceSource(const XfdfXmlNode* element, CPdfiumDocument* document);
