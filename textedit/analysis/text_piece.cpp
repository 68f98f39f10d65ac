/*
 * Compares colours by value, not address; two unset colours do not count as equal.
 */
#include "textedit/analysis/text_piece.h"

#include "platform/pdf/page/pdfium_color.h"

namespace textedit::analysis {

bool AreColorsEqual(const CPdfiumColor* a, const CPdfiumColor* b) {
  return a != nullptr && b != nullptr && *a == *b;
}

}  // namespace textedit::analysis
