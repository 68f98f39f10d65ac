#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "writers/ooxml/number_text.h"
#include "writers/ooxml/xml_document.h"

// A handle on one node of a pooled XML document, through which every XML
// writer builds its element models. The handle owns nothing: it is two
// pointers, copied freely, valid as long as its document. Every name and
// text handed to it is copied into the document's pool.
//
// On top of the library's node lists it gives typed attribute setters (in
// the lexical forms of the schemas; setters with a range write nothing for a
// value outside it), child insertion by a 16-bit schema-order key, and the
// rewrite of a subtree's namespace prefix. Names are single texts with their
// prefix ("w:val"); namespace declarations are ordinary attributes. Names
// are compared byte for byte.
//
// Every operation on a handle without node (or, where something is made,
// without document) does nothing and answers null, false, the caller's
// default or an empty text. Element models derive from this class and are
// held through shared pointers.
class CXmlNode {
 public:
  CXmlNode() = default;
  CXmlNode(CXmlDocument* document, XmlNodeRecord* node) : document_(document), node_(node) {}

  // A handle on an existing node.
  static CXmlNode FromNode(CXmlDocument* document, XmlNodeRecord* node);
  // A new element with pool copies of name and value, attached nowhere; the
  // null handle without a document.
  static CXmlNode NewElement(CXmlDocument* document, std::string_view name,
                             std::string_view value = {});
  // The same as NewElement.
  static CXmlNode NewElementCopy(CXmlDocument* document, std::string_view name,
                                 std::string_view value = {});

  CXmlDocument* GetDocument() const { return document_; }
  XmlNodeRecord* GetNode() const { return node_; }
  // True when the node exists and has a child of any type.
  bool HasChildren() const;
  // The node's name with its prefix ("w:p"); empty without a node.
  std::string_view GetName() const;

  // --- Attribute setters. Each removes every attribute of that name first,
  // so the new one is the element's last attribute.

  // Appends name=value; with `replace` earlier attributes of that name go.
  void SetAttribute(std::string_view name, std::string_view value, bool replace);
  void SetAttributeString(std::string_view name, std::string_view value);
  // The UTF-8 form of wide text (surrogate pairs joined, stray surrogates
  // dropped, values beyond U+10FFFF as U+FFFD).
  void SetAttributeW(std::string_view name, std::wstring_view value);
  void SetAttributeWChar(std::string_view name, wchar_t value);
  // Decimal ("%d").
  void SetAttributeInt(std::string_view name, int32_t value);
  void SetAttributeIntAlt1(std::string_view name, int32_t value);
  void SetAttributeIntAlt2(std::string_view name, int32_t value);
  // Decimal, only for value >= 0.
  void SetAttributeNonNegative(std::string_view name, int32_t value);
  void SetAttributeUInt(std::string_view name, uint32_t value);
  void SetAttributeULong(std::string_view name, uint64_t value);
  // Fixed notation with six decimals.
  void SetAttributeFloat(std::string_view name, float value);
  void SetAttributeDouble(std::string_view name, double value);
  // "true"/"false", "t"/"f", "on"/"off".
  void SetAttributeBool(std::string_view name, bool value);
  void SetAttributeBoolChar(std::string_view name, bool value);
  void SetAttributeOnOff(std::string_view name, bool value);
  // One digit for 0 to 9 (the callers pass flags); other values in decimal.
  void SetAttributeDigit(std::string_view name, int value);
  // "rId" followed by the decimal number.
  void SetAttributeRelId(std::string_view name, int64_t id);
  // Upper-case hexadecimal: two digits; at least four; at least eight; at
  // least `width` digits.
  void SetAttributeUcharHex(std::string_view name, uint8_t value);
  void SetAttributeShortHex(std::string_view name, uint32_t value);
  void SetAttributeLongHex(std::string_view name, uint64_t value);
  void SetAttributeHexWidth(std::string_view name, uint32_t value, int width);
  // `count` (at most 32) characters "1"/"0", bit count-1 first; empty for
  // count <= 0.
  void SetAttributeBits(std::string_view name, uint32_t value, int count);
  // "auto" with `automatic`, else prefix + RRGGBB in upper-case hexadecimal.
  void SetAttributeHexColor(std::string_view name, bool automatic, uint8_t red, uint8_t green,
                            uint8_t blue, std::string_view prefix = {});
  // prefix + the four bytes as two upper-case hexadecimal digits each.
  void SetAttributeHexColor4(std::string_view name, uint8_t first, uint8_t second,
                             uint8_t third, uint8_t fourth, std::string_view prefix = {});
  // The DrawingML simple types: written only inside their ranges
  // (ST_Coordinate, ST_PositiveCoordinate, ST_PositiveFixedPercentage,
  // ST_TextSpacingPoint, ST_TextPoint, ST_TextFontSize).
  void SetAttributeCoordinate(std::string_view name, int64_t value);
  void SetAttributePositiveCoordinate(std::string_view name, int64_t value);
  void SetAttributePositiveFixedPercentage(std::string_view name, int32_t value);
  void SetAttributeTextSpacingPoint(std::string_view name, int32_t value);
  void SetAttributeTextPoint(std::string_view name, int32_t value);
  void SetAttributeTextFontSize(std::string_view name, int32_t value);

  // --- Attribute readers: the first attribute of that name.

