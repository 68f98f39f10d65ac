// CPdfDocument's catalog entries: page layout, page mode, viewer
// preferences and page labels.

#include <algorithm>
#include <climits>
#include <memory>
#include <string_view>
#include <vector>

#include "api/last_error.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/base/pdf_list.h"
#include "hostapi/base/pdf_page_label.h"
#include "hostapi/base/pdf_value_conversion.h"
#include "hostapi/base/pdf_viewer_preferences.h"
#include "api/std_wide_string.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

// Names of layouts 2 to 7 and modes 1 to 6, by code.
constexpr std::string_view kLayoutNames[] = {"SinglePage",   "OneColumn",     "TwoPageLeft",
                                             "TwoColumnLeft", "TwoPageRight", "TwoColumnRight"};
// Position is the code: getters add the index to the first code and setters subtract it, so
// reordering a table changes what is read and written. Mode 4 is index 3, FullScreen.
constexpr std::string_view kModeNames[] = {"UseNone", "UseOutlines",    "UseThumbs",
                                           "FullScreen", "UseOC", "UseAttachments"};
// Page-label style codes 1 to 5 by the first letter of their S name.
constexpr char kStyleLetters[] = {'D', 'R', 'r', 'A', 'a'};

// Only the first letter counts, and case matters: a name starting with r gives 3, one starting
// with R gives 2. An empty or unknown name gives no style.
uint32_t StyleOfName(std::string_view name) {
  if (name.empty()) return kPdfLabelNone;
  for (uint32_t i = 0; i < 5; ++i) {
    if (name[0] == kStyleLetters[i]) return i + 1;
  }
  return kPdfLabelNone;
}

// Keeps a large unsigned value from turning negative in the signed number object: 3000000000 is
// stored as 2147483647. GetPageLabels would skip a negative start page.
int32_t ClampToInt32(uint32_t value) { return static_cast<int32_t>(std::min<uint32_t>(value, INT32_MAX)); }

// Keeps the sort key beside the label. The record does not release its label; the function that
// fills the vector must do so on every path.
struct LabelRecord {
  uint32_t startPage;
  IPdfPageLabel* label;
};

// Stable, so labels with equal start pages keep the order in which they were collected, when
// reading as well as when writing.
void SortByStartPage(std::vector<LabelRecord>* labels) {
  std::stable_sort(labels->begin(), labels->end(),
                   [](const LabelRecord& a, const LabelRecord& b) { return a.startPage < b.startPage; });
}

}  // namespace

