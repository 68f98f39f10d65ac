/*
 * Forwards measuring to one installed object shared by the whole process; the pointer does not own
 * it, so it must outlive its use.
 */
#include "layout/export/text_measure.h"

#include <atomic>

namespace {

std::atomic<const IExportTextMeasure*> g_measure{nullptr};

}  // namespace

void SetExportTextMeasure(const IExportTextMeasure* measure) { g_measure.store(measure); }

float GetTextWidth(const std::wstring& text, const std::wstring& fontName, bool bold, bool italic, float size) {
  // Loaded once, so the null test and the call see the same measurer.
  const IExportTextMeasure* measure = g_measure.load();
  return measure && !text.empty() ? measure->TextWidth(text, fontName, bold, italic, size) : 0.0f;
}

int32_t CountCharFits(const CTextWord* word, float width) {
  const IExportTextMeasure* measure = g_measure.load();
  return measure && word ? measure->CountCharFits(word, width) : 0;
}