  std::string GetAttribute(std::string_view name) const;
  // Ill-formed UTF-8 reads as U+FFFD.
  std::wstring GetAttributeW(std::string_view name) const;
  // Read like the C library's decimal reading: leading white space, a sign,
  // digits; no digits give 0 (not the default). Out-of-range values stop at
  // the type's limits.
  int32_t GetAttributeInt(std::string_view name, int32_t defaultValue) const;
  uint32_t GetAttributeUInt(std::string_view name, uint32_t defaultValue) const;
  float GetAttributeFloat(std::string_view name, float defaultValue) const;
  // Hexadecimal digits, read from the right; other characters count 0.
  uint64_t GetAttributeHex(std::string_view name) const;
  // True only for the value "1".
  bool GetAttributeBool(std::string_view name) const;
  // The element's own value field as wide text.
  std::wstring GetValueW() const;

  // The same readers on an attribute record; a null record gives the default.
  static std::string GetAttribute(const XmlAttributeRecord* attribute);
  static std::wstring GetAttributeW(const XmlAttributeRecord* attribute);
  static int32_t GetAttributeInt(const XmlAttributeRecord* attribute, int32_t defaultValue);
  static uint32_t GetAttributeUInt(const XmlAttributeRecord* attribute, uint32_t defaultValue);
  static float GetAttributeFloat(const XmlAttributeRecord* attribute, float defaultValue);
  static uint64_t GetAttributeHex(const XmlAttributeRecord* attribute);

  // --- Children. `unique` removes every child of the new child's name first.

  // The first (last) child of any type whose name equals `name`; the empty
  // name finds text nodes.
  XmlNodeRecord* FindChild(std::string_view name) const;
  XmlNodeRecord* FindLastChild(std::string_view name) const;
  std::vector<XmlNodeRecord*> GetChildren(std::string_view name) const;
  // A new valueless element with order key 0, appended last.
  XmlNodeRecord* AddChild(std::string_view name, bool unique = false);
  // FindChild, else AddChild with unique set.
  XmlNodeRecord* GetOrAddChild(std::string_view name);
  XmlNodeRecord* AddChildWithValue(std::string_view name, std::string_view value,
                                   bool unique = false);
  // A new element inserted before `sibling` (appended when it is null).
  XmlNodeRecord* AddChildBefore(XmlNodeRecord* sibling, std::string_view name,
                                bool unique = false);
  XmlNodeRecord* AddChildWithValueBefore(XmlNodeRecord* sibling, std::string_view name,
                                         std::string_view value, bool unique = false);
  // A new element carrying `orderKey`, placed by InsertChildOrdered.
  XmlNodeRecord* AddChildOrdered(std::string_view name, bool unique, uint16_t orderKey);
  // FindChild (the found child keeps its place and key), else
  // AddChildOrdered with unique set.
  XmlNodeRecord* GetOrAddChildOrdered(std::string_view name, uint16_t orderKey);
  // Appends `node` as last child. A node attached elsewhere is moved; the
  // document node, this node and its ancestors are refused (null).
  XmlNodeRecord* AppendChild(XmlNodeRecord* node, bool unique = false);
  XmlNodeRecord* AppendChildNode(const std::shared_ptr<CXmlNode>& child, bool unique = false);
  // Inserts `node` before `sibling`; appends it when the sibling is null or
  // not a child of this node.
  XmlNodeRecord* InsertChildBefore(XmlNodeRecord* sibling, XmlNodeRecord* node,
                                   bool unique = false);
  XmlNodeRecord* InsertChildBefore(XmlNodeRecord* sibling, const std::shared_ptr<CXmlNode>& child,
                                   bool unique = false);
  // Inserts `node` before the first child whose order key is greater than
  // its own, else last: after every child with an equal or smaller key.
  XmlNodeRecord* InsertChildOrdered(XmlNodeRecord* node, bool unique = false);
  // Gives the child's node `orderKey`, then InsertChildOrdered.
  void InsertChildOrderedNode(const std::shared_ptr<CXmlNode>& child, bool unique,
                              uint16_t orderKey);
  // Unlinks every child (attribute) of that name; memory stays in the pool.
  void RemoveChildren(std::string_view name);
  void RemoveAttributes(std::string_view name);
  // Appends a text node holding `text` as last child.
  void SetValue(std::string_view text);
  // The same text as SetValue, printed the same, but a first non-empty text
  // of an element without children is kept as the element's own value (one
  // record fewer); a later text moves it into a text node first. Only for
  // elements that get no child elements afterwards.
  void AppendText(std::string_view text);

  // --- Prefix rewrite of element names (attribute names never change).

  // This node alone; true when its name changed.
  bool SetPrefix(std::string_view prefix);
  // This node and every node below it; true when the handle has a node.
  bool SetPrefixDeep(std::string_view prefix);
  // Every node below this node, not the node itself.
  void SetChildrenPrefixDeep(std::string_view prefix);

 private:
  XmlNodeRecord* MakeElement(std::string_view name, std::string_view value);
  const XmlAttributeRecord* FindAttribute(std::string_view name) const;

  CXmlDocument* document_ = nullptr;
  XmlNodeRecord* node_ = nullptr;
};

// The value of one hexadecimal digit character; 0 for any other character.
unsigned HexDigitValue(char c);
// An attribute's value read as CXmlNode::GetAttributeHex reads it; 0 for null.
uint64_t XmlHexToInt(const XmlAttributeRecord* attribute);
