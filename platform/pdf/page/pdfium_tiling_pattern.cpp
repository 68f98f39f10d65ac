#include "platform/pdf/page/pdfium_tiling_pattern.h"

#include <cmath>
#include <vector>

#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"

CPdfiumTilingPattern::CPdfiumTilingPattern(CPdfiumDocument* document, CPdfiumStream* stream,
                                           const CPdfiumMatrix& matrix)
    : CPdfiumPattern(Kind::kTiling, document, stream, matrix), stream_(stream) {}

CPdfiumTilingPattern::~CPdfiumTilingPattern() = default;

std::shared_ptr<CPdfiumTilingPattern> CPdfiumTilingPattern::Load(CPdfiumDocument* document, CPdfiumStream* stream) {
  if (!stream) return nullptr;
  const CPdfiumDictionary* dict = stream->GetDict();
  if (dict->GetIntegerFor("PatternType") != 1) return nullptr;
  std::shared_ptr<CPdfiumTilingPattern> pattern(
      new CPdfiumTilingPattern(document, stream, dict->GetMatrixFor("Matrix")));
  pattern->colored_ = dict->GetIntegerFor("PaintType", 1) != 2;
  pattern->tilingType_ = dict->GetIntegerFor("TilingType", 1);
  pattern->bbox_ = dict->GetRectFor("BBox");
  pattern->bbox_.Normalize();
  pattern->xStep_ = dict->GetNumberFor("XStep");
  pattern->yStep_ = dict->GetNumberFor("YStep");
  if (!std::isfinite(pattern->xStep_) || !std::isfinite(pattern->yStep_) || pattern->xStep_ == 0 ||
      pattern->yStep_ == 0) {
    return nullptr;
  }
  return pattern;
}

CPdfiumForm* CPdfiumTilingPattern::LoadForm(CPdfiumContentParser::Context* context) {
  if (form_) return form_.get();
  if (!stream_) return nullptr;
  form_ = std::make_unique<CPdfiumForm>(document_, nullptr, stream_);
  if (context) {
    form_->ParseContent(nullptr, context);
  } else {
    form_->ParseContent();
  }
  return form_.get();
}
