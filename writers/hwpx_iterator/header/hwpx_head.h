#pragma once

// CHwpxHead: the model of header.xml. It starts from the stored template's
// reference list and hands out the ids of character properties, fonts,
// border fills and paragraph properties, adding an entry only when no equal
// one exists (the newest equal entry answers). It also keeps the package's
// binary-data items for the manifest.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "writers/hwpx_iterator/header/head_element.h"
#include "writers/hwpx_iterator/header/para_properties.h"
#include "writers/hwpx_iterator/model/hwpx_node.h"

class TiXmlElement;

namespace hwpx_iterator {

// The character format of one text run.
struct HwpxRunFormat {
  std::wstring font;
  float size = 12.0f;       // points
  uint32_t textColor = 0;   // three low bytes, lowest first
  uint32_t styleBits = 0;   // 1 bold, 2 italic, 4 underline, 8 strikeout
  bool hasHighlight = false;
  uint32_t highlight = 0;
};

// The borders of one table cell, left, right, bottom, top, and its fill.
struct HwpxCellBorders {
  struct Entry {
    uint32_t kindIndex = 0;
    uint32_t color = 0;
  };
  Entry entries[4];
  uint32_t fill = 0;
};

// What a new paragraph property is made of (HWPUNIT).
struct HwpxParaFormat {
  bool hasBox = false;
  int32_t intent = 0;
  int32_t left = 0;
  int32_t right = 0;
  int32_t prev = 0;
  int32_t next = 0;
  HwpxLineSpacing lineSpacing;
};

struct HwpxBinItem {
  std::string id;
  std::string name;
  std::string href;
  std::string mediaType;
  bool isEmbedded = false;
  int32_t pictureId = 0;
};

class CHwpxHead {
 public:
  explicit CHwpxHead(IHwpxCloneOwner* owner = nullptr);
  ~CHwpxHead();
  CHwpxHead(const CHwpxHead&) = delete;
  CHwpxHead& operator=(const CHwpxHead&) = delete;

  // Stores the owner and loads the template the first time.
  void EnsureLoaded(IHwpxCloneOwner* owner);
  // Loads the reference list of `templateText` instead of the stored one
  // (a text that does not parse leaves every list empty).
  void LoadFrom(const std::string& templateText);

  // Replaces every hh:refList of `head` by a plain copy of this model's.
  bool CopyRefListInto(CHwpxNode* head);
  // One opf:item per binary-data item, appended to `manifest`.
  bool WriteManifestItems(TiXmlElement* manifest) const;

  CHwpxNode* AddCharPr(const HwpxRunFormat& run);
  int64_t GetCharPrId(const HwpxRunFormat& run);
  int64_t AddFont(const std::wstring& faceName);
  int64_t AddBorderFill(const HwpxCellBorders& borders);
  CHwpxNode* AddParaPr(const HwpxParaFormat& format);
  int64_t GetParaPrId(const HwpxParaFormat& format);
  int64_t GetStyleId() const { return 0; }
  int64_t GetTabPrId() const { return 0; }
  void AddBinItem(const HwpxBinItem& item) { binItems_.push_back(item); }
  size_t GetBinItemCount() const { return binItems_.size(); }

  CHwpxRefList* RefList() { return head_->GetRefList(); }
  // The element written as header.xml: a fresh head with this model's
  // reference list; secCnt 1 when `packageMode`.
  std::unique_ptr<CHwpxHeadElement> BuildHeadElement(bool packageMode);
  // The XML of header.xml's root, as BuildHeadElement would print it, made
  // without copying the reference list first; owned by the caller.
  TiXmlElement* BuildHeadXml(bool packageMode);

 private:
  void Load(const std::string& text);
  // The element for an input that is not in the memo: built, then
  // de-duplicated against its list.
  CHwpxNode* BuildCharPr(const HwpxRunFormat& run);
  CHwpxNode* BuildBorderFill(const HwpxCellBorders& borders);
  CHwpxNode* BuildParaPr(const HwpxParaFormat& format);
  // Appends `element` to `list` unless an equal entry is there; answers
  // the entry kept.
  CHwpxNode* Deduplicate(HwpxRefListKind kind, std::shared_ptr<CHwpxNode> element);
  // The entry an earlier call with the same input `key` answered, or null.
  // Entries are only ever appended and an equal one is never added twice,
  // so the answer for an input does not change while the list stays.
  CHwpxNode* Remembered(HwpxRefListKind kind, const std::string& key);
  void Remember(HwpxRefListKind kind, std::string key, CHwpxNode* entry);
  // The index of `kind`, emptied when its list was replaced or shrank.
  struct Index;
  Index& IndexOf(HwpxRefListKind kind);

  std::unique_ptr<CHwpxHeadElement> head_;
  std::vector<HwpxBinItem> binItems_;
  IHwpxCloneOwner* owner_;
  bool fontFacesReady_ = false;
  bool loaded_ = false;
  // Per list: the entries by canonical form; rebuilt when the list changed
  // in another way.
  struct Index {
    CHwpxNode* list = nullptr;
    size_t seen = 0;
    // Hash of each entry's canonical form to its positions; a match is
    // confirmed on the forms themselves.
    std::unordered_multimap<size_t, size_t> byForm;
    // Input record to the entry it gave.
    std::unordered_map<std::string, CHwpxNode*> byInput;
  };
  Index indexes_[7];
  IHwpxCloneOwner defaultOwner_;
};

// The stored header.xml template (UTF-8).
const std::string& StoredHeaderTemplate();

}  // namespace hwpx_iterator
