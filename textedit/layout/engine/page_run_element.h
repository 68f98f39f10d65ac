#pragma once

// CPageRunElement: the analysis' view of one word or space item built for
// a line: its frame rectangle, text, pitch, digit-zero width and largest
// font size, measured when made; its blank answer and mean drawing order
// are computed on first use. The run itself is not owned.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "textedit/analysis/run_element.h"

namespace textedit {

class CTextRun;
struct CScaleRecord;

class CPageRunElement : public analysis::CRunElement {
 public:
  // Measures `run` in the frame `m` with the ascent and descent of `scale`.
  CPageRunElement(CTextRun* run, const CPdfiumMatrix& m, CScaleRecord* scale);

  const CPdfiumRect* GetRect() const override { return &frameRect_; }
  // The truncating mean of the segments' drawing-order numbers.
  int32_t GetOrderKey() override;
  const std::wstring& GetText() const override { return text_; }
  // The pitch.
  float GetWidthMeasure() const override { return pitch_; }
  // The digit-zero width.
  float GetCharWidth() const override { return digitWidth_; }
  // The largest effective font size.
  float GetSize() const override { return size_; }
  bool IsBlank() override;
  int32_t GetCharCount() const { return charCount_; }

  CTextRun* GetElement() const { return run_; }

 private:
  CTextRun* run_;
  std::wstring text_;
  float pitch_ = 0.0f;
  float digitWidth_ = 0.0f;
  float size_ = 0.0f;
  int32_t charCount_ = 0;
  CPdfiumRect frameRect_;
  bool blank_ = false;
  int32_t orderMean_ = 0;
  bool blankKnown_ = false;
  bool orderKnown_ = false;
};

// The run an element item stands for; null for another element kind.
CTextRun* GetElement(const std::shared_ptr<analysis::CRunElement>& element);

}  // namespace textedit
