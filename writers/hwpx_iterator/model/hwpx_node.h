#pragma once

// CHwpxNode: one OWPML element (or text node) held in memory: a tag, an
// attribute map written in name order, owned children in document order
// and, for a text node (empty tag), its text. Derived element classes keep
// everything they write in the map and the child list, so one routine
// (ToXml) prints any tree and one factory (CreateHwpxNodeFromXml) reads it
// back.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TiXmlElement;
class TiXmlNode;

namespace hwpx_iterator {

// What a typed Clone rebuilds for: the section builder that holds the
// header model. A null owner asks for the plain copy through XML.
class IHwpxCloneOwner {
 public:
  virtual ~IHwpxCloneOwner() = default;
};

// Node kinds (`HwpxNodeKind`).
enum HwpxNodeKind : int32_t {
  kHwpxPlainNode = 0,
  kHwpxIdItemNode = 1,
  kHwpxItemListNode = 2,
};

// Three colour components; OWPML reads "#" c2 c1 c0 as red, green, blue.
struct HwpxColor {
  uint32_t c0 = 0;
  uint32_t c1 = 0;
  uint32_t c2 = 0;
  // Component 0 from the low byte of a 24-bit value, 2 from the high byte.
  static HwpxColor FromValue(uint32_t value) {
    return {value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF};
  }
  bool operator==(const HwpxColor&) const = default;
};

struct HwpxColor4 {
  uint32_t c[4] = {0, 0, 0, 0};
};

class CHwpxNode {
 public:
  explicit CHwpxNode(std::string tag, int32_t kind = kHwpxPlainNode);
  virtual ~CHwpxNode();
  CHwpxNode(const CHwpxNode&) = delete;
  CHwpxNode& operator=(const CHwpxNode&) = delete;

  // A new copy owned by the caller. The base writes this node to XML and
  // reads it back through the factory; only the map, the children and what
  // the factory rebuilds survive. Null when ToXml yields nothing.
  virtual std::unique_ptr<CHwpxNode> Clone(IHwpxCloneOwner* owner);
  // Stores the typed fields of a derived class into the map; called by ToXml.
  virtual void WriteAttributes() {}
  // Fills this node from `node`: attributes not in the map yet (and not
  // typed), children through the factory, the text of a text node. False
  // for a null node.
  virtual bool ReadXml(const TiXmlNode* node);
  // ReadXml after the class has named its typed attributes.
  virtual bool ReadXmlTyped(const TiXmlNode* node) { return ReadXml(node); }

  const std::string& Tag() const { return tag_; }
  int32_t Kind() const { return kind_; }
  bool IsText() const { return tag_.empty(); }
  const std::map<std::string, std::wstring>& Attributes() const { return attributes_; }
  const std::vector<std::shared_ptr<CHwpxNode>>& Children() const { return children_; }
  const std::wstring& OwnText() const { return text_; }
  void SetOwnText(std::wstring text) { text_ = std::move(text); }

  // Attribute setters: insert or replace the map entry.
  void SetAttribute(const std::string& name, const std::wstring& value);
  void SetAttribute(const std::string& name, const wchar_t* value);
  void SetAttributeUtf8(const std::string& name, const std::string& value);
  void SetAttributeInt(const std::string& name, int32_t value);
  void SetAttributeBool(const std::string& name, bool value);
  void SetAttributeUInt(const std::string& name, uint32_t value);
  void SetAttributeLong(const std::string& name, int64_t value);
  void SetAttributeShort(const std::string& name, int16_t value);
  void SetAttributeByte(const std::string& name, uint8_t value);
  // Default stream form: 6 significant digits, no trailing zeros.
  void SetAttributeFloat(const std::string& name, float value);
  // "#" + c2 c1 c0 in upper-case hex, at least two digits each.
  void SetAttributeColor(const std::string& name, const HwpxColor& color);
  // "#" + components 0 to 3.
  void SetAttributeColor4(const std::string& name, const HwpxColor4& color);
  // "#FFFFFFFF".
  void SetAttributeNoColor(const std::string& name);
  // "width" = the float and " mm".
  void SetWidthMm(float width);

