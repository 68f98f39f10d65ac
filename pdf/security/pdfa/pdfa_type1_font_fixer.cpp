#include "pdf/security/pdfa/pdfa_type1_font_fixer.h"

#include "pdf/security/pdfa/pdfa_true_type_font_fixer.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_text_object.h"

bool CPdfAType1FontFixer::Fix() {
  bool result = false;
  CPdfiumDictionary* descriptor = StartSimpleFontFix(&result);
  if (!descriptor) return result;
  descriptor->RemoveFor("CharSet");
  // Widths that cannot be matched to the program (none, or a run of the
  // wrong length) leave the font to substitution.
  return FixSimpleFontWidths(font_, true) || Reject();
}

bool CPdfAType1FontFixer::CheckFont(const CPdfiumTextObject* text) {
  const CPdfiumDictionary* dict = font_ ? font_->GetFontDict() : nullptr;
  if (!text || !dict) return false;
  const int64_t first = dict->GetIntegerFor("FirstChar");
  const int64_t last = dict->GetIntegerFor("LastChar");
  for (uint32_t code : text->GetCharCodes()) {
    if (code == CPdfiumTextObject::kCharKerning) continue;
    if (static_cast<int64_t>(code) < first || static_cast<int64_t>(code) > last) return false;
  }
  return true;
}
