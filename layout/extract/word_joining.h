#pragma once

// How the words of a laid-out line and the lines of a reflowing paragraph
// join into running text: the gap between two words along the line, whether
// a blank goes between them, and whether a line ends in a hyphen that
// splits a word across the break.

#include <cstdint>

class CLayoutPage;
class CTextWord;

// The gap from `word`'s end edge to `next`'s start edge along a line read at
// `rotation` degrees (0, 90, 180, 270; other values are reduced into
// 0..359 and read as 0), on the page image: negative when they overlap.
// Two words at an angle between the axes are measured along their own
// baseline instead.
float WordGapAlongLine(const CLayoutPage& page, int32_t rotation, const CTextWord& word, const CTextWord& next);

// Whether running text puts a blank between two neighbouring words of a
// line `gap` points apart: never when one of them already has a blank
// there; between two Chinese or Japanese characters (East Asian but not
// Hangul) only across a gap of more than three times the font size
// (letters spaced out in a title stay one word);
// otherwise when the source draws a space glyph after `word` or the gap is
// at least a tenth of the smaller font size (a word space, not a kern or a
// font change inside a word).
bool NeedsBlankBetween(const CTextWord& word, const CTextWord& next, float gap);

// Whether a paragraph line ending in `last` and the line beginning with
// `next` join without a blank at the break: a word split by a hyphen
// (a letter, then "-", U+00AD or U+2010, then a letter starting the next
// line), or Chinese or Japanese text running on.
bool JoinsAcrossLineBreak(const CTextWord& last, const CTextWord& next);

// Whether the line break after `last` splits a word at a hyphen (see
// JoinsAcrossLineBreak): the hyphen then leaves the reflowed text.
bool EndsInSplittingHyphen(const CTextWord& last, const CTextWord& next);

// True when `accents` is a word of spacing accents only, drawn over the
// last letter of `word` (its middle within that letter, or for a letter
// with a mark already its start), both read along growing x: the accents
// then join `word` as combining marks, so that a letter TeX draws with a
// raised accent of its own reads as one letter.
bool JoinAccentsOverLetter(CTextWord& word, const CTextWord& accents);
