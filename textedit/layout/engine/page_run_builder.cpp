/*
 * Turns the pieces of a line into run elements and keeps the runs behind them until they are
 * adopted. BuildRuns gathers the text objects in a temporary line, splits it, and moves each item
 * into runs_; slots_ leads from a run's address back to its place there. Runs pile up over several
 * calls, and Attach does not clear them.
 */
#include "textedit/layout/engine/page_run_builder.h"


#include "textedit/analysis/analysis_block.h"
#include "textedit/analysis/block_context.h"
#include "textedit/layout/base/scale_record.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/page_run_element.h"
#include "textedit/layout/engine/page_text_piece.h"

namespace textedit {

CPageRunBuilder::CPageRunBuilder() = default;
CPageRunBuilder::~CPageRunBuilder() = default;

bool CPageRunBuilder::Attach(const std::shared_ptr<analysis::AnalysisBlock>& block) {
  block_ = block;
  return true;
}

bool CPageRunBuilder::BuildRuns(const std::vector<std::shared_ptr<analysis::CTextPiece>>& pieces,
                                std::vector<std::shared_ptr<analysis::CRunElement>>* runs) {
  const analysis::AnalysisBlock* block = block_.get();
  const bool vertical = block && analysis::IsDirectionRotated(block);
  float vVert = 0.5f;
  float vHorz = 0.12f;
  if (block && block->context) {
    vVert = block->context->metrics[SettingIndex(EditSetting::kVerticalDescent)];
    vHorz = block->context->metrics[SettingIndex(EditSetting::kHorizontalDescent)];
  }
  CScaleRecord scale;
  InitCachedScaleRecord(&scale, vertical, vVert, vHorz);
  const CPdfiumMatrix m = analysis::GetBlockTransform(block);
  CEditLine line;
  for (const auto& piece : pieces) {
    const auto* own = dynamic_cast<const CPageTextPiece*>(piece.get());
    if (!own) continue;
    CTextObjectEntry entry;
    entry.object = own->GetEntry().object;
    entry.order = own->GetEntry().order;
    line.entries.push_back(entry);
  }
  line.SplitIntoWords();
  for (auto& item : line.items) {
    if (!item) continue;
    runs->push_back(std::make_shared<CPageRunElement>(item.get(), m, &scale));
    // The size before the push is the new run's slot. Moving the unique_ptr leaves the run's
    // address unchanged, so this key and the element's pointer stay good.
    slots_[item.get()] = runs_.size();
    runs_.push_back(std::move(item));
  }
  line.items.clear();
  return true;
}

std::unique_ptr<CTextRun> CPageRunBuilder::Adopt(CTextRun* run) {
  const auto it = slots_.find(run);
  if (it == slots_.end()) return nullptr;
  std::unique_ptr<CTextRun> out = std::move(runs_[it->second]);
  // The emptied place stays in runs_, because removing it would shift the slots of the later runs.
  slots_.erase(it);
  return out;
}

}  // namespace textedit
