#pragma once

// CPageTextPiece: the analysis' piece of text for one text-object entry of
// a direction record: the object's box on the page and in the direction
// frame, its first origin, pitch, digit-zero width, character count, text
// and style, measured once when made.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "textedit/analysis/text_piece.h"
#include "textedit/layout/engine/text_object_entry.h"

namespace textedit {

class CPageTextPiece : public analysis::CTextPiece {
 public:
  // Measures the entry's object in the frame `m` (page to direction frame).
  static std::shared_ptr<CPageTextPiece> Create(const CTextObjectEntry& entry, const CPdfiumMatrix& m);

  const CPdfiumRect* GetBox() const override { return &pageRect_; }
  const CPdfiumRect* GetRect() const override { return &frameRect_; }
  // The page origin and the text matrix, which the analysis does not read.
  const CPdfiumMatrix& GetTextMatrix() const { return textMatrix_; }
  const CPdfiumPoint& GetPageOrigin() const { return origin_; }
  CPdfiumPoint GetOrigin() const override { return frameOrigin_; }
  // The pitch: the average advance per character.
  float GetCharWidth() const override { return pitch_; }
  // The digit-zero width.
  float GetSpaceWidth() const override { return digitWidth_; }
  int32_t GetCharCount() const override { return charCount_; }
  const std::wstring& GetText() const override { return text_; }
  // The entry's drawing-order number.
  int32_t GetOrderIndex() const override { return static_cast<int32_t>(entry_.order); }
  // The entry's style, looked up on first use.
  const analysis::TextStyle* GetTextStyle() const override;
  bool IsEdgeLine() const override { return marked_; }
  void SetEdgeLine(bool edge) override { marked_ = edge; }
  uint32_t GetCharCode() const override { return charCode_; }

  const CTextObjectEntry& GetEntry() const { return entry_; }

 private:
  mutable CTextObjectEntry entry_;
  mutable analysis::TextStyle style_;
  mutable bool styleRead_ = false;
  CPdfiumRect pageRect_;
  CPdfiumRect frameRect_;
  CPdfiumPoint origin_;
  CPdfiumPoint frameOrigin_;
  float pitch_ = 0.0f;
  float digitWidth_ = 0.0f;
  int32_t charCount_ = 0;
  std::wstring text_;
  CPdfiumMatrix textMatrix_;
  bool marked_ = false;
  uint32_t charCode_ = 0;
};

}  // namespace textedit
