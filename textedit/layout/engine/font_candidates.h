#pragma once

// Fonts for new and re-fonted text. FindFontsForText asks the document's
// font substitution which document fonts can draw a typed text (CJK and
// other stretches asked apart when splitting); SplitTextForFont cuts the
// text of one text object into the stretches a new font can draw and the
// ones that stay in the object's own font. Each answer is a list of
// CFontCandidate: a document font, a stretch of text and that stretch in
// the font's codes.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CFontSubstitution;
struct FontMatchRun;
class CPdfFont;
class CPdfiumFont;
class CPdfiumPageObject;

namespace textedit {

class CTextEditPage;

struct CFontCandidate {
  std::shared_ptr<CPdfFont> font;
  CPdfiumWideString text;
  CPdfiumByteString encoded;
};

// Option bits of the substitution set for a search: names may match
// (name-matching requests) and the replacing family must suit CJK text.
inline constexpr uint32_t kCandidateNameMatchBit = 2;
inline constexpr uint32_t kCandidateCjkBit = 4;
// The strategies of a font change: name tokens, styled name tokens and
// glyph coverage.
inline constexpr uint32_t kFontChangeStrategies = 14;

// The candidates for `length` characters of `text` starting from `font`
// (may be null). With `split` the text is asked in stretches of CJK and
// other characters, the CJK ones with the CJK bit set. Runs the
// substitution answers without a font are dropped; an installed face
// becomes a font resource of the document first. Empty for no text, a
// non-positive length, no model or no substitution.
std::vector<CFontCandidate> FindFontsForText(CPdfiumFont* font, const wchar_t* text, int32_t length, bool split,
                                             CTextEditPage* model, CFontSubstitution* substitution);

// The text of `textObject` as candidates for `newFont`: with a
// substitution, its answer for the whole text under the font-change
// strategies; without one, stretches the new font can encode (in the new
// font) and the rest (in the object's own font), in order. Empty when no
// new font or model is given.
std::vector<CFontCandidate> SplitTextForFont(CPdfiumFont* newFont, CPdfiumPageObject* textObject, bool nameMatching,
                                             CTextEditPage* model, CFontSubstitution* substitution);

// The document font of a platform font, with a reference taken; empty
// without a model or document.
std::shared_ptr<CPdfFont> WrapDocumentFont(CPdfiumFont* font, CTextEditPage* model);

// Puts a candidate whose font is a resource the substitution made from an
// installed face (not embedded, not a standard font, not `requested`)
// into that font's embedded subset, so the saved file draws the text
// without the reader's fonts: the embedding font of the document's
// collection, grown by the candidate's text, and the text encoded in it.
// False, the candidate unchanged, when the font is none of those, a
// character has no glyph in the face, or no subset can be made.
bool EmbedNewFont(CPdfiumFont* requested, CTextEditPage* model, CFontCandidate* candidate);

// The candidate of one substitution run: a document font as it is, an
// installed or standard face made a font resource of the document first,
// written through an embedded subset that grows with the text
// (the run's text then encoded in that font). False for a run without a
// face, or one no document font can be made for.
bool MakeCandidateFromRun(const FontMatchRun& run, CTextEditPage* model, CFontCandidate* out);

}  // namespace textedit
