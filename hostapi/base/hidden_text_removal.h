#pragma once

// Removal of the hidden characters a CHiddenTextAnalyzer recorded: each
// recorded text object keeps only its other characters, each drawn where
// it was (the removed ones leave their width as a gap), and the content of
// every page and form object with entries is written anew. A text object
// whose every character is hidden is emptied, not deleted.

#include <cstdint>
#include <vector>

class CHiddenTextAnalyzer;
class CPdfiumTextObject;

// Removes what the analyzer recorded and then forgets it, so that a
// second removal or a preview never applies the same indices again. Entries
// of pages parsed again since the analysis are dropped unapplied. True.
bool RemoveRecordedHiddenText(CHiddenTextAnalyzer* analyzer);

// Sorts `hidden` and drops its duplicates in place; `kept` becomes every
// character index of `text` not listed, ascending (empty when all are).
void ComputeVisibleChars(const CPdfiumTextObject* text, std::vector<int32_t>* hidden, std::vector<int32_t>* kept);

// Makes `text` draw only the characters `kept` (ascending, within its
// character count), each where it was drawn; empties it for an empty
// list. True.
bool RebuildTextObject(CPdfiumTextObject* text, const std::vector<int32_t>& kept);
