#pragma once

// The commands that change the model's owning lists, one family per
// level: direction records of the page model, blocks of a direction
// record, paragraphs of a block, lines of a paragraph, items of a line.
// Each constructor takes the weak page-model reference from the list
// owner (std::bad_weak_ptr when the model is no longer shared) or copies
// the one the caller passes. Insert commands put their entries in on
// Apply and take them out on Revert; remove commands the reverse; move
// commands move entries between two lists and back.

#include <cstdint>
#include <memory>
#include <vector>

#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/list_commands.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {

// The weak references of the list owners' page models.
std::weak_ptr<CTextEditPage> ModelReferenceOf(const CEditLine* line);
std::weak_ptr<CTextEditPage> ModelReferenceOf(const CEditParagraph* paragraph);
std::weak_ptr<CTextEditPage> ModelReferenceOf(const CBaseBlock* block);
std::weak_ptr<CTextEditPage> ModelReferenceOf(const CBaseLineDirection* direction);

// Records the removal of every entry of `list` that `isEmpty` picks, the
// last first; `removal(i)` makes the remove command of entry i.
template <typename T, typename IsEmpty, typename MakeRemoval>
void RecordRemovalOfEmptyEntries(const std::vector<std::unique_ptr<T>>& list, CUndoGroup* group,
                                 const IsEmpty& isEmpty, const MakeRemoval& removal) {
  for (size_t i = list.size(); i-- > 0;) {
    if (i < list.size() && isEmpty(*list[i])) RecordCommand(group, removal(static_cast<uint32_t>(i)));
  }
}

// --- Lines of a paragraph ---
class CInsertLineCommand : public CListEntriesCommand<CEditLine> {
 public:
  CInsertLineCommand(CEditParagraph* paragraph, std::unique_ptr<CEditLine> line, uint32_t index);
  CInsertLineCommand(std::weak_ptr<CTextEditPage> model, CEditParagraph* paragraph, std::unique_ptr<CEditLine> line,
                     uint32_t index);
};

class CRemoveLineCommand : public CListEntriesCommand<CEditLine> {
 public:
  CRemoveLineCommand(CEditParagraph* paragraph, uint32_t index);
  CRemoveLineCommand(std::weak_ptr<CTextEditPage> model, CEditParagraph* paragraph, uint32_t index);
};

class CMoveLinesCommand : public CListMoveCommand<CEditLine> {
 public:
  CMoveLinesCommand(CEditParagraph* source, uint32_t sourceIndex, int64_t count, CEditParagraph* destination,
                    uint32_t destinationIndex);
  CMoveLinesCommand(std::weak_ptr<CTextEditPage> model, CEditParagraph* source, uint32_t sourceIndex, int64_t count,
                    CEditParagraph* destination, uint32_t destinationIndex);
};

// --- Items of a line ---
class CInsertItemCommand : public CListEntriesCommand<CTextRun> {
 public:
  CInsertItemCommand(CEditLine* line, std::unique_ptr<CTextRun> item, uint32_t index);
  CInsertItemCommand(std::weak_ptr<CTextEditPage> model, CEditLine* line, std::unique_ptr<CTextRun> item,
                     uint32_t index);
};

class CRemoveItemCommand : public CListEntriesCommand<CTextRun> {
 public:
  CRemoveItemCommand(CEditLine* line, uint32_t index);
  CRemoveItemCommand(std::weak_ptr<CTextEditPage> model, CEditLine* line, uint32_t index);
};

// Removes items first..last (inclusive).
class CRemoveItemsCommand : public CListEntriesCommand<CTextRun> {
 public:
  CRemoveItemsCommand(CEditLine* line, uint32_t first, uint32_t last);
  CRemoveItemsCommand(std::weak_ptr<CTextEditPage> model, CEditLine* line, uint32_t first, uint32_t last);
};

class CMoveItemsCommand : public CListMoveCommand<CTextRun> {
 public:
  CMoveItemsCommand(CEditLine* source, uint32_t sourceIndex, int64_t count, CEditLine* destination,
                    uint32_t destinationIndex);
  CMoveItemsCommand(std::weak_ptr<CTextEditPage> model, CEditLine* source, uint32_t sourceIndex, int64_t count,
                    CEditLine* destination, uint32_t destinationIndex);
};

// --- Direction records, blocks and paragraphs ---
class CInsertLineDirectionCommand : public CListEntriesCommand<CBaseLineDirection> {
 public:
  CInsertLineDirectionCommand(CTextEditPage* model, std::unique_ptr<CBaseLineDirection> record, uint32_t index);
  CInsertLineDirectionCommand(std::weak_ptr<CTextEditPage> reference, CTextEditPage* model,
                              std::unique_ptr<CBaseLineDirection> record, uint32_t index);
};

class CInsertBlockCommand : public CListEntriesCommand<CBaseBlock> {
 public:
  CInsertBlockCommand(CBaseLineDirection* record, std::unique_ptr<CBaseBlock> block, uint32_t index);
  CInsertBlockCommand(std::weak_ptr<CTextEditPage> model, CBaseLineDirection* record,
                      std::unique_ptr<CBaseBlock> block, uint32_t index);
};

class CRemoveBlockCommand : public CListEntriesCommand<CBaseBlock> {
 public:
  CRemoveBlockCommand(CBaseLineDirection* record, uint32_t index);
  CRemoveBlockCommand(std::weak_ptr<CTextEditPage> model, CBaseLineDirection* record, uint32_t index);
};

// Moves one block to another direction record; the block's owner field
// is left alone.
class CMoveBlockCommand : public CListMoveCommand<CBaseBlock> {
 public:
  CMoveBlockCommand(CBaseLineDirection* source, uint32_t sourceIndex, CBaseLineDirection* destination,
                    uint32_t destinationIndex);
  CMoveBlockCommand(std::weak_ptr<CTextEditPage> model, CBaseLineDirection* source, uint32_t sourceIndex,
                    CBaseLineDirection* destination, uint32_t destinationIndex);
};

class CInsertParagraphCommand : public CListEntriesCommand<CEditParagraph> {
 public:
  CInsertParagraphCommand(CBaseBlock* block, std::unique_ptr<CEditParagraph> paragraph, uint32_t index);
  CInsertParagraphCommand(std::weak_ptr<CTextEditPage> model, CBaseBlock* block,
                          std::unique_ptr<CEditParagraph> paragraph, uint32_t index);
};

class CRemoveParagraphCommand : public CListEntriesCommand<CEditParagraph> {
 public:
  CRemoveParagraphCommand(CBaseBlock* block, uint32_t index);
  CRemoveParagraphCommand(std::weak_ptr<CTextEditPage> model, CBaseBlock* block, uint32_t index);
};

class CInsertParagraphsCommand : public CListEntriesCommand<CEditParagraph> {
 public:
  CInsertParagraphsCommand(CBaseBlock* block, std::vector<std::unique_ptr<CEditParagraph>> paragraphs,
                           uint32_t index);
  CInsertParagraphsCommand(std::weak_ptr<CTextEditPage> model, CBaseBlock* block,
                           std::vector<std::unique_ptr<CEditParagraph>> paragraphs, uint32_t index);
};

// Removes paragraphs first..last (inclusive).
class CRemoveParagraphsCommand : public CListEntriesCommand<CEditParagraph> {
 public:
  CRemoveParagraphsCommand(CBaseBlock* block, uint32_t first, uint32_t last);
  CRemoveParagraphsCommand(std::weak_ptr<CTextEditPage> model, CBaseBlock* block, uint32_t first, uint32_t last);
};

}  // namespace textedit