uint32_t CPdfDocument::GetPageLayout() {
  if (!IsLoaded()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return 0;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumDictionary* catalog = engine_.GetPdfDocument()->GetRoot();
  // Without a catalog the name is empty, matches no table entry and ends as the default layout,
  // just like an absent or unknown name.
  const CPdfiumByteString name = catalog ? catalog->GetNameFor("PageLayout") : CPdfiumByteString();
  for (uint32_t i = 0; i < 6; ++i) {
    if (name.AsView() == kLayoutNames[i]) return kPdfLayoutSinglePage + i;
  }
  return kPdfLayoutDefault;
}

bool CPdfDocument::SetPageLayout(uint32_t layout) {
  // An unloaded document and a missing catalog both end in the null check below; the engine
  // document is not asked for its root unless loading succeeded.
  CPdfiumDictionary* catalog = IsLoaded() ? engine_.GetPdfDocument()->GetRoot() : nullptr;
  if (!catalog) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The default layout is stored as the absence of the key, which GetPageLayout reads back as the
  // default.
  if (layout == kPdfLayoutDefault) {
    catalog->RemoveFor("PageLayout");
    return true;
  }
  // SinglePage needs no place in this range because index 0 is also the fallback for unknown
  // codes. Layout 4 gives index 2, TwoPageLeft; layout 99 is written as SinglePage.
  const bool named = layout >= kPdfLayoutOneColumn && layout <= kPdfLayoutTwoColumnRight;
  const std::string_view name = kLayoutNames[named ? layout - kPdfLayoutSinglePage : 0];
  catalog->SetNewFor<CPdfiumName>("PageLayout", CPdfiumByteString(name));
  return true;
}

uint32_t CPdfDocument::GetPageMode() {
  if (!IsLoaded()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return 0;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumDictionary* catalog = engine_.GetPdfDocument()->GetRoot();
  const CPdfiumByteString name = catalog ? catalog->GetNameFor("PageMode") : CPdfiumByteString();
  // Starts at 1 because UseNone, at index 0, is already the result when nothing matches.
  for (uint32_t i = 1; i < 6; ++i) {
    if (name.AsView() == kModeNames[i]) return kPdfModeUseNone + i;
  }
  return kPdfModeUseNone;
}

bool CPdfDocument::SetPageMode(uint32_t mode) {
  CPdfiumDictionary* catalog = IsLoaded() ? engine_.GetPdfDocument()->GetRoot() : nullptr;
  if (!catalog) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  const bool named = mode >= kPdfModeUseOutlines && mode <= kPdfModeUseAttachments;
  // UseNone is written out as a name instead of removing the key, and codes outside the range are
  // written as UseNone too.
  catalog->SetNewFor<CPdfiumName>("PageMode", CPdfiumByteString(kModeNames[named ? mode - kPdfModeUseNone : 0]));
  return true;
}

IPdfViewerPreferences* CPdfDocument::GetViewerPreferences() {
  if (!IsLoaded()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewViewerPreferences(engine_.GetPdfDocument());
}

IPdfList* CPdfDocument::GetPageLabels() {
  if (!IsLoaded()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  const CPdfiumDictionary* catalog = engine_.GetPdfDocument()->GetRoot();
  const CPdfiumDictionary* labels = catalog ? catalog->GetDictFor("PageLabels") : nullptr;
  const CPdfiumArray* nums = labels ? labels->GetArrayFor("Nums") : nullptr;
  // Nums is a flat run of start page and range pairs, so an odd count rejects the whole array.
  if (!nums || nums->IsEmpty() || nums->GetCount() % 2 != 0) return nullptr;
  std::vector<LabelRecord> records;
  bool failed = false;
  for (size_t i = 0; i + 1 < nums->GetCount() && !failed; i += 2) {
    // A pair whose range is no dictionary, or whose start page is no
    // page index, labels nothing and is left out.
    const CPdfiumObject* start = nums->GetDirectObjectAt(i);
    const CPdfiumDictionary* range = nums->GetDictAt(i + 1);
    if (!range || !start || !start->IsNumber() || start->GetInteger() < 0) continue;
    IPdfWideString* prefix = nullptr;
    // A missing P leaves the prefix null, which is no failure; only a P whose string cannot be
    // created stops the loop.
    if (range->KeyExist("P")) {
      prefix = NewWideStringFromCString(range->GetUnicodeTextFor("P").AsView());
      failed = !prefix;
    }
    const uint32_t style = StyleOfName(range->GetNameFor("S").AsView());
    // A missing or negative St becomes 0, the value for which SetPageLabels writes no St.
    const uint32_t startNumber = static_cast<uint32_t>(std::max(range->GetIntegerFor("St", 0), 0));
    IPdfPageLabel* label =
        failed ? nullptr : NewPageLabel(static_cast<uint32_t>(start->GetInteger()), style, prefix, startNumber);
    if (prefix) prefix->Release();
    failed = failed || !label;
    if (label) records.push_back({label->GetStartPage(), label});
  }
  // Runs after a failure too, since the labels made so far must still reach the release loop
  // below.
  SortByStartPage(&records);
  std::vector<IPdfPageLabel*> ordered;
  for (const LabelRecord& record : records) ordered.push_back(record.label);
  IPdfList* list = failed ? nullptr : NewPageLabelList(ordered);
  // Drops this function's own references, whether or not the list was made.
  for (IPdfPageLabel* label : ordered) label->Release();
  if (list) SetPdfLastError(PdfErrorCode::kSuccess);
  return list;
}

bool CPdfDocument::SetPageLabels(IPdfList* labels) {
  CPdfiumDocument* document = engine_.GetPdfDocument();
  CPdfiumDictionary* catalog = document ? document->GetRoot() : nullptr;
  if (!catalog) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!labels || labels->GetCount() == 0) {
    catalog->RemoveFor("PageLabels");
    return true;
  }
  // Number trees list their keys in ascending order: the ranges are
  // written by start page, those with the same start page in the list's
  // order.
  std::vector<LabelRecord> records;
  for (IPdfUnknown* object : GatherListObjects(labels, kMaxHostValueEntries)) {
    auto* label = static_cast<IPdfPageLabel*>(object);
    if (label) records.push_back({label->GetStartPage(), label});
  }
  SortByStartPage(&records);
  auto nums = std::make_unique<CPdfiumArray>();
  bool stored = true;
  // Keeps going after a failure, without creating more dictionaries, so that each remaining label
  // is still released.
  for (const LabelRecord& record : records) {
    IPdfPageLabel* label = record.label;
    auto* range = stored ? document->NewIndirect<CPdfiumDictionary>() : nullptr;
    if (!range) {
      // No object number is left: nothing is changed.
      stored = false;
      label->Release();
      continue;
    }
    const uint32_t style = label->GetStyle();
    if (style >= kPdfLabelDecimal && style <= kPdfLabelLowerLetters) {
      // The length of 1 is needed because the letter table has no terminator. Style 3 takes index
      // 2, the letter r.
      range->SetNewFor<CPdfiumName>("S", CPdfiumByteString(std::string_view(&kStyleLetters[style - 1], 1)));
    } else if (style > kPdfLabelLowerLetters) {
      // An empty name reads back through StyleOfName as no style.
      range->SetNewFor<CPdfiumName>("S", CPdfiumByteString());
    }
    IPdfWideString* prefix = label->GetPrefix();
    const std::wstring prefixText = ReadWideArgument(prefix);
    if (prefix) prefix->Release();
    if (!prefixText.empty()) range->SetFor("P", CPdfiumString::FromUnicodeText(prefixText));
    if (label->GetStartNumber() > 0) range->SetNewFor<CPdfiumNumber>("St", ClampToInt32(label->GetStartNumber()));
    // The key goes before its range: labels starting at pages 0 and 4 give four entries, 0, range,
    // 4, range.
    nums->AppendNew<CPdfiumNumber>(ClampToInt32(record.startPage));
    nums->Append(range, document);
    label->Release();
  }
  // An existing tree dictionary is kept and only its Nums is replaced. The catalog is not touched
  // until all ranges are built, so a failure before this leaves the former labels in place.
  CPdfiumDictionary* tree = stored ? catalog->GetDictFor("PageLabels") : nullptr;
  if (stored && !tree) {
    tree = document->NewIndirect<CPdfiumDictionary>();
    if (tree) catalog->SetFor("PageLabels", tree, document);
  }
  // Catches both a range that could not be created and a new tree that could not.
  if (!tree) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  tree->SetFor("Nums", std::move(nums));
  return true;
}
