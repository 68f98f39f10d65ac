/*
 * Carries out and takes back the recorded changes to a block's decoration paths, its rectangle and
 * a paragraph's spacing. An exchange swaps the stored value with the live one, so a second run
 * restores the first state. The set of positions on the block and the use counts on the model are
 * separate state: attaching a path changes both, and the reference commands do nothing once the
 * model is gone.
 */
#include "textedit/layout/block_commands.h"

#include <utility>

#include "textedit/layout/edit_records.h"
#include "textedit/layout/text_edit_page.h"

namespace textedit {

namespace {

void AddReference(CTextEditPage* model, CPdfiumPageObject* object) { model->AddLinePatternRef(object); }

void ReleaseReference(CTextEditPage* model, CPdfiumPageObject* object) {
  auto& counts = model->GetLinePatternCounts();
  auto it = counts.find(object);
  if (it == counts.end()) return;
  // The last use erases the entry instead of leaving a zero behind.
  if (it->second <= 1) {
    counts.erase(it);
  } else {
    --it->second;
  }
}

}  // namespace

void CSetLinePatternsCommand::Exchange() { block_->linePatterns.swap(patterns_); }

void CSetBlockRectCommand::Exchange() { std::swap(block_->bounds, rect_); }

void CSetParagraphFormatValueCommand::Exchange() {
  std::swap(field_ == kSpaceBefore ? paragraph_->spaceBefore : paragraph_->offsetToNext, value_);
}

void CAttachLinePatternCommand::DoApply() { block_->linePatterns.insert(position_); }

void CAttachLinePatternCommand::DoRevert() { block_->linePatterns.erase(position_); }

void CAddLinePatternRefCommand::DoApply() {
  if (auto model = model_.lock()) AddReference(model.get(), object_);
}

void CAddLinePatternRefCommand::DoRevert() {
  if (auto model = model_.lock()) ReleaseReference(model.get(), object_);
}

void CReleaseLinePatternRefCommand::DoApply() {
  if (auto model = model_.lock()) ReleaseReference(model.get(), object_);
}

void CReleaseLinePatternRefCommand::DoRevert() {
  if (auto model = model_.lock()) AddReference(model.get(), object_);
}

void AddLinePattern(CBaseBlock* block, PdfiumObjectPosition position) {
  if (!position) return;
  block->linePatterns.insert(position);
  if (CTextEditPage* model = GetOwnerModel(block)) model->AddLinePatternRef(position->object);
}

// The undoable counterpart of AddLinePattern: set and count change through one command each.
void AttachLinePattern(CBaseBlock* block, PdfiumObjectPosition position, CUndoGroup* group) {
  if (!position) return;
  auto model = TakeModelReference(GetOwnerModel(block));
  RecordCommand(group, std::make_unique<CAttachLinePatternCommand>(model, block, position));
  RecordCommand(group, std::make_unique<CAddLinePatternRefCommand>(model, position->object));
}

bool ReleaseLinePatternRef(CTextEditPage* model, CPdfiumPageObject* object, CUndoGroup* group) {
  auto reference = TakeModelReference(model);
  const auto& counts = model->GetLinePatternCounts();
  auto it = counts.find(object);
  // Decided before the release is recorded, since recording applies it and may erase the entry
  // `it` points to. A count of 2 gives false; 1 or no entry gives true.
  const bool last = it == counts.end() || it->second == 1;
  RecordCommand(group, std::make_unique<CReleaseLinePatternRefCommand>(reference, object));
  return last;
}

}  // namespace textedit
