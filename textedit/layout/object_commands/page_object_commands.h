#pragma once

// The commands that insert, remove and replace one object of a page's
// object list, and the count of list nodes before a position. A command
// owns the object it holds while that object is out of the list and
// destroys it with itself; an object in the list belongs to the page.
// Apply and Revert answer false, changing nothing, when the command is
// not in the state the step needs or the index names no node.

#include <cstdint>
#include <memory>

#include "pdf/model/undo_command.h"
#include "platform/pdf/page/pdfium_page_objects.h"

class CPdfiumPageObject;

namespace textedit {

// The number of nodes before `position`: 0 for an empty list or the head,
// the list's length when the position is not in the list.
uint32_t GetPositionIndex(const CPdfiumPageObjects* list, PdfiumObjectPosition position);

class CPageObjectCommand : public CUndoCommand {
 public:
  ~CPageObjectCommand() override;
  CPdfiumPageObject* GetHeld() const { return held_.get(); }
  int32_t GetIndex() const { return index_; }

 protected:
  // Stops with error code 0 for a null list and 1 for a negative index.
  CPageObjectCommand(CPdfiumPageObjects* list, std::unique_ptr<CPdfiumPageObject> held, int32_t index);
  bool Insert();
  bool Remove();
  bool Swap();

  CPdfiumPageObjects* list_;
  std::unique_ptr<CPdfiumPageObject> held_;
  int32_t index_;
};

class CInsertPageObjectCommand : public CPageObjectCommand {
 public:
  CInsertPageObjectCommand(CPdfiumPageObjects* list, std::unique_ptr<CPdfiumPageObject> object, int32_t index);
  CInsertPageObjectCommand(CPdfiumPageObjects* list, std::unique_ptr<CPdfiumPageObject> object,
                           PdfiumObjectPosition position);
  int32_t Apply() override { return Insert(); }
  int32_t Revert() override { return Remove(); }
};

class CRemovePageObjectCommand : public CPageObjectCommand {
 public:
  CRemovePageObjectCommand(CPdfiumPageObjects* list, int32_t index);
  CRemovePageObjectCommand(CPdfiumPageObjects* list, PdfiumObjectPosition position);
  int32_t Apply() override { return Remove(); }
  int32_t Revert() override { return Insert(); }
};

class CReplacePageObjectCommand : public CPageObjectCommand {
 public:
  CReplacePageObjectCommand(CPdfiumPageObjects* list, std::unique_ptr<CPdfiumPageObject> object, int32_t index);
  CReplacePageObjectCommand(CPdfiumPageObjects* list, std::unique_ptr<CPdfiumPageObject> object,
                            PdfiumObjectPosition position);
  int32_t Apply() override { return Swap(); }
  int32_t Revert() override { return Swap(); }
};

}  // namespace textedit
