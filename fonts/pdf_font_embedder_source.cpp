/*
 * Holds one callback for the whole process; the emptiness test matters because calling an empty
 * std::function throws.
 */
#include "fonts/pdf_font_embedder_source.h"

namespace {

PdfFontEmbedderSource& Source() {
  static PdfFontEmbedderSource source;
  return source;
}

}  // namespace

void SetPdfFontEmbedderSource(PdfFontEmbedderSource source) { Source() = std::move(source); }

CFontEmbedder* GetFontEmbedder(CEngineDocument& document, CPdfiumFont* font, const CPdfiumWideString& text) {
  return Source() ? Source()(document, font, text) : nullptr;
}
