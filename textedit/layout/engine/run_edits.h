#pragma once

// The structural edits of a line's runs, each recorded in the group
// passed down: splitting a text object at a segment end with every
// segment that named it retargeted, splitting a run at a segment or a
// character, merging runs, removing empty items and removing a run with
// its text objects.

#include <cstdint>

namespace textedit {

class CEditLine;
class CTextRun;
class CUndoGroup;

// Splits the object of segment `segmentIndex` of item `itemIndex` before
// the segment's first character, or (atEnd) after its last: the object is
// replaced by its head and the tail is inserted right after it; segments
// of items lowestItem..highestItem (-1: the last) that named the object
// now name the head or the tail; over the whole line (0, -1, not stopping)
// so do those of the page's other lines. Nothing when either side would be
// empty.
void SplitSegmentObject(CEditLine* line, CUndoGroup* group, int32_t itemIndex, int32_t segmentIndex, bool atEnd,
                        int32_t lowestItem, int32_t highestItem, bool stopAtOther);
// Moves segments segmentIndex.. of item `itemIndex` into a new run after
// it.
void SplitRunAtSegment(CEditLine* line, CUndoGroup* group, int32_t itemIndex, int32_t segmentIndex);
// Splits item `itemIndex` before its character `charIndex`: a word at a
// segment and object boundary, a space item in proportion to the
// characters on each side.
void SplitWordAt(CEditLine* line, CUndoGroup* group, int32_t itemIndex, int32_t charIndex);
// Merges items first..last (last negative or beyond: the last item) into
// item `first` (intoFirst) or item `last`.
void MergeWordRuns(CEditLine* line, CUndoGroup* group, int32_t first, int32_t last, bool intoFirst);
// Removes the empty items (no segments, width at most 5e-7) around
// `*index`, which ends on the nearest surviving item at or before it.
void RemoveEmptyItems(CEditLine* line, CUndoGroup* group, int32_t* index);
// Removes the run's text objects from the page (cut to the run's
// characters first) and the run from its line.
void RemoveRunElement(CTextRun* run, CUndoGroup* group, CEditLine* line, int32_t elementIndex);

}  // namespace textedit
