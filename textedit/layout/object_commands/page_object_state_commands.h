#pragma once

// Commands that exchange one field of a page object with a value they
// hold: the image of an image object, the graph, colour, general and
// clip states, the fill mode or stroke flag of a path, and the bounding
// box. Apply and Revert are the same exchange and always succeed; the
// shared states move between the object and the command with their
// references, so every count stays right. The commands reach no page
// model: they stay valid as long as their object lives (a removed object
// lives on in the command that took it off the page).

#include <cstdint>
#include <memory>

#include "pdf/model/undo_command.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/page/pdfium_clip_path.h"
#include "platform/pdf/page/pdfium_color_state.h"
#include "platform/pdf/page/pdfium_general_state.h"
#include "platform/pdf/page/pdfium_graph_state.h"

class CPdfiumImage;
class CPdfiumImageObject;
class CPdfiumPageObject;
class CPdfiumPathObject;

namespace textedit {

// A page-object command whose Apply and Revert are the same exchange.
class CObjectExchangeCommand : public CUndoCommand {
 public:
  int32_t Apply() override { return Exchange(); }
  int32_t Revert() override { return Exchange(); }

 private:
  virtual int32_t Exchange() = 0;
};

class CSetObjectImageCommand : public CObjectExchangeCommand {
 public:
  CSetObjectImageCommand(CPdfiumImageObject* object, std::shared_ptr<CPdfiumImage> image)
      : object_(object), image_(std::move(image)) {}

 private:
  int32_t Exchange() override;
  CPdfiumImageObject* object_;
  std::shared_ptr<CPdfiumImage> image_;
};

class CSetGraphStateCommand : public CObjectExchangeCommand {
 public:
  CSetGraphStateCommand(CPdfiumPageObject* object, CPdfiumGraphState state)
      : object_(object), state_(std::move(state)) {}

 private:
  int32_t Exchange() override;
  CPdfiumPageObject* object_;
  CPdfiumGraphState state_;
};

class CSetColorStateCommand : public CObjectExchangeCommand {
 public:
  CSetColorStateCommand(CPdfiumPageObject* object, CPdfiumColorState state)
      : object_(object), state_(std::move(state)) {}

 private:
  int32_t Exchange() override;
  CPdfiumPageObject* object_;
  CPdfiumColorState state_;
};

class CSetGeneralStateCommand : public CObjectExchangeCommand {
 public:
  CSetGeneralStateCommand(CPdfiumPageObject* object, CPdfiumGeneralState state)
      : object_(object), state_(std::move(state)) {}

 private:
  int32_t Exchange() override;
  CPdfiumPageObject* object_;
  CPdfiumGeneralState state_;
};

class CSetClipPathCommand : public CObjectExchangeCommand {
 public:
  CSetClipPathCommand(CPdfiumPageObject* object, CPdfiumClipPath clip) : object_(object), clip_(std::move(clip)) {}

 private:
  int32_t Exchange() override;
  CPdfiumPageObject* object_;
  CPdfiumClipPath clip_;
};

// The fill mode (0 none, 1 even-odd, 2 nonzero) or the stroke flag (0 or
// 1) of a path object, as a 32-bit value.
class CSetPathFieldCommand : public CObjectExchangeCommand {
 public:
  enum class Field { kFillMode, kStroke };
  CSetPathFieldCommand(CPdfiumPathObject* object, Field field, uint32_t value)
      : field_(field), object_(object), value_(value) {}

 private:
  int32_t Exchange() override;
  Field field_;
  CPdfiumPathObject* object_;
  uint32_t value_;
};

class CSetObjectBoxCommand : public CObjectExchangeCommand {
 public:
  CSetObjectBoxCommand(CPdfiumPageObject* object, const CPdfiumRect& box) : object_(object), box_(box) {}

 private:
  int32_t Exchange() override;
  CPdfiumPageObject* object_;
  CPdfiumRect box_;
};

}  // namespace textedit
