/*
 * Compares the labels of list items by the values their shared formats read from them, and carries
 * start numbers down a column. CompareNumberingPrefixes decides format by format and keeps those
 * that fit, whereas IsAdjacentNumbering demands that every pair of formats fits.
 * PropagateListStart relies on the latter and on records already matched and validated.
 */
#include "layout/text/list_runs.h"

#include <algorithm>
#include <iterator>

#include "layout/model/list_numbering.h"
#include "layout/model/text_column.h"

bool CompareNumberingPrefixes(const CListPrefixMatch& a, const CListPrefixMatch& b,
                              std::set<const CListNumbering*>* common, bool strict) {
  // Cleared before the records are read, so `common` must not be the formats set of `a` or `b`.
  common->clear();
  if (a.prefix != b.prefix || a.suffix != b.suffix) return false;
  std::set<const CListNumbering*> shared;
  std::set_intersection(a.formats.begin(), a.formats.end(), b.formats.begin(), b.formats.end(),
                        std::inserter(shared, shared.end()));
  for (const CListNumbering* format : shared) {
    const uint32_t va = format->Parse(a.number);
    const uint32_t vb = format->Parse(b.number);
    // For values 3 and 7 only the loose test passes; for 3 and 4 both do.
    if ((!strict && va <= vb) || (va != 0 && vb == va + 1u)) common->insert(format);
  }
  return !common->empty();
}

bool IsAdjacentNumbering(const CListPrefixMatch& previous, const CListPrefixMatch& next) {
  if (previous.formats.size() != next.formats.size()) return false;
  if (next.formats.empty()) return true;
  for (auto p = previous.formats.begin(), n = next.formats.begin();
       p != previous.formats.end() && n != next.formats.end(); ++p, ++n) {
    if ((*p)->format != (*n)->format) return false;
    const uint32_t vp = (*p)->Parse(previous.number);
    const uint32_t vn = (*n)->Parse(next.number);
    // The differences are unsigned, so both directions are tested: from 3 to 2 the first wraps
    // around, but the second is 1.
    if (vn - vp != 1u && vp - vn != 1u) return false;
  }
  return true;
}

void PropagateListStart(CTextColumn* column) {
  if (!column || column->paragraphs.size() < 2) return;
  for (auto p = column->paragraphs.begin(), n = std::next(p); n != column->paragraphs.end(); ++p, ++n) {
    if (!*p || !*n) continue;
    CListPrefixMatch& previous = (*p)->listPrefix;
    CListPrefixMatch& next = (*n)->listPrefix;
    if (previous.valid && next.valid && IsAdjacentNumbering(previous, next)) {
      // Walking forward lets the start travel: in 3, 4, 5 the 4 takes "3" from the number before
      // it, and the 5 takes "3" from the 4's listStart.
      next.listStart = previous.listStart.empty() ? previous.number : previous.listStart;
    }
  }
}
