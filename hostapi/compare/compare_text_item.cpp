/*
 * Presents one element of a page's text model as a comparable item made of its non-empty text
 * runs. BuildChildren descends from the element through blocks, paragraphs and lines and collects
 * the runs in reading order. ComputeHash condenses the hashes of those runs into one value and
 * keeps a sorted copy of them. IsSame uses the combined hash as a quick rejection before comparing
 * run by run, while IsSimilar works on the sorted copies alone and so depends on both hashes
 * having been computed earlier.
 */
#include "hostapi/compare/compare_text_item.h"

#include <algorithm>
#include <new>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_document_compare.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/base/geometry_casts.h"
#include "hostapi/compare/compare_predicates.h"
#include "hostapi/compare/text_run_item.h"
#include "textedit/layout/engine/edit_line.h"
#include "textedit/layout/engine/edit_paragraph.h"
#include "textedit/layout/engine/base_block.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/text_run.h"

namespace textedit::compare {

namespace {

constexpr float kTopOrderTolerance = 1e-5f;
constexpr float kBlockOrderDistance = 10.0f;

// The block's cached extent, computed and stored when empty.
CPdfiumRect BlockExtent(textedit::CBaseBlock* block) {
  // This writes into the shared text model, so later callers reuse the stored extent. A block
  // whose extent stays empty is computed again on each call.
  if (block->bounds.IsEmpty()) block->bounds = textedit::ComputeElementsExtent(block);
  return block->bounds;
}

// The sorts below take their keys from boxes mapped here, so reading order follows the item's
// matrix and not the raw model coordinates.
PdfRect MapBox(const CPdfiumRect& box, const PdfMatrix& matrix) {
  return CastToPublicRect(CastToEngineMatrix(matrix).TransformRect(box));
}

}  // namespace

// `element_` carries plain pointers into the text model; holding `model_` keeps their targets
// alive as long as the item.
CCompareTextItem::CCompareTextItem(const CCompareTextElement& element, std::shared_ptr<CCompareState> state,
                                   std::shared_ptr<CCompareFontRecordMap> fonts,
                                   std::shared_ptr<CTextEditPage> model, uint32_t pageIndex,
                                   const PdfMatrix& matrix)
    : CCompareItem(pageIndex, std::move(state), matrix), element_(element), fonts_(std::move(fonts)),
      model_(std::move(model)) {}

// Tests run from the widest element to the narrowest, as in GetBBox and BuildChildren. An element
// with no pointer set counts as a line.
int32_t CCompareTextItem::GetKind() {
  if (element_.direction) return kPdfCompareDirectionGroup;
  if (element_.block) return kPdfCompareBlock;
  if (element_.paragraph) return kPdfCompareParagraph;
  return kPdfCompareLine;
}

PdfRect CCompareTextItem::GetBBox() {
  CPdfiumRect box;
  if (element_.direction) {
    bool empty = true;
    for (const auto& block : element_.direction->blocks) {
      if (!block) continue;
      const CPdfiumRect extent = BlockExtent(block.get());
      // Until a block with a real extent turns up, each extent replaces the box instead of being
      // joined to it. With two empty blocks followed by a filled one, the result is exactly the
      // third block's extent.
      if (empty) {
        box = extent;
        empty = box.IsEmpty();
      } else {
        box.Union(extent);
      }
    }
  } else if (element_.block) {
    box = BlockExtent(element_.block);
  } else if (element_.paragraph) {
    box = element_.paragraph->GetCachedBounds();
  } else if (element_.line) {
    box = element_.line->bounds;
  }
  return MapBox(box, GetMatrix());
}

void CCompareTextItem::AddLineRuns(textedit::CEditLine* line, CCompareItemList* runs) {
  if (!line) return;
  for (const auto& run : line->items) {
    if (!run) continue;
    PdfRef<CCompareItem> item(NewTextRunItem(run.get(), line, GetStatePtr(), fonts_, model_, GetPageIndex(), GetMatrix()));
    if (!item) continue;
    // Runs without text become no child, so they affect neither the hash nor the run count that
    // IsSame compares. The cast holds because NewTextRunItem made the item.
    if (static_cast<CTextRunItem*>(item.Get())->GetRunText().empty()) continue;
    runs->push_back(std::move(item));
  }
}

void CCompareTextItem::AddParagraphRuns(textedit::CEditParagraph* paragraph, CCompareItemList* runs) {
  if (!paragraph) return;
  for (const auto& line : paragraph->lines) AddLineRuns(line.get(), runs);
}

void CCompareTextItem::AddBlockRuns(textedit::CBaseBlock* block, CCompareItemList* runs) {
  if (!block) return;
  struct Entry {
    textedit::CEditParagraph* paragraph;
    float top;
  };
  std::vector<Entry> order;
  for (const auto& paragraph : block->paragraphs) {
    if (!paragraph) continue;
    order.push_back({paragraph.get(), MapBox(paragraph->GetCachedBounds(), GetMatrix()).top});
  }
  // The higher top goes first: tops of 650 and 700 are visited as 700, 650. Paragraphs with equal
  // tops keep the model's order, because the sort is stable.
  std::stable_sort(order.begin(), order.end(),
                   [](const Entry& a, const Entry& b) { return a.top - b.top >= kTopOrderTolerance; });
  for (const Entry& entry : order) AddParagraphRuns(entry.paragraph, runs);
}

std::shared_ptr<CCompareChildren> CCompareTextItem::BuildChildren() {
  // Running out of memory while the lists grow gives null instead of an exception; ComputeHash and
  // IsSame treat null children as an element without runs.
  try {
    auto children = std::make_shared<CCompareChildren>();
    // The lookup creates the list, so the key exists even when no run is added.
    CCompareItemList& runs = (*children)[kPdfCompareTextRun];
    if (element_.direction) {
      struct Entry {
        textedit::CBaseBlock* block;
        float left;
      };
      std::vector<Entry> order;
      for (const auto& block : element_.direction->blocks) {
        if (!block) continue;
        order.push_back({block.get(), MapBox(BlockExtent(block.get()), GetMatrix()).left});
      }
      // The block further right goes first once the left edges differ by at least 10: lefts of 100
      // and 300 are visited as 300, 100, while 100 and 105 stay in model order.
      std::stable_sort(order.begin(), order.end(),
                       [](const Entry& a, const Entry& b) { return a.left - b.left >= kBlockOrderDistance; });
      for (const Entry& entry : order) AddBlockRuns(entry.block, &runs);
    } else if (element_.block) {
      AddBlockRuns(element_.block, &runs);
    } else if (element_.paragraph) {
      AddParagraphRuns(element_.paragraph, &runs);
    } else {
      AddLineRuns(element_.line, &runs);
    }
    return children;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

uint32_t CCompareTextItem::ComputeHash() {
  const CCompareChildren* children = GetChildren();
  std::vector<uint32_t> signature;
  signature.push_back(1);
  if (children) {
    auto it = children->find(kPdfCompareTextRun);
    if (it != children->end()) {
      for (const auto& run : it->second) signature.push_back(run->GetHash());
    }
  }
  // The first slot, reserved above, receives the length including itself: two runs hashing to A
  // and B give 3, A, B, and 12 bytes are hashed. Run order matters here, so swapped runs normally
  // give another hash.
  signature[0] = static_cast<uint32_t>(signature.size());
  const uint32_t hash = HashBytes(signature.data(), signature.size() * sizeof(uint32_t));
  // The length slot is left out, and sorting drops the reading order, which similarity does not
  // consider.
  runHashes_.assign(signature.begin() + 1, signature.end());
  std::sort(runHashes_.begin(), runHashes_.end());
  // Tells an element without runs, whose list is empty too, from one whose hash has not been
  // computed yet.
  hasSignature_ = true;
  return hash;
}

bool CCompareTextItem::IsSame(CCompareItem* other) {
  if (!other || other->GetKind() != GetKind()) return false;
  if (other->GetHash() != GetHash()) return false;
  // Gives runsOf something to refer to when there are no children or no run list; being static, it
  // outlives the returned reference.
  static const CCompareItemList kNone;
  auto runsOf = [](CCompareItem* item) -> const CCompareItemList& {
    const CCompareChildren* children = item->GetChildren();
    if (!children) return kNone;
    auto it = children->find(kPdfCompareTextRun);
    return it == children->end() ? kNone : it->second;
  };
  const CCompareItemList& mine = runsOf(this);
  const CCompareItemList& theirs = runsOf(other);
  if (mine.size() != theirs.size()) return false;
  // Different runs can share a hash, so equal hashes alone do not settle it; runs are compared
  // pairwise in reading order.
  for (size_t i = 0; i < mine.size(); ++i) {
    if (!mine[i]->IsSame(theirs[i].Get())) return false;
  }
  return true;
}

bool CCompareTextItem::IsSimilar(CCompareItem* other) {
  if (!other || other->GetKind() != GetKind()) return false;
  auto* that = dynamic_cast<CCompareTextItem*>(other);
  // Without both signatures the answer is false; no hash is computed here.
  if (!that || !hasSignature_ || !that->hasSignature_) return false;
  return SortedHashOverlap(runHashes_, that->runHashes_);
}

CCompareTextItem* NewTextItem(const CCompareTextElement& element, std::shared_ptr<CCompareState> state,
                              std::shared_ptr<CCompareFontRecordMap> fonts, std::shared_ptr<CTextEditPage> model,
                              uint32_t pageIndex, const PdfMatrix& matrix) {
  // The nothrow form yields null on failure, which is recorded as the last error and passed on to
  // the caller.
  auto* item = new (std::nothrow)
      CCompareTextItem(element, std::move(state), std::move(fonts), std::move(model), pageIndex, matrix);
  if (!item) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return item;
}

}  // namespace textedit::compare
