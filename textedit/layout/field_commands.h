#pragma once

// Commands that exchange one value field of a paragraph record with a
// held value: a rectangle field (the cached bounds), a float field (space
// before, offset to next, the three indents) and the layout kind. Apply
// and Revert are the same exchange and do nothing once the page model is
// gone.

#include <cstdint>
#include <memory>

#include "platform/pdf/base/pdfium_rect.h"
#include "textedit/layout/undo_group.h"

namespace textedit {

class CEditParagraph;

class CSetRectFieldCommand : public CExchangeCommand {
 public:
  CSetRectFieldCommand(std::weak_ptr<CTextEditPage> model, CPdfiumRect* field, const CPdfiumRect& value)
      : CExchangeCommand(std::move(model)), field_(field), value_(value) {}

 private:
  void Exchange() override;
  CPdfiumRect* field_;
  CPdfiumRect value_;
};

class CSetFloatFieldCommand : public CExchangeCommand {
 public:
  CSetFloatFieldCommand(std::weak_ptr<CTextEditPage> model, float* field, float value)
      : CExchangeCommand(std::move(model)), field_(field), value_(value) {}

 private:
  void Exchange() override;
  float* field_;
  float value_;
};

// The indent commands: float-field exchanges of one paragraph indent.
class CSetFirstLineIndentCommand : public CSetFloatFieldCommand {
 public:
  CSetFirstLineIndentCommand(std::weak_ptr<CTextEditPage> model, CEditParagraph* paragraph, float value);
};

class CSetLeftIndentCommand : public CSetFloatFieldCommand {
 public:
  CSetLeftIndentCommand(std::weak_ptr<CTextEditPage> model, CEditParagraph* paragraph, float value);
};

class CSetRightIndentCommand : public CSetFloatFieldCommand {
 public:
  CSetRightIndentCommand(std::weak_ptr<CTextEditPage> model, CEditParagraph* paragraph, float value);
};

class CSetLayoutKindCommand : public CExchangeCommand {
 public:
  CSetLayoutKindCommand(std::weak_ptr<CTextEditPage> model, CEditParagraph* paragraph, uint32_t value)
      : CExchangeCommand(std::move(model)), paragraph_(paragraph), value_(value) {}

 private:
  void Exchange() override;
  CEditParagraph* paragraph_;
  uint32_t value_;
};

}  // namespace textedit
