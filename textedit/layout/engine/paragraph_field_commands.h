#pragma once

// The commands that exchange one field of a paragraph (its indents, its
// bounds, its space before or offset to next, its stored box) or of a line
// (space before, offset to next, cached bounds) with a held value. They
// are made with the new value: the first Apply puts it in and keeps the
// old one. Apply and Revert are the same exchange and do nothing once the
// page model is gone; making one without a live model throws
// std::bad_weak_ptr.

#include <memory>

#include "platform/pdf/base/pdfium_rect.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {

class CEditLine;
class CEditParagraph;

// Exchanges one float field of a paragraph.
class CParagraphFloatCommand : public CExchangeCommand {
 public:
  enum Field { kFirstLineIndent, kLeftIndent, kRightIndent, kSpaceBefore, kOffsetToNext };
  CParagraphFloatCommand(CEditParagraph* paragraph, Field field, float value);

 private:
  void Exchange() override;
  CEditParagraph* paragraph_;
  Field field_;
  float value_;
};

class CSetFirstLineIndentCommand : public CParagraphFloatCommand {
 public:
  CSetFirstLineIndentCommand(CEditParagraph* paragraph, float value)
      : CParagraphFloatCommand(paragraph, kFirstLineIndent, value) {}
};

class CSetLeftIndentCommand : public CParagraphFloatCommand {
 public:
  CSetLeftIndentCommand(CEditParagraph* paragraph, float value)
      : CParagraphFloatCommand(paragraph, kLeftIndent, value) {}
};

class CSetRightIndentCommand : public CParagraphFloatCommand {
 public:
  CSetRightIndentCommand(CEditParagraph* paragraph, float value)
      : CParagraphFloatCommand(paragraph, kRightIndent, value) {}
};

// The space before or the offset to next of a paragraph.
class CSetFloatFieldCommand : public CParagraphFloatCommand {
 public:
  CSetFloatFieldCommand(CEditParagraph* paragraph, Field field, float value)
      : CParagraphFloatCommand(paragraph, field, value) {}
};

// Exchanges the paragraph's bounds.
class CSetRectFieldCommand : public CExchangeCommand {
 public:
  CSetRectFieldCommand(CEditParagraph* paragraph, const CPdfiumRect& value);

  const void* GetSwappedField() const override;

 private:
  void Exchange() override;
  CEditParagraph* paragraph_;
  CPdfiumRect value_;
};

// Exchanges the paragraph's box as GetElementExtent reports it (a widened
// paragraph box while a line is laid out).
class CSwapParagraphBoxCommand : public CExchangeCommand {
 public:
  CSwapParagraphBoxCommand(CEditParagraph* paragraph, const CPdfiumRect& box);

 private:
  void Exchange() override;
  CEditParagraph* paragraph_;
  CPdfiumRect box_;
};

class CSetLineSpaceBeforeCommand : public CExchangeCommand {
 public:
  CSetLineSpaceBeforeCommand(CEditLine* line, float value);

 private:
  void Exchange() override;
  CEditLine* line_;
  float value_;
};

class CSetLineOffsetToNextCommand : public CExchangeCommand {
 public:
  CSetLineOffsetToNextCommand(CEditLine* line, float value);

 private:
  void Exchange() override;
  CEditLine* line_;
  float value_;
};

// Stores the held rectangle as the line's cached bounds and keeps the
// bounds the line had (measured first when its cache was not valid).
class CRefreshLineBoundsCommand : public CExchangeCommand {
 public:
  CRefreshLineBoundsCommand(CEditLine* line, const CPdfiumRect& value);

 private:
  void Exchange() override;
  CEditLine* line_;
  CPdfiumRect value_;
};

}  // namespace textedit