  // Getters by attribute path ("tag/name", "tag?1/name", "name"); a missing
  // attribute, path step or unreadable value gives the default.
  bool GetAttribute(const std::string& path, std::wstring* out) const;
  std::wstring GetAttributeString(const std::string& path) const;
  std::string GetAttributeUtf8(const std::string& path) const;
  int32_t GetAttributeInt(const std::string& path) const;
  bool GetAttributeBool(const std::string& path) const { return GetAttributeInt(path) != 0; }
  uint32_t GetAttributeUInt(const std::string& path) const;
  int64_t GetAttributeLong(const std::string& path) const;
  float GetAttributeFloat(const std::string& path) const;
  HwpxColor GetAttributeColor(const std::string& path) const;
  HwpxColor4 GetAttributeColor4(const std::string& path) const;
  float GetWidthMm() const;
  bool HasAttribute(const std::string& name) const { return attributes_.count(name) != 0; }

  // Children. AddChild ignores null; with `replaceSameTag` the first child
  // of the same tag is replaced in place (nothing changes when it is this
  // very object). Answers the child kept.
  CHwpxNode* AddChild(std::shared_ptr<CHwpxNode> child, bool replaceSameTag = false);
  void AddTextChild(const std::wstring& text);
  // Clears the own text and the text children, then appends `text`.
  void SetText(const std::wstring& text);
  void ClearText();
  // Appends the text of this text node, or of the direct text children.
  void GetText(std::wstring* out) const;
  std::wstring GetText() const;
  size_t FindChildren(const std::string& tag, std::vector<std::shared_ptr<CHwpxNode>>* out) const;
  CHwpxNode* FindChild(const std::string& tag, int64_t index = 0) const;
  size_t CountChildren(const std::string& tag) const;
  CHwpxNode* GetChild(int64_t index) const;
  void RemoveChildren(const std::string& tag);
  void ClearChildren() { children_.clear(); }
  void ClearAttributes() { attributes_.clear(); }
  void Clear();

  // A TinyXML node for this subtree, owned by the caller; with `element`
  // the attributes and children go into that element, which is returned.
  // Null for a text node without text.
  TiXmlNode* ToXml(TiXmlElement* element = nullptr);

  // Structural equality: tag, kind, attributes (without this class's typed
  // names), text and children compared in tag order. The children of both
  // nodes keep their own order.
  bool Equals(const CHwpxNode* other) const;

 protected:
  // Names kept out of the map when reading (held in typed fields).
  void AddTypedAttributeName(const std::string& name);

  std::map<std::string, std::wstring> attributes_;
  std::vector<std::shared_ptr<CHwpxNode>> children_;

 private:
  TiXmlNode* ToXmlAt(TiXmlElement* element, int depth);
  bool EqualsAt(const CHwpxNode* other, int depth) const;
  const std::wstring* FindAttribute(const std::string& path) const;

  int32_t kind_;
  std::string tag_;
  std::wstring text_;
  std::vector<std::string> typedAttributeNames_;
};

// An element with an "id" (kind 1).
class CHwpxIdItem : public CHwpxNode {
 public:
  CHwpxIdItem(std::string tag, int32_t id) : CHwpxNode(std::move(tag), kHwpxIdItemNode), id_(id) {}

  int32_t Id() const { return id_; }
  void SetId(int32_t id) { id_ = id; }
  void WriteAttributes() override { SetAttributeInt("id", id_); }
  bool ReadXmlTyped(const TiXmlNode* node) override;

 private:
  int32_t id_;
};

// A list element that writes its number of children under `countName`
// (kind 2 for "itemCnt"); it takes only children tagged `itemTag`.
class CHwpxItemList : public CHwpxNode {
 public:
  CHwpxItemList(std::string tag, std::string itemTag, std::string countName = "itemCnt",
                int32_t kind = kHwpxItemListNode)
      : CHwpxNode(std::move(tag), kind), itemTag_(std::move(itemTag)), countName_(std::move(countName)) {}

  const std::string& ItemTag() const { return itemTag_; }
  // Appends `child` when its tag is the item tag; false (the caller keeps
  // it) otherwise.
  bool AddItem(std::shared_ptr<CHwpxNode> child);
  size_t GetItemCount() const { return Children().size(); }
  void WriteAttributes() override { SetAttributeLong(countName_, static_cast<int64_t>(children_.size())); }
  bool ReadXmlTyped(const TiXmlNode* node) override;

 private:
  std::string itemTag_;
  std::string countName_;
};

}  // namespace hwpx_iterator
