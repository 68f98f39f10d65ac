#pragma once

// Numbered and bulleted lists among the paragraphs of one column: two
// neighbouring paragraphs whose lead texts read as items of one list both
// get the record of the match; a single numbered paragraph is no list.

#include <string>

class CTextColumn;
class CTextParagraph;
class NumberingCatalogue;
struct CBulletInfo;

// The catalogue the list detection matches against: built on first use and
// kept for the rest of the process.
const NumberingCatalogue& ListDetectionCatalogue();

// Marks runs of numbered paragraphs: each neighbouring pair whose lead
// texts both match a list label and whose labels follow one another
// strictly stores its records (with the formats they share) on both, the
// first paragraph of a run once. listStart is left empty.
void DetectNumberedLists(CTextColumn* column);

// Marks runs of bulleted paragraphs: neighbouring pairs that start with
// the same bullet in the same font store their bullet records.
void DetectBulletLists(CTextColumn* column);

// The lead font and text of a paragraph: the font name of its first line's
// first word and the texts of all that line's words joined without
// separators. False with the outputs untouched when the paragraph has no
// line; false with both emptied when the first line has no words.
bool GetParagraphLeadText(const CTextParagraph& paragraph, std::wstring* font, std::wstring* text);

// True when both records name the same font and the same bullet (the
// bullet flags are not compared).
bool IsSameBullet(const CBulletInfo& a, const CBulletInfo& b);
