/*
 * Lets comparison code be driven without a PDF: equality, similarity and hash are answered from
 * strings the test chooses, and children are those stored beforehand. CFakeSequence keeps the
 * items alive while their raw pointers are in use, and CScriptedProgress records positions and
 * asks to stop at a set query.
 */
#pragma once

// Scripted comparison items: content is a string (hash and equality), a
// similarity key, bounds, a page index and optional children.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostapi/compare/compare_item.h"
#include "hostapi/compare/compare_predicates.h"
#include "hostapi/compare/compare_state.h"

namespace textedit::compare::testing {

class CFakeItem final : public CCompareItem {
 public:
  CFakeItem(int32_t kind, std::string text, std::shared_ptr<CCompareState> state, uint32_t page = 0,
            PdfRect box = {}, std::string similar = {})
      : CCompareItem(page, std::move(state), PdfMatrix{}),
        kind_(kind),
        text_(std::move(text)),
        similar_(std::move(similar)),
        box_(box) {}

  int32_t GetKind() override { return kind_; }
  PdfRect GetBBox() override { return box_; }
  bool IsSame(CCompareItem* other) override {
    // Cast without a check, so fakes may only be compared with fakes.
    auto* fake = static_cast<CFakeItem*>(other);
    return other->GetKind() == kind_ && fake->text_ == text_;
  }
  bool IsSimilar(CCompareItem* other) override {
    auto* fake = static_cast<CFakeItem*>(other);
    // An item with an empty key is similar to nothing, itself included.
    return !similar_.empty() && fake->similar_ == similar_;
  }
  bool CompareWhole(CCompareItem*, IPdfProgress*) override { return false; }

  // Children must be added before they are built, since BuildChildren hands out a copy.
  void AddChild(CFakeItem* child) { children_[child->GetKind()].emplace_back(child); }
  const std::string& Text() const { return text_; }
  // Shows a test how often the children were really built.
  int builds = 0;

 protected:
  // Leaves out the kind, so items of different kinds can share a hash and IsSame must separate
  // them.
  uint32_t ComputeHash() override { return HashBytes(text_.data(), text_.size()); }
  std::shared_ptr<CCompareChildren> BuildChildren() override {
    ++builds;
    return std::make_shared<CCompareChildren>(children_);
  }

 private:
  ~CFakeItem() override = default;

  int32_t kind_;
  std::string text_;
  std::string similar_;
  PdfRect box_;
  CCompareChildren children_;
};

// Owns a sequence of items and hands out their pointers.
struct CFakeSequence {
  std::vector<PdfRef<CCompareItem>> owned;
  std::vector<CCompareItem*> items;
  CFakeItem* Add(CFakeItem* item) {
    owned.emplace_back(item);
    items.push_back(item);
    return item;
  }
};

// A progress sink that counts its calls and can ask to stop after a number
// of stop queries.
class CScriptedProgress final : public IPdfProgress {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return ++refs; }
  // Never deletes, so the object can live on the stack.
  int64_t Release() override { return --refs; }
  // With stopAfter at 2, the third query is the first to answer true.
  bool IsStopRequested() override { return ++queries > stopAfter; }
  void SetRange(float, float) override {}
  void SetPosition(float position) override {
    positions.push_back(position);
    if (position > highest) highest = position;
  }

  int64_t refs = 1;
  long queries = 0;
  long stopAfter = 1L << 60;
  float highest = 0;
  std::vector<float> positions;
};

}  // namespace textedit::compare::testing
