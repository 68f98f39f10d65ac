#include "writers/ooxml/xml_document.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "writers/ooxml/xml_block_recycler.h"

namespace {

constexpr char kEmptyText[] = "";

// The slot of a pointer in a table of 2^bits slots (Fibonacci hashing).
size_t PointerSlot(const void* pointer, unsigned bits) {
  return static_cast<size_t>((reinterpret_cast<uintptr_t>(pointer) * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

// The order keys of the nodes that have one, in one open-addressed table:
// linear probing, removal by shifting the entries after it back.
class COrderKeyTable {
 public:
  uint16_t Find(const XmlNodeRecord* node) const {
    if (count_ == 0) return 0;
    for (size_t i = PointerSlot(node, bits_);; i = (i + 1) & Mask()) {
      if (entries_[i].node == node) return entries_[i].key;
      if (!entries_[i].node) return 0;
    }
  }

  void Set(const XmlNodeRecord* node, uint16_t key) {
    if ((count_ + 1) * 4 > entries_.size() * 3) Grow();
    for (size_t i = PointerSlot(node, bits_);; i = (i + 1) & Mask()) {
      Entry& entry = entries_[i];
      if (entry.node == node) {
        entry.key = key;
        return;
      }
      if (!entry.node) {
        entry = Entry{node, key};
        ++count_;
        return;
      }
    }
  }

  void Erase(const XmlNodeRecord* node) {
    if (count_ == 0) return;
    size_t hole = PointerSlot(node, bits_);
    for (; entries_[hole].node != node; hole = (hole + 1) & Mask()) {
      if (!entries_[hole].node) return;
    }
    // Every later entry of the run whose home slot is not between the hole
    // and itself moves into the hole, so that probes still reach it.
    for (size_t next = (hole + 1) & Mask(); entries_[next].node; next = (next + 1) & Mask()) {
      const size_t home = PointerSlot(entries_[next].node, bits_);
      const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
      if (!stays) {
        entries_[hole] = entries_[next];
        hole = next;
      }
    }
    entries_[hole] = Entry{};
    --count_;
  }

  // Empties the table, keeping its slots for the next nodes.
  void Clear() {
    if (count_ != 0) std::fill(entries_.begin(), entries_.end(), Entry{});
    count_ = 0;
  }

 private:
  struct Entry {
    const XmlNodeRecord* node = nullptr;
    uint16_t key = 0;
  };
  static constexpr unsigned kFirstBits = 10;

  size_t Mask() const { return entries_.size() - 1; }

  void Grow() {
    std::vector<Entry, CXmlBlockAllocator<Entry>> old = std::move(entries_);
    bits_ = old.empty() ? kFirstBits : bits_ + 1;
    entries_.assign(size_t{1} << bits_, Entry{});
    count_ = 0;
    for (const Entry& entry : old) {
      if (entry.node) Set(entry.node, entry.key);
    }
  }

  std::vector<Entry, CXmlBlockAllocator<Entry>> entries_;
  unsigned bits_ = 0;
  size_t count_ = 0;
};

// The last name copies handed out, by the address and length of the text
// asked for (names are mostly literals, asked for again and again); a slot
// counts only while its copy still reads as the text asked for.
struct NameSlot {
  const char* source = nullptr;
  size_t size = 0;
  const char* copy = nullptr;
};
constexpr unsigned kNameSlotBits = 8;

}  // namespace

// The document and its first pool block, and the blocks its pool takes
// later, come from the recycler and go back to it.
struct CXmlDocument::Impl {
  static void* operator new(size_t size) { return CXmlBlockRecycler::Take(size); }
  static void operator delete(void* block, size_t size) noexcept { CXmlBlockRecycler::Give(block, size); }

  Impl() { document.set_allocator(&CXmlBlockRecycler::TakeUnsized, &CXmlBlockRecycler::GiveUnsized); }

  rapidxml::xml_document<char> document;
  // Only keys other than 0 are stored.
  COrderKeyTable orderKeys;
  // One pool copy per distinct node or attribute name, shared by every
  // record of that name: the keys view those copies.
  std::unordered_map<std::string_view, const char*> names;
  std::array<NameSlot, size_t{1} << kNameSlotBits> nameSlots{};
};

// Default-initialised, not value-initialised: the document's 64 KiB static
// pool is handed out only as it is written, so it is never cleared first.
CXmlDocument::CXmlDocument() : impl_(new Impl) {}

CXmlDocument::~CXmlDocument() { Clear(); }

XmlNodeRecord* CXmlDocument::GetNode() const { return &impl_->document; }

rapidxml::xml_document<char>* CXmlDocument::GetLibraryDocument() const { return &impl_->document; }

const char* CXmlDocument::CopyText(std::string_view text) {
  if (text.empty()) return kEmptyText;
  char* copy = impl_->document.allocate_string(nullptr, text.size() + 1);
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

const char* CXmlDocument::CopyName(std::string_view name) {
  if (name.empty()) return kEmptyText;
  NameSlot& slot = impl_->nameSlots[PointerSlot(name.data(), kNameSlotBits)];
  if (slot.source == name.data() && slot.size == name.size() && std::memcmp(slot.copy, name.data(), name.size()) == 0)
    return slot.copy;
  const char* copy = nullptr;
  auto found = impl_->names.find(name);
  if (found != impl_->names.end()) {
    copy = found->second;
  } else {
    copy = CopyText(name);
    impl_->names.emplace(std::string_view(copy, name.size()), copy);
  }
  slot = NameSlot{name.data(), name.size(), copy};
  return copy;
}

XmlNodeRecord* CXmlDocument::NewNode(XmlNodeType type, std::string_view name, std::string_view value) {
  const char* n = CopyName(name);
  const char* v = CopyText(value);
  XmlNodeRecord* node = impl_->document.allocate_node(static_cast<rapidxml::node_type>(type));
  node->name(n, name.size());
  node->value(v, value.size());
  return node;
}

XmlAttributeRecord* CXmlDocument::NewAttribute(std::string_view name, std::string_view value) {
  const char* n = CopyName(name);
  const char* v = CopyText(value);
  XmlAttributeRecord* attribute = impl_->document.allocate_attribute();
  attribute->name(n, name.size());
  attribute->value(v, value.size());
  return attribute;
}

XmlNodeRecord* LastChildOf(const XmlNodeRecord* node) {
  return node && node->first_node() ? node->last_node() : nullptr;
}

uint16_t CXmlDocument::GetOrderKey(const XmlNodeRecord* node) const { return impl_->orderKeys.Find(node); }

void CXmlDocument::SetOrderKey(const XmlNodeRecord* node, uint16_t key) {
  if (!node) return;
  if (key == 0) {
    impl_->orderKeys.Erase(node);
  } else {
    impl_->orderKeys.Set(node, key);
  }
}

void CXmlDocument::Clear() noexcept {
  if (!impl_) return;
  impl_->orderKeys.Clear();
  impl_->names.clear();
  impl_->nameSlots.fill(NameSlot{});
  impl_->document.clear();
}
