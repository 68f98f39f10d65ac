#pragma once

// The result a scripted OCR recogniser answers: a page over the same
// dictionary holding one filled path, the recognised region's rectangle.

#include <memory>

#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/page/pdfium_color_state.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace model_test {

inline std::unique_ptr<CPdfiumPage> OcrMarkerPage(CPdfiumPage& page, const CPdfiumRect& rect) {
  auto result = std::make_unique<CPdfiumPage>();
  result->Load(page.GetDocument(), page.GetDict(), false);
  auto marker = std::make_unique<CPdfiumPathObject>();
  marker->colorState = CPdfiumColorState::MakeDefault();
  marker->graphState.Emplace();
  marker->path.Emplace()->AppendRect(rect);
  marker->fillMode = PdfiumFillMode::kWinding;
  marker->CalcBoundingBox();
  result->AddTail(std::move(marker));
  return result;
}

}  // namespace model_test
