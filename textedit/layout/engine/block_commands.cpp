/*
 * Carries out the undoable edits of blocks and paragraphs, and keeps a block's set of decoration
 * positions beside the page model's reference counts. An exchange swaps the command's stored value
 * with the live field, so the same step serves to apply and to revert. The line-pattern commands
 * keep page objects and look up their positions when they run, since a position may have changed
 * by then. Attaching is recorded as two commands, first the set entry and then the count.
 */
#include "textedit/layout/engine/block_commands.h"

#include <utility>

#include "platform/pdf/page/pdfium_page.h"

#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/text_edit_page.h"

namespace textedit {

namespace {

void AddReference(CTextEditPage* model, CPdfiumPageObject* object) { model->AddLinePatternRef(object); }

// An object with no entry is left alone, and releasing never leaves a count of 0 in the map: 2
// becomes 1, while 1 erases the entry. ReleaseLinePatternRef relies on this when it takes a
// missing entry to mean that no block holds the object.
void ReleaseReference(CTextEditPage* model, CPdfiumPageObject* object) {
  auto& counts = model->GetLinePatternCounts();
  auto it = counts.find(object);
  if (it == counts.end()) return;
  if (it->second <= 1) {
    counts.erase(it);
  } else {
    --it->second;
  }
}

// The page's object list of the block's model; null without one.
CPdfiumPageObjects* BlockPage(const CBaseBlock* block) {
  CTextEditPage* model = GetOwnerModel(block);
  return model ? model->GetPage() : nullptr;
}

}  // namespace

CSetLinePatternsCommand::CSetLinePatternsCommand(std::weak_ptr<CTextEditPage> model, CBaseBlock* block,
                                                 const CLinePatternSet& patterns)
    : CExchangeCommand(std::move(model)), block_(block) {
  for (PdfiumObjectPosition p : patterns) {
    if (p) objects_.push_back(p->object);
  }
}

void CSetLinePatternsCommand::Exchange() {
  // The current objects are collected before the swap, since afterwards the set holds the new
  // positions. Without a page list the block ends up with an empty set, and objects_ still
  // receives the previous objects.
  std::vector<CPdfiumPageObject*> current;
  for (PdfiumObjectPosition p : block_->linePatterns) {
    if (p) current.push_back(p->object);
  }
  CLinePatternSet next;
  if (CPdfiumPageObjects* list = BlockPage(block_)) {
    for (CPdfiumPageObject* object : objects_) {
      if (PdfiumObjectPosition p = list->Find(object)) next.insert(p);
    }
  }
  block_->linePatterns.swap(next);
  objects_.swap(current);
}

void CSetBlockOwnerCommand::Exchange() { std::swap(block_->owner, owner_); }

void CSetBlockRectCommand::Exchange() { std::swap(block_->bounds, rect_); }

const void* CSetBlockRectCommand::GetSwappedField() const { return &block_->bounds; }

void CSetParagraphFormatValueCommand::Exchange() {
  std::swap(field_ == kSpaceBefore ? paragraph_->spaceBefore : paragraph_->offsetToNext, value_);
}

void CAttachLinePatternCommand::DoApply() {
  CPdfiumPageObjects* list = BlockPage(block_);
  if (PdfiumObjectPosition p = list ? list->Find(object_) : nullptr) block_->linePatterns.insert(p);
}

void CAttachLinePatternCommand::DoRevert() {
  for (auto it = block_->linePatterns.begin(); it != block_->linePatterns.end(); ++it) {
    if (*it && (*it)->object == object_) {
      block_->linePatterns.erase(it);
      return;
    }
  }
}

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
  // Worked out before the command is recorded, because recording applies it and a count of 1 would
  // by then have lost its entry, leaving `it` invalid.
  const bool last = it == counts.end() || it->second == 1;
  RecordCommand(group, std::make_unique<CReleaseLinePatternRefCommand>(reference, object));
  return last;
}

}  // namespace textedit
