#pragma once

// Numbered and bulleted lists among the paragraphs of one column: two
// neighbouring paragraphs whose lead texts read as items of one list both
// get the record of the match; a single numbered paragraph is no list.

#include <string>

class CTextBand;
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
// the same bullet in the same font store their bullet records. A dash
// glued to the word it leads is no bullet (IsDashedTerm).
void DetectBulletLists(CTextColumn* column);
// IsBulletText, and the bullets office suites draw that it does not know:
// the private-use bullets of Symbol and Wingdings (U+F0B7 is written as
// U+2022), the marks capture writes symbol-font bullets as (– ▪ ◦ ● ■ □
// ❑ ◆ ❖ ○ ◻ ➢ ➔ ✔ ◊) and U+2023, U+2043, U+00B7.
bool IsListBulletText(CBulletInfo* info, const std::wstring& font, const std::wstring& text);
// Whether the paragraph's first word is a dash followed by more of the
// word: a command-line option or a term ("\u2212l", "--all"), not a
// list item.
bool IsDashedTerm(const CTextParagraph& paragraph);
// Joins a column of list markers (each a bullet or a whole list label on a
// line of its own, two or more) to the column after it in the band: each
// marker goes in front of the text line beside it, which starts its
// paragraph, and the marker column leaves the band. Columns that are not
// such marker columns stay.
void JoinListMarkerColumns(CTextBand* band);

// The lead font and text of a paragraph: the font name of its first line's
// first word and the texts of all that line's words joined without
// separators. False with the outputs untouched when the paragraph has no
// line; false with both emptied when the first line has no words.
bool GetParagraphLeadText(const CTextParagraph& paragraph, std::wstring* font, std::wstring* text);

// True when both records name the same font and the same bullet (the
// bullet flags are not compared).
bool IsSameBullet(const CBulletInfo& a, const CBulletInfo& b);
