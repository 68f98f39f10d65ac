#include "hostapi/compare/compare_markup_writer.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "api/pdf_factory.h"
#include "api/public/pdf_annotation.h"
#include "api/public/pdf_annotation_properties.h"
#include "api/public/pdf_border.h"
#include "api/public/pdf_combiner.h"
#include "api/public/pdf_document_compare.h"
#include "api/public/pdf_page_annotations.h"
#include "api/public/pdf_pages.h"
#include "hostapi/annot/pdf_default_appearance.h"
#include "hostapi/annot/pdf_point_list.h"
#include "hostapi/base/engine_access.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "hostapi/compare/compare_result.h"
#include "hostapi/compare/compare_result_list.h"
#include "hostapi/compare/compare_state.h"
#include "hostapi/compare/progress_range_adapter.h"

namespace textedit::compare {
namespace {

// Where one listed page of one side lands in the combined output.
struct CListedPage {
  uint32_t index = 0;
  size_t output = 0;
};

// Appends one side's listed pages to the combiner and says where each
// entry of the list lands. The combiner writes a document's pages in
// ascending order, each page once per append, so the list is appended in
// groups of distinct pages (the k-th occurrences of each page in group k)
// and an entry's place is its group's start plus its page's rank in the
// group. False when the combiner refuses a group.
bool AppendSide(IPdfCombiner* combiner, IPdfDocument* document, const std::vector<uint32_t>& list, size_t base,
                IPdfProgress* host, bool first, std::vector<size_t>* places) {
  std::map<uint32_t, size_t> seen;
  std::vector<size_t> groupOf(list.size());
  std::vector<std::vector<uint32_t>> groups;
  for (size_t i = 0; i < list.size(); ++i) {
    const size_t group = seen[list[i]]++;
    if (group == groups.size()) groups.emplace_back();
    groups[group].push_back(list[i]);
    groupOf[i] = group;
  }
  std::vector<size_t> starts(groups.size());
  size_t next = base;
  for (size_t g = 0; g < groups.size(); ++g) {
    std::sort(groups[g].begin(), groups[g].end());
    starts[g] = next;
    next += groups[g].size();
    CProgressRangeAdapter adapter(host, first);
    if (!combiner->AppendPageIndexes(document, groups[g].data(), static_cast<uint32_t>(groups[g].size()), nullptr,
                                     nullptr, &adapter))
      return false;
  }
  places->resize(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const std::vector<uint32_t>& group = groups[groupOf[i]];
    const auto rank = static_cast<size_t>(std::lower_bound(group.begin(), group.end(), list[i]) - group.begin());
    (*places)[i] = starts[groupOf[i]] + rank;
  }
  return true;
}

const char* ContentsOf(int32_t kind) {
  switch (kind) {
    case kPdfCompareInsert: return "insert";
    case kPdfCompareDelete: return "delete";
    default: return "modify";
  }
}

uint32_t ColorOf(int32_t kind) {
  switch (kind) {
    case kPdfCompareInsert: return 0x0000FF;
    case kPdfCompareDelete: return 0xFF0000;
    default: return 0x00FF00;
  }
}

// The record's quad in the user space of the output page: the items lie in
// the page's display space (its page matrix applied), annotations in user
// space.
PdfQuad ToUserSpace(IPdfPage* page, PdfQuad quad) {
  CEnginePage* engine = GetEnginePage(page);
  if (!engine) return quad;
  const CPdfiumMatrix inverse = engine->GetPageMatrix().GetInverse();
  for (PdfQuadPoint& point : quad.points) {
    const CPdfiumPoint mapped = inverse.Transform({point.x, point.y});
    point = {mapped.x, mapped.y};
  }
  return quad;
}

PdfRect BoundsOf(const PdfQuad& quad) {
  PdfRect box{quad.points[0].x, quad.points[0].x, quad.points[0].y, quad.points[0].y};
  for (const PdfQuadPoint& point : quad.points) {
    box.left = std::min(box.left, point.x);
    box.right = std::max(box.right, point.x);
    box.bottom = std::min(box.bottom, point.y);
    box.top = std::max(box.top, point.y);
  }
  return box;
}

void MarkHighlight(IPdfAnnotation* annotation, const PdfQuad& quad, IPdfColor* color) {
  if (annotation->GetKind() != kPdfAnnotHighlight) return;
  PdfRef<IPdfTextMarkupProperties> properties(
      static_cast<IPdfHighlightAnnotation*>(annotation)->GetTextMarkupProperties());
  if (!properties) return;
  // Upper left, upper right, lower left, lower right of the quad's
  // rectangle (P2, P4 are its top-left and bottom-right corners).
  const PdfQuadPoint p2 = quad.points[1];
  const PdfQuadPoint p4 = quad.points[3];
  PdfRef<IPdfPointList> points(MakePointListFromVector({{p2.x, p2.y}, {p4.x, p2.y}, {p2.x, p4.y}, {p4.x, p4.y}}));
  if (points) properties->SetQuadPoints(points.Get());
  properties->SetColor(color);
  // Readers ignore quad points that lie outside the annotation's Rect.
  const PdfRect rect = BoundsOf(quad);
  properties->SetRect(&rect);
}

void MarkLine(IPdfAnnotation* annotation, const PdfQuad& quad, IPdfColor* color) {
  if (annotation->GetKind() != kPdfAnnotLineDimension) return;
  PdfRef<IPdfLineProperties> properties(static_cast<IPdfLineDimensionAnnotation*>(annotation)->GetLineProperties());
  if (!properties) return;
  PdfRef<IPdfAnnotationBorder> border(properties->GetBorder());
  if (border) border->SetColor(color);
  properties->SetInteriorColor(color);
  const PdfLinePoints line{{quad.points[0].x, quad.points[0].y}, {quad.points[2].x, quad.points[2].y}};
  properties->SetLine(&line);
  PdfRect rect = BoundsOf(quad);
  rect.left -= 1;
  rect.right += 1;
  rect.bottom -= 1;
  rect.top += 1;
  properties->SetRect(&rect);
}

}  // namespace

void CCompareMarkupWriter::WriteCompareResults(CCompareState* state, IPdfCompareResult* record, CCompareSide side) {
  if (!state || !record) return;
  const int32_t kind = record->GetKind();
  if (kind == kPdfCompareInsert && side == CCompareSide::kOld) return;
  if (kind == kPdfCompareDelete && side == CCompareSide::kNew) return;
  const bool isNew = side == CCompareSide::kNew;
  const CPageRegistry& registry = isNew ? state->GetSecondPageRegistry() : state->GetFirstPageRegistry();
  const int32_t pageIndex = isNew ? record->GetNewPageIndex() : record->GetOldPageIndex();
  if (pageIndex < 0) return;
  auto entry = registry.find(static_cast<uint32_t>(pageIndex));
  if (entry == registry.end() || !entry->second.page) return;
  IPdfPage* page = entry->second.page.Get();
  PdfRef<IPdfColor> color(ColorFromRgbValue(ColorOf(kind)));
  PdfRef<IPdfPageAnnotations> annotations(page->GetAnnotationList());
  if (!color || !annotations) return;
  const bool segment = record->GetContentKind() == kPdfComparePathSegment;
  PdfRef<IPdfAnnotationEntry> made(
      annotations->CreateAnnotation(segment ? kPdfAnnotKindLineDimension : kPdfAnnotKindHighlight));
  if (!made) return;
  PdfRef<IPdfComment> comment(made->GetComment());
  PdfRef<IPdfAnnotation> annotation(comment ? comment->GetAnnotation() : nullptr);
  if (!annotation) return;
  const PdfQuad quad = ToUserSpace(page, isNew ? record->GetNewQuad() : record->GetOldQuad());
  const std::wstring contents = [&] {
    const char* text = ContentsOf(kind);
    return std::wstring(text, text + std::char_traits<char>::length(text));
  }();
  PdfRef<IPdfWideString> text(NewWideStringFromCString(contents));
  if (text) annotation->SetContents(text.Get());
  if (segment)
    MarkLine(annotation.Get(), quad, color.Get());
  else
    MarkHighlight(annotation.Get(), quad, color.Get());
}

bool CCompareMarkupWriter::BuildSideBySide(CCompareResultList* results, CCompareState* state) {
  IPdfStream* output = state->GetOutputStream();
  IPdfDocument* oldDocument = state->GetFirstDocument();
  IPdfDocument* newDocument = state->GetSecondDocument();
  if (!output || !oldDocument || !newDocument) return false;
  const std::vector<uint32_t>& oldList = state->GetFirstPageList();
  const std::vector<uint32_t>& newList = state->GetSecondPageList();
  IPdfProgress* host = state->GetProgressSink();

  // The old pages, then the new pages, written into the output stream.
  std::vector<size_t> oldPlaces;
  std::vector<size_t> newPlaces;
  {
    // The stream may hold an earlier run's document: it is emptied first,
    // so that no old bytes trail the new document.
    PdfRef<IPdfCombiner> combiner(CPdfFactory::Instance().CreateCombiner());
    output->SetSize(0);
    if (!combiner || output->Seek(0, kPdfSeekStart) != 0 || !combiner->Open(output)) return false;
    // A document the combiner refuses leaves no half-written file behind.
    if (!AppendSide(combiner.Get(), oldDocument, oldList, 0, host, true, &oldPlaces) ||
        !AppendSide(combiner.Get(), newDocument, newList, oldList.size(), host, false, &newPlaces) ||
        !combiner->Finish()) {
      output->SetSize(0);
      return false;
    }
  }
  IPdfDocument* document = state->GetOutputDocument();
  if (!document) return false;
  PdfRef<IPdfPages> pages(document->GetPages());
  if (!pages || pages->GetCount() != static_cast<int32_t>(oldList.size() + newList.size())) return false;
  std::vector<PdfRef<IPdfPage>> combined(oldList.size() + newList.size());
  for (size_t i = 0; i < combined.size(); ++i) {
    combined[i] = PdfRef<IPdfPage>(pages->GetPage(static_cast<int64_t>(i)));
    if (!combined[i]) return false;
  }
  auto oldPage = [&](size_t i) { return combined[oldPlaces[i]].Get(); };
  auto newPage = [&](size_t j) { return combined[newPlaces[j]].Get(); };

  // The pairs of the output, walked along both page lists: unchanged pairs
  // up to each record's pages, then the record's pair (a blank standing in
  // for the missing side of a delete or an insert).
  std::vector<std::pair<IPdfPage*, IPdfPage*>> pairs;
  size_t i = 0;
  size_t j = 0;
  for (const PdfRef<CCompareResult>& record : results->Records()) {
    const int32_t kind = record->GetKind();
    const bool insert = kind == kPdfCompareInsert;
    const auto oldIndex = static_cast<uint32_t>(record->GetOldPageIndex());
    const auto newIndex = static_cast<uint32_t>(record->GetNewPageIndex());
    while (i < oldList.size() && j < newList.size() && (insert ? newList[j] != newIndex : oldList[i] != oldIndex)) {
      pairs.emplace_back(oldPage(i++), newPage(j++));
    }
    if (kind == kPdfCompareDelete && i < oldList.size()) {
      state->RegisterFirstPage(oldPage(i), record->GetOldItem());
      pairs.emplace_back(oldPage(i++), nullptr);
    } else if (kind == kPdfCompareModify && i < oldList.size() && j < newList.size()) {
      state->RegisterFirstPage(oldPage(i), record->GetOldItem());
      state->RegisterSecondPage(newPage(j), record->GetNewItem());
      pairs.emplace_back(oldPage(i++), newPage(j++));
    } else if (insert && j < newList.size()) {
      state->RegisterSecondPage(newPage(j), record->GetNewItem());
      pairs.emplace_back(nullptr, newPage(j++));
    }
  }
  while (i < oldList.size() || j < newList.size()) {
    IPdfPage* left = i < oldList.size() ? oldPage(i++) : nullptr;
    IPdfPage* right = j < newList.size() ? newPage(j++) : nullptr;
    pairs.emplace_back(left, right);
  }

  // Pages are placed by identity, front to back; a blank is inserted where
  // a side has no page.
  uint32_t target = 0;
  auto place = [&](IPdfPage* page) {
    if (page) {
      if (pages->IndexOf(page) != static_cast<int32_t>(target)) pages->MovePage(target, page);
    } else {
      PdfRef<IPdfPage> blank(pages->InsertNewPage(target));
    }
    ++target;
  };
  for (const auto& [left, right] : pairs) {
    place(left);
    place(right);
  }
  return true;
}

void CCompareMarkupWriter::BuildComparisonOutput(CCompareResultList* results, CCompareState* state) {
  if (!results || !state || results->IsEmpty() || !state->GetOutputStream()) return;
  if (results->Records().front()->GetContentKind() == kPdfComparePage && !BuildSideBySide(results, state)) return;
  for (const PdfRef<CCompareResult>& record : results->Records()) {
    if (record->GetKind() == kPdfCompareModify) continue;
    WriteCompareResults(state, record.Get(), CCompareSide::kNew);
    WriteCompareResults(state, record.Get(), CCompareSide::kOld);
  }
}

void CCompareMarkupWriter::WriteModifiedPair(CCompareItem* oldItem, CCompareItem* newItem, CCompareState* state) {
  PdfRef<CCompareResult> record(NewCompareResult(oldItem, newItem));
  if (!record) return;
  WriteCompareResults(state, record.Get(), CCompareSide::kNew);
  WriteCompareResults(state, record.Get(), CCompareSide::kOld);
}

}  // namespace textedit::compare
