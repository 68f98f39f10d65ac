/*
 * Puts page objects into a page's object list, takes them out or exchanges them in a way that can
 * be undone. The concrete commands choose which protected step serves Apply and which serves
 * Revert, and the shared base does the list work. Ownership passes between held_ and the list:
 * Insert needs a held object, Remove needs held_ empty, and Swap leaves it filled with the other
 * object. The steps work from the stored index, so the list must be in the order the command last
 * met or left.
 */
#include "textedit/layout/object_commands/page_object_commands.h"

#include "platform/pdf/page/pdfium_page_object.h"
#include "textedit/layout/base/text_edit_error.h"

namespace textedit {

uint32_t GetPositionIndex(const CPdfiumPageObjects* list, PdfiumObjectPosition position) {
  if (!list || list->IsEmpty()) return 0;
  uint32_t index = 0;
  for (PdfiumObjectPosition p = list->GetHeadPosition(); p; p = CPdfiumPageObjects::GetNextPosition(p)) {
    if (p == position) return index;
    ++index;
  }
  return index;
}

CPageObjectCommand::CPageObjectCommand(CPdfiumPageObjects* list, std::unique_ptr<CPdfiumPageObject> held,
                                       int32_t index)
    : list_(list), held_(std::move(held)), index_(index) {
  if (!list_) throw CTextEditError("page-object command without list", 0);
  if (index_ < 0) throw CTextEditError("page-object command with a negative index", 1);
}

CPageObjectCommand::~CPageObjectCommand() = default;

bool CPageObjectCommand::Insert() {
  if (!held_) return false;
  if (index_ == 0) {
    list_->AddHead(held_.release());
    return true;
  }
  // Index 3 goes behind the node at 2, and an index equal to the length appends. The object is
  // released only after that node is found, so a failed insertion leaves it owned here.
  PdfiumObjectPosition after = list_->GetPositionByIndex(static_cast<size_t>(index_ - 1));
  if (!after) return false;
  list_->InsertAfter(after, held_.release());
  return true;
}

bool CPageObjectCommand::Remove() {
  if (held_) return false;
  PdfiumObjectPosition node = list_->GetPositionByIndex(static_cast<size_t>(index_));
  if (!node) return false;
  held_.reset(list_->Unlink(node));
  return true;
}

bool CPageObjectCommand::Swap() {
  if (!held_) return false;
  PdfiumObjectPosition node = list_->GetPositionByIndex(static_cast<size_t>(index_));
  if (!node || !CPdfiumPageObjects::GetObjectAt(node)) return false;
  // The node stays in the list and only its object pointer changes, so positions naming this node
  // remain usable.
  CPdfiumPageObject* previous = node->object;
  node->object = held_.release();
  held_.reset(previous);
  return true;
}

CInsertPageObjectCommand::CInsertPageObjectCommand(CPdfiumPageObjects* list, std::unique_ptr<CPdfiumPageObject> object,
                                                   int32_t index)
    : CPageObjectCommand(list, std::move(object), index) {}
// The position becomes an index before the object is in the list; a null position counts every
// node and so means the end.
CInsertPageObjectCommand::CInsertPageObjectCommand(CPdfiumPageObjects* list, std::unique_ptr<CPdfiumPageObject> object,
                                                   PdfiumObjectPosition position)
    : CPageObjectCommand(list, std::move(object), static_cast<int32_t>(GetPositionIndex(list, position))) {}

CRemovePageObjectCommand::CRemovePageObjectCommand(CPdfiumPageObjects* list, int32_t index)
    : CPageObjectCommand(list, nullptr, index) {}
CRemovePageObjectCommand::CRemovePageObjectCommand(CPdfiumPageObjects* list, PdfiumObjectPosition position)
    : CPageObjectCommand(list, nullptr, static_cast<int32_t>(GetPositionIndex(list, position))) {}

CReplacePageObjectCommand::CReplacePageObjectCommand(CPdfiumPageObjects* list,
                                                     std::unique_ptr<CPdfiumPageObject> object, int32_t index)
    : CPageObjectCommand(list, std::move(object), index) {}
CReplacePageObjectCommand::CReplacePageObjectCommand(CPdfiumPageObjects* list,
                                                     std::unique_ptr<CPdfiumPageObject> object,
                                                     PdfiumObjectPosition position)
    : CPageObjectCommand(list, std::move(object), static_cast<int32_t>(GetPositionIndex(list, position))) {}

}  // namespace textedit
