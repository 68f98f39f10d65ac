/*
 * Repairs an embedded TrueType font's dictionary in place. A shared start step yields the
 * descriptor, the encoding is judged by whether the font is symbolic, and the widths are then
 * matched to the font program. A font that fails the encoding or width check ends in Reject. The
 * width repair is a free function because the Type 1 fixer calls it too.
 */
#include "pdf/security/pdfa/pdfa_true_type_font_fixer.h"

#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/font/pdfium_font_file.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"

bool FixSimpleFontWidths(CPdfiumFont* font, bool always) {
  CPdfiumDictionary* dict = font ? font->GetFontDict() : nullptr;
  CPdfiumArray* widths = dict ? dict->GetArrayFor("Widths") : nullptr;
  if (!widths || !font->GetFontFile() || !font->GetFontFile()->GetFace()) return false;
  const int64_t first = dict->GetIntegerFor("FirstChar");
  const int64_t last = dict->GetIntegerFor("LastChar");
  // The array must hold one entry per code: FirstChar 32 and LastChar 126 need exactly 95. The
  // 64-bit arithmetic keeps the difference from overflowing.
  if (first < 0 || last < first || static_cast<int64_t>(widths->GetCount()) != last - first + 1) return false;
  for (size_t i = 0; i < widths->GetCount(); ++i) {
    const uint32_t code = static_cast<uint32_t>(first + static_cast<int64_t>(i));
    if (always) {
      // Glyph 0 counts as no glyph here, so the entry the document gave stays.
      if (font->GlyphFromCharCode(code) == 0) continue;
    }
    const int32_t width = font->GetCharTypeWidth(code);
    if (!always && width == widths->GetIntegerAt(i)) continue;
    widths->SetAt(i, std::make_unique<CPdfiumNumber>(width));
  }
  return true;
}

bool CPdfATrueTypeFontFixer::Fix() {
  bool result = false;
  CPdfiumDictionary* descriptor = StartSimpleFontFix(&result);
  // Without a descriptor the start step has already settled the outcome in result.
  if (!descriptor) return result;
  CPdfiumDictionary* dict = font_->GetFontDict();
  CPdfiumDictionary* encodingDict = dict->GetDictFor("Encoding");
  const CPdfiumByteString encoding = dict->GetNameFor("Encoding");
  // The value 4 is the Symbolic bit of the descriptor's Flags.
  const bool symbolic = (descriptor->GetIntegerFor("Flags") & 4) != 0 || !font_->IsUnicodeCompatible();
  if (symbolic) {
    if (encodingDict || !encoding.IsEmpty()) return Reject();
  } else if (encodingDict) {
    const CPdfiumByteString base = encodingDict->GetNameFor("BaseEncoding");
    if (base != "WinAnsiEncoding" && base != "MacRomanEncoding") return Reject();
    // Removed only after the base encoding passed, so a font rejected above keeps its Differences.
    encodingDict->RemoveFor("Differences");
  } else if (!encoding.IsEmpty() && encoding != "WinAnsiEncoding" && encoding != "MacRomanEncoding") {
    return Reject();
  }
  return FixSimpleFontWidths(font_, false) || Reject();
}
