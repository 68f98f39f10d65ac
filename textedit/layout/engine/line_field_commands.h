#pragma once

// The commands that exchange one field of a line (its space before or
// offset to next, its cached bounds, its owner) and the width of a space
// item (or an item's fitting record) with a held value. Apply and Revert
// are the same exchange, and do nothing once the page model is gone.

#include <memory>

#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {

class CEditLine;
class CEditParagraph;
class CTextRun;

class CSetLineSpacingCommand : public CExchangeCommand {
 public:
  enum Field { kSpaceBefore, kOffsetToNext };
  CSetLineSpacingCommand(std::weak_ptr<CTextEditPage> model, CEditLine* line, Field field, float value)
      : CExchangeCommand(std::move(model)), line_(line), field_(field), value_(value) {}

 private:
  void Exchange() override;
  CEditLine* line_;
  Field field_;
  float value_;
};

class CSetLineBoundsCommand : public CExchangeCommand {
 public:
  CSetLineBoundsCommand(std::weak_ptr<CTextEditPage> model, CEditLine* line, const CPdfiumRect& value)
      : CExchangeCommand(std::move(model)), line_(line), value_(value) {}

  const void* GetSwappedField() const override;

 private:
  void Exchange() override;
  CEditLine* line_;
  CPdfiumRect value_;
};

class CSetLineOwnerCommand : public CExchangeCommand {
 public:
  CSetLineOwnerCommand(std::weak_ptr<CTextEditPage> model, CEditLine* line, CEditParagraph* value)
      : CExchangeCommand(std::move(model)), line_(line), value_(value) {}

 private:
  void Exchange() override;
  CEditLine* line_;
  CEditParagraph* value_;
};

// Exchanges a space item's width, or an item's record of how a line
// fitting changed it (CTextRun::fitted).
class CSetItemWidthCommand : public CExchangeCommand {
 public:
  enum Field { kWidth, kFitted };
  CSetItemWidthCommand(std::weak_ptr<CTextEditPage> model, CTextRun* run, float value, Field field = kWidth)
      : CExchangeCommand(std::move(model)), run_(run), value_(value), field_(field) {}

  const void* GetSwappedField() const override;

 private:
  void Exchange() override;
  float& Swapped() const;
  CTextRun* run_;
  float value_;
  Field field_;
};

// Exchanges a run's start point (the origin of a space item).
class CSwapPointFieldCommand : public CExchangeCommand {
 public:
  CSwapPointFieldCommand(std::weak_ptr<CTextEditPage> model, CTextRun* run, const CPdfiumPoint& value)
      : CExchangeCommand(std::move(model)), run_(run), value_(value) {}

  const void* GetSwappedField() const override;

 private:
  void Exchange() override;
  CTextRun* run_;
  CPdfiumPoint value_;
};

}  // namespace textedit
