#pragma once

// Right-to-left lines in logical order. Pages draw right-to-left scripts
// in visual order: the characters of a word stand left to right as shown
// (so the extracted text is reversed) and the words of a line come in
// visual order. A line of a right-to-left paragraph is turned around: the
// characters of right-to-left words are reversed, the word boxes are
// mirrored within the paragraph's width and the word order is reversed,
// except inside runs of left-to-right text, which keep their order.

#include <vector>

#include "layout/model/text_line.h"
#include "layout/model/text_paragraph.h"
#include "layout/text/direction_classes.h"

// One word of a line being reordered.
struct CDirectionWordEntry {
  CTextWord* word = nullptr;
  DirectionClass directionClass = kDirectionNumber;
  // The mirrored rectangle.
  CPdfiumRect newRect;
};

// True when, after some line of the paragraph, at least 0.3 of the words
// seen so far are right to left (first character of class 0, or the last
// one for a word of two or more characters).
bool LineHasRightToLeft(const CTextParagraph& paragraph);

// True when at least 0.3 of the words of one line are right to left.
bool LineHasRightToLeft(const CTextLine& line);

// The character pass's step on one line of an unturned frame (angle 0):
// every word is reordered within [left, right].
void ReorderWordChars(CTextLine* line, uint32_t angle, float left, float right);

// The word pass's step on one line of an unturned frame: while `lead` is
// set, leading left-to-right and number words are passed over (they stay
// where they are and the mirror range starts after them); the first other
// word clears it. A line with only passed-over words leaves `lead` set.
void ReorderLineWords(CTextLine* line, const CPdfiumRect& paragraph, bool* lead, uint32_t angle);

// Mirrors each entry's box within [left, right]; right-to-left words, and
// neutral words that follow one in logical order, get their text
// reversed; the others keep their characters and move. Then the line's
// whole word list is reversed, and each run of left-to-right words (from
// one such word to the last before the next right-to-left word,
// whatever stands between them) is put back in its own order, its boxes
// keeping their order too.
void MirrorLineWords(CTextLine* line, std::vector<CDirectionWordEntry>* entries, float left, float right);

// Reverses one word into its new box: the text in reverse order, each
// edge i mirrored (new left edge i = right - right edge i + new left); the
// edge lists keep their index order.
void MirrorWordText(CDirectionWordEntry* entry);
