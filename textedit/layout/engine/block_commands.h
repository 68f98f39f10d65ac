#pragma once

// The field exchanges of blocks and paragraphs and the bookkeeping of
// line patterns (the decoration objects a block holds, and the page
// model's count of blocks holding each). Exchange commands hold the new
// value when recorded and the previous one after each Apply.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "textedit/layout/engine/undo_group.h"

class CPdfiumPageObject;

namespace textedit {

class CBaseBlock;
class CBaseLineDirection;
class CEditParagraph;

using CLinePatternSet = std::set<PdfiumObjectPosition>;

// Exchanges the block's line-pattern set. The command holds the page
// objects rather than their list positions, and finds their positions
// again at each exchange (objects not in the page's list are left out),
// so that it stays sound when the objects were taken out of the list and
// put back meanwhile.
class CSetLinePatternsCommand : public CExchangeCommand {
 public:
  CSetLinePatternsCommand(std::weak_ptr<CTextEditPage> model, CBaseBlock* block, const CLinePatternSet& patterns);

 private:
  void Exchange() override;
  CBaseBlock* block_;
  std::vector<CPdfiumPageObject*> objects_;
};

class CSetBlockRectCommand : public CExchangeCommand {
 public:
  CSetBlockRectCommand(std::weak_ptr<CTextEditPage> model, CBaseBlock* block, const CPdfiumRect& rect)
      : CExchangeCommand(std::move(model)), block_(block), rect_(rect) {}

  const void* GetSwappedField() const override;

 private:
  void Exchange() override;
  CBaseBlock* block_;
  CPdfiumRect rect_;
};

class CSetParagraphFormatValueCommand : public CExchangeCommand {
 public:
  enum Field { kSpaceBefore, kOffsetToNext };
  CSetParagraphFormatValueCommand(std::weak_ptr<CTextEditPage> model, CEditParagraph* paragraph, Field field,
                                  float value)
      : CExchangeCommand(std::move(model)), paragraph_(paragraph), field_(field), value_(value) {}

 private:
  void Exchange() override;
  CEditParagraph* paragraph_;
  Field field_;
  float value_;
};

// Enters the position of a page object in the block's set, found again
// from the object at each Apply (its list position may have changed).
// Exchanges the block's direction record (its owner field).
class CSetBlockOwnerCommand : public CExchangeCommand {
 public:
  CSetBlockOwnerCommand(std::weak_ptr<CTextEditPage> model, CBaseBlock* block, CBaseLineDirection* owner)
      : CExchangeCommand(std::move(model)), block_(block), owner_(owner) {}

 private:
  void Exchange() override;
  CBaseBlock* block_;
  CBaseLineDirection* owner_;
};

class CAttachLinePatternCommand : public CModelCommand {
 public:
  CAttachLinePatternCommand(std::weak_ptr<CTextEditPage> model, CBaseBlock* block, PdfiumObjectPosition position)
      : CModelCommand(std::move(model)), block_(block), object_(position ? position->object : nullptr) {}

 private:
  void DoApply() override;
  void DoRevert() override;
  CBaseBlock* block_;
  CPdfiumPageObject* object_;
};

// Adds one reference for the object on Apply, releases it on Revert (the
// release command the reverse).
class CAddLinePatternRefCommand : public CModelCommand {
 public:
  CAddLinePatternRefCommand(std::weak_ptr<CTextEditPage> model, CPdfiumPageObject* object)
      : CModelCommand(std::move(model)), object_(object) {}

 private:
  void DoApply() override;
  void DoRevert() override;
  CPdfiumPageObject* object_;
};

class CReleaseLinePatternRefCommand : public CModelCommand {
 public:
  CReleaseLinePatternRefCommand(std::weak_ptr<CTextEditPage> model, CPdfiumPageObject* object)
      : CModelCommand(std::move(model)), object_(object) {}

 private:
  void DoApply() override;
  void DoRevert() override;
  CPdfiumPageObject* object_;
};

// Enters the position in the block's set (unless there) and adds a
// reference for its object, without recording. Nothing for no position.
void AddLinePattern(CBaseBlock* block, PdfiumObjectPosition position);
// Records the attach and the reference.
void AttachLinePattern(CBaseBlock* block, PdfiumObjectPosition position, CUndoGroup* group);
// Records the release of one reference; true when no block will hold the
// object afterwards (absent, or a count of 1).
bool ReleaseLinePatternRef(CTextEditPage* model, CPdfiumPageObject* object, CUndoGroup* group);

}  // namespace textedit
