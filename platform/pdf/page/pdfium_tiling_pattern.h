#pragma once

// CPdfiumTilingPattern: a PatternType 1 stream: paint type (coloured or
// uncoloured), tiling type, cell box and steps; its cell is drawn from a
// CPdfiumForm parsed once, on first use.

#include <memory>

#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/page/pdfium_content_parser.h"
#include "platform/pdf/page/pdfium_pattern.h"

class CPdfiumForm;
class CPdfiumStream;

class CPdfiumTilingPattern final : public CPdfiumPattern {
 public:
  // The pattern of `stream`; null when it is no tiling pattern or its
  // steps are 0 or not finite.
  static std::shared_ptr<CPdfiumTilingPattern> Load(CPdfiumDocument* document, CPdfiumStream* stream);
  ~CPdfiumTilingPattern() override;

  // PaintType 1: the cell has its own colours; 2: it is painted with the
  // colour given with the pattern.
  bool IsColored() const { return colored_; }
  int GetTilingType() const { return tilingType_; }
  const CPdfiumRect& GetBBox() const { return bbox_; }
  float GetXStep() const { return xStep_; }
  float GetYStep() const { return yStep_; }

  // The cell's content, parsed on the first call (within `context` when
  // given, so that nested patterns and forms stay bounded); null when the
  // stream is gone.
  CPdfiumForm* LoadForm(CPdfiumContentParser::Context* context = nullptr);
  CPdfiumForm* GetForm() const { return form_.get(); }

  CPdfiumTilingPattern* AsTilingPattern() override { return this; }

 private:
  CPdfiumTilingPattern(CPdfiumDocument* document, CPdfiumStream* stream, const CPdfiumMatrix& matrix);

  CPdfiumStream* stream_;
  bool colored_ = true;
  int tilingType_ = 1;
  CPdfiumRect bbox_;
  float xStep_ = 0.0f;
  float yStep_ = 0.0f;
  std::unique_ptr<CPdfiumForm> form_;
};
