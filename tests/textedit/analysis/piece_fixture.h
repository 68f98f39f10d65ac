/*
 * Builds text pieces, run elements and line items from chosen geometry, so that analysis rules can
 * be tested without a PDF page. The fakes answer with the values they were given, while MakeLine
 * fills a real CLineItem and runs the library's own measuring functions over it. Those results are
 * stored in the item, so a piece needs its final box and text before it goes into MakeLine. Runs
 * are not created there; a test that needs them appends them to the finished item.
 */
#pragma once

// Pieces and line items of given geometry for the analysis tests.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "textedit/analysis/item_measures.h"
#include "textedit/analysis/line_item.h"
#include "textedit/analysis/run_element.h"
#include "textedit/analysis/text_piece.h"

namespace textedit::analysis::testing {

class FakePiece : public CTextPiece {
 public:
  FakePiece(CPdfiumRect rect, std::wstring text, float spaceWidth, float fontSize = 0.0f, int32_t order = 0)
      : rect_(rect), text_(std::move(text)), spaceWidth_(spaceWidth), order_(order) {
    style_.fontSize = fontSize;
    // Puts the base line on the bottom edge of the box. A test that needs the two apart calls
    // SetOrigin afterwards.
    origin_ = CPdfiumPoint(rect.left, rect.bottom);
  }

  const CPdfiumRect* GetBox() const override { return &rect_; }
  const CPdfiumRect* GetRect() const override { return &rect_; }
  CPdfiumPoint GetOrigin() const override { return origin_; }
  // A character width of 0 means "not set" and falls back to the space width, so a true width of 0
  // cannot be expressed.
  float GetCharWidth() const override { return charWidth_ > 0 ? charWidth_ : spaceWidth_; }
  float GetSpaceWidth() const override { return spaceWidth_; }
  int32_t GetCharCount() const override { return static_cast<int32_t>(text_.size()); }
  const std::wstring& GetText() const override { return text_; }
  int32_t GetOrderIndex() const override { return order_; }
  const TextStyle* GetTextStyle() const override { return &style_; }
  bool IsEdgeLine() const override { return edge_; }
  void SetEdgeLine(bool edge) override { edge_ = edge; }
  uint32_t GetCharCode() const override { return charCode_; }

  void SetOrigin(CPdfiumPoint origin) { origin_ = origin; }
  void SetCharWidth(float width) { charWidth_ = width; }
  void SetFont(const CPdfiumFont* font) { style_.font = font; }
  void SetCharCode(uint32_t code) { charCode_ = code; }

 private:
  CPdfiumRect rect_;
  std::wstring text_;
  float spaceWidth_;
  float charWidth_ = 0.0f;
  int32_t order_;
  CPdfiumPoint origin_;
  TextStyle style_;
  bool edge_ = false;
  uint32_t charCode_ = 0;
};

class FakeRun : public CRunElement {
 public:
  // Without a rectangle the run still returns a valid pointer from GetRect, to a
  // default-constructed box. The one measure serves as both width measure and character width.
  FakeRun(std::wstring text, float size, int32_t order = 0, CPdfiumRect rect = {}, float measure = 0.0f)
      : rect_(rect), text_(std::move(text)), size_(size), order_(order), measure_(measure) {}

  const CPdfiumRect* GetRect() const override { return &rect_; }
  int32_t GetOrderKey() override { return order_; }
  const std::wstring& GetText() const override { return text_; }
  float GetWidthMeasure() const override { return measure_; }
  float GetCharWidth() const override { return measure_; }
  float GetSize() const override { return size_; }
  // An empty text counts as blank too, because the search then finds nothing; a tab does not.
  bool IsBlank() override { return text_.find_first_not_of(L' ') == std::wstring::npos; }

 private:
  CPdfiumRect rect_;
  std::wstring text_;
  float size_;
  int32_t order_;
  float measure_;
};

// The order is left, right, bottom, top, with y growing upwards: Box(0, 40, 0, 10) is 40 wide and
// 10 high.
inline CPdfiumRect Box(float l, float r, float b, float t) { return CPdfiumRect::FromLRBT(l, r, b, t); }

inline std::shared_ptr<FakePiece> MakePiece(CPdfiumRect rect, std::wstring text, float spaceWidth,
                                            float fontSize = 0.0f, int32_t order = 0) {
  return std::make_shared<FakePiece>(rect, std::move(text), spaceWidth, fontSize, order);
}

// A line item over the pieces, completed as the first stage completes it.
inline std::shared_ptr<CLineItem> MakeLine(const std::vector<std::shared_ptr<FakePiece>>& pieces, int32_t kind = 0) {
  auto item = std::make_shared<CLineItem>();
  // The pieces keep the order given; nothing is sorted here. They must be in place before the
  // measuring calls below, which work on the item.
  for (const auto& p : pieces) item->pieces.push_back(p);
  item->kind = kind;
  item->bounds = ComputeItemBounds(*item);
  UpdateItemNumberFlag(item.get());
  item->text = JoinItemText(*item);
  FindExtremePieces(item.get());
  item->charTotal = SumPieceCharCounts(*item);
  return item;
}

}  // namespace textedit::analysis::testing
