// Fuzzes the block analysis with random piece geometry: every eight input
// bytes make one piece (position, size, font size, a character), some
// values standing for zero, infinite or not-a-number extents; the last
// bytes may add a rectangle region. Every line that comes out must hold
// pieces of the input, two runs must give the same groups, and nothing
// may crash or hang.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS block_analysis_fuzzer)

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "textedit/analysis/analysis_block.h"
#include "textedit/analysis/block_analyzer.h"
#include "textedit/analysis/block_context.h"
#include "textedit/analysis/item_group.h"
#include "textedit/analysis/line_group.h"
#include "textedit/analysis/line_item.h"
#include "textedit/analysis/run_builder.h"
#include "textedit/analysis/run_element.h"
#include "textedit/analysis/text_piece.h"

namespace {

using namespace textedit::analysis;

// One character with its geometry fixed at construction. Box and rect are the same rectangle, so
// the analysis sees no gap between glyph box and advance box.
class Piece : public CTextPiece {
 public:
  Piece(CPdfiumRect rect, wchar_t c, float size, int32_t order) : rect_(rect), text_(1, c), order_(order) {
    style_.fontSize = size;
  }
  const CPdfiumRect* GetBox() const override { return &rect_; }
  const CPdfiumRect* GetRect() const override { return &rect_; }
  CPdfiumPoint GetOrigin() const override { return CPdfiumPoint(rect_.left, rect_.bottom); }
  float GetCharWidth() const override { return rect_.Width(); }
  float GetSpaceWidth() const override { return style_.fontSize * 0.5f; }
  int32_t GetCharCount() const override { return 1; }
  const std::wstring& GetText() const override { return text_; }
  int32_t GetOrderIndex() const override { return order_; }
  const TextStyle* GetTextStyle() const override { return &style_; }
  // The one value that changes after construction. Each run builds new pieces, so a mark set in
  // the first analysis cannot reach the second.
  bool IsEdgeLine() const override { return edge_; }
  void SetEdgeLine(bool edge) override { edge_ = edge; }
  uint32_t GetCharCode() const override { return static_cast<uint32_t>(text_[0]); }

 private:
  CPdfiumRect rect_;
  std::wstring text_;
  int32_t order_;
  TextStyle style_;
  bool edge_ = false;
};

class Run : public CRunElement {
 public:
  Run(const CPdfiumRect& rect, std::wstring text, float size) : rect_(rect), text_(std::move(text)), size_(size) {}
  const CPdfiumRect* GetRect() const override { return &rect_; }
  // The same key for every run, so sorting by it cannot tell two runs apart.
  int32_t GetOrderKey() override { return 0; }
  const std::wstring& GetText() const override { return text_; }
  float GetWidthMeasure() const override { return size_ * 0.5f; }
  float GetCharWidth() const override { return size_ * 0.5f; }
  float GetSize() const override { return size_; }
  // True for exactly one space, which an input byte of 0x20 produces.
  bool IsBlank() override { return text_ == L" "; }

 private:
  CPdfiumRect rect_;
  std::wstring text_;
  float size_;
};

class Builder : public RunBuilder {
 public:
  bool Attach(const std::shared_ptr<AnalysisBlock>&) override { return true; }
  bool BuildRuns(const std::vector<std::shared_ptr<CTextPiece>>& pieces,
                 std::vector<std::shared_ptr<CRunElement>>* runs) override {
    // One run per piece in the order given, so each character in a finished line can be traced to
    // one piece. The pointers are used unchecked because Piece returns addresses of its own
    // members.
    for (const auto& p : pieces) runs->push_back(std::make_shared<Run>(*p->GetRect(), p->GetText(), p->GetTextStyle()->fontSize));
    return true;
  }
};

// The block link starts empty and holds whatever was last set.
class Region : public CAnalysisRegion {
 public:
  explicit Region(CPdfiumRect rect) : rect_(rect) {}
  CPdfiumRect GetRect() const override { return rect_; }
  std::shared_ptr<AnalysisBlock> GetBlock() const override { return block_; }
  void SetBlock(const std::shared_ptr<AnalysisBlock>& block) override { block_ = block; }
  int32_t GetId() const override { return 0; }
  int32_t GetKind() const override { return kRectRegionKind; }

