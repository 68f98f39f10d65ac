#pragma once

// Runs of list items: whether two matched list labels can number one list,
// and the start number each item of a run of consecutive items carries.

#include <set>

#include "layout/model/list_prefix_match.h"

class CListNumbering;
class CTextColumn;

// Whether `a` (the earlier item) and `b` can belong to one list: equal
// prefixes and suffixes, and the formats of both in which b's number
// follows a's (strict: exactly the next number, a's not 0; loose: not
// smaller) go to `common`. True when `common` is not empty.
bool CompareNumberingPrefixes(const CListPrefixMatch& a, const CListPrefixMatch& b,
                              std::set<const CListNumbering*>* common, bool strict);

// True when both records hold as many formats, pairwise of the same
// ListNumberFormat code, and each pair reads the two numbers one apart in
// either direction; true for two records without formats.
bool IsAdjacentNumbering(const CListPrefixMatch& previous, const CListPrefixMatch& next);

// For each neighbouring pair of the column's paragraphs whose records are
// both valid and adjacent, the later one's listStart becomes the earlier
// one's listStart, or its number when that is empty: every item of a run
// carries the number of the run's first item, which keeps an empty one.
void PropagateListStart(CTextColumn* column);
