/*
 * Builds the commands that insert, remove or move entries in the owning lists of the text model:
 * line directions on the page, blocks, paragraphs, lines and items. Each command comes down to one
 * of two list commands, CListEntriesCommand for entries put in or taken out and CListMoveCommand
 * for entries passed from one list to another. The constructors come in pairs: the first finds the
 * page model from the owner and delegates to the second, which takes that model reference
 * ready-made. What reaches the base is the address of the owner's list with an index and a count,
 * so the owner itself must not be null.
 */
#include "textedit/layout/engine/element_commands.h"

#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/text_edit_page.h"

namespace textedit {

namespace {

// Wraps a single entry as the list form that held_ takes. The entry is moved in with push_back
// because a braced initializer list would have to copy the unique_ptr, which does not compile. A
// null entry still gives a list of length 1.
template <typename T>
std::vector<std::unique_ptr<T>> One(std::unique_ptr<T> entry) {
  std::vector<std::unique_ptr<T>> list;
  list.push_back(std::move(entry));
  return list;
}

// Number of entries in the inclusive range first..last: 2 and 5 give 4, 3 and 3 give 1. The test
// comes before the subtraction because the operands are unsigned: with first 3 and last 2 the
// difference would wrap to a huge count, where this gives 0.
size_t Span(uint32_t first, uint32_t last) { return last >= first ? static_cast<size_t>(last - first) + 1 : 0; }

}  // namespace

// These overloads reach the page model from whichever level of the tree the owner stands at. The
// result is a weak reference, so holding it does not keep the page model alive.
std::weak_ptr<CTextEditPage> ModelReferenceOf(const CEditLine* line) { return TakeModelReference(GetLineModel(line)); }
// GetParagraphModel gives null for a paragraph with no block or direction record, and that null is
// passed on as it is.
std::weak_ptr<CTextEditPage> ModelReferenceOf(const CEditParagraph* paragraph) {
  return TakeModelReference(GetParagraphModel(paragraph));
}
std::weak_ptr<CTextEditPage> ModelReferenceOf(const CBaseBlock* block) {
  return TakeModelReference(GetOwnerModel(block));
}
// The direction record holds its page directly, so no helper walks up to it; a null record is
// turned into a null model here.
std::weak_ptr<CTextEditPage> ModelReferenceOf(const CBaseLineDirection* direction) {
  return TakeModelReference(direction ? direction->page : nullptr);
}

// An insert command holds its entries until Apply puts them in.
#define TEXTEDIT_INSERT_COMMAND(Class, Owner, Entry, ListField, ModelArg)                                          \
  Class::Class(Owner* owner, std::unique_ptr<Entry> entry, uint32_t index)                                        \
      : Class(ModelReferenceOf(ModelArg), owner, std::move(entry), index) {}                                      \
  Class::Class(std::weak_ptr<CTextEditPage> model, Owner* owner, std::unique_ptr<Entry> entry, uint32_t index)    \
      : CListEntriesCommand<Entry>(std::move(model), &owner->ListField, index, 1, false) {                         \
    held_ = One(std::move(entry));                                                                                \
  }

// A removal leaves held_ alone, since its entry is still in the owner's list at this point and is
// named by index only. The final true marks a removal, where the insert form passes false.
#define TEXTEDIT_REMOVE_COMMAND(Class, Owner, Entry, ListField, ModelArg)                                          \
  Class::Class(Owner* owner, uint32_t index) : Class(ModelReferenceOf(ModelArg), owner, index) {}                  \
  Class::Class(std::weak_ptr<CTextEditPage> model, Owner* owner, uint32_t index)                                  \
      : CListEntriesCommand<Entry>(std::move(model), &owner->ListField, index, 1, true) {}

// The last argument, owner, names the constructor's own parameter, so the owner's type picks the
// ModelReferenceOf overload: the paragraph one for lines, the line one for items, the direction
// one for blocks and the block one for paragraphs.
TEXTEDIT_INSERT_COMMAND(CInsertLineCommand, CEditParagraph, CEditLine, lines, owner)
TEXTEDIT_REMOVE_COMMAND(CRemoveLineCommand, CEditParagraph, CEditLine, lines, owner)
TEXTEDIT_INSERT_COMMAND(CInsertItemCommand, CEditLine, CTextRun, items, owner)
TEXTEDIT_REMOVE_COMMAND(CRemoveItemCommand, CEditLine, CTextRun, items, owner)
TEXTEDIT_INSERT_COMMAND(CInsertBlockCommand, CBaseLineDirection, CBaseBlock, blocks, owner)
TEXTEDIT_REMOVE_COMMAND(CRemoveBlockCommand, CBaseLineDirection, CBaseBlock, blocks, owner)
TEXTEDIT_INSERT_COMMAND(CInsertParagraphCommand, CBaseBlock, CEditParagraph, paragraphs, owner)
TEXTEDIT_REMOVE_COMMAND(CRemoveParagraphCommand, CBaseBlock, CEditParagraph, paragraphs, owner)

#undef TEXTEDIT_INSERT_COMMAND
#undef TEXTEDIT_REMOVE_COMMAND

CInsertLineDirectionCommand::CInsertLineDirectionCommand(CTextEditPage* model,
                                                         std::unique_ptr<CBaseLineDirection> record, uint32_t index)
    : CInsertLineDirectionCommand(TakeModelReference(model), model, std::move(record), index) {}
// Written out rather than made by the macro because the owner is the page model itself: its list
// is reached through GetDirections(), which has to return a reference for the address to be taken,
// and the model needs no lookup.
CInsertLineDirectionCommand::CInsertLineDirectionCommand(std::weak_ptr<CTextEditPage> reference, CTextEditPage* model,
                                                         std::unique_ptr<CBaseLineDirection> record, uint32_t index)
    : CListEntriesCommand<CBaseLineDirection>(std::move(reference), &model->GetDirections(), index, 1, false) {
  held_ = One(std::move(record));
}

// The model is looked up from the source alone; the destination adds only its list and index.
CMoveLinesCommand::CMoveLinesCommand(CEditParagraph* source, uint32_t sourceIndex, int64_t count,
                                     CEditParagraph* destination, uint32_t destinationIndex)
    : CMoveLinesCommand(ModelReferenceOf(source), source, sourceIndex, count, destination, destinationIndex) {}
CMoveLinesCommand::CMoveLinesCommand(std::weak_ptr<CTextEditPage> model, CEditParagraph* source,
                                     uint32_t sourceIndex, int64_t count, CEditParagraph* destination,
                                     uint32_t destinationIndex)
    : CListMoveCommand<CEditLine>(std::move(model), &source->lines, sourceIndex, count, &destination->lines,
                                  destinationIndex) {}

CRemoveItemsCommand::CRemoveItemsCommand(CEditLine* line, uint32_t first, uint32_t last)
    : CRemoveItemsCommand(ModelReferenceOf(line), line, first, last) {}
// Both ends are included: first 2 and last 4 cover three items from index 2, and a last below
// first gives a count of 0.
CRemoveItemsCommand::CRemoveItemsCommand(std::weak_ptr<CTextEditPage> model, CEditLine* line, uint32_t first,
                                         uint32_t last)
    : CListEntriesCommand<CTextRun>(std::move(model), &line->items, first, Span(first, last), true) {}

CMoveItemsCommand::CMoveItemsCommand(CEditLine* source, uint32_t sourceIndex, int64_t count, CEditLine* destination,
                                     uint32_t destinationIndex)
    : CMoveItemsCommand(ModelReferenceOf(source), source, sourceIndex, count, destination, destinationIndex) {}
CMoveItemsCommand::CMoveItemsCommand(std::weak_ptr<CTextEditPage> model, CEditLine* source, uint32_t sourceIndex,
                                     int64_t count, CEditLine* destination, uint32_t destinationIndex)
    : CListMoveCommand<CTextRun>(std::move(model), &source->items, sourceIndex, count, &destination->items,
                                 destinationIndex) {}

CMoveBlockCommand::CMoveBlockCommand(CBaseLineDirection* source, uint32_t sourceIndex,
                                     CBaseLineDirection* destination, uint32_t destinationIndex)
    : CMoveBlockCommand(ModelReferenceOf(source), source, sourceIndex, destination, destinationIndex) {}
// The count is fixed at 1, so moving several blocks takes one command for each.
CMoveBlockCommand::CMoveBlockCommand(std::weak_ptr<CTextEditPage> model, CBaseLineDirection* source,
                                     uint32_t sourceIndex, CBaseLineDirection* destination,
                                     uint32_t destinationIndex)
    : CListMoveCommand<CBaseBlock>(std::move(model), &source->blocks, sourceIndex, 1, &destination->blocks,
                                   destinationIndex) {}

CInsertParagraphsCommand::CInsertParagraphsCommand(CBaseBlock* block,
                                                   std::vector<std::unique_ptr<CEditParagraph>> paragraphs,
                                                   uint32_t index)
    : CInsertParagraphsCommand(ModelReferenceOf(block), block, std::move(paragraphs), index) {}
// The parameter paragraphs hides nothing of the block's list, which is reached as
// block->paragraphs. Its size is read for the base before the body moves the vector into held_;
// after that move the count could no longer be taken from it.
CInsertParagraphsCommand::CInsertParagraphsCommand(std::weak_ptr<CTextEditPage> model, CBaseBlock* block,
                                                   std::vector<std::unique_ptr<CEditParagraph>> paragraphs,
                                                   uint32_t index)
    : CListEntriesCommand<CEditParagraph>(std::move(model), &block->paragraphs, index, paragraphs.size(), false) {
  held_ = std::move(paragraphs);
}

CRemoveParagraphsCommand::CRemoveParagraphsCommand(CBaseBlock* block, uint32_t first, uint32_t last)
    : CRemoveParagraphsCommand(ModelReferenceOf(block), block, first, last) {}
// As with items, last is the index of the final paragraph removed, not one past it: first 1 and
// last 1 remove a single paragraph.
CRemoveParagraphsCommand::CRemoveParagraphsCommand(std::weak_ptr<CTextEditPage> model, CBaseBlock* block,
                                                   uint32_t first, uint32_t last)
    : CListEntriesCommand<CEditParagraph>(std::move(model), &block->paragraphs, first, Span(first, last), true) {}

}  // namespace textedit
