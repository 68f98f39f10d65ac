/*
 * Sorts the records of one comparison level in place, choosing the order by the content kind of
 * the first record. Page records go by page index, with unchanged pages added for a time as
 * anchors that show inserts their place. Other records are grouped into lines by vertical overlap
 * and sorted within each line. Both ways move the references out of the list, clear it and refill
 * it, so its entries are null in between.
 */
#include "hostapi/compare/compare_result_order.h"

#include <algorithm>
#include <vector>

#include "api/public/pdf_document_compare.h"

namespace textedit::compare {
namespace {

struct CReadingKey {
  PdfRef<CCompareResult> record;
  float top = 0;
  float bottom = 0;
  float right = 0;
};

void OrderByReading(CCompareRecords& records) {
  std::vector<CReadingKey> keys;
  keys.reserve(records.size());
  for (PdfRef<CCompareResult>& record : records) {
    // An insert has only a new quad. A modify has both and is placed by where it stood on the old
    // page.
    const PdfQuad quad = record->GetOldPageIndex() == -1 ? record->GetNewQuad() : record->GetOldQuad();
    CReadingKey key;
    // For a path segment points 0 and 1 coincide, so top and bottom both become the y of its
    // start.
    key.top = std::max(quad.points[0].y, quad.points[1].y);
    key.bottom = std::min(quad.points[0].y, quad.points[1].y);
    key.right = std::max(quad.points[1].x, quad.points[2].x);
    key.record = std::move(record);
    keys.push_back(std::move(key));
  }
  std::stable_sort(keys.begin(), keys.end(), [](const CReadingKey& a, const CReadingKey& b) { return a.top > b.top; });
  size_t start = 0;
  while (start < keys.size()) {
    size_t end = start + 1;
    float bottom = keys[start].bottom;
    // The lowest bottom so far decides whether the next record still belongs to the line, so
    // overlaps chain. With (top, bottom) of (100, 90), (95, 85), (88, 80) and (70, 60), the first
    // three form one line, since 95 >= 90 and 88 >= 85; 70 < 80 starts another.
    while (end < keys.size() && !(keys[end].top < bottom)) {
      bottom = std::min(bottom, keys[end].bottom);
      ++end;
    }
    // Within a line the right edge decides, and the stable sort keeps equal edges in top-down
    // order.
    std::stable_sort(keys.begin() + static_cast<std::ptrdiff_t>(start), keys.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const CReadingKey& a, const CReadingKey& b) { return a.right < b.right; });
    start = end;
  }
  records.clear();
  for (CReadingKey& key : keys) records.push_back(std::move(key.record));
}

// One entry of the page order: a record, or an anchor (no record) pairing
// an unchanged page with its counterpart.
struct CPageEntry {
  // An index of -1 means that the record has no page on that side; anchors have both indices set.
  PdfRef<CCompareResult> record;
  int32_t oldIndex = -1;
  int32_t newIndex = -1;
};

const CCompareItemList* PagesOf(const CCompareChildren* children) {
  if (!children) return nullptr;
  auto it = children->find(kPdfComparePage);
  return it == children->end() ? nullptr : &it->second;
}

void OrderByPages(CCompareRecords& records, const CCompareChildren* oldChildren,
                  const CCompareChildren* newChildren) {
  std::vector<CPageEntry> byOld;
  byOld.reserve(records.size());
  for (PdfRef<CCompareResult>& record : records) {
    CPageEntry entry;
    entry.oldIndex = record->GetOldPageIndex();
    entry.newIndex = record->GetNewPageIndex();
    entry.record = std::move(record);
    byOld.push_back(std::move(entry));
  }
  records.clear();
  std::stable_sort(byOld.begin(), byOld.end(),
                   [](const CPageEntry& a, const CPageEntry& b) { return a.oldIndex < b.oldIndex; });
  std::vector<int32_t> newIndices;
  std::vector<int32_t> oldIndices;
  // The old indices come out ascending because byOld is sorted by them. The new ones follow no
  // order yet and need the sort below before binary_search can be used.
  for (const CPageEntry& entry : byOld) {
    oldIndices.push_back(entry.oldIndex);
    newIndices.push_back(entry.newIndex);
  }
  std::sort(newIndices.begin(), newIndices.end());

  // The pages no record names, paired in order.
  std::vector<CPageEntry> anchors;
  const CCompareItemList* oldPages = PagesOf(oldChildren);
  const CCompareItemList* newPages = PagesOf(newChildren);
  if (oldPages && newPages) {
    size_t j = 0;
    // Both lists are walked forward once. With old pages 0 to 2, new pages 0 to 3 and new page 1
    // inserted, the anchors are 0-0, 1-2 and 2-3. The merge further down relies on the anchors
    // having ascending old indices.
    for (const PdfRef<CCompareItem>& page : *oldPages) {
      const auto oldIndex = static_cast<int32_t>(page->GetPageIndex());
      if (std::binary_search(oldIndices.begin(), oldIndices.end(), oldIndex)) continue;
      while (j < newPages->size() &&
             std::binary_search(newIndices.begin(), newIndices.end(), static_cast<int32_t>((*newPages)[j]->GetPageIndex())))
        ++j;
      if (j == newPages->size()) break;
      CPageEntry anchor;
      anchor.oldIndex = oldIndex;
      anchor.newIndex = static_cast<int32_t>((*newPages)[j]->GetPageIndex());
      anchors.push_back(std::move(anchor));
      ++j;
    }
  }

  // Records and anchors by old page, the record first on equal indices;
  // the inserts (old index -1) lead and are taken out.
  std::vector<CPageEntry> inserts;
  std::vector<CPageEntry> working;
  working.reserve(byOld.size() + anchors.size());
  size_t a = 0;
  for (CPageEntry& entry : byOld) {
    if (entry.oldIndex == -1) {
      inserts.push_back(std::move(entry));
      continue;
    }
    while (a < anchors.size() && anchors[a].oldIndex < entry.oldIndex) working.push_back(std::move(anchors[a++]));
    working.push_back(std::move(entry));
  }
  while (a < anchors.size()) working.push_back(std::move(anchors[a++]));

  for (CPageEntry& insert : inserts) {
    // In that example the insert of new page 1 lands before anchor 1-2, the first entry with a
    // greater new index. Deletes carry -1 and are never chosen as the place; without a greater
    // index the insert goes to the end. The search is repeated for each insert, as inserting
    // invalidates the iterators.
    auto place = std::find_if(working.begin(), working.end(),
                              [&](const CPageEntry& entry) { return entry.newIndex > insert.newIndex; });
    working.insert(place, std::move(insert));
  }
  // Anchors are dropped here, since they have no record to put back.
  for (CPageEntry& entry : working)
    if (entry.record) records.push_back(std::move(entry.record));
}

}  // namespace

void OrderCompareResults(CCompareResultList* results, const CCompareChildren* oldChildren,
                         const CCompareChildren* newChildren) {
  // The check for an empty list must come before front() below, which needs an element.
  if (!results || results->Records().empty()) return;
  CCompareRecords& records = results->Records();
  if (records.front()->GetContentKind() == kPdfComparePage)
    OrderByPages(records, oldChildren, newChildren);
  else
    OrderByReading(records);
}

}  // namespace textedit::compare
