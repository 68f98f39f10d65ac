/*
 * Splits a piece list against one rectangle in place: accepted pieces move to the output and the
 * kept ones close the gaps. SetRegion and BuildRules must precede Run, which hands the rectangle
 * to the rules. The fourth conflict ends the walk and reverses the extraction, yet Run still
 * reports success.
 */
#include "textedit/analysis/region_extraction_stage.h"

#include "textedit/analysis/region_rule.h"
#include "textedit/analysis/text_piece.h"

namespace textedit::analysis {

namespace {

// Rejected pieces that the region cuts through this often undo the
// extraction.
constexpr int kConflictLimit = 4;

}  // namespace

bool CRegionExtractionStage::BuildRules() {
  auto* rules = GetRuleSet();
  if (rules == nullptr) return false;
  if (rules->Count() == 0) rules->AddRule(std::make_shared<CRegionRule>());
  return true;
}

bool CRegionExtractionStage::Run(InputList* pieces, OutputList* extracted) {
  auto* rules = GetRuleSet();
  if (rules == nullptr || pieces == nullptr || extracted == nullptr) return false;
  if (!(region_.left < region_.right) || !(region_.bottom < region_.top)) return false;
  if (!rules->SetContext(region_)) return false;
  if (pieces->empty()) return true;
  // The output may already hold pieces, so the undo takes back only those added from here on.
  const size_t start = extracted->size();
  int conflicts = 0;
  // The kept pieces close up in place, in their order, as the walk goes.
  size_t kept = 0;
  size_t i = 0;
  for (; i < pieces->size(); ++i) {
    auto& piece = (*pieces)[i];
    if (rules->Evaluate(piece, nullptr)) {
      extracted->push_back(std::move(piece));
      continue;
    }
    bool stop = false;
    if (const CPdfiumRect* box = piece ? piece->GetBox() : nullptr) {
      CPdfiumRect cut = *box;
      cut.Intersect(region_);
      // Either side suffices: of a 90 by 12 box, a cut of 20 by 12 counts, since 12 exceeds 4.
      if (cut.Width() > box->Width() / 3.0f || cut.Height() > box->Height() / 3.0f) {
        stop = ++conflicts == kConflictLimit;
      }
    }
    if (kept != i) (*pieces)[kept] = std::move(piece);
    ++kept;
    if (stop) {
      ++i;
      break;
    }
  }
  // After an early stop the unexamined tail moves down and keeps its order.
  for (; i < pieces->size(); ++i, ++kept) {
    if (kept != i) (*pieces)[kept] = std::move((*pieces)[i]);
  }
  pieces->resize(kept);
  if (conflicts == kConflictLimit) {
    pieces->insert(pieces->end(), extracted->begin() + static_cast<std::ptrdiff_t>(start), extracted->end());
    extracted->resize(start);
  }
  return true;
}

}  // namespace textedit::analysis
