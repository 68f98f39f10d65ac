#pragma once

// CSetLayoutKindCommand: exchanges a paragraph's layout kind with a held
// value. Apply and Revert are the same exchange and do nothing once the
// page model is gone.

#include <cstdint>
#include <memory>

#include "textedit/layout/engine/undo_group.h"

namespace textedit {

class CEditParagraph;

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
