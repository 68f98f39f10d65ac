#pragma once

// Read-only attributes of one character of a block, given as a page
// position whose item is a run and whose character index counts within
// that run: colours, font, size, spacings, render mode, script position,
// text, origin, box, caret ends, style tests, decorations and the
// paragraph's indents. A position whose run has no segment for the
// character gives the empty value (none, 0 or false). And the range
// accumulator: the attributes shared by the characters of a range, with
// a mask of those that differ.

#include <cstdint>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumColor;
class CPdfiumFont;
class CPdfiumPageObject;

namespace textedit {

class CPagePosition;
struct CTextAttributeRecord;

// Every attribute bit the accumulator can set: once the mixed mask holds
// them all, later segments change nothing.
inline constexpr uint32_t kAllRangeAttributes = 0x7BFF;

const CPdfiumColor* GetRunFillColor(const CPagePosition& position);
const CPdfiumColor* GetRunStrokeColor(const CPagePosition& position);
CPdfiumFont* GetRunFont(const CPagePosition& position);
float GetRunFontSize(const CPagePosition& position);
// The character's box under its text matrix followed by `m`; the item's
// own box under `m` for a run without segments.
CPdfiumRect GetRunCharRect(const CPagePosition& position, const CPdfiumMatrix& m);
uint32_t GetRunRenderMode(const CPagePosition& position);
float GetRunCharSpacing(const CPagePosition& position);
float GetRunWordSpacing(const CPagePosition& position);
// 0 normal, 1 superscript, 2 subscript, from the segment's rise.
uint32_t GetRunScriptPosition(const CPagePosition& position);
// The character's Unicode text; one space for an item that is not a word.
CPdfiumWideString GetRunCharText(const CPagePosition& position);
CPdfiumPoint GetRunCharOrigin(const CPagePosition& position);
// The descent and ascent ends of a caret at the character's leading edge,
// or its trailing edge with `trailing`; the outputs stay unchanged when the
// run has no such character.
void GetRunCaretLine(const CPagePosition& position, bool trailing, CPdfiumPoint* descentPoint,
                     CPdfiumPoint* ascentPoint, float factor);
// The top or bottom end of the caret at the character's leading edge
// (`leading`) or trailing edge, as it would stand with script position
// `target`; (0, 0) when the run has no such character.
CPdfiumPoint GetRunScriptCaretTop(const CPagePosition& position, bool leading, uint32_t target, float factor);
CPdfiumPoint GetRunScriptCaretBottom(const CPagePosition& position, bool leading, uint32_t target, float factor);
bool IsRunBold(const CPagePosition& position);
bool IsRunItalic(const CPagePosition& position);
bool IsRunSyntheticBold(const CPagePosition& position, float ratio);
bool IsRunSyntheticItalic(const CPagePosition& position, float toleranceDegrees);
bool HasRunUnderline(const CPagePosition& position);
bool HasRunStrikeThrough(const CPagePosition& position);
float GetRunFirstLineIndent(const CPagePosition& position);
float GetRunLeftIndent(const CPagePosition& position);
float GetRunRightIndent(const CPagePosition& position);

// Bit 0 bold (the font's test, else a stroke wider than 0.02 of the size),
// bit 1 italic (the font's test, else axes skewed by 10 degrees or more);
// 0 for null.
uint32_t GetTextObjectStyleFlags(const CPdfiumPageObject* object);

// Walks the segments from the one holding character `first` to the one
// holding `last`, through the runs, lines and paragraphs of the block, and
// gathers their attributes: a bit clear in the record's defined mask takes
// the segment's value; a defined value that differs moves the bit to
// `mixedMask`.
void AccumulateRangeAttributes(const CPagePosition& first, CTextAttributeRecord* record, uint32_t* mixedMask,
                               const CPagePosition& last);

}  // namespace textedit
