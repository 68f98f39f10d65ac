#pragma once

// Turning the white space of a line into real text before a block is
// transformed or scaled: where two words follow each other with a gap
// that stands for spaces but no space item between them, a text object of
// that many spaces in a neighbouring word's style goes between them, and
// a line that continues on the next one gets a trailing space unless it
// ends with a hyphen. Every change is recorded.

#include <cstdint>

class CPdfiumFont;
class CPdfiumPageObject;
class CPdfiumPageObjects;

namespace textedit {

class CEditLine;
class CUndoGroup;

// Space text for the gaps between directly neighbouring words of `line`
// and, unless it is its paragraph's last line, at its end. A font that
// cannot show a space falls back to the next word's font, then to the
// standard font Helvetica.
void MaterializeSpaceItems(CEditLine* line, CUndoGroup* group);

// Inserts a word of `count` spaces, in `font` (the reference object's
// font when null) and the reference object's other states, into the page
// just before the reference object and into `line` at `insertIndex`,
// placed where item `afterItem` ends. False, with nothing changed, when
// the font has no usable space (code 0 or 0xFFFFFFFF, glyph 0 or -1).
bool InsertSpaceText(int32_t count, CPdfiumPageObjects* page, CUndoGroup* group, CEditLine* line, int32_t afterItem,
                     CPdfiumPageObject* reference, int32_t insertIndex, CPdfiumFont* font);

}  // namespace textedit
