#pragma once

// CXfdfAnnotHandler: writes one annotation as an XFDF element and reads
// one element into a new annotation. The base handles the attributes and
// children every element shares (page, flags, date, rect, width, color,
// appearance, popup); derived handlers add their subtype's own. An import
// handler owns its annotation until the annotation is inserted into a page.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/annot/xfdf/xfdf_object_item.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CAnnotHandle;
class CEngineDocument;
class CPageAnnotList;

class CXfdfAnnotHandler {
 public:
  // Export: the annotation of `list`'s page `pageIndex`, not owned.
  CXfdfAnnotHandler(CAnnotHandle* annot, CPageAnnotList* list, uint32_t pageIndex);
  // Import: a new annotation of `document`, owned.
  CXfdfAnnotHandler(CAnnotHandle* annot, CEngineDocument* document);
  virtual ~CXfdfAnnotHandler();
  CXfdfAnnotHandler(const CXfdfAnnotHandler&) = delete;
  CXfdfAnnotHandler& operator=(const CXfdfAnnotHandler&) = delete;

  // The base forms are WriteXfdfAnnotAttributes and ReadXfdfAnnotAttributes.
  virtual bool Write(XfdfXmlNode* element, XfdfXmlDocument* xml);
  virtual bool Read(const XfdfXmlNode* element);

  CAnnotHandle* GetAnnot() const { return annot_; }
  bool OwnsAnnot() const { return owns_; }
  CPageAnnotList* GetList() const { return list_; }
  CEngineDocument* GetDocument() const { return document_; }
  uint32_t GetPageIndex() const { return pageIndex_; }
  // After insertion: the page's list owns the annotation.
  void SetInserted(CPageAnnotList* list);

 private:
  CAnnotHandle* annot_;
  bool owns_;
  CPageAnnotList* list_;
  CEngineDocument* document_;
  uint32_t pageIndex_;

  friend bool ReadXfdfAnnotAttributes(CXfdfAnnotHandler* handler, const XfdfXmlNode* element);
};

// The handler of an annotation for export; null when its subtype is not
// exchanged (links, unknown subtypes).
std::shared_ptr<CXfdfAnnotHandler> MakeXfdfWriteHandler(CAnnotHandle* annot, CPageAnnotList* list,
                                                        uint32_t pageIndex);
// Appends the annotation's element (with its pop-up nested last) to
// `parent`; false, nothing appended, when it cannot be written. Writing
// changes nothing in the document: an annotation without pop-up gets no
// "popup" element.
bool WriteXfdfAnnot(CXfdfAnnotHandler* handler, XfdfXmlDocument* xml, XfdfXmlNode* parent);
// A new annotation read from `node` by its element name, owned by the
// returned handler; null when nothing was created.
std::shared_ptr<CXfdfAnnotHandler> CreateAnnotFromXfdf(const XfdfXmlNode* node, CEngineDocument* document);

bool WriteXfdfAnnotAttributes(CXfdfAnnotHandler* handler, XfdfXmlNode* element, XfdfXmlDocument* xml);
bool ReadXfdfAnnotAttributes(CXfdfAnnotHandler* handler, const XfdfXmlNode* element);

// Texts stored in the XML document's pool (NUL-terminated; bytes up to a
// first NUL).
char* AllocXmlInt(int32_t value, XfdfXmlDocument* xml);
char* AllocXmlText(std::string_view text, XfdfXmlDocument* xml);
char* AllocXmlBytes(const CPdfiumByteString& bytes, XfdfXmlDocument* xml);
char* AllocXmlFloat(float value, XfdfXmlDocument* xml);
char* AllocXmlWideText(const CPdfiumWideString& text, XfdfXmlDocument* xml);
// "&lt;" and "&gt;" back to "<" and ">", in one pass.
std::string UnescapeXmlAngles(std::string_view text);

// Element helpers: an attribute, a child with one text node, lookups by
// exact name (the first of a name counts).
void AddXmlAttribute(XfdfXmlNode* element, XfdfXmlDocument* xml, const char* name, char* pooledValue);
XfdfXmlNode* AddXmlTextChild(XfdfXmlNode* element, XfdfXmlDocument* xml, const char* name, char* pooledText);
// The attribute's text; `present` tells whether it exists.
std::string XmlAttribute(const XfdfXmlNode* element, const char* name, bool* present = nullptr);
const XfdfXmlNode* XmlChild(const XfdfXmlNode* element, const char* name);
// The element's first text child, empty when it has none.
std::string XmlText(const XfdfXmlNode* element);

// Packed colour of an attribute's text (0 without the attribute).
uint32_t ParseXfdfColorAttribute(const XfdfXmlNode* element, const char* name, bool* present);
// Red, green and blue of a packed colour, each 0 to 1.
void AppendRgbComponents(uint32_t packed, std::vector<float>* components);
// "Butt" ... "None" (2 is "ClosedArrow"); "None" for codes of 10 and more.
const char* FormatLineEnding(int32_t code);
// The code of a line-ending name ("CloseArrow" also reads as 2); 9 for
// other names.
int32_t ParseLineEnding(const std::string& name);
// The flag names of F's bits, joined by ",".
std::string FormatXfdfFlags(uint32_t flags);
uint32_t ParseXfdfFlags(const std::string& text);