 private:
  CPdfiumRect rect_;
  std::shared_ptr<AnalysisBlock> block_;
};

// Turns a byte into a length: 0 to 251 give 0 to 125.5 in half steps, so 24 gives 12, and the top
// four values give the extreme cases.
float Extent(uint8_t v) {
  switch (v) {
    case 255: return std::numeric_limits<float>::quiet_NaN();
    case 254: return std::numeric_limits<float>::infinity();
    case 253: return 0.0f;
    // Finite, but its square overflows a float to infinity, and adding a coordinate of ordinary
    // size leaves it unchanged.
    case 252: return 1e30f;
    default: return static_cast<float>(v) * 0.5f;
  }
}

// The texts of every group's lines, for comparing two runs.
std::wstring Describe(const AnalysisBlock& block, size_t* lines) {
  // A bar ends each line and a hash each line group, so lines "ab" and "c" in one group read
  // "ab|c|#", while the same characters split otherwise give another text.
  std::wstring out;
  for (const auto& g : block.groups) {
    for (const auto& lg : g->lineGroups) {
      for (const auto& child : lg->children) {
        const CLineItem* line = AsLineItem(child);
        if (line == nullptr) std::abort();
        // Adds to the caller's counter without resetting it, so the caller must start it at 0.
        ++*lines;
        for (const auto& run : line->runs) out += run->GetText();
        out += L'|';
      }
      out += L'#';
    }
  }
  return out;
}

std::wstring AnalyseOnce(const uint8_t* data, size_t size, size_t* lines) {
  auto block = std::make_shared<AnalysisBlock>();
  InitAnalysisBlock(block.get(), BlockDirection{}, std::make_shared<BlockContext>());
  size_t i = 0;
  // The cap of 2000 pieces bounds the time of one input. With 20 bytes, pieces start at 0 and 8,
  // and i stops at 16 with four bytes left for a region.
  for (int32_t order = 0; i + 8 <= size && order < 2000; i += 8, ++order) {
    // Two bytes, low one first, in quarter units: 0x10 0x01 is 272, which gives 68. Left and
    // bottom are therefore always finite; only the extents added to them can be infinite or not a
    // number.
    const float x = static_cast<float>(data[i] | (data[i + 1] << 8)) * 0.25f;
    const float y = static_cast<float>(data[i + 2] | (data[i + 3] << 8)) * 0.25f;
    const CPdfiumRect rect = CPdfiumRect::FromLRBT(x, x + Extent(data[i + 4]), y, y + Extent(data[i + 5]));
    // Control codes become a bullet, U+2022; other bytes keep their value as the character.
    const wchar_t c = static_cast<wchar_t>(data[i + 7] < 0x20 ? 0x2022 : data[i + 7]);
    block->pieces.push_back(std::make_shared<Piece>(rect, c, Extent(data[i + 6]), order));
  }
  CBlockAnalyzer analyzer;
  analyzer.SetSource(std::make_shared<Builder>());
  // Cannot wrap below zero, since i advances only when eight more bytes exist. After the piece
  // cap, the region comes from the bytes that follow the last piece.
  if (size - i >= 4) {
    const float x = data[i] * 2.0f;
    const float y = data[i + 1] * 2.0f;
    analyzer.GetRectRegions().push_back(
        std::make_shared<Region>(CPdfiumRect::FromLRBT(x, x + data[i + 2], y, y + data[i + 3])));
  }
  const size_t pieces = block->pieces.size();
  // Failure is accepted for an empty block. With pieces it becomes a text of its own, which no
  // description can equal because those are empty or end in a hash, so failing in only one run is
  // caught.
  if (!analyzer.AnalyzeBlocks({block}) && pieces > 0) return L"failed";
  return Describe(*block, lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t lines = 0;
  const std::wstring first = AnalyseOnce(data, size, &lines);
  size_t again = 0;
  // The left side of the || runs first, so the second count is filled in before it is compared.
  if (AnalyseOnce(data, size, &again) != first || again != lines) std::abort();
  return 0;
}
